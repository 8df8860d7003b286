// Workbooks as other programs save them: rows shorter than the layout, numbers written with a
// decimal comma, sizes the goods dialog refuses, a blank row before more rows, formulas saved
// without their results. None may come in as goods the sheet does not hold: each such row is
// refused and named, and what the read left out is said.
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScriptedTaskDoc.h"
#include "support/AcceptingExcelFormat.h"
#include "support/ScriptedFileQuestion.h"
#include "support/ScriptedMessageHook.h"
#include "support/TaskFixtures.h"
#include "support/TempFolder.h"
#include "support/ZipParts.h"
#include "tasks/ExcelExchange.h"
#include "tasks/IniFile.h"
#include "tasks/MBLFDoc.h"
#include "tasks/MBMCDoc.h"
#include "tasks/SheetGoods.h"

namespace
{
using CRows = std::vector<std::vector<std::string>>;

// The header of the built-in layout: name, description, length, width, height, net and gross
// weight, price, pieces, quantity.
const std::vector<std::string> kHeader = {"名称", "说明", "长度(mm)", "宽度(mm)", "高度(mm)",
                                          "净重(kg)", "毛重(kg)", "价格", "小件数量", "数量"};

// A full goods row of the built-in layout with one cell replaced.
std::vector<std::string> GoodsRow(const std::string& name, std::size_t column = 0, const std::string& text = "")
{
    std::vector<std::string> row = {name, "", "1200", "800", "600", "1.5", "2", "9.5", "12", "30"};
    if (column != 0)
        row[column] = text;
    return row;
}

// Writes the rows as another program would: empty texts leave no cell, formulas keep no result.
void WriteSheet(const std::string& path, const CRows& rows)
{
    WriteZipParts(path, MinimalWorkbook(SheetRowsXml(rows)));
}

const std::string kNothing = "没有可以导入的行，任务的货物没有改变。";
const std::string kFormula = "含有没有保存结果的公式：请在电子表格程序中计算并保存后再导入。";

class ExcelImportShapes : public ::testing::Test
{
protected:
    ExcelImportShapes() { theConfig.DeleteKey("Template", "EntryDefaultPath"); }

    // Imports the workbook at path into the task as a user who picks the file, skips that many
    // rows and gives the answers to its questions in turn: the messages the import showed.
    std::vector<MessageRequest> Import(CLoadTaskDoc& doc, const std::string& path, int skipRows,
                                       std::initializer_list<int> answers = {})
    {
        CScriptedMessageHook messages(answers);
        CScriptedFileQuestion files;
        files.QueueAnswer(path);
        format.rowsToSkip = skipRows;
        ImportExcel(doc);
        return messages.GetRequests();
    }

    CTempFolder folder;
    CAcceptingExcelFormat format;
};
}  // namespace

