// The printed reports' goods tables: each goods' description wraps inside its own column.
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
struct CPlacedWord
{
    std::string text;
    int left = 0;
    int right = 0;
    int top = 0;
};

void CollectWords(const wxHtmlCell* cell, std::vector<CPlacedWord>& words)
{
    for (; cell != nullptr; cell = cell->GetNext())
    {
        if (auto word = dynamic_cast<const wxHtmlWordCell*>(cell))
        {
            const wxString text = word->ConvertToText(nullptr);
            if (!text.empty())
                words.push_back({text.utf8_string(), word->GetAbsPos().x, word->GetAbsPos().x + word->GetWidth(),
                                 word->GetAbsPos().y});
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

// A report's goods table, one row of goods 甲 with the description and 37 loaded, as printed:
// the same steps as the browser's printout.
std::string PrintedTable(bool volumeRatio, const std::string& description)
{
    const std::string table =
        volumeRatio ? FormatHtmlResource(HtmlTemplateId::kVolumeGoodsTableHead, {std::int32_t{12}}) +
                          FormatHtmlResource(HtmlTemplateId::kVolumeGoodsRow, {"甲", description, std::int32_t{37}, 1.5, 2.25}) +
                          LoadHtmlResource(HtmlTemplateId::kVolumeGoodsTableEnd)
                    : FormatHtmlResource(HtmlTemplateId::kGoodsTableHead, {std::int32_t{12}}) +
                          FormatHtmlResource(HtmlTemplateId::kGoodsTableRow, {"甲", description, std::int32_t{37}, std::int32_t{74}}) +
                          LoadHtmlResource(HtmlTemplateId::kGoodsTableEnd);
    return AllowBreaksBetweenIdeographs(InlineClassStyles("<HTML><BODY>" + table + "</BODY></HTML>"));
}

// Each report's description column, on the widths of printed A5 and A4 pages: the description is
// printed whole, no word of it runs into the count column, and a short one takes few lines.
TEST(ReportColumnWrap, TheDescriptionStaysInsideItsColumnOnPaper)
{
    // Each with the most lines it may take; 0 for no bound.
    const std::pair<const char*, std::size_t> descriptions[] = {
        {"易碎物品请轻拿轻放注意防潮防压", 0},
        {"电器配件（小心轻放），不可倒置，堆码不超过三层", 0},
        {"ABC型号配件DEF批次纸箱包装", 0},
        {"odd wooden crate, keep dry", 2},
        {"Upright, two layers at most", 2},
    };
    for (const bool volumeRatio : {true, false})
    {
        for (const int width : {480, 680})
        {
            for (const auto& [description, mostLines] : descriptions)
            {
                SCOPED_TRACE(std::string(volumeRatio ? "volume ratio " : "goods ") + std::to_string(width) + " " +
                             description);
                const std::vector<CPlacedWord> words = LaidOutWords(PrintedTable(volumeRatio, description), width);
                // In the order printed: the row's name, its description, its count.
                const auto name = std::find_if(words.begin(), words.end(), [](const CPlacedWord& w) { return w.text == "甲"; });
                const auto count = std::find_if(name, words.end(), [](const CPlacedWord& w) { return w.text == "37"; });
                ASSERT_NE(count, words.end()) << "no row";
                // The head's 装载数量 starts the column after the description's.
                // (Not the caption's 共装上货物: the head's words are 装 then 载.)
                auto countHead = words.begin();
                while (countHead != name && !(countHead->text.rfind("装", 0) == 0 && std::next(countHead) != name &&
                                              std::next(countHead)->text.rfind("载", 0) == 0))
                    ++countHead;
                ASSERT_NE(countHead, name) << "no count column";
                std::string shown;
                std::vector<int> lines;
                for (auto word = std::next(name); word != count; ++word)
                {
                    shown += word->text;
                    EXPECT_LE(word->right, count->left) << word->text << " runs into the count";
                    EXPECT_LE(word->right, countHead->left) << word->text << " runs into the count column";
                    if (std::find(lines.begin(), lines.end(), word->top) == lines.end())
                        lines.push_back(word->top);
                }
                std::string whole = description;
                std::erase(whole, ' ');
                std::erase(shown, ' ');
                EXPECT_EQ(shown, whole) << "the description is not printed whole";
                if (mostLines > 0)
                    EXPECT_LE(lines.size(), mostLines) << "a short description takes " << lines.size() << " lines";
            }
        }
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
