#pragma once

#include <cstdint>
#include <string>

class CDynamicRecordset;
class CGuid;

// Column access by name for the row readers and writers. A column the result lacks is skipped:
// reading leaves the field as it was, writing writes nothing. A NULL number reads as 0 and a
// NULL text as the empty text.

void ReadText(CDynamicRecordset& rs, const std::string& column, std::string& field);
// A text that is no identifier leaves the field as it was.
void ReadGuid(CDynamicRecordset& rs, const std::string& column, CGuid& field);
void ReadLong(CDynamicRecordset& rs, const std::string& column, std::int32_t& field);
void ReadColor(CDynamicRecordset& rs, const std::string& column, std::uint32_t& field);
void ReadByte(CDynamicRecordset& rs, const std::string& column, std::uint8_t& field);
void ReadDouble(CDynamicRecordset& rs, const std::string& column, double& field);
void ReadLengthUnit(CDynamicRecordset& rs, const std::string& column, std::uint8_t& field);
void ReadWeightUnit(CDynamicRecordset& rs, const std::string& column, std::uint8_t& field);

void WriteText(CDynamicRecordset& rs, const std::string& column, const std::string& value);
void WriteGuid(CDynamicRecordset& rs, const std::string& column, const CGuid& value);
void WriteLong(CDynamicRecordset& rs, const std::string& column, std::int32_t value);
void WriteInt(CDynamicRecordset& rs, const std::string& column, int value);
void WriteColor(CDynamicRecordset& rs, const std::string& column, std::uint32_t value);
void WriteByte(CDynamicRecordset& rs, const std::string& column, std::uint8_t value);
void WriteDouble(CDynamicRecordset& rs, const std::string& column, double value);
void WriteLengthUnit(CDynamicRecordset& rs, const std::string& column, std::uint8_t code);
void WriteWeightUnit(CDynamicRecordset& rs, const std::string& column, std::uint8_t code);
