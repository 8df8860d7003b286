/*
 * Packs a row's field values into one byte string and unpacks them, each field's type telling how
 * many bytes its value takes; CRecordRows keeps one string per row. Pack and Read must walk the
 * same fields, in the same order and with the same types, for Read to find each value where Pack
 * put it.
 */
#include "catalogue/RecordRows.h"

#include <cstdint>
#include <cstring>

namespace
{
template <typename T>
void PutBytes(std::string& bytes, const T& value)
{
    // Copies the value's raw bytes in host order; a date takes its whole struct.
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

template <typename T>
void TakeBytes(const char*& at, T& value)
{
    // memcpy rather than a cast, because at need not be aligned for T.
    std::memcpy(&value, at, sizeof value);
    at += sizeof value;
}
}  // namespace

void CRecordRows::Append(const std::vector<CDBFieldValue>& fields)
{
    m_rows.push_back(Pack(fields));
}

void CRecordRows::Replace(std::size_t index, const std::vector<CDBFieldValue>& fields)
{
    // at throws std::out_of_range for an index past the end.
    m_rows.at(index) = Pack(fields);
}

std::string CRecordRows::Pack(const std::vector<CDBFieldValue>& fields)
{
    std::string bytes;
    for (const CDBFieldValue& value : fields)
    {
        // A DBVT_NULL column takes no bytes at all, not even a flag.
        if (value.m_type == DBVT_NULL)
            continue;  // never exchanged, always NULL
        // The flag is 1 for NULL, with nothing after it; a non-NULL DBVT_LONG takes 1 + sizeof
        // m_long bytes.
        bytes.push_back(value.m_null ? 1 : 0);
        if (value.m_null)
            continue;
        switch (value.m_type)
        {
        case DBVT_BOOL: bytes.push_back(value.m_bool ? 1 : 0); break;
        case DBVT_UCHAR: PutBytes(bytes, value.m_uchar); break;
        case DBVT_SHORT: PutBytes(bytes, value.m_short); break;
        case DBVT_LONG: PutBytes(bytes, value.m_long); break;
        case DBVT_SINGLE: PutBytes(bytes, value.m_float); break;
        case DBVT_DOUBLE: PutBytes(bytes, value.m_double); break;
        case DBVT_DATE: PutBytes(bytes, value.m_date); break;
        case DBVT_STRING:
        case DBVT_BINARY:
            // A text carries an 8-byte length first: "ab" packs as the flag, eight length bytes,
            // then 'a' and 'b', 11 bytes in all.
            PutBytes(bytes, static_cast<std::uint64_t>(value.m_text.size()));
            bytes += value.m_text;
            break;
        case DBVT_NULL: break;
        }
    }
    // Drops spare capacity, since a row is kept for as long as the list holds it.
    bytes.shrink_to_fit();
    return bytes;
}

void CRecordRows::Read(std::size_t index, std::vector<CDBFieldValue>& fields) const
{
    const std::string& bytes = m_rows.at(index);
    const char* at = bytes.data();
    for (CDBFieldValue& value : fields)
    {
        // A field whose flag is not 0 stays as Clear leaves it; only a 0 flag sets m_null false
        // and reads a value.
        value.Clear();
        // The flag byte is consumed only for columns that are not DBVT_NULL, as Pack wrote it.
        if (value.m_type == DBVT_NULL || *at++ != 0)
            continue;
        value.m_null = false;
        switch (value.m_type)
        {
        case DBVT_BOOL: value.m_bool = *at++ != 0; break;
        case DBVT_UCHAR: TakeBytes(at, value.m_uchar); break;
        case DBVT_SHORT: TakeBytes(at, value.m_short); break;
        case DBVT_LONG: TakeBytes(at, value.m_long); break;
        case DBVT_SINGLE: TakeBytes(at, value.m_float); break;
        case DBVT_DOUBLE: TakeBytes(at, value.m_double); break;
        case DBVT_DATE: TakeBytes(at, value.m_date); break;
        case DBVT_STRING:
        case DBVT_BINARY:
        {
            std::uint64_t length = 0;
            TakeBytes(at, length);
            value.m_text.assign(at, static_cast<std::size_t>(length));
            // Steps past the text, so the next column starts right after it.
            at += length;
            break;
        }
        case DBVT_NULL: break;
        }
    }
}
