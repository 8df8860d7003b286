/*
 * Converts a column value between the type its column was bound with and the type a caller asks
 * for or gives. Each getter switches on m_type and reads the one member that type fills; each
 * setter switches the same way, stores into that member and marks the value written, while a type
 * it does not convert into leaves the value untouched and unwritten. Numbers are truncated toward
 * zero and then clamped or masked, never rounded, and text follows the atol, atof and "%f" rules,
 * so a double written as text keeps six decimals.
 */
#include "catalogue/DBFieldValue.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace
{
// A double truncated toward zero, held to the 64-bit range (NaN gives 0): casting an
// out-of-range double is undefined.
std::int64_t Truncate(double v)
{
    if (std::isnan(v))
        return 0;
    // 9.2e18 lies just below 2^63 (about 9.223e18), so every value that passes both checks
    // converts; 1e19 gives INT64_MAX.
    if (v >= 9.2e18)
        return INT64_MAX;
    if (v <= -9.2e18)
        return INT64_MIN;
    return static_cast<std::int64_t>(v);
}

// Saturates instead of wrapping: 3000000000 gives 2147483647.
std::int32_t ClampToLong(std::int64_t v)
{
    if (v > INT32_MAX)
        return INT32_MAX;
    if (v < INT32_MIN)
        return INT32_MIN;
    return static_cast<std::int32_t>(v);
}

// atol rules: blanks, a sign, digits up to the first other character; 0 when there are none.
std::int32_t TextToLong(const std::string& text)
{
    // strtoll reads up to the 64-bit range first, so a longer number clamps to the 32-bit limits:
    // "99999999999" gives INT32_MAX instead of a wrapped value.
    return ClampToLong(std::strtoll(text.c_str(), nullptr, 10));
}

// atof rules (the numeric locale stays "C").
double TextToDouble(const std::string& text)
{
    return std::strtod(text.c_str(), nullptr);
}

std::string FormatFixed(double v)
{
    // The first call only measures: with no buffer snprintf returns the length without the NUL,
    // e.g. 1.5 gives "1.500000", 8; the second call writes into a buffer one larger, the NUL
    // landing on the string's own terminator.
    const int length = std::snprintf(nullptr, 0, "%f", v);
    std::string text(static_cast<std::size_t>(length), '\0');
    std::snprintf(text.data(), text.size() + 1, "%f", v);
    return text;
}

// "%c": the character 0 gives an empty text.
std::string CharText(std::uint8_t c)
{
    return c == 0 ? std::string() : std::string(1, static_cast<char>(c));
}

bool IsTrueChar(std::uint8_t c)
{
    // Only 'T' and '1' count as true; 't', 'Y' and every other character are false.
    return c == 'T' || c == '1';
}

std::string FormatDateTime(const CDBTimeStamp& t)
{
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return text;
}

// The form FormatDateTime writes, with or without the time; false when the text is not one.
bool ParseDateTime(const std::string& text, CDBTimeStamp& t)
{
    CDBTimeStamp parsed;
    const int fields = std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d", &parsed.year, &parsed.month, &parsed.day,
                                   &parsed.hour, &parsed.minute, &parsed.second);
    // Three fields is a date alone, whose time stays 00:00:00 from the default stamp; any other
    // count, such as 5 for a time without seconds, leaves t untouched.
    if (fields != 3 && fields != 6)
        return false;
    t = parsed;
    return true;
}
}  // namespace

void CDBFieldValue::Clear()
{
    m_null = true;
    m_written = false;
    m_bool = false;
    m_uchar = 0;
    m_short = 0;
    m_long = 0;
    m_float = 0;
    m_double = 0;
    m_date = CDBTimeStamp();
    m_text.clear();
}

std::uint8_t CDBFieldValue::AsChar() const
{
    // A NULL value reads as a blank, not as the character 0.
    if (m_null)
        return ' ';
    switch (m_type)
    {
    case DBVT_BOOL: return m_bool ? 'T' : 'F';
    case DBVT_UCHAR: return m_uchar;
    // Only the low byte is kept: 300 gives 44.
    case DBVT_SHORT: return static_cast<std::uint8_t>(m_short & 0xFF);
    case DBVT_LONG: return static_cast<std::uint8_t>(m_long & 0xFF);
    // Truncated, then masked: 65.9 gives 'A' (65).
    case DBVT_SINGLE: return static_cast<std::uint8_t>(Truncate(m_float) & 0xFF);
    case DBVT_DOUBLE: return static_cast<std::uint8_t>(Truncate(m_double) & 0xFF);
    case DBVT_STRING: return m_text.empty() ? ' ' : static_cast<std::uint8_t>(m_text[0]);
    default: return ' ';
    }
}

