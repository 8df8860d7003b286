// The HTML template formatter with any template text and any values: the first byte picks how
// many values (0 to 3) and their kinds, the rest of the input splits into the template and the
// text values. Matching values must fill the format; escaped text must hold no markup.
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "presentation/HtmlTemplate.h"

namespace
{
CHtmlValue ValueOfKind(int kind, const std::string& text, std::int32_t number)
{
    if (kind == 0)
        return CHtmlValue(text);
    if (kind == 1)
        return CHtmlValue(number);
    double real = 0;
    std::memcpy(&real, text.data(), std::min(text.size(), sizeof real));
    return CHtmlValue(real);
}

std::optional<std::string> Fill(std::string_view format, const std::vector<CHtmlValue>& v)
{
    switch (v.size())
    {
    case 0:
        return FormatHtml(format, {});
    case 1:
        return FormatHtml(format, {v[0]});
    case 2:
        return FormatHtml(format, {v[0], v[1]});
    default:
        return FormatHtml(format, {v[0], v[1], v[2]});
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 5)
        return 0;
    const std::uint8_t pick = data[0];
    std::int32_t number = 0;
    std::memcpy(&number, data + 1, sizeof number);
    const std::string_view rest(reinterpret_cast<const char*>(data + 5), size - 5);
    // The template, then up to three texts, separated by zero bytes.
    std::vector<std::string> parts;
    std::size_t at = 0;
    while (parts.size() < 4)
    {
        const std::size_t end = std::min(rest.find('\0', at), rest.size());
        parts.emplace_back(rest.substr(at, end - at));
        if (end >= rest.size())
            break;
        at = end + 1;
    }
    parts.resize(4);

    const std::string format = HtmlTemplateToFormat(parts[0]);
    const std::optional<std::vector<std::string>> conversions = FormatConversions(format);
    std::vector<CHtmlValue> values;
    const int count = pick % 4;
    for (int i = 0; i < count; ++i)
        values.push_back(ValueOfKind((pick >> (2 + 2 * i)) % 3, parts[1 + i], number));
    const std::optional<std::string> filled = Fill(format, values);

    // Values of the kinds the conversions ask for must always fill the format.
    if (conversions && conversions->size() <= 3)
    {
        std::vector<CHtmlValue> matching;
        for (std::size_t i = 0; i < conversions->size(); ++i)
        {
            const std::string& c = (*conversions)[i];
            matching.push_back(ValueOfKind(c == "%s" ? 0 : c == "%d" ? 1 : 2, parts[1 + i], number));
        }
        Require(Fill(format, matching).has_value(), "values of the asked kinds fill the format");
    }
    if (filled)
        Require(conversions.has_value(), "a filled format has known conversions");

    const std::string escaped = EscapeHtml(rest);
    Require(escaped.find_first_of("<>\"'") == std::string::npos, "escaped text holds no markup");
    return 0;
}
