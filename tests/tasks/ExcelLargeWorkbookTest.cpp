// A sound workbook can be too large to import: a part of the file inflates past what the reader
// takes, or its cells' texts together pass what an import holds (the user is told the size and the
// limit, 63393), or it has more cells than the reader takes (the limit, 63460). Never that the file
// is no workbook.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "presentation/ExcelBook.h"
#include "presentation/XlsxReader.h"
#include "support/AcceptingExcelFormat.h"
#include "support/ScriptedFileQuestion.h"
#include "support/ScriptedMessageHook.h"
#include "support/TaskFixtures.h"
#include "support/TempFolder.h"
#include "support/ZipParts.h"
#include "tasks/ExcelExchange.h"
#include "tasks/IniFile.h"
#include "tasks/MBMCDoc.h"

namespace
{
constexpr std::size_t kMiB = std::size_t{1} << 20;

// A goods row under the built-in layout: the name from shared string `name`, then sizes and
// weights.
std::string GoodsRow(int row, int name)
{
    const std::string r = std::to_string(row);
    return "<row r=\"" + r + "\"><c r=\"A" + r + "\" t=\"s\"><v>" + std::to_string(name) + "</v></c><c r=\"C" + r +
           "\"><v>1200</v></c><c r=\"D" + r + "\"><v>800</v></c><c r=\"E" + r + "\"><v>600</v></c><c r=\"F" + r +
           "\"><v>1.5</v></c><c r=\"G" + r + "\"><v>2</v></c></row>";
}

// Pads the named part with one more string item so that it holds exactly `bytes` bytes.
void PadPartTo(CZipPartList& parts, const std::string& name, std::size_t bytes)
{
    for (auto& [partName, content] : parts)
    {
        if (partName != name)
            continue;
        const std::string open = "<si><t>";
        const std::string close = "</t></si>";
        const std::size_t end = content.rfind('<');
        const std::size_t missing = bytes - content.size() - open.size() - close.size();
        content.insert(end, open + std::string(missing, 'p') + close);
        ASSERT_EQ(content.size(), bytes);
    }
}

// The 63393 text for the file, a size and the limit, as the user reads it.
std::string TooLargeText(const std::string& path, const std::string& megabytes)
{
    return "无法导入“" + path + "”：它的单元格文字共 " + megabytes + " MB，超过了一次导入的上限 32 MB。";
}

class ExcelLargeWorkbook : public ::testing::Test
{
protected:
    ExcelLargeWorkbook() { theConfig.DeleteKey("Template", "EntryDefaultPath"); }

    // Imports the workbook into a task holding one goods line (the replacement confirmed):
    // the messages shown after the question.
    std::vector<MessageRequest> Import(const std::string& path)
    {
        CScriptedMessageHook messages;
        CScriptedFileQuestion files;
        files.QueueAnswer(path);
        CMBMCDoc doc;
        doc.goodsLines.Add(GoodsLine(MakeFullGoods("甲", 100, 100, 100), 3));
        messages.QueueAnswer(IDYES);
        ImportExcel(doc);
        // The task is kept whole when nothing was imported.
        EXPECT_EQ(doc.goodsLines.GetSize(), 1);
        EXPECT_EQ(doc.goodsLines[0].goods.NAME, "甲");
        std::vector<MessageRequest> shown = messages.GetRequests();
        if (!shown.empty())
            shown.erase(shown.begin());
        return shown;
    }

    CTempFolder folder;
    CAcceptingExcelFormat format;
};
}  // namespace

// One goods row whose shared-strings part is large with strings no cell names: the part alone
// makes the workbook too large.
TEST_F(ExcelLargeWorkbook, ALargeSharedStringsPartWithOneGoodsRowNamesItsSize)
{
    std::string strings = "<si><t>纸箱</t></si>";
    for (int i = 0; i < 2000; ++i)
        strings += "<si><t>" + std::string(1000, static_cast<char>('a' + i % 26)) + "</t></si>";
    CZipPartList parts = MinimalWorkbook(GoodsRow(1, 0), strings);
    // 40.9 MB: 40.9 x 2^20 bytes, rounded down.
    PadPartTo(parts, "xl/sharedStrings.xml", 42886758);
    const std::string path = folder.File("one-row.xlsx");
    WriteZipParts(path, parts);

    const std::vector<MessageRequest> shown = Import(path);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].stringId, ExcelMessage::kTooMuchText);
    EXPECT_EQ(shown[0].icon, MessageIcon::error);
    EXPECT_EQ(shown[0].text, TooLargeText(path, "40.9"));
    EXPECT_EQ(format.shown, 0);
}