bool CDBFieldValue::AsBool() const
{
    if (m_null)
        return false;
    switch (m_type)
    {
    case DBVT_BOOL: return m_bool;
    case DBVT_UCHAR: return IsTrueChar(m_uchar);
    case DBVT_SHORT: return m_short != 0;
    case DBVT_LONG: return m_long != 0;
    case DBVT_SINGLE: return m_float != 0;
    case DBVT_DOUBLE: return m_double != 0;
    case DBVT_STRING: return !m_text.empty() && IsTrueChar(static_cast<std::uint8_t>(m_text[0]));
    default: return false;
    }
}

std::int16_t CDBFieldValue::AsShort() const
{
    // Goes through AsLong and keeps the low 16 bits: 70000 gives 4464, and text is read by atol
    // rules first.
    return static_cast<std::int16_t>(AsLong() & 0xFFFF);
}

std::int32_t CDBFieldValue::AsLong() const
{
    if (m_null)
        return 0;
    switch (m_type)
    {
    case DBVT_BOOL: return m_bool ? 1 : 0;
    case DBVT_UCHAR: return m_uchar;
    case DBVT_SHORT: return m_short;
    case DBVT_LONG: return m_long;
    case DBVT_SINGLE: return ClampToLong(Truncate(m_float));
    case DBVT_DOUBLE: return ClampToLong(Truncate(m_double));
    case DBVT_STRING: return TextToLong(m_text);
    default: return 0;
    }
}

float CDBFieldValue::AsFloat() const
{
    return static_cast<float>(AsDouble());
}

double CDBFieldValue::AsDouble() const
{
    if (m_null)
        return 0.0;
    switch (m_type)
    {
    case DBVT_BOOL: return m_bool ? 1.0 : 0.0;
    case DBVT_UCHAR: return m_uchar;
    case DBVT_SHORT: return m_short;
    case DBVT_LONG: return m_long;
    case DBVT_SINGLE: return m_float;
    case DBVT_DOUBLE: return m_double;
    case DBVT_STRING: return TextToDouble(m_text);
    default: return 0.0;
    }
}

std::string CDBFieldValue::AsString() const
{
    // This getter does not look at m_null, so a NULL value gives what Clear left: "0" for a
    // number, "0.000000" for a float or double, "F" for a flag, empty text.
    switch (m_type)
    {
    case DBVT_BOOL: return m_bool ? "T" : "F";
    case DBVT_UCHAR: return CharText(m_uchar);
    case DBVT_SHORT: return std::to_string(m_short);
    case DBVT_LONG: return std::to_string(m_long);
    case DBVT_SINGLE: return FormatFixed(m_float);
    case DBVT_DOUBLE: return FormatFixed(m_double);
    case DBVT_DATE: return FormatDateTime(m_date);
    case DBVT_STRING:
    case DBVT_BINARY: return m_text;
    default: return std::string();
    }
}

CDBTimeStamp CDBFieldValue::AsDateTime() const
{
    CDBTimeStamp t;
    if (m_null)
        return t;
    // Only a date or a text converts; a number gives the all-zero stamp.
    if (m_type == DBVT_DATE)
        return m_date;
    // Text that does not parse also gives the all-zero stamp, because ParseDateTime leaves t alone
    // then.
    if (m_type == DBVT_STRING)
        ParseDateTime(m_text, t);
    return t;
}

std::string CDBFieldValue::GetLongBinary() const
{
    return m_type == DBVT_BINARY ? m_text : std::string();
}

void CDBFieldValue::SetChar(std::uint8_t c)
{
    switch (m_type)
    {
    case DBVT_BOOL: m_bool = IsTrueChar(c); break;
    case DBVT_UCHAR: m_uchar = c; break;
    case DBVT_SHORT: m_short = c; break;
    case DBVT_LONG: m_long = c; break;
    case DBVT_SINGLE: m_float = c; break;
    case DBVT_DOUBLE: m_double = c; break;
    case DBVT_STRING: m_text = CharText(c); break;
    default: return;  // none, date and long data stay as they are
    }
    MarkWritten();
}

