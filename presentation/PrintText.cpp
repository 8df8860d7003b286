/*
 * Fills printf-style formats from the string table with typed arguments and draws the result as
 * one line. FormatPrintText walks the format, ParseConversion reads each conversion after a '%',
 * and the value goes to snprintf under a spec rebuilt from the parsed flags, width and precision,
 * so the format's own length letters are dropped and integers always get ll. Strings are padded
 * here instead, by code page 936 byte width. CPrintArg keeps one long long, double or string and
 * converts on demand to what the conversion asks for.
 */
#include "presentation/PrintText.h"

#include <cctype>
#include <clocale>
#include <cstdio>
#include <limits>
#include <vector>

#include "platform/Cp936.h"
#include "platform/StringTable.h"

namespace
{
// One printf conversion.
struct Conversion
{
    std::string flags;
    std::string width;
    std::string precision;  // with its '.'
    char type = 0;
};

// Reads a conversion after its '%'; pos moves past it. FALSE when the text is not one.
bool ParseConversion(const std::string& format, std::size_t& pos, Conversion& out)
{
    std::size_t i = pos;
    while (i < format.size() && std::string("-+ #0").find(format[i]) != std::string::npos)
        out.flags += format[i++];
    while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i])))
        out.width += format[i++];
    if (i < format.size() && format[i] == '.')
    {
        out.precision += format[i++];
        while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i])))
            out.precision += format[i++];
    }
    // Length letters are skipped; the spec is rebuilt without them.
    while (i < format.size() && (format[i] == 'l' || format[i] == 'h' || format[i] == 'L'))
        ++i;
    // '%' counts as a conversion even with flags or width, as in "%5%", and prints a bare '%'.
    if (i >= format.size() || std::string("diucxXofeEgGs%").find(format[i]) == std::string::npos)
        return false;
    // Widths beyond any page line are refused rather than padded.
    if (out.width.size() > 4 || out.precision.size() > 4)
        return false;
    out.type = format[i];
    pos = i + 1;
    return true;
}

std::string Printf(const std::string& spec, long long value)
{
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, spec.c_str(), value);
    return buffer;
}

std::string Printf(const std::string& spec, double value)
{
    // %f of a huge number can be long.
    std::vector<char> buffer(512);
    // snprintf returns the full length the text needs; when that does not fit, the buffer grows to
    // it plus the terminator and the call is repeated.
    const int needed = std::snprintf(buffer.data(), buffer.size(), spec.c_str(), value);
    if (needed >= static_cast<int>(buffer.size()))
    {
        buffer.resize(static_cast<std::size_t>(needed) + 1);
        std::snprintf(buffer.data(), buffer.size(), spec.c_str(), value);
    }
    std::string text = buffer.data();
    // Pages show "." whatever numeric locale the process was given.
    const std::string point = std::localeconv()->decimal_point;
    if (!point.empty() && point != ".")
    {
        // Only the first occurrence is replaced, one number holding at most one decimal point.
        const std::size_t at = text.find(point);
        if (at != std::string::npos)
            text = text.substr(0, at) + "." + text.substr(at + point.size());
    }
    return text;
}

std::string PadText(const std::string& text, const Conversion& c)
{
    // At most four digits, as ParseConversion allows, and empty means no width.
    const std::size_t width = c.width.empty() ? 0 : std::stoul(c.width);
    // Width counts bytes in code page 936: two Chinese characters are four bytes, so under %-6s
    // they get two spaces.
    const std::size_t used = Utf8ToCp936(text).size();
    if (used >= width)
        return text;
    const std::string padding(width - used, ' ');
    // The '-' flag pads on the right, as printf does; otherwise padding goes on the left.
    return c.flags.find('-') != std::string::npos ? text + padding : padding + text;
}
}  // namespace

long long CPrintArg::AsInteger() const
{
    if (const auto* value = std::get_if<long long>(&m_value))
        return *value;
    if (const auto* value = std::get_if<double>(&m_value))
    {
        // Converting a real outside the range is undefined: NaN gives 0, far values the nearest end.
        constexpr double kLimit = 9223372036854775808.0;  // 2^63
        // Only NaN compares unequal to itself.
        if (!(*value == *value))
            return 0;
        // 2^63 is exactly representable, so any value from it up, infinity included, is clamped
        // instead of converted.
        if (*value >= kLimit)
            return std::numeric_limits<long long>::max();
        // -2^63 itself fits and converts below.
        if (*value < -kLimit)
            return std::numeric_limits<long long>::min();
        return static_cast<long long>(*value);
    }
    // A text argument under an integer conversion gives 0.
    return 0;
}

double CPrintArg::AsReal() const
{
    if (const auto* value = std::get_if<double>(&m_value))
        return *value;
    if (const auto* value = std::get_if<long long>(&m_value))
        return static_cast<double>(*value);
    return 0;
}

std::string CPrintArg::AsText() const
{
    if (const auto* value = std::get_if<std::string>(&m_value))
        return *value;
    if (const auto* value = std::get_if<long long>(&m_value))
        return std::to_string(*value);
    // Through Printf, so the decimal point is '.' whatever the locale.
    return Printf("%g", std::get<double>(m_value));
}

std::string FormatPrintText(const std::string& format, std::initializer_list<CPrintArg> args)
{
    std::string out;
    auto next = args.begin();
    // Each numeric or text conversion takes the next argument; after the last, take returns null
    // and the conversion prints 0, an empty text or a space.
    auto take = [&]() -> const CPrintArg* { return next == args.end() ? nullptr : &*next++; };

    for (std::size_t pos = 0; pos < format.size();)
    {
        if (format[pos] != '%')
        {
            out += format[pos++];
            continue;
        }
        std::size_t after = pos + 1;
        Conversion c;
        // A '%' that begins no valid conversion is copied as it stands and scanning resumes at the
        // next character.
        if (!ParseConversion(format, after, c))
        {
            out += format[pos++];
            continue;
        }
        pos = after;
        if (c.type == '%')
        {
            out += '%';
            continue;
        }
        const CPrintArg* arg = take();
        // Rebuilt from the parsed parts: "%-8.2lf" becomes "%-8.2" plus its type, the 'l' dropped.
        const std::string spec = "%" + c.flags + c.width + c.precision;
        switch (c.type)
        {
        case 's': out += PadText(arg ? arg->AsText() : std::string(), c); break;
        case 'f':
        case 'e':
        case 'E':
        case 'g':
        case 'G': out += Printf(spec + c.type, arg ? arg->AsReal() : 0.0); break;
        // %c ignores flags and width and writes a single char.
        case 'c': out += static_cast<char>(arg ? arg->AsInteger() : ' '); break;
        // The remaining integer types get ll: "%5d" becomes "%5lld" for the long long value.
        default: out += Printf(spec + "ll" + c.type, arg ? arg->AsInteger() : 0LL); break;
        }
    }
    return out;
}

void DrawFormattedText(CPageSurface& surface, const CRect& rect, TextAlign align, const std::string& format,
                       std::initializer_list<CPrintArg> args)
{
    surface.DrawText(rect, align, FormatPrintText(format, args));
}

void DrawResText(CPageSurface& surface, const CRect& rect, TextAlign align, int id,
                 std::initializer_list<CPrintArg> args)
{
    DrawFormattedText(surface, rect, align, LoadResString(id), args);
}
