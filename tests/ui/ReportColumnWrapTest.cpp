// The printed volume-ratio report: each goods' description wraps inside its own 100-pixel column.
#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/html/htmlcell.h>
#include <wx/html/winpars.h>

#include "Browser/PrintLineBreaks.h"
#include "Browser/PrintStyles.h"
#include "presentation/HtmlTemplate.h"

namespace
{
// The description column's width in the report's template, in pixels.
constexpr int kDescriptionWidth = 100;

struct CPlacedWord
{
    std::string text;
    int left = 0;
    int right = 0;
};

void CollectWords(const wxHtmlCell* cell, std::vector<CPlacedWord>& words)
{
    for (; cell != nullptr; cell = cell->GetNext())
    {
        if (auto word = dynamic_cast<const wxHtmlWordCell*>(cell))
        {
            const wxString text = word->ConvertToText(nullptr);
            if (!text.empty())
                words.push_back({text.utf8_string(), word->GetAbsPos().x, word->GetAbsPos().x + word->GetWidth()});
        }
        CollectWords(cell->GetFirstChild(), words);
    }
}

// The words of the page as the printer's renderer lays it out this wide, in pixels.
std::vector<CPlacedWord> LaidOutWords(const std::string& html, int width)
{
    wxBitmap bitmap(16, 16);
    wxMemoryDC dc(bitmap);
    wxHtmlWinParser parser;
    parser.SetDC(&dc);
    parser.SetStandardFonts(12);
    std::unique_ptr<wxHtmlContainerCell> top(static_cast<wxHtmlContainerCell*>(parser.Parse(wxString::FromUTF8(html))));
    top->Layout(width);
    std::vector<CPlacedWord> words;
    CollectWords(top.get(), words);
    return words;
}

// The report's goods table as printed: the same steps as the browser's printout.
std::string PrintedVolumeTable(const std::string& description)
{
    const std::string table = FormatHtmlResource(HtmlTemplateId::kVolumeGoodsTableHead, {std::int32_t{12}}) +
                              FormatHtmlResource(HtmlTemplateId::kVolumeGoodsRow,
                                                 {"甲", description, std::int32_t{37}, 1.5, 2.25}) +
                              LoadHtmlResource(HtmlTemplateId::kVolumeGoodsTableEnd);
    return AllowBreaksBetweenIdeographs(InlineClassStyles("<HTML><BODY>" + table + "</BODY></HTML>"));
}

TEST(ReportColumnWrap, TheDescriptionStaysInsideItsColumnOnPaper)
{
    const char* descriptions[] = {
        "易碎物品请轻拿轻放注意防潮防压",
        "电器配件（小心轻放），不可倒置，堆码不超过三层",
        "ABC型号配件DEF批次纸箱包装",
    };
    for (const char* description : descriptions)
    {
        SCOPED_TRACE(description);
        const std::vector<CPlacedWord> words = LaidOutWords(PrintedVolumeTable(description), 680);
        // In the order printed: the row's name, its description, its count.
        const auto name = std::find_if(words.begin(), words.end(), [](const CPlacedWord& w) { return w.text == "甲"; });
        const auto count = std::find_if(name, words.end(), [](const CPlacedWord& w) { return w.text == "37"; });
        ASSERT_NE(count, words.end()) << "no row";
        // The head's 说明 starts the column the template gives its 100 pixels.
        const auto head = std::find_if(words.begin(), name, [](const CPlacedWord& w) { return w.text.rfind("说", 0) == 0; });
        ASSERT_NE(head, name) << "no description column";
        std::string shown;
        for (auto word = std::next(name); word != count; ++word)
        {
            shown += word->text;
            EXPECT_LE(word->right, count->left) << word->text << " runs into the count column";
            EXPECT_LE(word->right, head->left + kDescriptionWidth) << word->text << " widens the description column";
        }
        EXPECT_EQ(shown, description) << "the description is not printed whole";
    }
}

TEST(ReportColumnWrap, BreaksAreMarkedOnlyWhereChineseTextMayBreak)
{
    const struct
    {
        const char* name;
        std::string html;
        std::string expected;
    } cases[] = {
        {"between ideographs", "<TD>纸箱包装</TD>", "<TD>纸<WBR>箱<WBR>包<WBR>装</TD>"},
        {"not before closing or after opening signs", "<TD>轻放（勿压），好</TD>",
         "<TD>轻<WBR>放<WBR>（勿<WBR>压），<WBR>好</TD>"},
        {"beside Latin words, not inside them", "<TD>AB型C</TD>", "<TD>AB<WBR>型<WBR>C</TD>"},
        {"not across blanks, tags or entities", "<TD>纸 箱</TD><TD>包</TD>&amp;装", "<TD>纸 箱</TD><TD>包</TD>&amp;<WBR>装"},
        {"through the print styles' spans", "<TD><SPAN STYLE=\"x\">纸箱</SPAN></TD>",
         "<TD><SPAN STYLE=\"x\">纸<WBR>箱</SPAN></TD>"},
        {"never inside a style sheet or title", "<STYLE>.A { FONT-FAMILY: \"宋体\" }</STYLE><TITLE>报表</TITLE>",
         "<STYLE>.A { FONT-FAMILY: \"宋体\" }</STYLE><TITLE>报表</TITLE>"},
        {"attribute values stay whole", "<IMG ALT=\"纸箱\">", "<IMG ALT=\"纸箱\">"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AllowBreaksBetweenIdeographs(c.html), c.expected);
    }
}
}  // namespace