void CDBFieldValue::SetBool(bool b)
{
    switch (m_type)
    {
    case DBVT_BOOL: m_bool = b; break;
    // Stored as a character IsTrueChar reads back as the same flag.
    case DBVT_UCHAR: m_uchar = b ? 'T' : 'F'; break;
    case DBVT_SHORT: m_short = b ? 1 : 0; break;
    case DBVT_LONG: m_long = b ? 1 : 0; break;
    case DBVT_SINGLE: m_float = b ? 1.0f : 0.0f; break;
    case DBVT_DOUBLE: m_double = b ? 1.0 : 0.0; break;
    case DBVT_STRING: m_text.assign(1, b ? 'T' : 'F'); break;
    default: return;
    }
    MarkWritten();
}

void CDBFieldValue::SetShort(std::int16_t v)
{
    // Text is formatted from the 16-bit value; every other type goes through SetLong.
    if (m_type == DBVT_STRING)
    {
        m_text = std::to_string(v);
        MarkWritten();
        return;
    }
    SetLong(v);
}

void CDBFieldValue::SetLong(std::int32_t v)
{
    switch (m_type)
    {
    case DBVT_BOOL: m_bool = v != 0; break;
    // Masked, not clamped: 300 stores 44.
    case DBVT_UCHAR: m_uchar = static_cast<std::uint8_t>(v & 0xFF); break;
    case DBVT_SHORT: m_short = static_cast<std::int16_t>(v & 0xFFFF); break;
    case DBVT_LONG: m_long = v; break;
    case DBVT_SINGLE: m_float = static_cast<float>(v); break;
    case DBVT_DOUBLE: m_double = v; break;
    case DBVT_STRING: m_text = std::to_string(v); break;
    default: return;
    }
    MarkWritten();
}

void CDBFieldValue::SetFloat(float v)
{
    if (m_type == DBVT_SINGLE)
    {
        m_float = v;
        MarkWritten();
        return;
    }
    // Every other type takes the double path, which a float widens into exactly.
    SetDouble(v);
}

void CDBFieldValue::SetDouble(double v)
{
    switch (m_type)
    {
    case DBVT_BOOL: m_bool = v != 0; break;
    case DBVT_UCHAR: m_uchar = static_cast<std::uint8_t>(Truncate(v) & 0xFF); break;
    case DBVT_SHORT: m_short = static_cast<std::int16_t>(Truncate(v) & 0xFFFF); break;
    case DBVT_LONG: m_long = ClampToLong(Truncate(v)); break;
    case DBVT_SINGLE: m_float = static_cast<float>(v); break;
    case DBVT_DOUBLE: m_double = v; break;
    // Six decimals, rounded: 0.1234567 becomes "0.123457".
    case DBVT_STRING: m_text = FormatFixed(v); break;
    default: return;
    }
    MarkWritten();
}

void CDBFieldValue::SetString(const std::string& text)
{
    switch (m_type)
    {
    case DBVT_BOOL: m_bool = !text.empty() && IsTrueChar(static_cast<std::uint8_t>(text[0])); break;
    case DBVT_UCHAR: m_uchar = text.empty() ? 0 : static_cast<std::uint8_t>(text[0]); break;
    case DBVT_SHORT: m_short = static_cast<std::int16_t>(TextToLong(text) & 0xFFFF); break;
    case DBVT_LONG: m_long = TextToLong(text); break;
    case DBVT_SINGLE: m_float = static_cast<float>(TextToDouble(text)); break;
    case DBVT_DOUBLE: m_double = TextToDouble(text); break;
    case DBVT_DATE:
        // Text that is neither a date nor a date-time leaves the value as it was and unwritten,
        // instead of storing a zero stamp.
        if (!ParseDateTime(text, m_date))
            return;
        break;
    case DBVT_STRING: m_text = text; break;
    default: return;
    }
    MarkWritten();
}

void CDBFieldValue::SetDateTime(const CDBTimeStamp& t)
{
    CDBTimeStamp whole = t;
    // The fraction is dropped, as FetchRows also reads every stamp with fraction 0, so a stored
    // stamp compares equal to one read back.
    whole.fraction = 0;
    switch (m_type)
    {
    case DBVT_DATE: m_date = whole; break;
    case DBVT_STRING: m_text = FormatDateTime(whole); break;
    // Numbers and flags do not take a date, so the call leaves them unwritten.
    default: return;
    }
    MarkWritten();
}
