#include "Element/Helpers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include <locale.h>
#include <unistd.h>

#include "Element/ModuleVersion.h"

namespace
{
// Large enough for the fixed-point text of any double with up to 9 decimals.
using NumberBuffer = std::array<char, 400>;

std::string FormatWith(double value, std::chars_format form, int precision)
{
    // to_chars prints as printf would in the "C" locale, so the point is '.' whatever the locale.
    NumberBuffer buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, form, precision);
    if (result.ec != std::errc())
        return std::string();
    return std::string(buffer.data(), result.ptr);
}

int HeldDecimals(int decimals)
{
    return std::clamp(decimals, 0, 9);
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The white space the C library skips before a number.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::size_t SkipBlanks(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    return i;
}

std::size_t SkipDigits(const std::string& text, std::size_t i)
{
    while (i < text.size() && IsDigit(text[i]))
        ++i;
    return i;
}

std::size_t SkipSign(const std::string& text, std::size_t i)
{
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        return i + 1;
    return i;
}

// The end of the decimal real that starts at start, or start when there is none:
// [sign] (digits [. [digits]] | . digits) [(e|E) [sign] digits].
std::size_t ScanReal(const std::string& text, std::size_t start)
{
    std::size_t i = SkipSign(text, start);
    const std::size_t intEnd = SkipDigits(text, i);
    bool anyDigit = intEnd > i;
    i = intEnd;
    if (i < text.size() && text[i] == '.')
    {
        const std::size_t fracEnd = SkipDigits(text, i + 1);
        if (anyDigit || fracEnd > i + 1)
        {
            anyDigit = true;
            i = fracEnd;
        }
    }
    if (!anyDigit)
        return start;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E'))
    {
        const std::size_t digits = SkipSign(text, i + 1);
        const std::size_t expEnd = SkipDigits(text, digits);
        if (expEnd > digits)
            i = expEnd;
    }
    return i;
}

// The end of the base-10 integer that starts at start, or start when there is none.
std::size_t ScanInt(const std::string& text, std::size_t start)
{
    const std::size_t digits = SkipSign(text, start);
    const std::size_t end = SkipDigits(text, digits);
    return end > digits ? end : start;
}

// Reads a text already checked to be a decimal real. The "C" locale keeps '.' the point
// whatever the process locale is.
double ReadReal(const std::string& number)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return strtod_l(number.c_str(), nullptr, cLocale);
}

// Reads a text already checked to be a base-10 integer, held to the 32-bit range.
std::int32_t ReadInt(const std::string& text, std::size_t start, std::size_t end)
{
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    const bool negative = text[start] == '-';
    std::int64_t value = 0;
    for (std::size_t i = SkipSign(text, start); i < end; ++i)
    {
        value = value * 10 + (text[i] - '0');
        if (value > kMax + 1)
            break;  // already beyond the range; the rest cannot bring it back
    }
    if (negative)
        value = -value;
    return static_cast<std::int32_t>(std::clamp(value, kMin, kMax));
}
}  // namespace

std::string FormatReal(float value, int decimals)
{
    return FormatWith(value, std::chars_format::fixed, decimals == -1 ? 6 : HeldDecimals(decimals));
}

std::string FormatDouble(double value, int decimals)
{
    if (decimals == -1)
        return FormatWith(value, std::chars_format::general, 6);
    return FormatWith(value, std::chars_format::fixed, HeldDecimals(decimals));
}

std::string FormatInt(std::int32_t value)
{
    return std::to_string(value);
}

std::string FormatUInt(std::uint32_t value)
{
    return std::to_string(value);
}

std::string FormatByte(std::uint8_t value)
{
    return std::to_string(static_cast<unsigned>(value));
}

bool IsRealText(const std::string& text)
{
    const std::size_t start = SkipBlanks(text);
    const std::size_t end = ScanReal(text, start);
    if (end == start || end != text.size())
        return false;
    const double value = ReadReal(text.substr(start));
    if (!std::isfinite(value))
        return false;
    return value != 0.0 || text[0] == '0';
}

bool IsIntText(const std::string& text)
{
    const std::size_t start = SkipBlanks(text);
    const std::size_t end = ScanInt(text, start);
    if (end == start || end != text.size())
        return false;
    return ReadInt(text, start, end) != 0 || text[0] == '0';
}

double TextToReal(const std::string& text)
{
    const std::size_t start = SkipBlanks(text);
    const std::size_t end = ScanReal(text, start);
    if (end == start)
        return 0.0;
    const double value = ReadReal(text.substr(start, end - start));
    return std::isfinite(value) ? value : 0.0;
}

std::int32_t TextToInt(const std::string& text)
{
    const std::size_t start = SkipBlanks(text);
    const std::size_t end = ScanInt(text, start);
    if (end == start)
        return 0;
    return ReadInt(text, start, end);
}

std::string GetModulePath()
{
    std::string path(256, '\0');
    for (;;)
    {
        const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
        if (length < 0)
            return std::string();
        if (static_cast<std::size_t>(length) < path.size())
        {
            path.resize(static_cast<std::size_t>(length));
            return path;
        }
        // The path may have been cut: try again with more room.
        path.resize(path.size() * 2);
    }
}

std::string GetModuleDir()
{
    return GetPathFolder(GetModulePath());
}

std::string GetPathFolder(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return std::string();
    return path.substr(0, slash + 1);
}

std::string GetProductVersionText()
{
    CModuleVersion version;
    if (!version.GetFileVersionInfo(GetModulePath()))
        return std::string();
    const CFixedFileInfo& info = version.GetFixedInfo();
    return std::to_string(info.fileVersionMS >> 16) + '.' + std::to_string(info.fileVersionMS & 0xFFFF) + '.' +
           std::to_string(info.fileVersionLS >> 16) + '.' + std::to_string(info.fileVersionLS & 0xFFFF);
}

std::string FormatPlainNumber(double value)
{
    // Fifteen significant digits first, then the shortest fixed form of what they say.
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    const double rounded = TextToReal(std::string(buffer, result.ptr));
    result = std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed);
    if (result.ec != std::errc())
        return "0";
    return std::string(buffer, result.ptr);
}
