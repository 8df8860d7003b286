/*
 * Fills the HTML templates compiled into the program. A template is looked up by id and cut at its
 * first zero byte. Its "<%...%>" placeholders become printf-style conversions, and its literal '%'
 * signs are doubled. FormatHtml then walks the format and takes one typed value for each
 * conversion. Any mismatch yields no text rather than a partly filled page.
 */
#include "presentation/HtmlTemplate.h"

#include <charconv>

#include "presentation/HtmlTemplateData.h"

std::string TextUpToZero(std::string_view bytes)
{
    // With no zero byte, find gives npos and the whole view is kept.
    return std::string(bytes.substr(0, bytes.find('\0')));
}

std::string LoadHtmlResource(int id)
{
    // A linear search; the first entry with the id wins.
    for (int i = 0; i < kHtmlTemplateEntryCount; ++i)
    {
        if (kHtmlTemplateEntries[i].id == id)
            return TextUpToZero(std::string_view(kHtmlTemplateEntries[i].text, kHtmlTemplateEntries[i].size));
    }
    return {};
}

// Example: "50% <%.2f%>" becomes "50%% %.2f". The '%' of "<%" opens the conversion and "%>" is
// dropped. Inside a placeholder the text is copied unchanged, and an unclosed "<%" copies
// everything after it unchanged.
std::string HtmlTemplateToFormat(std::string_view htmlTemplate)
{
    std::string format;
    format.reserve(htmlTemplate.size() + 16);
    bool inside = false;
    for (std::size_t i = 0; i < htmlTemplate.size(); ++i)
    {
        const char c = htmlTemplate[i];
        const bool hasNext = i + 1 < htmlTemplate.size();
        const char next = hasNext ? htmlTemplate[i + 1] : '\0';
        if (!inside)
        {
            if (c == '%')
                format += "%%";
            else if (c == '<' && hasNext && next == '%')
            {
                format += '%';
                ++i;
                inside = true;
            }
            else
                format += c;
        }
        else if (c == '%' && hasNext && next == '>')
        {
            ++i;
            inside = false;
        }
        else
            format += c;
    }
    return format;
}

namespace
{
enum class Conversion
{
    Percent,
    Text,
    Integer,
    Fixed2,
    Unknown
};

// The conversion starting at format[i] (a "%"), and its length.
Conversion ReadConversion(std::string_view format, std::size_t i, std::size_t& length)
{
    const std::string_view rest = format.substr(i);
    // Only these exact spellings are recognised, tried in this order; "%5d", "%x" or a lone '%' at
    // the end is Unknown with length 1.
    for (const auto& [spelling, kind] : {std::pair<std::string_view, Conversion>{"%%", Conversion::Percent},
                                         {"%s", Conversion::Text},
                                         {"%d", Conversion::Integer},
                                         {"%.2f", Conversion::Fixed2}})
    {
        if (rest.starts_with(spelling))
        {
            length = spelling.size();
            return kind;
        }
    }
    length = 1;
    return Conversion::Unknown;
}

std::string FormatFixed2(double value)
{
    char buffer[400];
    // to_chars ignores the locale, so the point is always "."; 400 characters hold the widest
    // double in fixed form with two decimals, and on failure the text is "0.00".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    if (result.ec != std::errc())
        return "0.00";
    std::string text(buffer, result.ptr);
    // A value that rounds to zero from below prints without its sign.
    if (text == "-0.00")
        text = "0.00";
    return text;
}
}  // namespace

// Example: "%s has %d%%" gives {"%s", "%d"}; the first unknown conversion gives nullopt.
std::optional<std::vector<std::string>> FormatConversions(std::string_view format)
{
    std::vector<std::string> conversions;
    for (std::size_t i = 0; i < format.size();)
    {
        if (format[i] != '%')
        {
            ++i;
            continue;
        }
        std::size_t length = 0;
        const Conversion kind = ReadConversion(format, i, length);
        if (kind == Conversion::Unknown)
            return std::nullopt;
        if (kind != Conversion::Percent)
            conversions.emplace_back(format.substr(i, length));
        i += length;
    }
    return conversions;
}

std::optional<std::string> FormatHtml(std::string_view format, std::initializer_list<CHtmlValue> values)
{
    std::string out;
    out.reserve(format.size() + 64);
    const CHtmlValue* value = values.begin();
    for (std::size_t i = 0; i < format.size();)
    {
        if (format[i] != '%')
        {
            out += format[i++];
            continue;
        }
        std::size_t length = 0;
        const Conversion kind = ReadConversion(format, i, length);
        i += length;
        if (kind == Conversion::Percent)
        {
            out += '%';
            continue;
        }
        // Values are used in order, and each type must match its conversion exactly. For example,
        // an int32 for "%.2f" fails, while "%s: %.2f" with {"Box", 2.5} gives "Box: 2.50".
        if (kind == Conversion::Unknown || value == values.end())
            return std::nullopt;
        const auto& held = value->Get();
        ++value;
        if (kind == Conversion::Text && std::holds_alternative<std::string>(held))
            out += std::get<std::string>(held);
        else if (kind == Conversion::Integer && std::holds_alternative<std::int32_t>(held))
            out += std::to_string(std::get<std::int32_t>(held));
        else if (kind == Conversion::Fixed2 && std::holds_alternative<double>(held))
            out += FormatFixed2(std::get<double>(held));
        else
            return std::nullopt;
    }
    // Values left over after the last conversion also fail.
    if (value != values.end())
        return std::nullopt;
    return out;
}

std::string FormatHtmlResource(int id, std::initializer_list<CHtmlValue> values)
{
    // A missing id gives an empty format; that fills to "" with no values and fails with any, so
    // the result is empty in both cases.
    return FormatHtml(HtmlTemplateToFormat(LoadHtmlResource(id)), values).value_or(std::string());
}

std::string GetReportHead(const std::string& title)
{
    return FormatHtmlResource(HtmlTemplateId::kReportHead, {EscapeHtml(title)});
}

std::string GetReportTail()
{
    // The tail is returned as loaded, without placeholder conversion.
    return LoadHtmlResource(HtmlTemplateId::kReportTail);
}

std::string EscapeHtml(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    // Each byte is checked on its own; bytes of multi-byte UTF-8 characters are never these ASCII
    // signs and pass through unchanged.
    for (const char c : text)
    {
        switch (c)
        {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c; break;
        }
    }
    return out;
}