// 36,000 goods rows, each with a long name of its own.
TEST_F(ExcelLargeWorkbook, ManyRowsOfUniqueLongNamesNameTheirSize)
{
    constexpr int kRows = 36000;
    std::string sheet;
    std::string strings;
    for (int r = 0; r < kRows; ++r)
    {
        sheet += GoodsRow(r + 1, r);
        std::string name = "纸箱 " + std::to_string(r) + " ";
        name += std::string(1000 - name.size(), static_cast<char>('a' + r % 26));
        strings += "<si><t>" + name + "</t></si>";
    }
    CZipPartList parts = MinimalWorkbook(sheet, strings);
    // 36.9 MB.
    PadPartTo(parts, "xl/sharedStrings.xml", 38692454);
    const std::string path = folder.File("many-rows.xlsx");
    WriteZipParts(path, parts);

    const std::vector<MessageRequest> shown = Import(path);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].stringId, ExcelMessage::kTooMuchText);
    EXPECT_EQ(shown[0].text, TooLargeText(path, "36.9"));
}

// The sheet's own part can be the large one: one cell of 33 MiB typed into the sheet.
TEST_F(ExcelLargeWorkbook, ALargeSheetPartNamesItsSize)
{
    const std::string cell = "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>" + std::string(33 * kMiB, 'x') +
                             "</t></is></c></row>";
    const std::string path = folder.File("large-sheet.xlsx");
    WriteZipParts(path, MinimalWorkbook(cell));
    const std::optional<std::string> part = ReadZipPart(path, "xl/worksheets/sheet1.xml");
    ASSERT_TRUE(part.has_value());
    ASSERT_GT(part->size(), 33 * kMiB);
    ASSERT_LT(part->size(), 33 * kMiB + kMiB / 10);

    const std::vector<MessageRequest> shown = Import(path);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].stringId, ExcelMessage::kTooMuchText);
    EXPECT_EQ(shown[0].text, TooLargeText(path, "33.1"));
}

// A styles part too large to read is not taken as missing: the sheet's dates would read as
// plain numbers. The reader names its size.
TEST_F(ExcelLargeWorkbook, ALargeStylesPartIsNotReadAsMissing)
{
    const std::string styles = "<numFmts count=\"0\"/><cellXfs count=\"0\"/><!--" + std::string(33 * kMiB, ' ') + "x-->";
    CZipPartList parts = MinimalWorkbook("<row r=\"1\"><c r=\"A1\"><v>45000</v></c></row>", "", styles);
    const std::string path = folder.File("large-styles.xlsx");
    WriteZipParts(path, parts);
    std::size_t stylesBytes = 0;
    for (const auto& [name, content] : parts)
        if (name == "xl/styles.xml")
            stylesBytes = content.size();
    ASSERT_GT(stylesBytes, kXlsxMaxPartBytes);

    CXlsxSheet sheet;
    std::size_t tooLarge = 1;
    EXPECT_FALSE(ReadXlsxFirstSheet(path, sheet, &tooLarge));
    EXPECT_EQ(tooLarge, stylesBytes);
    EXPECT_TRUE(sheet.cells.empty());

    // Within the bound the same workbook reads, and says nothing is too large.
    WriteZipParts(path, MinimalWorkbook("<row r=\"1\"><c r=\"A1\"><v>45000</v></c></row>", "", "<cellXfs count=\"0\"/>"));
    EXPECT_TRUE(ReadXlsxFirstSheet(path, sheet, &tooLarge));
    EXPECT_EQ(tooLarge, 0u);
}

// A sheet with more cells than an import reads, or a workbook with more shared strings, is too
// large as well: the message names the limit as a count of cells (63460).
TEST_F(ExcelLargeWorkbook, TooManyCellsNameTheLimit)
{
    std::string manyCells;
    for (std::size_t r = 0; r * 1000 <= kXlsxMaxCells; ++r)
    {
        manyCells += "<row>";
        for (int c = 0; c < 1000; ++c)
            manyCells += "<c><v>1</v></c>";
        manyCells += "</row>";
    }
    std::string manyStrings;
    for (std::size_t i = 0; i <= kXlsxMaxCells; ++i)
        manyStrings += "<si><t>s" + std::to_string(i) + "</t></si>";
    const std::vector<std::pair<const char*, CZipPartList>> workbooks = {
        {"cells", MinimalWorkbook(manyCells)},
        {"shared strings", MinimalWorkbook(GoodsRow(1, 0), manyStrings)},
    };
    for (const auto& [name, parts] : workbooks)
    {
        const std::string path = folder.File("many-cells.xlsx");
        WriteZipParts(path, parts);

        const std::vector<MessageRequest> shown = Import(path);
        ASSERT_EQ(shown.size(), 1u) << name;
        EXPECT_EQ(shown[0].stringId, ExcelMessage::kTooManyCells) << name;
        EXPECT_EQ(shown[0].icon, MessageIcon::error) << name;
        EXPECT_EQ(shown[0].text, "无法导入“" + path + "”：它的单元格超过 300000 个，超过了一次导入的上限。") << name;
        EXPECT_EQ(format.shown, 0) << name;
    }
}
