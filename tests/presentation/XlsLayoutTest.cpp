/*
 * Tests for the spreadsheet column layout. CXlsColumn turns a goods item into cell text and parses
 * cell text back, converting between stored sizes and weights and the column's unit. CXlsLayout
 * saves and loads template files as a count line followed by one line per column, in code page
 * 936. LoadDefault picks a template through the [Template] EntryDefaultPath config key.
 * ExportXlsRows writes one row per goods into a CExcelBook. Template tests share a temporary
 * folder from the fixture, and a config key set by one test is deleted before the next so defaults
 * stay predictable.
 */
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Element/Helpers.h"
#include "platform/Cp936.h"
#include "presentation/ExcelBook.h"
#include "presentation/XlsLayout.h"
#include "support/FileBytesFixtures.h"
#include "support/TempFolder.h"
#include "support/ZipParts.h"
#include "tasks/IniFile.h"

namespace
{
// Real and load sizes are equal, so export and import checks can use either set. Everything else
// keeps the InitNew defaults.
CGoodsQty Goods1200x800x600()
{
    CGoodsQty item;
    CBoxData::InitNew(item.goods);
    item.goods.REAL_LENGTH = 1200;
    item.goods.REAL_WIDTH = 800;
    item.goods.REAL_HEIGHT = 600;
    item.goods.LOAD_LENGTH = 1200;
    item.goods.LOAD_WIDTH = 800;
    item.goods.LOAD_HEIGHT = 600;
    return item;
}

// Returns the kinds in layout order, so a loaded layout can be compared with a short list.
std::vector<int> Kinds(const CXlsLayout& layout)
{
    std::vector<int> kinds;
    for (const CXlsColumn& column : layout)
        kinds.push_back(column.kind);
    return kinds;
}

// Points [Template] EntryDefaultPath at a file for the test's lifetime.
class CDefaultTemplateKey
{
public:
    // The key is stored relative to the module folder; the destructor deletes it so later tests
    // see no key.
    explicit CDefaultTemplateKey(const std::string& path)
    {
        const std::string relative = std::filesystem::relative(path, GetModuleDir()).string();
        theConfig.SetValue("Template", "EntryDefaultPath", relative, true);
    }
    ~CDefaultTemplateKey() { theConfig.DeleteKey("Template", "EntryDefaultPath"); }
};
}  // namespace