// Each shape holds no row that can be read: the one message names the rows and why, and the
// task keeps its goods lines.
TEST_F(ExcelImportShapes, EachShapeIsNamedAndTheTaskKept)
{
    struct Case
    {
        const char* name;
        CRows rows;
        int skipRows;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"a cover sheet of two notes", {{"装箱说明"}, {"请核对数量"}}, 0,
         "第 1 行 长度(mm)：没有填写，没有导入。\n第 2 行 长度(mm)：没有填写，没有导入。\n" + kNothing},
        {"a row shorter than the layout", {kHeader, GoodsRow("纸箱"), {"木箱", "", "500", "400"}}, 2,
         "第 3 行 高度(mm)：没有填写，没有导入。\n" + kNothing},
        {"a decimal comma", {kHeader, GoodsRow("纸箱", 5, "12,5")}, 1,
         "第 2 行 净重(kg)：“12,5” 不是数字，没有导入。\n" + kNothing},
        {"a decimal comma after point groups", {kHeader, GoodsRow("纸箱", 7, "1.250,00")}, 1,
         "第 2 行 价格：“1.250,00” 不是数字，没有导入。\n" + kNothing},
        {"a comma that groups no thousands", {kHeader, GoodsRow("纸箱", 2, "12,00")}, 1,
         "第 2 行 长度(mm)：“12,00” 不是数字，没有导入。\n" + kNothing},
        {"a size over the dialog's range", {kHeader, GoodsRow("纸箱", 2, "20000")}, 1,
         "第 2 行 长度(mm)：“20000” 超出范围 0.0001–10000，没有导入。\n" + kNothing},
        {"a size under the dialog's range", {kHeader, GoodsRow("纸箱", 4, "0.00001")}, 1,
         "第 2 行 高度(mm)：“0.00001” 超出范围 0.0001–10000，没有导入。\n" + kNothing},
        {"a weight over the dialog's range", {kHeader, GoodsRow("纸箱", 6, "20000000")}, 1,
         "第 2 行 毛重(kg)：“20000000” 超出范围 0.000001–10000000，没有导入。\n" + kNothing},
        {"a price over the dialog's range", {kHeader, GoodsRow("纸箱", 7, "200000")}, 1,
         "第 2 行 价格：“200000” 超出范围 0–100000，没有导入。\n" + kNothing},
        {"pieces the dialog refuses", {kHeader, GoodsRow("纸箱", 8, "0")}, 1,
         "第 2 行 小件数量：“0” 超出范围 1–100000，没有导入。\n" + kNothing},
        {"a formula without a value", {kHeader, GoodsRow("纸箱", 3, "=C2*2"), GoodsRow("木箱", 9, "=SUM(J1:J2)")}, 1,
         "第 2 行 宽度(mm)：公式没有保存的结果，没有导入。\n第 3 行 数量：公式没有保存的结果，没有导入。\n"
         "第 2、3 行" + kFormula + "\n" + kNothing},
        {"a blank row before more rows", {kHeader, {}, GoodsRow("纸箱")}, 1,
         "第 2 行是空行，读取到此为止，它下面的行没有读取。\n" + kNothing},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string path = folder.File("shape.xlsx");
        WriteSheet(path, c.rows);
        CMBLFDoc doc;
        doc.goodsLines.Add(GoodsLine(MakeFullGoods("甲", 100, 100, 100), 3));
        doc.openFlags.Add(1);
        CCountingView view;
        doc.AddView(&view);
        const std::vector<MessageRequest> messages = Import(doc, path, c.skipRows, {IDYES});

        ASSERT_EQ(messages.size(), 2u);
        const MessageRequest& shown = messages[1];
        EXPECT_EQ(shown.text, c.message);
        EXPECT_EQ(shown.icon, MessageIcon::warning);
        ASSERT_EQ(doc.goodsLines.GetSize(), 1);
        EXPECT_EQ(doc.goodsLines[0].goods.NAME, "甲");
        EXPECT_EQ(doc.openFlags[0], 1);
        EXPECT_FALSE(doc.IsModified());
        EXPECT_EQ(view.refreshes, 0);
        doc.RemoveView(&view);
    }
}

// Readable rows still come in beside the refused ones and above a blank row, with the numbers
// read as the sheet shows them.
TEST_F(ExcelImportShapes, ReadableRowsComeInAndWhatWasLeftOutIsSaid)
{
    const CRows rows = {
        kHeader,
        GoodsRow("千箱", 9, "1,250"),    // 2: 1250 boxes
        GoodsRow("逗号", 6, "12,5"),     // 3: refused
        GoodsRow("上限", 2, "10000"),    // 4: the dialog's largest size
        {"短行", "", "500"},             // 5: refused, no width or height
        GoodsRow("公式", 8, "=1+1"),     // 6: refused, a formula
        {},                              // 7: the read stops
        GoodsRow("下面"),                // 8: not read
    };
    const std::string path = folder.File("mixed.xlsx");
    WriteSheet(path, rows);
    CMBMCDoc doc;
    const std::vector<MessageRequest> messages = Import(doc, path, 1);

    ASSERT_EQ(doc.goodsLines.GetSize(), 2);
    EXPECT_EQ(doc.goodsLines[0].goods.NAME, "千箱");
    EXPECT_EQ(doc.goodsLines[0].quantity, 1250);
    EXPECT_EQ(doc.goodsLines[1].goods.NAME, "上限");
    EXPECT_DOUBLE_EQ(doc.goodsLines[1].goods.REAL_LENGTH, 10000);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].stringId, ExcelMessage::kRowCause);
    EXPECT_EQ(messages[0].text, "第 3 行 毛重(kg)：“12,5” 不是数字，没有导入。\n"
                                "第 5 行 宽度(mm)：没有填写，没有导入。\n"
                                "第 6 行 小件数量：公式没有保存的结果，没有导入。\n"
                                "第 6 行" + kFormula +
                                    "\n第 7 行是空行，读取到此为止，它下面的行没有读取。");
}

