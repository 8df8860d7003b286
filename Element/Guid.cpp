/*
 * Creates, prints, parses and archives a 128-bit identifier held as Data1, Data2, Data3 and eight
 * Data4 bytes. New values come from the system UUID generator. The text form is 32 uppercase hex
 * digits without dashes, which ParseNoDash reads back. The archive form is 16 bytes with the first
 * three fields little-endian. Clear and IsNull both work against a default-constructed value, so a
 * cleared identifier always tests as null.
 */
#include "Element/Guid.h"

#include <cstdio>
#include <cstring>

#include <uuid/uuid.h>

#include "platform/Archive.h"

namespace
{
// The 16 bytes in memory order (little-endian fields, then Data4).
void ToBytes(const CGuid& g, std::uint8_t out[16])
{
    // Data1 0x12345678 becomes the bytes 78 56 34 12; FromBytes reverses this, so Store followed
    // by Load gives back the same value.
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<std::uint8_t>(g.Data1 >> (8 * i));
    out[4] = static_cast<std::uint8_t>(g.Data2);
    out[5] = static_cast<std::uint8_t>(g.Data2 >> 8);
    out[6] = static_cast<std::uint8_t>(g.Data3);
    out[7] = static_cast<std::uint8_t>(g.Data3 >> 8);
    std::memcpy(out + 8, g.Data4, 8);
}

void FromBytes(CGuid& g, const std::uint8_t in[16])
{
    g.Data1 = static_cast<std::uint32_t>(in[0]) | static_cast<std::uint32_t>(in[1]) << 8 |
              static_cast<std::uint32_t>(in[2]) << 16 | static_cast<std::uint32_t>(in[3]) << 24;
    g.Data2 = static_cast<std::uint16_t>(in[4] | in[5] << 8);
    g.Data3 = static_cast<std::uint16_t>(in[6] | in[7] << 8);
    std::memcpy(g.Data4, in + 8, 8);
}

bool IsAsciiAlnum(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Letters after F give values of 16 and more; they carry into the next digit when combined.
std::uint32_t DigitValue(char c)
{
    if (c >= 'A' && c <= 'Z')
        return static_cast<std::uint32_t>(c - 'A' + 10);
    if (c >= 'a' && c <= 'z')
        return static_cast<std::uint32_t>(c - 'a' + 10);
    return static_cast<std::uint32_t>(c - '0');
}

std::uint32_t Combine(const std::string& text, std::size_t first, std::size_t count)
{
    // Each digit multiplies the value so far by 16: the text 1A gives 1 x 16 + 10 = 26.
    std::uint32_t value = 0;
    for (std::size_t i = first; i < first + count; ++i)
        value = value * 16 + DigitValue(text[i]);
    return value;
}
}  // namespace

CGuid::CGuid(const std::string& text)
{
    // The result of the parse is dropped, so text that is not 32 letters or digits leaves the
    // identifier as default construction left it.
    ParseNoDash(text);
}

void CGuid::Clear()
{
    *this = CGuid();
}

bool CGuid::IsNull() const
{
    return *this == CGuid();
}

// Returns 0 in every case.
long CGuid::Create()
{
    uuid_t bytes;
    uuid_generate(bytes);
    // The generator's bytes are big-endian fields; keep the value so its text matches them.
    Data1 = static_cast<std::uint32_t>(bytes[0]) << 24 | static_cast<std::uint32_t>(bytes[1]) << 16 |
            static_cast<std::uint32_t>(bytes[2]) << 8 | bytes[3];
    Data2 = static_cast<std::uint16_t>(bytes[4] << 8 | bytes[5]);
    Data3 = static_cast<std::uint16_t>(bytes[6] << 8 | bytes[7]);
    std::memcpy(Data4, bytes + 8, 8);
    return 0;
}

CGuid CGuid::New()
{
    CGuid g;
    g.Create();
    return g;
}

std::string CGuid::ToDbString() const
{
    // Room for 32 hex digits plus the terminating null.
    char text[33];
    std::snprintf(text, sizeof text, "%08X%04X%04X%02X%02X%02X%02X%02X%02X%02X%02X", static_cast<unsigned>(Data1),
                  static_cast<unsigned>(Data2), static_cast<unsigned>(Data3), Data4[0], Data4[1], Data4[2], Data4[3],
                  Data4[4], Data4[5], Data4[6], Data4[7]);
    return text;
}

bool CGuid::ParseNoDash(const std::string& text)
{
    // Both checks run before any field is written, so rejected text leaves the identifier
    // unchanged.
    if (text.size() != 32)
        return false;
    for (char c : text)
        if (!IsAsciiAlnum(c))
            return false;
    Data1 = Combine(text, 0, 8);
    Data2 = static_cast<std::uint16_t>(Combine(text, 8, 4));
    Data3 = static_cast<std::uint16_t>(Combine(text, 12, 4));
    for (std::size_t i = 0; i < 8; ++i)
        Data4[i] = static_cast<std::uint8_t>(Combine(text, 16 + 2 * i, 2));
    return true;
}

bool CGuid::operator==(const CGuid& other) const
{
    return Data1 == other.Data1 && Data2 == other.Data2 && Data3 == other.Data3 &&
           std::memcmp(Data4, other.Data4, 8) == 0;
}

bool CGuid::Load(CArchive& ar)
{
    // The length is checked before reading, so a short archive leaves the value untouched;
    // Serialize turns the false result into an endOfFile exception.
    if (ar.GetRemaining() < 16)
        return false;
    std::uint8_t bytes[16];
    ar.Read(bytes, 16);
    FromBytes(*this, bytes);
    return true;
}

bool CGuid::Store(CArchive& ar) const
{
    std::uint8_t bytes[16];
    ToBytes(*this, bytes);
    ar.Write(bytes, 16);
    return true;
}

void CGuid::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        Store(ar);
    else if (!Load(ar))
        throw CArchiveException(CArchiveException::endOfFile, "identifier cut short");
}