// Each case either sets up an item and compares GetExportText with cellText, or parses cellText
// and runs check. Export cases carry a null check that is never called.
TEST(XlsColumn, ExportAndImportTable)
{
    struct Case
    {
        const char* name;
        CXlsColumn column;
        std::function<void(CGoodsQty&)> setUp;
        std::string cellText;  // exported text expected, or the text imported
        bool isImport;
        std::function<void(const CGoodsQty&)> check;
    };
    const auto none = [](CGoodsQty&) {};
    const auto sizes = [](double l, double w, double h) {
        return [=](const CGoodsQty& item) {
            EXPECT_DOUBLE_EQ(item.goods.REAL_LENGTH, l);
            EXPECT_DOUBLE_EQ(item.goods.REAL_WIDTH, w);
            EXPECT_DOUBLE_EQ(item.goods.REAL_HEIGHT, h);
            EXPECT_DOUBLE_EQ(item.goods.LOAD_LENGTH, l);
            EXPECT_DOUBLE_EQ(item.goods.LOAD_WIDTH, w);
            EXPECT_DOUBLE_EQ(item.goods.LOAD_HEIGHT, h);
            EXPECT_EQ(item.goods.DIMENSION_UNIT, 2);
        };
    };
    // The first two cases show weights stored in grams: 1500000 in a unit-3 column exports "1.5",
    // and importing "1.5" stores 1500000 and sets WEIGHT_UNIT to 3.
    const std::vector<Case> cases = {
        {"1500 kg in a t column", CXlsColumn(5, "", 3), [](CGoodsQty& g) { g.goods.NET_WEIGHT = 1500000; }, "1.5",
         false, nullptr},
        {"1.5 into a t column", CXlsColumn(6, "", 3), none, "1.5", true,
         [](const CGoodsQty& g) {
             EXPECT_DOUBLE_EQ(g.goods.GROSS_WEIGHT, 1500000);
             EXPECT_EQ(g.goods.WEIGHT_UNIT, 3);
         }},
        {"a number cell past a million", CXlsColumn(5, "", 1), none, "1500000", true,
         [](const CGoodsQty& g) { EXPECT_DOUBLE_EQ(g.goods.NET_WEIGHT, 1500000); }},
        {"price with comma, blank and letters", MakeXlsColumn(7), none, "1,200.50 kg", true,
         [](const CGoodsQty& g) { EXPECT_DOUBLE_EQ(g.goods.PRICE, 1200.5); }},
        {"negative price", MakeXlsColumn(7), none, "-5", true,
         [](const CGoodsQty& g) { EXPECT_DOUBLE_EQ(g.goods.PRICE, -5); }},
        {"LxWxH in cm", CXlsColumn(18, "", 2), [](CGoodsQty& g) { g = Goods1200x800x600(); }, "120x80x60", false,
         nullptr},
        {"HxWxL in cm", CXlsColumn(23, "", 2), [](CGoodsQty& g) { g = Goods1200x800x600(); }, "60x80x120", false,
         nullptr},
        {"WxLxH import in cm", CXlsColumn(20, "", 2), none, "120x80x60", true, sizes(800, 1200, 600)},
        {"a star separates like x", CXlsColumn(18, "", 2), none, "120*80*60", true, sizes(1200, 800, 600)},
        {"a wide separator", CXlsColumn(18, "", 2), none, "120×80×60", true, sizes(1200, 800, 600)},
        {"one separator changes nothing", CXlsColumn(18, "", 2), [](CGoodsQty& g) { g = Goods1200x800x600(); },
         "1200x800", true, sizes(1200, 800, 600)},
        {"blanks are the separator", CXlsColumn(18, "", 2), none, "1200 x 800 x 600", true, sizes(12000, 0, 8000)},
        {"kind 3 exports the unit name", MakeXlsColumn(3), [](CGoodsQty& g) { g.goods.DIMENSION_UNIT = 1; }, "mm",
         false, nullptr},
        {"kind 3 imports a unit name", MakeXlsColumn(3), none, "cm", true,
         [](const CGoodsQty& g) { EXPECT_EQ(g.goods.DIMENSION_UNIT, 2); }},
        {"kind 4 imports lbs", MakeXlsColumn(4), none, "lbs", true,
         [](const CGoodsQty& g) { EXPECT_EQ(g.goods.WEIGHT_UNIT, 4); }},
        {"length in m", CXlsColumn(10, "", 4), none, "1.2", true,
         [](const CGoodsQty& g) {
             EXPECT_DOUBLE_EQ(g.goods.REAL_LENGTH, 1200);
             EXPECT_DOUBLE_EQ(g.goods.LOAD_LENGTH, 1200);
             EXPECT_EQ(g.goods.DIMENSION_UNIT, 4);
         }},
        {"quantity and space order", MakeXlsColumn(16), none, "250", true,
         [](const CGoodsQty& g) { EXPECT_EQ(g.count, 250u); }},
        {"space order exports", MakeXlsColumn(17), [](CGoodsQty& g) { g.spaceOrder = 7; }, "7", false, nullptr},
        {"stack class keeps its byte", MakeXlsColumn(9), none, "3", true,
         [](const CGoodsQty& g) { EXPECT_EQ(g.goods.STACK_CLASS, 3); }},
        {"name unchanged", MakeXlsColumn(1), none, " 纸箱 A ", true,
         [](const CGoodsQty& g) { EXPECT_EQ(g.goods.NAME, " 纸箱 A "); }},
        {"an unused kind exports nothing", CXlsColumn(14, "x", 0), [](CGoodsQty& g) { g = Goods1200x800x600(); },
         "", false, nullptr},
        {"an ignored column imports nothing", MakeXlsColumn(0), none, "999", true,
         [](const CGoodsQty& g) {
             EXPECT_EQ(g.goods.REAL_LENGTH, 0);
             EXPECT_EQ(g.goods.PRICE, 0);
             EXPECT_EQ(g.count, 1u);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CGoodsQty item;
        // Every case starts from dimension unit 2. setUp runs afterwards, so cases that assign a
        // whole item replace this too.
        item.goods.DIMENSION_UNIT = 2;
        c.setUp(item);
        if (c.isImport)
        {
            c.column.ParseCell(item, c.cellText);
            c.check(item);
        }
        else
            EXPECT_EQ(c.column.GetExportText(item), c.cellText);
    }
}

namespace
{
// Digits from the first non-zero one to the last non-zero one of a plain decimal text.
int SignificantDigits(const std::string& text)
{
    // Keeps only the digits, dropping sign and point. For "-0.000012345" the digits are
    // "0000012345": the first non-zero is at index 5, the last at 9, giving 5.
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9')
            digits += c;
    const auto first = digits.find_first_not_of('0');
    if (first == std::string::npos)
        return 0;
    // Trailing zeros of a whole number are not counted, so "1000000000000000" counts as 1 and 1e15
    // passes the fifteen-digit limit.
    return static_cast<int>(digits.find_last_not_of('0') - first + 1);
}
}  // namespace

// Each export must match the given text if any, contain no exponent, carry at most 15 significant
// digits, and parse back to the original within a relative 1e-14.
TEST(XlsColumn, ExportedNumbersKeepFifteenDigits)
{
    struct Case
    {
        const char* name;
        CXlsColumn column;
        std::function<void(CBoxData&)> setUp;
        std::string cellText;
        std::function<double(const CBoxData&)> field;  // the value the cell text must read back as
    };
    const auto price = [](double value) { return [=](CBoxData& g) { g.PRICE = value; }; };
    const auto priceField = [](const CBoxData& g) { return g.PRICE; };
    const auto netWeight = [](const CBoxData& g) { return g.NET_WEIGHT; };
    const auto length = [](const CBoxData& g) { return g.REAL_LENGTH; };
    const std::vector<Case> cases = {
        {"a seven-digit price", MakeXlsColumn(7), price(1234567), "1234567", priceField},
        {"1500000 g in a kg column", CXlsColumn(5, "", 2), [](CBoxData& g) { g.NET_WEIGHT = 1500000; }, "1500",
         netWeight},
        {"a million and a half kg", CXlsColumn(5, "", 2), [](CBoxData& g) { g.NET_WEIGHT = 1.5e9; }, "1500000",
         netWeight},
        {"a small price", MakeXlsColumn(7), price(0.00005), "0.00005", priceField},
        {"digits below 0.0001", MakeXlsColumn(7), price(0.000012345), "0.000012345", priceField},
        {"1e15", MakeXlsColumn(7), price(1e15), "1000000000000000", priceField},
        {"a sum off the nearest decimal", MakeXlsColumn(7), price(0.1 + 0.2), "0.3", priceField},
        {"a third", MakeXlsColumn(7), price(1.0 / 3), "0.333333333333333", priceField},
        {"1 kg in lbs", CXlsColumn(5, "", 4), [](CBoxData& g) { g.NET_WEIGHT = 1000; }, "", netWeight},
        {"negative", MakeXlsColumn(7), price(-1234567.25), "-1234567.25", priceField},
        {"a long length in cm", CXlsColumn(10, "", 2), [](CBoxData& g) { g.REAL_LENGTH = 12345678; }, "1234567.8",
         length},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CGoodsQty item;
        CBoxData::InitNew(item.goods);
        c.setUp(item.goods);
        const std::string text = c.column.GetExportText(item);
        // An empty cellText, as for "1 kg in lbs", pins no text; only the format and round-trip
        // checks apply.
        if (!std::string(c.cellText).empty())
        {
            EXPECT_EQ(text, c.cellText);
        }
        EXPECT_EQ(text.find_first_of("eE"), std::string::npos) << text;
        EXPECT_LE(SignificantDigits(text), 15) << text;

        CGoodsQty read;
        CBoxData::InitNew(read.goods);
        c.column.ParseCell(read, text);
        const double original = c.field(item.goods);
        // The tolerance is relative. For a third it is about 3.3e-15, while "0.333333333333333"
        // misses by about 3.3e-16.
        EXPECT_NEAR(c.field(read.goods), original, std::abs(original) * 1e-14)
            << "the cell text reads back as the number to fifteen digits";
    }

    // Each place of a size triple keeps its digits too.
    CGoodsQty item = Goods1200x800x600();
    item.goods.REAL_LENGTH = 12345678;
    item.goods.REAL_HEIGHT = 0.5;
    // In cm, 12345678 mm becomes 1234567.8, 800 becomes 80, and 0.5 mm becomes 0.05.
    EXPECT_EQ(CXlsColumn(18, "", 2).GetExportText(item), "1234567.8x80x0.05");
}

// Names and prices go out through ExportXlsRows from row 1, column 1. The saved sheet XML is
// checked for numeric cells, then the workbook is reopened and each price parsed back.
TEST(ExportXlsRows, PricesReadBackFromTheSavedWorkbookUnchanged)
{
    const std::vector<double> prices = {1234567, 9876543.21, 0.00005, 1e15, 0.1 + 0.2, -7654321};
    CXlsLayout layout;
    layout.Add(MakeXlsColumn(1));
    layout.Add(MakeXlsColumn(7));
    CGoodsQtyArray goods;
    for (double value : prices)
    {
        CGoodsQty item = Goods1200x800x600();
        item.goods.NAME = "箱";
        item.goods.PRICE = value;
        goods.Add(item);
    }
    CTempFolder folder;
    const std::string path = folder.File("prices.xlsx");
    {
        CExcelBook book;
        ASSERT_TRUE(book.Create() && book.NewWorkbook());
        ASSERT_TRUE(ExportXlsRows(layout, goods, book, 1, 1));
        ASSERT_TRUE(book.SaveAs(path));
    }
    // The raw part shows whether a value was stored as a numeric <v> rather than as text.
    const auto sheetXml = ReadZipPart(path, "xl/worksheets/sheet1.xml");
    ASSERT_TRUE(sheetXml.has_value());
    EXPECT_NE(sheetXml->find("<v>1234567</v>"), std::string::npos) << "the seven-digit price is a number cell";

    CExcelBook book;
    ASSERT_TRUE(book.Create() && book.OpenWorkbook(path, true));
    for (std::size_t i = 0; i < prices.size(); ++i)
    {
        SCOPED_TRACE(i);
        CGoodsQty read;
        CBoxData::InitNew(read.goods);
        // layout[1] is the price column, so price i sits in sheet row i + 1, column 2.
        layout[1].ParseCell(read, book.GetCellText(static_cast<int>(i) + 1, 2));
        EXPECT_NEAR(read.goods.PRICE, prices[i], std::abs(prices[i]) * 1e-14);
    }
    EXPECT_NE(sheetXml->find("<v>0.3</v>"), std::string::npos) << "a sum off the nearest decimal is a number cell";
}

TEST(XlsColumn, TitlesCarryTheirUnits)
{
    // A title is the kind's default name with the unit name in brackets. An unknown unit shows
    // "(Invalid)", and an unknown kind gives an empty title.
    EXPECT_EQ(MakeXlsColumn(5).GetTitle(), "净重(kg)");
    EXPECT_EQ(MakeXlsColumn(10).GetTitle(), "长度(mm)");
    EXPECT_EQ(CXlsColumn(21, "", 6).GetTitle(), "宽x高x长(ft)");
    EXPECT_EQ(MakeXlsColumn(1).GetTitle(), "名称");
    EXPECT_EQ(MakeXlsColumn(16).GetTitle(), "数量");
    EXPECT_EQ(CXlsColumn(6, "毛", 9).GetTitle(), "毛(Invalid)");
    EXPECT_EQ(CXlsColumn(99, "", 2).GetTitle(), "");
    EXPECT_EQ(MakeXlsColumn(0).title, "忽略");
    EXPECT_EQ(GetXlsColumnKinds().size(), 21u);
}

TEST(XlsColumn, CleanNumberText)
{
    EXPECT_EQ(CleanNumberText("1,200.50 kg"), "1200.50");
    EXPECT_EQ(CleanNumberText("-5"), "-5");
    // Only digits, the point and the minus sign survive, so "1e+06" loses its exponent marks and
    // reads as 106.
    EXPECT_EQ(CleanNumberText("1e+06"), "106") << "why number cells must not arrive in exponent form";
}

class XlsTemplateTest : public ::testing::Test
{
protected:
    CTempFolder folder;
};

// The file holds the count line "10" and ten column lines of kind, title, unit and three reserved
// numbers, ended by CRLF and encoded in code page 936. Sizes carry unit 1 (mm) and weights unit 2
// (kg).
TEST_F(XlsTemplateTest, BuiltInLayoutSavesAsTheElevenLines)
{
    CXlsLayout layout;
    layout.SetBuiltIn();
    const std::string path = folder.File("default.etp");
    ASSERT_TRUE(layout.Save(path));
    const std::string expected = "10\r\n1 名称 0 0 0 0\r\n2 说明 0 0 0 0\r\n10 长度 1 0 0 0\r\n11 宽度 1 0 0 0\r\n"
                                 "12 高度 1 0 0 0\r\n5 净重 2 0 0 0\r\n6 毛重 2 0 0 0\r\n7 价格 0 0 0 0\r\n"
                                 "8 小件数量 0 0 0 0\r\n16 数量 0 0 0 0\r\n";
    EXPECT_EQ(ReadFileText(path), Utf8ToCp936(expected));
}

TEST_F(XlsTemplateTest, ChineseTitlesUnitsAndReservedNumbersRoundTrip)
{
    CXlsLayout layout;
    // The arguments are kind, title, unit and three reserved numbers.
    layout.Add(CXlsColumn(1, "货物名称", 0, 7, 8, 9));
    layout.Add(CXlsColumn(22, "高长宽", 3));
    layout.Add(CXlsColumn(99, "未知", 42));
    const std::string path = folder.File("t.etp");
    ASSERT_TRUE(layout.Save(path));
    CXlsLayout read;
    // This column is there to show that Load replaces the layout rather than adding to it.
    read.Add(MakeXlsColumn(2));
    ASSERT_TRUE(read.Load(path));
    ASSERT_EQ(read.GetSize(), 3);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(read[i].title, layout[i].title);
        EXPECT_EQ(read[i].kind, layout[i].kind);
        EXPECT_EQ(read[i].unit, layout[i].unit);
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(read[i].reserved[r], layout[i].reserved[r]);
    }
    // Unknown kinds and units stay: an empty cell and an "(Invalid)" unit.
    EXPECT_EQ(read[2].GetExportText(CGoodsQty()), "");
    EXPECT_EQ(CXlsColumn(10, "长", 42).GetTitle(), "长(Invalid)");
}

TEST_F(XlsTemplateTest, DamagedTemplatesKeepTheWholeColumnsRead)
{
    const std::string longTitle(100, 'a');
    std::string wide;
    for (int i = 0; i < 70; ++i)
        wide += "长";
    struct Case
    {
        const char* name;
        std::string text;  // UTF-8, saved in code page 936
        std::vector<int> kinds;
    };
    // Each case starts from the built-in columns, so an empty result shows they were replaced.
    // Load still succeeds and keeps only the columns read whole before damage, a count limit, or
    // the end of the file. An unreadable or negative count yields none.
    const std::vector<Case> cases = {
        {"count 0", "0\r\n1 名称 0 0 0 0\r\n", {}},
        {"cut mid-column", "3\r\n1 名称 0 0 0 0\r\n2 说明 0 0\r\n", {1}},
        {"a huge count", "2147483647\r\n1 名称 0 0 0 0\r\n5 净重 2 0 0 0\r\n", {1, 5}},
        {"a count past 32 bits", "99999999999\r\n1 名称 0 0 0 0\r\n", {}},
        {"a negative count", "-3\r\n1 名称 0 0 0 0\r\n", {}},
        {"a word where a number belongs", "2\r\n1 名称 0 0 0 0\r\nx 说明 0 0 0 0\r\n", {1}},
        {"more columns than counted", "1\r\n1 名称 0 0 0 0\r\n2 说明 0 0 0 0\r\n", {1}},
        {"an empty file", "", {}},
        {"LF line ends and extra blanks", "2\n  1\t名称 0 0 0 0\n\n2 说明 0 0 0 0", {1, 2}},
    };
    for (const Case& c : cases)
    {
        const std::string path = folder.File("bad.etp");
        WriteFileText(path, Utf8ToCp936(c.text));
        CXlsLayout layout;
        layout.SetBuiltIn();
        ASSERT_TRUE(layout.Load(path)) << c.name;
        EXPECT_EQ(Kinds(layout), c.kinds) << c.name;
    }

    // Titles longer than 127 bytes are cut at a character boundary of their file form.
    const std::string path = folder.File("long.etp");
    // Seventy characters take 140 bytes in code page 936. Cutting at 127 bytes keeps 63 of them
    // (126 bytes), which is 189 bytes in UTF-8.
    WriteFileText(path, Utf8ToCp936("2\r\n1 " + wide + " 0 0 0 0\r\n2 " + std::string(200, 'b') + " 0 0 0 0\r\n"));
    CXlsLayout layout;
    ASSERT_TRUE(layout.Load(path));
    ASSERT_EQ(layout.GetSize(), 2);
    EXPECT_EQ(layout[0].title, wide.substr(0, 63 * 3)) << "63 two-byte characters fit in 127 bytes";
    EXPECT_EQ(layout[1].title, std::string(127, 'b'));
}

TEST_F(XlsTemplateTest, MissingFilesAndUnwritablePaths)
{
    CXlsLayout layout;
    layout.Add(MakeXlsColumn(7));
    // A missing file or a folder makes Load fail and leaves the layout unchanged.
    EXPECT_FALSE(layout.Load(folder.File("missing.etp")));
    EXPECT_FALSE(layout.Load(folder.Path())) << "a folder";
    EXPECT_EQ(Kinds(layout), std::vector<int>{7}) << "a failed load leaves the layout";
    EXPECT_FALSE(layout.Save(folder.File("no/such/folder.etp")));
}

namespace
{
// ASSERT here returns only from this helper, ending the comparison at the first mismatch.
void ExpectSameColumns(const CXlsLayout& expected, const CXlsLayout& actual)
{
    ASSERT_EQ(actual.GetSize(), expected.GetSize());
    for (int i = 0; i < expected.GetSize(); ++i)
    {
        SCOPED_TRACE(i);
        ASSERT_EQ(actual[i].title, expected[i].title);
        ASSERT_EQ(actual[i].kind, expected[i].kind);
        ASSERT_EQ(actual[i].unit, expected[i].unit);
        for (int r = 0; r < 3; ++r)
            ASSERT_EQ(actual[i].reserved[r], expected[i].reserved[r]);
    }
}

// A layout of count columns whose lines are as long as a template's get: 127-byte titles
// (63 two-byte characters and a letter) and numbers of eleven characters.
CXlsLayout WidestLayout(int count)
{
    // Each title is 63 characters of two bytes in code page 936 plus one letter, making 127 bytes.
    // INT_MIN is written as -2147483647 - 1 because 2147483648 does not fit an int. "-2147483648"
    // is eleven characters, and the fifth number varies per column.
    std::string wide;
    for (int i = 0; i < 63; ++i)
        wide += "宽";
    CXlsLayout layout;
    for (int i = 0; i < count; ++i)
        layout.Add(CXlsColumn(-2147483647 - 1, wide + static_cast<char>('a' + i % 26), -2147483647 - 1,
                              -2147483647 - 1, -2147483647 + i, -2147483647 - 1));
    return layout;
}
}  // namespace

TEST_F(XlsTemplateTest, TheWidestTemplateASheetAllowsSavesAndReadsBackWhole)
{
    // kMaxColumns columns at the longest line length save and load back unchanged.
    const CXlsLayout layout = WidestLayout(CXlsLayout::kMaxColumns);
    const std::string path = folder.File("wide.etp");
    ASSERT_TRUE(layout.Save(path));
    CXlsLayout read;
    ASSERT_TRUE(read.Load(path));
    ExpectSameColumns(layout, read);
}

TEST_F(XlsTemplateTest, SaveRefusesMoreColumnsThanASheetHasAndLoadReadsNoMore)
{
    const CXlsLayout tooWide = WidestLayout(CXlsLayout::kMaxColumns + 1);
    const std::string path = folder.File("too-wide.etp");
    // Save refuses before creating any file.
    EXPECT_FALSE(tooWide.Save(path));
    EXPECT_FALSE(std::filesystem::exists(path));

    // A file that claims more columns gives the first kMaxColumns.
    std::string text = std::to_string(CXlsLayout::kMaxColumns + 1) + "\r\n";
    for (int i = 0; i <= CXlsLayout::kMaxColumns; ++i)
        text += "1 t" + std::to_string(i) + " 0 0 0 0\r\n";
    WriteFileText(path, text);
    CXlsLayout read;
    ASSERT_TRUE(read.Load(path));
    ASSERT_EQ(read.GetSize(), CXlsLayout::kMaxColumns);
    EXPECT_EQ(read[CXlsLayout::kMaxColumns - 1].title, "t" + std::to_string(CXlsLayout::kMaxColumns - 1));
}

TEST_F(XlsTemplateTest, ATitleLongerThanATemplateHoldsIsSavedAsItReadsBack)
{
    CXlsLayout layout;
    // A 200-byte title is saved cut to 127 bytes. Once the layout's own title is cut the same way,
    // the loaded layout matches it.
    layout.Add(CXlsColumn(1, std::string(200, 'b'), 0));
    layout.Add(CXlsColumn(2, "说明", 0));
    const std::string path = folder.File("long.etp");
    ASSERT_TRUE(layout.Save(path));
    EXPECT_EQ(ReadFileText(path), Utf8ToCp936("2\r\n1 " + std::string(127, 'b') + " 0 0 0 0\r\n2 说明 0 0 0 0\r\n"));
    CXlsLayout read;
    ASSERT_TRUE(read.Load(path));
    layout[0].title.resize(127);
    ExpectSameColumns(layout, read);
}

// With no key, or a key naming a missing file, LoadDefault gives the ten built-in columns in
// order. A key naming an existing file loads that file even when it has no columns, and the file
// is read again on each call.
TEST_F(XlsTemplateTest, DefaultTemplateOrTheBuiltInColumns)
{
    const std::vector<int> builtIn = {1, 2, 10, 11, 12, 5, 6, 7, 8, 16};
    CXlsLayout layout;
    // Removes any key left in the config so the first check really has no key.
    theConfig.DeleteKey("Template", "EntryDefaultPath");
    layout.LoadDefault();
    EXPECT_EQ(Kinds(layout), builtIn) << "no key";
    EXPECT_FALSE(GetDefaultTemplatePath().has_value());
    {
        CDefaultTemplateKey key(folder.File("missing.etp"));
        layout.LoadDefault();
        EXPECT_EQ(Kinds(layout), builtIn) << "a missing file";
    }
    const std::string path = folder.File("mine.etp");
    WriteFileText(path, "0\r\n");
    {
        CDefaultTemplateKey key(path);
        layout.LoadDefault();
        EXPECT_TRUE(layout.IsEmpty()) << "a template of no columns";
        WriteFileText(path, Utf8ToCp936("1\r\n16 件数 0 0 0 0\r\n"));
        layout.LoadDefault();
        ASSERT_EQ(layout.GetSize(), 1);
        EXPECT_EQ(layout[0].title, "件数");
    }
}

// ExportXlsRows writes goods i to row start + i and column j to column start + j. Starting at row
// 3, column 2, names land in (3,2) and (4,2) and sizes in (4,3). The unwritten cell (2,2) reads
// "NULL".
TEST(ExportXlsRows, WritesOneRowPerGoodsAndStopsAtAFailedCell)
{
    CXlsLayout layout;
    layout.Add(MakeXlsColumn(1));
    layout.Add(CXlsColumn(18, "", 2));
    CGoodsQtyArray goods;
    goods.Add(Goods1200x800x600());
    goods[0].goods.NAME = "甲";
    goods.Add(Goods1200x800x600());
    goods[1].goods.NAME = "乙";
    CExcelBook book;
    ASSERT_TRUE(book.Create() && book.NewWorkbook());
    ASSERT_TRUE(ExportXlsRows(layout, goods, book, 3, 2));
    EXPECT_EQ(book.GetCellText(3, 2), "甲");
    EXPECT_EQ(book.GetCellText(4, 2), "乙");
    EXPECT_EQ(book.GetCellText(4, 3), "120x80x60");
    EXPECT_EQ(book.GetCellText(2, 2), "NULL");

    // A name one character over the limit makes the second goods' first cell fail. Starting at row
    // 10, the first goods fills row 10 and nothing reaches row 11.
    goods[1].goods.NAME = std::string(CExcelBook::kMaxTextLength + 1, 'n');
    EXPECT_FALSE(ExportXlsRows(layout, goods, book, 10, 1));
    EXPECT_EQ(book.GetCellText(10, 2), "120x80x60") << "rows before the failed cell are written";
    EXPECT_EQ(book.GetCellText(11, 2), "NULL") << "nothing after it";
}

TEST(XlsColumn, TitlesTypedForTemplatesStayOneWord)
{
    // Blanks and tabs become underscores. An empty text takes the kind's title, or keeps the old
    // title for a kind without one.
    EXPECT_EQ(MakeTemplateTitle("净 重\t1", "净重", 5), "净_重_1");
    EXPECT_EQ(MakeTemplateTitle("", "旧", 5), "净重");
    EXPECT_EQ(MakeTemplateTitle("", "旧", 99), "旧") << "a kind without a title keeps the old one";

    // A renamed title survives a template save and load.
    CTempFolder folder;
    CXlsLayout layout;
    layout.Add(CXlsColumn(5, MakeTemplateTitle("净 重", "", 5), 2));
    layout.Add(MakeXlsColumn(6));
    ASSERT_TRUE(layout.Save(folder.File("t.etp")));
    CXlsLayout read;
    ASSERT_TRUE(read.Load(folder.File("t.etp")));
    ASSERT_EQ(read.GetSize(), 2);
    EXPECT_EQ(read[0].title, "净_重");
    EXPECT_EQ(read[1].kind, 6);
}
