// Workbooks as other programs save them: rows shorter than the layout, numbers written with a
// decimal comma, sizes the goods dialog refuses, a blank row before more rows, formulas saved
// without their results. None may come in as goods the sheet does not hold: each such row is
// refused and named, and what the read left out is said.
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
        {"a cover sheet of two notes", {{"装箱说明"}, {"请核对数量"}}, 0, "第 1、2 行无法读取，没有导入。\n" + kNothing},
        {"a row shorter than the layout", {kHeader, GoodsRow("纸箱"), {"木箱", "", "500", "400"}}, 2,
         "第 3 行无法读取，没有导入。\n" + kNothing},
        {"a decimal comma", {kHeader, GoodsRow("纸箱", 5, "12,5")}, 1, "第 2 行无法读取，没有导入。\n" + kNothing},
        {"a decimal comma after point groups", {kHeader, GoodsRow("纸箱", 7, "1.250,00")}, 1,
         "第 2 行无法读取，没有导入。\n" + kNothing},
        {"a comma that groups no thousands", {kHeader, GoodsRow("纸箱", 2, "12,00")}, 1,
         "第 2 行无法读取，没有导入。\n" + kNothing},
        {"a size over the dialog's range", {kHeader, GoodsRow("纸箱", 2, "20000")}, 1,
         "第 2 行无法读取，没有导入。\n" + kNothing},
        {"a size under the dialog's range", {kHeader, GoodsRow("纸箱", 4, "0.00001")}, 1,
         "第 2 行无法读取，没有导入。\n" + kNothing},
        {"a weight over the dialog's range", {kHeader, GoodsRow("纸箱", 6, "20000000")}, 1,
         "第 2 行无法读取，没有导入。\n" + kNothing},
        {"a price over the dialog's range", {kHeader, GoodsRow("纸箱", 7, "200000")}, 1,
         "第 2 行无法读取，没有导入。\n" + kNothing},
        {"pieces the dialog refuses", {kHeader, GoodsRow("纸箱", 8, "0")}, 1,
         "第 2 行无法读取，没有导入。\n" + kNothing},
        {"a formula without a value", {kHeader, GoodsRow("纸箱", 3, "=C2*2"), GoodsRow("木箱", 9, "=SUM(J1:J2)")}, 1,
         "第 2、3 行无法读取，没有导入。\n第 2、3 行" + kFormula + "\n" + kNothing},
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
        CScriptedMessageHook messages({IDYES});
        CScriptedFileQuestion files;
        files.QueueAnswer(path);
        format.rowsToSkip = c.skipRows;
        ImportExcel(doc);

        ASSERT_EQ(messages.GetRequests().size(), 2u);
        const MessageRequest& shown = messages.GetRequests()[1];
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
    CScriptedMessageHook messages;
    CScriptedFileQuestion files;
    files.QueueAnswer(path);
    format.rowsToSkip = 1;
    ImportExcel(doc);

    ASSERT_EQ(doc.goodsLines.GetSize(), 2);
    EXPECT_EQ(doc.goodsLines[0].goods.NAME, "千箱");
    EXPECT_EQ(doc.goodsLines[0].quantity, 1250);
    EXPECT_EQ(doc.goodsLines[1].goods.NAME, "上限");
    EXPECT_DOUBLE_EQ(doc.goodsLines[1].goods.REAL_LENGTH, 10000);
    ASSERT_EQ(messages.GetRequests().size(), 1u);
    EXPECT_EQ(messages.GetRequests()[0].stringId, ExcelMessage::kRowsLeftOut);
    EXPECT_EQ(messages.GetRequests()[0].text, "第 3、5、6 行无法读取，没有导入。\n第 6 行" + kFormula +
                                                  "\n第 7 行是空行，读取到此为止，它下面的行没有读取。");
}

// A blank column stops the column scan the same way: the columns right of it are named.
TEST_F(ExcelImportShapes, ABlankColumnBeforeMoreColumnsIsSaid)
{
    const std::string path = folder.File("gap.xlsx");
    WriteSheet(path, {{"纸箱", "", "", "", "", "", "", "", "", "", "", "备注"}});
    CMBMCDoc doc;
    CScriptedMessageHook messages;
    CScriptedFileQuestion files;
    files.QueueAnswer(path);
    ImportExcel(doc);
    EXPECT_TRUE(doc.goodsLines.IsEmpty());
    ASSERT_EQ(messages.GetRequests().size(), 1u);
    EXPECT_EQ(messages.GetRequests()[0].text,
              "第 1 行无法读取，没有导入。\nB 列是空列，它右边的列没有读取。\n" + kNothing);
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
