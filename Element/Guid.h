#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class CArchive;

// The 16-byte identifier of goods, containers, goods sets and set-mapping rows, laid out as a
// Windows GUID. The zero value means "no identifier".
class CGuid
{
public:
    // Archive form: the 16 bytes in memory order, nothing else.
    static constexpr std::size_t kMinArchiveBytes = 16;

    CGuid() = default;
    // Parses the catalogue's 32-character text form; a refused text gives the zero value.
    explicit CGuid(const std::string& text);

    void Clear();
    bool IsNull() const;

    // Fills the value from the system's generator; returns 0 (the generator cannot fail).
    long Create();
    static CGuid New();

    // 32 upper-case hexadecimal digits: Data1, Data2, Data3, then the Data4 bytes in order.
    std::string ToDbString() const;
    // Accepts exactly 32 ASCII letters or digits (either case); a refused text leaves the value
    // unchanged and returns false.
    bool ParseNoDash(const std::string& text);

    bool operator==(const CGuid& other) const;
    bool operator!=(const CGuid& other) const { return !(*this == other); }

    // Reads the next 16 bytes; when fewer are left, returns false and leaves the value unchanged.
    bool Load(CArchive& ar);
    // Writes the 16 bytes; returns true.
    bool Store(CArchive& ar) const;
    // For record loaders: stores or loads, and raises CArchiveException(endOfFile) when fewer than
    // 16 bytes are left, so a short identifier fails the record at once with the value unchanged.
    void Serialize(CArchive& ar);

    std::uint32_t Data1 = 0;
    std::uint16_t Data2 = 0;
    std::uint16_t Data3 = 0;
    std::uint8_t Data4[8] = {};
};
