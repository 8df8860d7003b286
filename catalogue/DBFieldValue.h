#pragma once

#include <cstdint>
#include <string>

// Type codes of a field value.
enum DBVariantType : std::uint8_t
{
    DBVT_NULL = 0,    // not exchanged
    DBVT_BOOL = 1,
    DBVT_UCHAR = 2,
    DBVT_SHORT = 3,
    DBVT_LONG = 4,    // 32-bit
    DBVT_SINGLE = 5,
    DBVT_DOUBLE = 6,
    DBVT_DATE = 7,
    DBVT_STRING = 8,
    DBVT_BINARY = 9,  // long data: read, never written
};

struct CDBTimeStamp
{
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    std::uint32_t fraction = 0;

    bool operator==(const CDBTimeStamp&) const = default;
};

// The value of one column of the current row, of the type its column gave it. Getters convert
// from that type; setters convert into it, so a row writer need not know how a file declares
// its columns. A setter that converts marks the value as written; only written values reach
// the file.
class CDBFieldValue
{
public:
    CDBFieldValue() = default;
    // A NULL value of a type, as a column of that type binds it.
    explicit CDBFieldValue(DBVariantType type) : m_type(type) {}

    int GetType() const { return m_type; }
    bool IsNull() const { return m_null; }
    // The name the column is bound under: upper case, made unique within the result.
    const std::string& GetName() const { return m_name; }
    // The column's own name, as the driver reports it.
    const std::string& GetColumnName() const { return m_columnName; }
    bool IsWritten() const { return m_written; }

    // Getters other than AsString give the "none" result while the value is NULL.
    std::uint8_t AsChar() const;
    bool AsBool() const;
    std::int16_t AsShort() const;
    std::int32_t AsLong() const;
    int AsInt() const { return AsLong(); }
    float AsFloat() const;
    double AsDouble() const;
    std::string AsString() const;
    CDBTimeStamp AsDateTime() const;
    // The bytes of a long-data value; empty for other types.
    std::string GetLongBinary() const;

    void SetChar(std::uint8_t c);
    void SetBool(bool b);
    void SetShort(std::int16_t v);
    void SetInt(int v) { SetLong(v); }
    void SetLong(std::int32_t v);
    void SetFloat(float v);
    void SetDouble(double v);
    void SetString(const std::string& text);
    void SetDateTime(const CDBTimeStamp& t);

private:
    friend class CDynamicRecordset;
    friend class COdbcStatement;
    friend class CRecordRows;

    // Empties the value: NULL, not written, its type and names kept.
    void Clear();
    void MarkWritten()
    {
        m_null = false;
        m_written = true;
    }

    DBVariantType m_type = DBVT_NULL;
    bool m_null = true;
    bool m_written = false;
    std::string m_name;
    std::string m_columnName;

    bool m_bool = false;
    std::uint8_t m_uchar = 0;
    std::int16_t m_short = 0;
    std::int32_t m_long = 0;
    float m_float = 0;
    double m_double = 0;
    CDBTimeStamp m_date;
    std::string m_text;  // text, or the bytes of long data
};