// A blank column stops the column scan the same way: the columns right of it are named.
TEST_F(ExcelImportShapes, ABlankColumnBeforeMoreColumnsIsSaid)
{
    const std::string path = folder.File("gap.xlsx");
    WriteSheet(path, {{"纸箱", "", "", "", "", "", "", "", "", "", "", "备注"}});
    CMBMCDoc doc;
    const std::vector<MessageRequest> messages = Import(doc, path, 0);
    EXPECT_TRUE(doc.goodsLines.IsEmpty());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              "第 1 行 长度(mm)：没有填写，没有导入。\nB 列是空列，它右边的列没有读取。\n" + kNothing);
}

TEST(XlsNumberText, OnlyCommasThatGroupThousandsAreReadable)
{
    struct Case
    {
        const char* text;
        bool readable;
    };
    const Case cases[] = {
        {"1250", true},      {"1,250", true},     {"12,500,000", true}, {"1,200.50 kg", true}, {"-1,250", true},
        {"12,5", false},     {"1.250,00", false}, {"1,2500", false},    {"12345,678", false},  {"1,25,000", false},
        {",250", false},     {"1,250,5", false},  {"0.5,000", false},   {"", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HasOnlyGroupingCommas(c.text), c.readable) << c.text;
}

namespace
{
// A date cell's text as the table holds it: the locale's date and time form.
std::string DateText(int year, int month, int day)
{
    std::tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    std::time_t time = timegm(&parts);
    gmtime_r(&time, &parts);
    char buffer[128];
    return std::string(buffer, std::strftime(buffer, sizeof buffer, "%c", &parts));
}
}  // namespace

// Each refused row names the column at fault and what it held, whatever the cell is: a number
// the dialog refuses, an error value, a date, a formula saved with an empty result, a cell the
// row does not reach. The readable row beside it comes in.
TEST_F(ExcelImportShapes, RowCauseOfEachShapeNamesTheColumnAndWhatItHeld)
{
    const std::string formulaAdvice = "\n第 2 行" + kFormula;
    struct Case
    {
        const char* name;
        std::vector<std::string> row;
        std::string said;
    };
    const std::vector<Case> cases = {
        {"a negative size", GoodsRow("纸箱", 3, "-5"), "宽度(mm)：“-5” 是负数"},
        {"a negative weight", GoodsRow("纸箱", 5, "-1.5"), "净重(kg)：“-1.5” 是负数"},
        {"a negative price", GoodsRow("纸箱", 7, "-1"), "价格：“-1” 是负数"},
        {"a decimal comma", GoodsRow("纸箱", 5, "12,5"), "净重(kg)：“12,5” 不是数字"},
        {"a size past the range", GoodsRow("纸箱", 4, "10000.5"), "高度(mm)：“10000.5” 超出范围 0.0001–10000"},
        {"an error value in a number", GoodsRow("纸箱", 5, ErrorValueCell("#VALUE!")), "净重(kg)：单元格是错误值 #VALUE!"},
        {"an error value as the name", GoodsRow(ErrorValueCell("#DIV/0!")), "名称：单元格是错误值 #DIV/0!"},
        {"a date as the count", GoodsRow("纸箱", 9, DateCell(45306)),
         "数量：“" + DateText(2024, 1, 15) + "” 是日期，不是数字"},
        {"a count with a fraction", GoodsRow("纸箱", 9, "12.5"), "数量：“12.5” 不是整数"},
        {"a count of none", GoodsRow("纸箱", 9, "0"), "数量：“0” 超出范围 1–10000"},
        {"a count in words", GoodsRow("纸箱", 9, "十"), "数量：“十” 不是数字"},
        {"pieces with a fraction", GoodsRow("纸箱", 8, "1.5"), "小件数量：“1.5” 不是整数"},
        {"no name", GoodsRow(""), "名称：没有填写"},
        {"a short row", {"木箱", "", "500", "400"}, "高度(mm)：没有填写"},
        {"a formula saved with an empty result", GoodsRow("纸箱", 9, EmptyResultFormulaCell("SUM(J1:J2)")),
         "数量：公式没有保存的结果"},
        {"a formula saved without a result", GoodsRow("纸箱", 2, "=C2*2"), "长度(mm)：公式没有保存的结果"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string path = folder.File("cause.xlsx");
        WriteZipParts(path, MinimalWorkbook(SheetRowsXml({kHeader, c.row, GoodsRow("木箱")}), "", kDateCellStyles));
        CMBMCDoc doc;
        const std::vector<MessageRequest> messages = Import(doc, path, 1);

        ASSERT_EQ(doc.goodsLines.GetSize(), 1);
        EXPECT_EQ(doc.goodsLines[0].goods.NAME, "木箱");
        ASSERT_EQ(messages.size(), 1u);
        const bool formula = c.said.find("公式") != std::string::npos;
        EXPECT_EQ(messages[0].text, "第 2 行 " + c.said + "，没有导入。" + (formula ? formulaAdvice : ""));
        EXPECT_EQ(messages[0].stringId, ExcelMessage::kRowCause);
    }
}

// The cause is said in the words of the column as the layout has it: a range in the column's
// own unit when the record takes another, three sizes in one cell, a column the layout lacks.
TEST(SheetGoodsTest, RowCauseIsSaidInTheColumnsOwnUnit)
{
    const auto column = [](int kind, int unit = -1) {
        CXlsColumn made = MakeXlsColumn(kind);
        if (unit >= 0)
            made.unit = unit;
        return made;
    };
    constexpr int kMetre = 4, kCentimetre = 2, kTonne = 3;
    struct Case
    {
        const char* name;
        std::vector<CXlsColumn> columns;
        std::vector<CSharedText> row;
        std::string column;
        std::string cause;
    };
    const std::vector<Case> cases = {
        {"a length in metres beside sizes in millimetres",
         {column(XlsKind::kName), column(XlsKind::kLength, kMetre), column(XlsKind::kWidth), column(XlsKind::kHeight)},
         {"箱", "20", "800", "600"},
         "长度(m)",
         "“20” 超出范围 0.0000001–10"},
        {"a weight in tonnes beside one in kilograms",
         {column(XlsKind::kName), column(XlsKind::kNetWeight, kTonne), column(XlsKind::kGrossWeight)},
         {"箱", "20000", "2"},
         "净重(t)",
         "“20000” 超出范围 0.000000001–10000"},
        {"two sizes where three belong",
         {column(XlsKind::kName), column(XlsKind::kSizeLWH, kCentimetre)},
         {"箱", "120x80"},
         "长x宽x高(cm)",
         "“120x80” 不是三个尺寸"},
        {"one of three sizes past the range",
         {column(XlsKind::kName), column(XlsKind::kSizeLWH, kCentimetre)},
         {"箱", "120x20000x60"},
         "长x宽x高(cm)",
         "“120x20000x60” 超出范围 0.0001–10000"},
        {"a stack class past the range",
         {column(XlsKind::kName), column(XlsKind::kStackClass)},
         {"箱", "100"},
         "堆码级别",
         "“100” 超出范围 1–99"},
        {"a layout without a name column",
         {column(XlsKind::kDescription), column(XlsKind::kLength)},
         {"说明", "500"},
         "名称",
         "导入格式中没有这一列"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CXlsLayout layout;
        for (const CXlsColumn& made : c.columns)
            layout.Add(made);
        CSheetTable table;
        table.rows = {c.row, c.row};
        const CSheetGoods read = GoodsLinesOfSheet(table, layout, 1);
        EXPECT_TRUE(read.lines.IsEmpty());
        ASSERT_EQ(read.refused.size(), 1u);
        EXPECT_EQ(read.refused[0].row, 2);
        EXPECT_EQ(read.refused[0].column, c.column);
        EXPECT_EQ(read.refused[0].cause, c.cause);
    }
}

// The space order is held to what the goods pages take, a whole number from 0 to 99: a row
// outside it is refused and named, as the other columns are, and one inside keeps its order.
TEST(SheetGoodsTest, SpaceOrderColumnTakesThePagesRangeOfWholeNumbers)
{
    struct Case
    {
        const char* text;
        std::optional<std::uint32_t> order;  // nothing: the row is refused
        std::string cause;
    };
    const std::vector<Case> cases = {
        {"-1", std::nullopt, "“-1” 是负数"},
        {"100", std::nullopt, "“100” 超出范围 0–99"},
        {"1.5", std::nullopt, "“1.5” 不是整数"},
        {"先装", std::nullopt, "“先装” 不是数字"},
        {"4294967295", std::nullopt, "“4294967295” 超出范围 0–99"},
        {"7", 7u, ""},
        {"0", 0u, ""},
        {"99", 99u, ""},
        {"", 0u, ""},
    };
    CXlsLayout layout;
    for (int kind : {XlsKind::kName, XlsKind::kLength, XlsKind::kWidth, XlsKind::kHeight, XlsKind::kSpaceOrder})
        layout.Add(MakeXlsColumn(kind));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        CSheetTable table;
        table.rows = {{"纸箱", "1200", "800", "600", c.text}};
        const CSheetGoods read = GoodsLinesOfSheet(table, layout, 0);
        if (c.order)
        {
            ASSERT_EQ(read.lines.GetSize(), 1);
            EXPECT_EQ(read.lines[0].spaceOrder, *c.order);
            EXPECT_TRUE(read.refused.empty());
            continue;
        }
        EXPECT_TRUE(read.lines.IsEmpty());
        ASSERT_EQ(read.refused.size(), 1u);
        EXPECT_EQ(read.refused[0].row, 1);
        EXPECT_EQ(read.refused[0].column, "空间顺序");
        EXPECT_EQ(read.refused[0].cause, c.cause);
    }
}

namespace
{
// A workbook of the rows on its first sheet and further sheets after it (each with one goods row).
CZipPartList WorkbookOfSheets(const CRows& firstSheetRows, int sheets)
{
    CZipPartList parts = MinimalWorkbook(SheetRowsXml(firstSheetRows));
    std::string sheetList;
    std::string relations;
    for (int s = 1; s <= sheets; ++s)
    {
        const std::string n = std::to_string(s);
        sheetList += "<sheet name=\"Sheet" + n + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
        relations += "<Relationship Id=\"rId" + n +
                     "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
                     "Target=\"worksheets/sheet" + n + ".xml\"/>";
        if (s > 1)
            parts.push_back({"xl/worksheets/sheet" + n + ".xml",
                             "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet "
                             "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>" +
                                 SheetRowsXml({GoodsRow("别页" + n)}) + "</sheetData></worksheet>"});
    }
    for (auto& part : parts)
    {
        const std::string& name = part.first;
        const auto replaceBetween = [&bytes = part.second](const std::string& open, const std::string& close,
                                                           const std::string& with) {
            const std::size_t from = bytes.find(open) + open.size();
            bytes.replace(from, bytes.find(close, from) - from, with);
        };
        if (name == "xl/workbook.xml")
            replaceBetween("<sheets>", "</sheets>", sheetList);
        else if (name == "xl/_rels/workbook.xml.rels")
            replaceBetween("relationships\">", "</Relationships>", relations);
    }
    return parts;
}
}  // namespace

// When rows are refused and the workbook has more sheets, the message says that only the first
// was read: the goods missing may stand on another. Nothing is said of the sheets otherwise.
TEST_F(ExcelImportShapes, MoreSheetsAreSaidWhenRowsAreRefused)
{
    struct Case
    {
        const char* name;
        int sheets;
        CRows rows;
        std::string message;  // empty: no message
    };
    const std::string refused = "第 2 行 数量：“十” 不是数字，没有导入。";
    const std::vector<Case> cases = {
        {"three sheets, a row refused", 3, {kHeader, GoodsRow("纸箱", 9, "十"), GoodsRow("木箱")},
         refused + "\n这个工作簿有 3 个工作表，只读取了第一个。"},
        {"one sheet, a row refused", 1, {kHeader, GoodsRow("纸箱", 9, "十"), GoodsRow("木箱")}, refused},
        {"two sheets, every row read", 2, {kHeader, GoodsRow("纸箱"), GoodsRow("木箱")}, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string path = folder.File("sheets.xlsx");
        WriteZipParts(path, WorkbookOfSheets(c.rows, c.sheets));
        CMBMCDoc doc;
        const std::vector<MessageRequest> messages = Import(doc, path, 1);

        ASSERT_GE(doc.goodsLines.GetSize(), 1);
        EXPECT_EQ(doc.goodsLines[doc.goodsLines.GetSize() - 1].goods.NAME, "木箱");
        if (c.message.empty())
        {
            EXPECT_TRUE(messages.empty());
            continue;
        }
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, c.message);
    }
}
