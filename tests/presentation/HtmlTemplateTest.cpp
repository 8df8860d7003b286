/*
 * Tests the conversion of HTML templates into printf-style format strings, where placeholders sit
 * between "<%" and "%>", and the typed filling of those formats. It also covers loading built-in
 * template resources by id and two text helpers. Conversion drops the delimiters and doubles any
 * lone percent outside them. Filling refuses any value list that differs from the conversions in
 * count or type, and a failed resource fill yields an empty string.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "presentation/HtmlTemplate.h"

namespace
{
// One template and the format string it must turn into.
struct ConversionCase
{
    std::string htmlTemplate;
    std::string format;
};

TEST(HtmlTemplateTest, TemplateBecomesFormat)
{
    // Text inside the delimiters is copied verbatim, percent signs included ("<%a%b%>" gives
    // "%a%b"). An opener without a closer only loses its "<%", and a bare "<" is ordinary text.
    const ConversionCase cases[] = {
        {"<%d%>", "%d"},
        {"<%.2f%>%", "%.2f%%"},
        {"100%", "100%%"},
        {"a<b", "a<b"},
        {"x<", "x<"},
        {"<%s%>%", "%s%%"},
        {"<%a%b%>", "%a%b"},
        {"<%s tail", "%s tail"},
        {"<%s%", "%s%"},
        {"集装箱:<%s%>", "集装箱:%s"},
        {"", ""},
    };
    for (const ConversionCase& c : cases)
        EXPECT_EQ(HtmlTemplateToFormat(c.htmlTemplate), c.format) << c.htmlTemplate;
}

TEST(HtmlTemplateTest, ValuesAreNotReinterpreted)
{
    // A percent inside a substituted value stays literal, and "50%" survives because conversion
    // doubled it before formatting.
    EXPECT_EQ(FormatHtml(HtmlTemplateToFormat("<%s%>"), {"a%b"}), "a%b");
    EXPECT_EQ(FormatHtml(HtmlTemplateToFormat("50%"), {}), "50%");
    EXPECT_EQ(FormatHtml(HtmlTemplateToFormat("<%.2f%>%"), {12.3}), "12.30%");
    // 0.005 prints as "0.01", and -0.001 prints as "0.00" with no minus sign on the zero.
    EXPECT_EQ(FormatHtml("%d|%s|%.2f", {std::int32_t{-7}, "x", 0.005}), "-7|x|0.01");
    EXPECT_EQ(FormatHtml("%.2f", {-0.001}), "0.00");
}

TEST(HtmlTemplateTest, DecimalPointIsADotInAnyLocale)
{
    // Copied into a string because the pointer setlocale returns may be overwritten by the next
    // setlocale call.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    const bool switched = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr ||
                          std::setlocale(LC_NUMERIC, "fr_FR.UTF-8") != nullptr;
    // Runs even when no comma locale exists; the skip afterwards only marks that the check proved
    // nothing then.
    EXPECT_EQ(FormatHtml("%.2f", {1234.5}), "1234.50");
    // Restored before GTEST_SKIP, which returns from the test and would otherwise leave later
    // tests in the changed locale.
    std::setlocale(LC_NUMERIC, previous.c_str());
    if (!switched)
        GTEST_SKIP() << "no locale with a decimal comma installed";
}

TEST(HtmlTemplateTest, MismatchedValuesAreRefused)
{
    // Refused, in order: a missing value, a double for %d, an int for %s, a string for %.2f, a
    // surplus value, an unsupported conversion and a lone percent.
    EXPECT_FALSE(FormatHtml("%d", {}).has_value());
    EXPECT_FALSE(FormatHtml("%d", {1.0}).has_value());
    EXPECT_FALSE(FormatHtml("%s", {std::int32_t{1}}).has_value());
    EXPECT_FALSE(FormatHtml("%.2f", {"1"}).has_value());
    EXPECT_FALSE(FormatHtml("%s", {"a", "b"}).has_value());
    EXPECT_FALSE(FormatHtml("%x", {std::int32_t{1}}).has_value());
    EXPECT_FALSE(FormatHtml("%", {}).has_value());
    EXPECT_EQ(FormatHtmlResource(HtmlTemplateId::kGoodsTableHead, {"not a number"}), "");
}

struct PlaceholderCase
{
    int id;
    std::vector<std::string> conversions;
};

TEST(HtmlTemplateTest, BuiltInTemplatesHoldTheirPlaceholders)
{
    const std::string f = "%.2f";
    // The conversion list shared by templates 134 and 165.
    const std::vector<std::string> block = {"%s", f, f, f, f, f, f, f, f, "%s"};
    const PlaceholderCase cases[] = {
        {131, {"%s"}},
        {132, {}},
        {134, block},
        {144, {}},
        {145, {"%d"}},
        {152, {"%s", "%s", "%d", "%d"}},
        {165, block},
        {166, {"%d", "%s", "%s", f, f, f, "%d", "%d", "%d", "%d", "%d"}},
        {167, {"%d", f}},
        {168, {"%s", "%s", "%d", f, f}},
        {169, {}},
        {170, {"%d"}},
        {176, {"%s"}},
        {179, {"%d", "%d", f, f, f}},
        {180, {"%d"}},
        {181, {}},
        {182, {"%d"}},
        {183, {}},
    };
    for (const PlaceholderCase& c : cases)
    {
        // Each id must load, convert, and list exactly these conversions in this order, so
        // reordering placeholders in a resource fails here.
        const std::string text = LoadHtmlResource(c.id);
        ASSERT_FALSE(text.empty()) << c.id;
        const auto conversions = FormatConversions(HtmlTemplateToFormat(text));
        ASSERT_TRUE(conversions.has_value()) << c.id;
        EXPECT_EQ(*conversions, c.conversions) << c.id;
    }
}

TEST(HtmlTemplateTest, FixedTextsAndLabels)
{
    EXPECT_EQ(LoadHtmlResource(144), "</P></TABLE>");
    EXPECT_EQ(LoadHtmlResource(169), "</P></TABLE>");
    EXPECT_EQ(LoadHtmlResource(181), "<HR SIZE=4>");
    EXPECT_NE(LoadHtmlResource(131).find("text/html; charset=gb2312"), std::string::npos);
    EXPECT_NE(FormatHtmlResource(182, {std::int32_t{3}}).find("有 3 件货物可能与顶部的角件位置冲突，实际装柜时请注意。"),
              std::string::npos);
    EXPECT_NE(FormatHtmlResource(180, {std::int32_t{2}}).find("集装箱&nbsp;2"), std::string::npos);
    // 12.5 under "%.2f", followed by a doubled percent, gives "12.50%".
    EXPECT_NE(FormatHtmlResource(167, {std::int32_t{5}, 12.5}).find("12.50%"), std::string::npos);
}

TEST(HtmlTemplateTest, MissingTemplateIsEmpty)
{
    // Unknown ids, including 0 and gaps between known ids, load as empty, and filling one gives
    // empty too.
    EXPECT_EQ(LoadHtmlResource(133), "");
    EXPECT_EQ(LoadHtmlResource(0), "");
    EXPECT_EQ(FormatHtmlResource(999, {}), "");
}

TEST(HtmlTemplateTest, TextEndsAtFirstZeroByte)
{
    // The explicit length keeps the embedded zero in the view, since a plain literal would already
    // stop there.
    EXPECT_EQ(TextUpToZero(std::string_view("ab\0cd", 5)), "ab");
    EXPECT_EQ(TextUpToZero(std::string_view("\0x", 2)), "");
    EXPECT_EQ(TextUpToZero("abc"), "abc");
}

TEST(HtmlTemplateTest, EscapingCoversMarkupCharacters)
{
    // Ampersand, both angle brackets and both quote kinds are escaped, while non-ASCII bytes pass
    // through unchanged.
    EXPECT_EQ(EscapeHtml("<b>A&B</b> \"x\""), "&lt;b&gt;A&amp;B&lt;/b&gt; &quot;x&quot;");
    EXPECT_EQ(EscapeHtml("it's"), "it&#39;s");
    EXPECT_EQ(EscapeHtml("集装箱"), "集装箱");
}
}  // namespace
