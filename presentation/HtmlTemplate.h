#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// HTML templates compiled into the program. A template marks its variable parts as "<%" + a
// conversion + "%>"; such a template is turned into a format and filled with typed values.

// One value for a format: text for "%s", a 32-bit integer for "%d", a double for "%.2f".
class CHtmlValue
{
public:
    CHtmlValue(const std::string& text) : m_value(text) {}
    CHtmlValue(const char* text) : m_value(std::string(text)) {}
    CHtmlValue(std::int32_t number) : m_value(number) {}
    CHtmlValue(double number) : m_value(number) {}

    const std::variant<std::string, std::int32_t, double>& Get() const { return m_value; }

private:
    std::variant<std::string, std::int32_t, double> m_value;
};

// The template's text up to its first zero byte; empty when the id is not built in.
std::string LoadHtmlResource(int id);
// The bytes up to the first zero byte.
std::string TextUpToZero(std::string_view bytes);

// Placeholders become conversions, a "%" of the text becomes "%%".
std::string HtmlTemplateToFormat(std::string_view htmlTemplate);

// The format's conversions in order ("%s", "%d", "%.2f"); nothing for "%%". Empty when the format
// holds a conversion the formatter does not handle.
std::optional<std::vector<std::string>> FormatConversions(std::string_view format);

// Fills the format; nothing when the values do not match its conversions in number, order and
// type, or it holds a conversion not handled. Numbers are written with "." in every locale.
std::optional<std::string> FormatHtml(std::string_view format, std::initializer_list<CHtmlValue> values);

// Loads, converts and fills a template; an empty text when it is missing or the values do not
// match its placeholders.
std::string FormatHtmlResource(int id, std::initializer_list<CHtmlValue> values = {});

// The report head (with the title, escaped) and the report tail.
std::string GetReportHead(const std::string& title);
std::string GetReportTail();

// Escapes &, <, >, " and ' so a text from data shows as it stands and never becomes markup.
std::string EscapeHtml(std::string_view text);

// Template ids.
namespace HtmlTemplateId
{
constexpr int kReportHead = 131;
constexpr int kReportTail = 132;
constexpr int kContainerBlock = 134;
constexpr int kGoodsTableEnd = 144;
constexpr int kGoodsTableHead = 145;
constexpr int kGoodsTableRow = 152;
constexpr int kPlanContainer = 165;
constexpr int kPlanStep = 166;
constexpr int kPlanPartial = 167;
constexpr int kVolumeGoodsRow = 168;
constexpr int kVolumeGoodsTableEnd = 169;
constexpr int kVolumeGoodsTableHead = 170;
constexpr int kModeDescription = 176;
constexpr int kPlanSummary = 179;
constexpr int kContainerSubtitle = 180;
constexpr int kSeparator = 181;
constexpr int kCornerWarning = 182;
constexpr int kOpenQuantityWarning = 183;
}  // namespace HtmlTemplateId
