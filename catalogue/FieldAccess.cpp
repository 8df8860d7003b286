/*
 * Moves one named column of a record set's current row to or from a caller's field. Each function
 * looks the column up by name first and converts only when it is found. Identifiers, colors and
 * units are carried as text or long values and converted on either side. A write only sets the
 * field value in the record set, and its Update then writes every column set.
 */
#include "catalogue/FieldAccess.h"

#include "Element/Guid.h"
#include "Element/Units.h"
#include "catalogue/DynamicRecordset.h"

namespace
{
// The pointer is into the record set's own column values and is null when GetFieldIndex gives -1;
// callers check it before any conversion.
CDBFieldValue* FindField(CDynamicRecordset& rs, const std::string& column)
{
    const int index = rs.GetFieldIndex(column);
    return index < 0 ? nullptr : &rs.GetFieldValue(index);
}
}  // namespace

void ReadText(CDynamicRecordset& rs, const std::string& column, std::string& field)
{
    if (const CDBFieldValue* value = FindField(rs, column))
        field = value->IsNull() ? std::string() : value->AsString();
}

void ReadGuid(CDynamicRecordset& rs, const std::string& column, CGuid& field)
{
    // A missing column still reaches ParseNoDash, with the empty text.
    std::string text;
    ReadText(rs, column, text);
    field.ParseNoDash(text);
}

void ReadLong(CDynamicRecordset& rs, const std::string& column, std::int32_t& field)
{
    if (const CDBFieldValue* value = FindField(rs, column))
        field = value->AsLong();
}

void ReadColor(CDynamicRecordset& rs, const std::string& column, std::uint32_t& field)
{
    // The long's bits are kept as they are: a stored -1 reads as 0xFFFFFFFF.
    if (const CDBFieldValue* value = FindField(rs, column))
        field = static_cast<std::uint32_t>(value->AsLong());
}

void ReadByte(CDynamicRecordset& rs, const std::string& column, std::uint8_t& field)
{
    // A NULL byte is 0, not the blank the character conversion gives.
    if (const CDBFieldValue* value = FindField(rs, column))
        field = value->IsNull() ? 0 : value->AsChar();
}

void ReadDouble(CDynamicRecordset& rs, const std::string& column, double& field)
{
    if (const CDBFieldValue* value = FindField(rs, column))
        field = value->AsDouble();
}

void ReadLengthUnit(CDynamicRecordset& rs, const std::string& column, std::uint8_t& field)
{
    // The unit is stored as its name, and a NULL one reaches ParseLengthUnit as the empty text.
    if (const CDBFieldValue* value = FindField(rs, column))
        field = ParseLengthUnit(value->IsNull() ? std::string() : value->AsString());
}

void ReadWeightUnit(CDynamicRecordset& rs, const std::string& column, std::uint8_t& field)
{
    if (const CDBFieldValue* value = FindField(rs, column))
        field = ParseWeightUnit(value->IsNull() ? std::string() : value->AsString());
}

void WriteText(CDynamicRecordset& rs, const std::string& column, const std::string& value)
{
    if (CDBFieldValue* field = FindField(rs, column))
        field->SetString(value);
}

void WriteGuid(CDynamicRecordset& rs, const std::string& column, const CGuid& value)
{
    // The identifier is stored as ToDbString's text, the text ReadGuid hands to ParseNoDash.
    WriteText(rs, column, value.ToDbString());
}

void WriteLong(CDynamicRecordset& rs, const std::string& column, std::int32_t value)
{
    if (CDBFieldValue* field = FindField(rs, column))
        field->SetLong(value);
}

void WriteInt(CDynamicRecordset& rs, const std::string& column, int value)
{
    if (CDBFieldValue* field = FindField(rs, column))
        field->SetInt(value);
}

void WriteColor(CDynamicRecordset& rs, const std::string& column, std::uint32_t value)
{
    // The cast keeps the bits, so 0xFFFFFFFF is stored as -1 and ReadColor reads it back as
    // 0xFFFFFFFF.
    WriteLong(rs, column, static_cast<std::int32_t>(value));
}

void WriteByte(CDynamicRecordset& rs, const std::string& column, std::uint8_t value)
{
    if (CDBFieldValue* field = FindField(rs, column))
        field->SetChar(value);
}

void WriteDouble(CDynamicRecordset& rs, const std::string& column, double value)
{
    if (CDBFieldValue* field = FindField(rs, column))
        field->SetDouble(value);
}

// The code is stored as the text GetLengthUnitName gives, the text ReadLengthUnit passes to
// ParseLengthUnit.
void WriteLengthUnit(CDynamicRecordset& rs, const std::string& column, std::uint8_t code)
{
    WriteText(rs, column, GetLengthUnitName(code));
}

void WriteWeightUnit(CDynamicRecordset& rs, const std::string& column, std::uint8_t code)
{
    WriteText(rs, column, GetWeightUnitName(code));
}
