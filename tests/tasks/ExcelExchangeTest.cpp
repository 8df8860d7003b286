/*
 * Tests exporting task documents to .xlsx files and importing goods lines from them, with real
 * workbooks in a temporary folder. The fixture replaces messages, file questions and the format
 * dialog with scripted hooks. A test queues answers, calls ExportExcel or ImportExcel, and then
 * checks what the hooks were shown and what the workbook or document holds. CFailingBooks swaps
 * the book factory so that one chosen step of CExcelBook fails. Exports are read back cell by cell
 * with ExpectCells; imports start from sheets made by WriteGoodsSheet.
 */
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScriptedTaskDoc.h"
#include "presentation/ExcelBook.h"
#include "support/ScriptedFileQuestion.h"
#include "support/ScriptedMessageHook.h"
#include "support/TaskFixtures.h"
#include "tasks/ExcelExchange.h"
#include "tasks/MBLFDoc.h"
#include "tasks/MBMCDoc.h"
#include "tasks/SBMCDoc.h"
#include "tasks/IniFile.h"
#include "tasks/VLRTDoc.h"

namespace
{
// Answers the format dialogs: records what they were shown, may change the layout, and
// returns the scripted answer.
class CScriptedFormatHook : public CExcelFormatHook
{
public:
    // Installs itself on construction and puts the previous hook back on destruction. Hooks made
    // in a narrower scope therefore take over for that scope and hand back control in reverse
    // order.
    CScriptedFormatHook() : m_previous(SetExcelFormatHook(this)) {}
    ~CScriptedFormatHook() override { SetExcelFormatHook(m_previous); }

    // The layout is recorded before newLayout replaces it, so shownLayout is what the export
    // offered. The answer is returned as given; a test shows that false stops the export before
    // any file question.
    bool EditExportFormat(CXlsLayout& layout, const CGoodsQtyArray& preview) override
    {
        ++exportCalls;
        shownLayout = layout;
        shownPreview = preview;
        if (newLayout)
            layout = *newLayout;
        return answer;
    }
    // skip is set from skipRows on every call, even when the answer is false. The skip count is
    // the number of leading rows the import passes over.
    bool EditImportFormat(CXlsLayout& layout, const CSheetTable& table, int& skip) override
    {
        ++importCalls;
        shownLayout = layout;
        shownTable = table;
        if (newLayout)
            layout = *newLayout;
        skip = skipRows;
        return answer;
    }

    bool answer = true;
    int skipRows = 0;
    std::optional<CXlsLayout> newLayout;
    int exportCalls = 0;
    int importCalls = 0;
    CXlsLayout shownLayout;
    CGoodsQtyArray shownPreview;
    CSheetTable shownTable;

private:
    CExcelFormatHook* m_previous;
};

// A book that fails at a chosen step.
class CFailingBook : public CExcelBook
{
public:
    enum Step { create, cellWrite, open };
    explicit CFailingBook(Step step) : m_step(step) {}
    // Each override refuses only at its own step; because of the && short-circuit, the base is not
    // even called then. The other steps behave as a normal book.
    bool Create() override { return m_step != create && CExcelBook::Create(); }
    bool SetCellText(int row, int column, const std::string& text) override
    {
        return m_step != cellWrite && CExcelBook::SetCellText(row, column, text);
    }
    bool OpenWorkbook(const std::string& path, bool readOnly) override
    {
        return m_step != open && CExcelBook::OpenWorkbook(path, readOnly);
    }

private:
    Step m_step;
};

// Puts a factory of failing books in place for its lifetime.
class CFailingBooks
{
public:
    // The step is captured by value, so every book the factory makes fails at it. The factory that
    // was in place returns on destruction.
    explicit CFailingBooks(CFailingBook::Step step)
        : m_previous(SetExcelBookFactory([step] { return std::make_unique<CFailingBook>(step); }))
    {
    }
    ~CFailingBooks() { SetExcelBookFactory(m_previous); }

private:
    CExcelBookFactory m_previous;
};

// Exports written with this layout have the name in column 1 and the quantity in column 2, which
// is what the cell maps below expect.
CXlsLayout NameAndQuantity()
{
    CXlsLayout layout;
    layout.Add(MakeXlsColumn(XlsKind::kName));
    layout.Add(MakeXlsColumn(XlsKind::kQuantity));
    return layout;
}

using CCellMap = std::map<std::pair<int, int>, std::string>;

// Compares every cell of the first rows and columns of a workbook with the expected texts.
void ExpectCells(const std::string& path, const CCellMap& expected, int rows, int columns)
{
    CExcelBook book;
    // The workbook is opened read-only, through the same CExcelBook reader the code under test
    // uses.
    ASSERT_TRUE(book.Create() && book.OpenWorkbook(path, true)) << path;
    for (int row = 1; row <= rows; ++row)
        for (int column = 1; column <= columns; ++column)
        {
            const auto found = expected.find({row, column});
            // A cell the map does not list must read "NULL", so any text outside the expected
            // cells fails.
            EXPECT_EQ(book.GetCellText(row, column), found == expected.end() ? "NULL" : found->second)
                << CExcelBook::GetCellName(row, column);
        }
}

class ExcelExchangeTest : public ::testing::Test
{
protected:
    // a, b and c are cubes with sides of 100, 200 and 300, named 甲, 乙 and 丙.
    ExcelExchangeTest()
        : a(MakeFullGoods("甲", 100, 100, 100)), b(MakeFullGoods("乙", 200, 200, 200)), c(MakeFullGoods("丙", 300, 300, 300)),
          box20(MakeContainer("20尺", 5900, 2350, 2390)), box40(MakeContainer("40尺", 12000, 2350, 2390))
    {
        // Each test starts with no [Template] EntryDefaultPath key in the shared configuration.
        theConfig.DeleteKey("Template", "EntryDefaultPath");
    }

    // Two containers: the first with two blocks of a and one of b, the second with c.
    CResultArray TwoResults() const
    {
        // The first container holds 2 × 1 × 1 + 1 × 1 × 3 = 5 of a and one b; the second holds 1 ×
        // 2 × 1 = 2 of c. These are the 5, 1 and 2 the expected cells show.
        CResultArray results;
        results.Add(MakeResult(box20, {Block(a, 2, 1, 1, 0, 0, 0), Block(b, 1, 1, 1, 200, 0, 0),
                                       Block(a, 1, 1, 3, 400, 0, 0)}));
        results.Add(MakeResult(box40, {Block(c, 1, 2, 1, 0, 0, 0)}));
        return results;
    }

    CBoxData a, b, c;
    CContainerData box20, box40;
    CTempFolder folder;
    CScriptedMessageHook messages;
    CScriptedFileQuestion files;
    CScriptedFormatHook format;
};
}  // namespace

TEST_F(ExcelExchangeTest, ExportSheetPerKind)
{
    // Names in code page 936 order: 丙 (B1FB), 甲 (BCD7), 乙 (D2D2).
    const CCellMap containerBlocks = {
        {{0, 1}, "集装箱 1"}, {{0, 2}, "20尺"}, {{1, 1}, "名称"}, {{1, 2}, "数量"}, {{2, 1}, "甲"}, {{2, 2}, "5"},
        {{3, 1}, "乙"},       {{3, 2}, "1"},    {{5, 1}, "集装箱 2"}, {{5, 2}, "40尺"}, {{6, 1}, "名称"},
        {{6, 2}, "数量"},     {{7, 1}, "丙"},   {{7, 2}, "2"},
    };
    // The container blocks moved down to start at row first.
    const auto blocksFrom = [&](int first, CCellMap cells) {
        // Row offsets in containerBlocks start at 0 for the container's title row, so first is the
        // row where that title lands.
        for (const auto& [position, text] : containerBlocks)
            cells[{position.first + first, position.second}] = text;
        return cells;
    };
    const CCellMap totalsHeader = {{{1, 1}, "合计"}, {{2, 1}, "名称"}, {{2, 2}, "数量"}};

    struct Case
    {
        const char* name;
        std::function<std::unique_ptr<CLoadTaskDoc>()> make;
        CCellMap expected;
    };
    const std::vector<Case> cases = {
        {"many-goods before Solve",
         [&] {
             auto doc = std::make_unique<CMBMCDoc>();
             doc->goodsLines.Add(GoodsLine(b, 40));
             doc->goodsLines.Add(GoodsLine(a, 30));
             return doc;
         },
         [&] {
             CCellMap cells = totalsHeader;
             cells[{3, 1}] = "甲", cells[{3, 2}] = "30", cells[{4, 1}] = "乙", cells[{4, 2}] = "40";
             return cells;
         }()},
        {"many-goods with results: blocks from n + 4",
         [&] {
             auto doc = std::make_unique<CMBMCDoc>();
             doc->goodsLines.Add(GoodsLine(b, 40));
             doc->goodsLines.Add(GoodsLine(a, 30));
             doc->goodsLines.Add(GoodsLine(c, 2));
             doc->results = TwoResults();
             return doc;
         },
         [&] {
             CCellMap cells = totalsHeader;
             cells[{3, 1}] = "丙", cells[{3, 2}] = "2", cells[{4, 1}] = "甲", cells[{4, 2}] = "30";
             cells[{5, 1}] = "乙", cells[{5, 2}] = "40";
             return blocksFrom(7, cells);
         }()},
        {"open-quantity totals are the loaded boxes",
         [&] {
             auto doc = std::make_unique<CMBLFDoc>();
             doc->goodsLines.Add(GoodsLine(a, 1));
             doc->openFlags.Add(1);
             doc->results = TwoResults();
             return doc;
         },
         [&] {
             // The quantity 1 of the open line does not count: each total is the boxes loaded
             // across both containers.
             CCellMap cells = totalsHeader;
             cells[{3, 1}] = "丙", cells[{3, 2}] = "2", cells[{4, 1}] = "甲", cells[{4, 2}] = "5";
             cells[{5, 1}] = "乙", cells[{5, 2}] = "1";
             return blocksFrom(7, cells);
         }()},
        {"volume-ratio from row 1",
         [&] {
             auto doc = std::make_unique<CVolRatioDoc>();
             doc->results = TwoResults();
             return doc;
         },
         blocksFrom(1, {})},
        {"single-goods from row 1",
         [&] {
             auto doc = std::make_unique<CSBMCDoc>();
             doc->results = TwoResults();
             return doc;
         },
         blocksFrom(1, {})},
    };
    // Each case writes its own file, and the dialog is told to switch to the name-and-quantity
    // layout.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string path = folder.File(std::string(c.name) + ".xlsx");
        files.QueueAnswer(path);
        format.newLayout = NameAndQuantity();
        const std::unique_ptr<CLoadTaskDoc> doc = c.make();
        ExportExcel(*doc);
        EXPECT_TRUE(messages.GetRequests().empty());
        // Checking 20 rows by 3 columns also proves that column 3 and the rows after the last
        // block are empty.
        ExpectCells(path, c.expected, 20, 3);
    }
    // One save question per case is asked; the first one is checked for its kind, filter,
    // extension and overwrite prompt.
    ASSERT_EQ(files.GetQuestions().size(), cases.size());
    const FileQuestion& question = files.GetQuestions()[0];
    EXPECT_EQ(question.kind, FileQuestionKind::save);
    EXPECT_EQ(question.filter, "Excel文件 (*.xlsx)|*.xlsx");
    EXPECT_EQ(question.defaultExtension, "xlsx");
    EXPECT_TRUE(question.overwritePrompt);
}

TEST_F(ExcelExchangeTest, ExportDialogGetsTheDefaultLayoutAndThePreviewGoods)
{
    CMBMCDoc manyGoods;
    manyGoods.goodsLines.Add(GoodsLine(b, 40));
    manyGoods.goodsLines.Add(GoodsLine(a, 30));
    // With false the dialog cancels the export, so only what it was shown is checked.
    format.answer = false;
    ExportExcel(manyGoods);
    ASSERT_EQ(format.exportCalls, 1);
    // The built-in layout has 10 columns, one for each heading in kGoodsRows' first row.
    EXPECT_EQ(format.shownLayout.GetSize(), 10) << "the built-in layout";
    ASSERT_EQ(format.shownPreview.GetSize(), 2);
    EXPECT_EQ(format.shownPreview[0].goods.NAME, "甲") << "the totals, ordered by name";

    CVolRatioDoc ratio;
    ratio.results = TwoResults();
    ExportExcel(ratio);
    ASSERT_EQ(format.exportCalls, 2);
    ASSERT_EQ(format.shownPreview.GetSize(), 2);
    EXPECT_EQ(format.shownPreview[0].goods.NAME, "甲") << "the first container in block order";
    // The two blocks of a in the first container merge into one preview line of 2 + 3 = 5.
    EXPECT_EQ(format.shownPreview[0].count, 5u);
    EXPECT_EQ(format.shownPreview[1].goods.NAME, "乙");
    EXPECT_TRUE(files.GetQuestions().empty()) << "a cancelled dialog asks for no file";
}

TEST_F(ExcelExchangeTest, ExportsThatWriteNothing)
{
    CVolRatioDoc ratio;
    CSBMCDoc single;
    // Neither document has results, so both exports stop before the format dialog.
    ExportExcel(ratio);
    ExportExcel(single);
    EXPECT_EQ(format.exportCalls, 0) << "without results not even the dialog";

    CMBMCDoc manyGoods;
    manyGoods.goodsLines.Add(GoodsLine(a, 3));
    // The file question is cancelled after the dialog accepted.
    files.QueueAnswer(std::nullopt);
    ExportExcel(manyGoods);
    EXPECT_EQ(files.GetQuestions().size(), 1u);
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path())) << "a cancelled file question writes nothing";
    EXPECT_TRUE(messages.GetRequests().empty());
}

TEST_F(ExcelExchangeTest, AFailingBookGivesTheErrorMessageAndNoFile)
{
    for (const CFailingBook::Step step : {CFailingBook::create, CFailingBook::cellWrite})
    {
        // The message hook made here takes this pass's messages from the fixture's hook, so
        // messages stays empty for the long-name check below.
        CFailingBooks books(step);
        CScriptedMessageHook answers;
        CMBMCDoc doc;
        doc.goodsLines.Add(GoodsLine(a, 3));
        files.QueueAnswer(folder.File("out.xlsx"));
        ExportExcel(doc);
        ASSERT_EQ(answers.GetRequests().size(), 1u);
        EXPECT_EQ(answers.GetRequests()[0].stringId, ExcelMessage::kExportFailed);
        EXPECT_EQ(answers.GetRequests()[0].icon, MessageIcon::error);
        // The empty folder shows that a failed export leaves no partial or temporary file.
        EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
    }

    // A text too long for a cell fails the same way.
    CMBMCDoc doc;
    doc.goodsLines.Add(GoodsLine(a, 3));
    // One character past the limit of a cell.
    doc.goodsLines[0].goods.NAME = std::string(CExcelBook::kMaxTextLength + 1, 'x');
    files.QueueAnswer(folder.File("long.xlsx"));
    ExportExcel(doc);
    ASSERT_EQ(messages.GetRequests().size(), 1u);
    EXPECT_EQ(messages.GetRequests()[0].stringId, ExcelMessage::kExportFailed);
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST_F(ExcelExchangeTest, AFileThatCannotBeWrittenIsNamedWithTheSystemsReason)
{
    // A folder with the exact name the export will choose makes opening the file fail with EISDIR.
    std::filesystem::create_directory(folder.File("taken.xlsx"));
    struct Case
    {
        std::string path;
        int error;
    } cases[] = {
        {folder.File("no such folder/out.xlsx"), ENOENT},
        {folder.File("taken.xlsx"), EISDIR},  // a folder stands where the file should go
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        CScriptedMessageHook answers;
        CMBMCDoc doc;
        doc.goodsLines.Add(GoodsLine(a, 3));
        files.QueueAnswer(c.path);
        ExportExcel(doc);
        ASSERT_EQ(answers.GetRequests().size(), 1u);
        EXPECT_EQ(answers.GetRequests()[0].stringId, ExcelMessage::kCannotWrite);
        EXPECT_EQ(answers.GetRequests()[0].icon, MessageIcon::error);
        // The message joins the path with the text std::strerror gives for the system's error
        // code.
        EXPECT_EQ(answers.GetRequests()[0].text, "无法写入“" + c.path + "”：" + std::strerror(c.error));
    }
    // The one entry left is the taken.xlsx folder: a failed write leaves no temporary file next to
    // it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1) << "no temporary file left";
    EXPECT_TRUE(std::filesystem::is_empty(folder.File("taken.xlsx")));
}

namespace
{
// A sheet of a header row and goods rows under the built-in layout's columns.
void WriteGoodsSheet(const std::string& path, const std::vector<std::vector<std::string>>& rows)
{
    // Cells are written 1-based from the vector indexes and saved. An ASSERT failure returns from
    // this helper only.
    CExcelBook book;
    ASSERT_TRUE(book.Create() && book.NewWorkbook());
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            ASSERT_TRUE(book.SetCellText(static_cast<int>(r) + 1, static_cast<int>(c) + 1, rows[r][c]));
    ASSERT_TRUE(book.SaveAs(path));
}

// The open-quantity task an import started from, one open line of goods "甲", untouched.
void ExpectTaskKept(const CMBLFDoc& doc, const CCountingView& view)
{
    ASSERT_EQ(doc.goodsLines.GetSize(), 1);
    EXPECT_EQ(doc.goodsLines[0].goods.NAME, "甲");
    EXPECT_EQ(doc.openFlags[0], 1);
    // Not modified and never refreshed: an import that stops must not touch the document or its
    // views.
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(view.refreshes, 0);
}

// A header row in the built-in layout's column order and two goods rows. The first has "NULL" as
// its description; the second has a price written with a thousands separator.
const std::vector<std::vector<std::string>> kGoodsRows = {
    {"名称", "说明", "长度(mm)", "宽度(mm)", "高度(mm)", "净重(kg)", "毛重(kg)", "价格", "小件数量", "数量"},
    {"纸箱", "NULL", "1200", "800", "600", "1.5", "2", "9.5", "12", "30"},
    {"木箱", "重货", "500", "400", "300", "10", "11", "1,200.50", "1", "7"},
};
}  // namespace

TEST_F(ExcelExchangeTest, ImportReplacesTheGoodsLinesAfterTheFormatDialog)
{
    const std::string path = folder.File("goods.xlsx");
    WriteGoodsSheet(path, kGoodsRows);
    CMBLFDoc doc;
    doc.goodsLines.Add(GoodsLine(a, 3));
    doc.openFlags.Add(1);
    doc.results = TwoResults();
    CCountingView view;
    doc.AddView(&view);
    // IDYES answers the question whether to replace the existing goods lines, and skipRows 1
    // passes over the header row.
    messages.QueueAnswer(IDYES);
    files.QueueAnswer(path);
    format.skipRows = 1;
    ImportExcel(doc);

    ASSERT_EQ(messages.GetRequests().size(), 1u);
    const MessageRequest& question = messages.GetRequests()[0];
    EXPECT_EQ(question.stringId, ExcelMessage::kReplaceGoods);
    EXPECT_EQ(question.buttons, MessageButtons::yesNo);
    EXPECT_EQ(question.icon, MessageIcon::question);
    // The question's default answer is No, so pressing Enter keeps the old goods.
    EXPECT_EQ(question.defaultAnswer, IDNO);
    ASSERT_EQ(files.GetQuestions().size(), 1u);
    EXPECT_EQ(files.GetQuestions()[0].kind, FileQuestionKind::open);
    ASSERT_EQ(format.shownTable.GetRowCount(), 3);
    EXPECT_EQ(format.shownTable.GetColCount(), 10);
    // The table shown in the dialog already has "NULL" as an empty cell, before any row is read
    // into goods.
    EXPECT_EQ(format.shownTable.rows[1][1], "") << "a NULL text reads as an empty cell";

    ASSERT_EQ(doc.goodsLines.GetSize(), 2);
    const CTaskGoods& first = doc.goodsLines[0];
    EXPECT_EQ(first.kind, CTaskGoods::kGoodsLine);
    EXPECT_EQ(first.goods.NAME, "纸箱");
    EXPECT_EQ(first.goods.DESCRIPTION, "");
    EXPECT_DOUBLE_EQ(first.goods.REAL_LENGTH, 1200);
    EXPECT_DOUBLE_EQ(first.goods.LOAD_WIDTH, 800);
    EXPECT_DOUBLE_EQ(first.goods.REAL_HEIGHT, 600);
    // Weights are read in kilograms and stored in grams: 1.5 becomes 1500.
    EXPECT_DOUBLE_EQ(first.goods.NET_WEIGHT, 1500);
    EXPECT_DOUBLE_EQ(first.goods.GROSS_WEIGHT, 2000);
    EXPECT_DOUBLE_EQ(first.goods.PRICE, 9.5);
    EXPECT_EQ(first.goods.PCS_COUNT, 12);
    EXPECT_EQ(first.quantity, 30);
    EXPECT_EQ(first.spaceOrder, 0u);
    // "1,200.50" is read with its thousands separator as 1200.5.
    EXPECT_DOUBLE_EQ(doc.goodsLines[1].goods.PRICE, 1200.5);
    EXPECT_EQ(doc.goodsLines[1].goods.DESCRIPTION, "重货");
    EXPECT_NE(first.goods.ID, doc.goodsLines[1].goods.ID) << "each line a new goods";
    ASSERT_EQ(doc.openFlags.GetSize(), 2);
    // The old line was open, but imported lines replace the flags, and every new line starts at 0.
    EXPECT_EQ(doc.openFlags[0], 0);
    EXPECT_EQ(doc.openFlags[1], 0);

    EXPECT_EQ(view.refreshes, 1);
    EXPECT_EQ(view.pages, std::vector<int>{kGoodsPageId});
    EXPECT_TRUE(doc.IsModified());
    // The import replaces goods lines only; the results stay as they were.
    ExpectSameResults(TwoResults(), doc.results);
    // The view is a local and is removed before it goes out of scope.
    doc.RemoveView(&view);
}

TEST_F(ExcelExchangeTest, ImportedLinesTakeQuantity100WithoutAQuantityColumn)
{
    const std::string path = folder.File("goods.xlsx");
    WriteGoodsSheet(path, kGoodsRows);
    CMBMCDoc doc;
    files.QueueAnswer(path);
    CXlsLayout nameOnly;
    nameOnly.Add(MakeXlsColumn(XlsKind::kName));
    // With no quantity column, each imported line takes a quantity of 100.
    format.newLayout = nameOnly;
    ImportExcel(doc);
    EXPECT_TRUE(messages.GetRequests().empty()) << "no goods lines, no question";
    // With the default skip of 0, the header row is read as a goods line named 名称.
    ASSERT_EQ(doc.goodsLines.GetSize(), 3) << "skip 0 reads the header row too";
    EXPECT_EQ(doc.goodsLines[0].goods.NAME, "名称");
    EXPECT_EQ(doc.goodsLines[1].quantity, 100);
    EXPECT_DOUBLE_EQ(doc.goodsLines[1].goods.REAL_LENGTH, 300) << "a new goods record's size";
}

TEST_F(ExcelExchangeTest, AWeightTheSheetDoesNotGiveTakesTheOtherOne)
{
    struct Case
    {
        const char* name;
        std::vector<int> kinds;                 // the layout's columns after the name
        std::vector<std::string> cells;         // the row after the name
        double net;                             // grams
        double gross;
    };
    const Case cases[] = {
        {"net only", {XlsKind::kNetWeight}, {"8.25"}, 8250, 8250},
        {"gross only", {XlsKind::kGrossWeight}, {"9"}, 9000, 9000},
        {"gross cell empty", {XlsKind::kNetWeight, XlsKind::kGrossWeight}, {"8.25", ""}, 8250, 8250},
        {"net cell empty", {XlsKind::kNetWeight, XlsKind::kGrossWeight}, {"NULL", "9"}, 9000, 9000},
        {"both", {XlsKind::kNetWeight, XlsKind::kGrossWeight}, {"8.25", "9"}, 8250, 9000},
        {"neither", {XlsKind::kPrice}, {"3"}, 1000, 1000},
    };
    // A missing weight takes the other one's value. An empty or "NULL" cell counts as missing.
    // With neither column present, both weights stay at 1000 grams.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string path = folder.File("weights.xlsx");
        std::vector<std::string> row{"纸箱"};
        row.insert(row.end(), c.cells.begin(), c.cells.end());
        // A second, full row keeps the empty cells' columns inside the used part of the sheet.
        WriteGoodsSheet(path, {row, std::vector<std::string>(row.size(), "1")});
        CXlsLayout layout;
        layout.Add(MakeXlsColumn(XlsKind::kName));
        for (int kind : c.kinds)
            layout.Add(MakeXlsColumn(kind));
        format.newLayout = layout;
        CMBMCDoc doc;
        files.QueueAnswer(path);
        ImportExcel(doc);
        // The second row of "1"s is imported as well, because the skip count is 0.
        ASSERT_EQ(doc.goodsLines.GetSize(), 2);
        EXPECT_DOUBLE_EQ(doc.goodsLines[0].goods.NET_WEIGHT, c.net);
        EXPECT_DOUBLE_EQ(doc.goodsLines[0].goods.GROSS_WEIGHT, c.gross);
    }
}

TEST_F(ExcelExchangeTest, ImportsThatLeaveTheTaskAsItWas)
{
    const std::string good = folder.File("goods.xlsx");
    WriteGoodsSheet(good, kGoodsRows);
    const std::string notZip = folder.File("old.xls");
    // A short file of raw bytes that the import cannot read as an .xlsx workbook.
    WriteBytes(notZip, {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1});
    const std::string endless = folder.File("endless.xlsx");
    std::vector<std::vector<std::string>> thousand(1000, {"x"});
    // 1000 used rows: one more than the 999 rows an import reads.
    WriteGoodsSheet(endless, thousand);
    const std::string wide = folder.File("wide.xlsx");
    // 256 used columns: one more than the 255 columns an import reads.
    WriteGoodsSheet(wide, {std::vector<std::string>(256, "x")});

    struct Case
    {
        const char* name;
        int answer;                       // to the replace question
        std::optional<std::string> file;  // the file chosen
        bool formatOk;
        std::optional<int> message;  // shown after the question
        std::optional<CFailingBook::Step> failure;
    };
    const std::vector<Case> cases = {
        {"No to the question", IDNO, good, true, std::nullopt, std::nullopt},
        {"cancelled file question", IDYES, std::nullopt, true, std::nullopt, std::nullopt},
        {"cancelled format dialog", IDYES, good, false, std::nullopt, std::nullopt},
        {"not a workbook", IDYES, notZip, true, ExcelMessage::kNotAWorkbook, std::nullopt},
        {"a missing file", IDYES, folder.File("none.xlsx"), true, ExcelMessage::kNotAWorkbook, std::nullopt},
        {"used rows past the scan", IDYES, endless, true, ExcelMessage::kPastRowScan, std::nullopt},
        {"used columns past the scan", IDYES, wide, true, ExcelMessage::kPastColumnScan, std::nullopt},
        {"a failing book", IDYES, good, true, ExcelMessage::kNotAWorkbook, CFailingBook::open},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::optional<CFailingBooks> books;
        if (c.failure)
            books.emplace(*c.failure);
        // The only scripted answer is the reply to the replace question, which is always request
        // 0.
        CScriptedMessageHook answers({c.answer});
        CScriptedFileQuestion chooser;
        // A No ends the import before the file question, so a file answer is queued only after
        // Yes.
        if (c.answer == IDYES)
            chooser.QueueAnswer(c.file);
        format.answer = c.formatOk;
        CMBLFDoc doc;
        doc.goodsLines.Add(GoodsLine(a, 3));
        doc.openFlags.Add(1);
        CCountingView view;
        doc.AddView(&view);
        ImportExcel(doc);
        // Request 0 is the replace question; the message is expected as the second request when
        // the case has one.
        ASSERT_EQ(answers.GetRequests().size(), c.message ? 2u : 1u);
        if (c.message)
        {
            EXPECT_EQ(answers.GetRequests()[1].stringId, *c.message);
            EXPECT_EQ(answers.GetRequests()[1].icon, MessageIcon::error);
            // A sheet only too long or too wide is a sound workbook: the message says the limit it
            // passed, and nothing else.
            const std::string said =
                *c.message == ExcelMessage::kPastRowScan
                    ? "无法导入“" + *c.file + "”：它的工作表连续用到了 1000 行或更多，一次导入最多能读 999 行。"
                : *c.message == ExcelMessage::kPastColumnScan
                    ? "无法导入“" + *c.file + "”：它的工作表连续用到了 256 列或更多，一次导入最多能读 255 列。"
                    : "无法读取“" + *c.file + "”：它不是可以读取的 .xlsx 工作簿。";
            EXPECT_EQ(answers.GetRequests()[1].text, said);
        }
        // Every way of stopping, whether by the user's choice or by a bad file, leaves the task,
        // its flags and its view untouched.
        ExpectTaskKept(doc, view);
        doc.RemoveView(&view);
    }
}

TEST_F(ExcelExchangeTest, RowsThatCannotBeReadAreLeftOutWithOneMessage)
{
    // Columns of the built-in layout: name, description, length, width, height, net and gross
    // weight, price, pieces, quantity.
    const std::vector<std::vector<std::string>> rows = {
        kGoodsRows[0],
        {"纸箱", "", "1200", "800", "600", "1.5", "2", "9.5", "12", "30"},     // 2: read
        {"坏长", "", "abc", "800", "600", "1", "1", "1", "1", "5"},           // 3
        {"坏宽", "", "500", "宽", "300", "1", "1", "1", "1", "5"},            // 4
        {"坏高", "", "500", "400", "-5", "1", "1", "1", "1", "5"},            // 5
        {"坏数", "", "500", "400", "300", "1", "1", "1", "1", "十"},          // 6
        {"木箱", "重货", "500", "400", "300", "10", "11", "1", "1", "10000"},  // 7: read
        {"NULL", "无名", "500", "400", "300", "1", "1", "1", "1", "5"},       // 8: no name
        {"零个", "", "500", "400", "300", "1", "1", "1", "1", "0"},           // 9
        {"太多", "", "500", "400", "300", "1", "1", "1", "1", "10001"},       // 10
        {"半个", "", "500", "400", "300", "1", "1", "1", "1", "12.5"},        // 11
        {"负数", "", "500", "400", "300", "1", "1", "1", "1", "-3"},          // 12
        {"零长", "", "0", "400", "300", "1", "1", "1", "1", "5"},             // 13
        {"整数", "", "500", "400", "300", "1", "1", "1", "1", "8.0"},         // 14: read, 8 boxes
    };
    const std::string path = folder.File("bad.xlsx");
    // Ten rows are unreadable (3, 4, 5, 6 and 8 to 13). The message names the first five and
    // counts the other 5.
    WriteGoodsSheet(path, rows);
    CMBLFDoc doc;
    CCountingView view;
    doc.AddView(&view);
    files.QueueAnswer(path);
    format.skipRows = 1;
    // The document starts with no goods lines, so no replace question is asked and the one request
    // is the warning.
    ImportExcel(doc);

    ASSERT_EQ(doc.goodsLines.GetSize(), 3);
    EXPECT_EQ(doc.goodsLines[0].goods.NAME, "纸箱");
    EXPECT_EQ(doc.goodsLines[0].quantity, 30);
    EXPECT_DOUBLE_EQ(doc.goodsLines[0].goods.REAL_LENGTH, 1200);
    EXPECT_EQ(doc.goodsLines[1].goods.NAME, "木箱");
    // 10000 is still read; 10001 in row 10 is not. So the quantity must be a whole number from 1
    // up to 10000, and "8.0" counts as the whole number 8.
    EXPECT_EQ(doc.goodsLines[1].quantity, 10000);
    EXPECT_EQ(doc.goodsLines[2].goods.NAME, "整数");
    EXPECT_EQ(doc.goodsLines[2].quantity, 8);
    EXPECT_EQ(doc.openFlags.GetSize(), 3);
    EXPECT_EQ(view.refreshes, 1);
    EXPECT_TRUE(doc.IsModified());
    ASSERT_EQ(messages.GetRequests().size(), 1u);
    const MessageRequest& message = messages.GetRequests()[0];
    EXPECT_EQ(message.stringId, ExcelMessage::kRowCause);
    EXPECT_EQ(message.text, "第 3 行 长度(mm)：“abc” 不是数字，没有导入。\n"
                            "第 4 行 宽度(mm)：“宽” 不是数字，没有导入。\n"
                            "第 5 行 高度(mm)：“-5” 是负数，没有导入。\n"
                            "第 6 行 数量：“十” 不是数字，没有导入。\n"
                            "第 8 行 名称：没有填写，没有导入。\n"
                            "另有 5 行无法读取，没有导入。");
    // Skipped rows are reported as a warning, not an error, since the readable rows were imported.
    EXPECT_EQ(message.icon, MessageIcon::warning);
    doc.RemoveView(&view);
}

TEST_F(ExcelExchangeTest, ManyUnreadableRowsAreCountedAndNoReadableRowChangesNothing)
{
    std::vector<std::vector<std::string>> rows = {kGoodsRows[0], kGoodsRows[1]};
    for (int i = 0; i < 12; ++i)
        rows.push_back({"坏", "", "abc", "1", "1", "1", "1", "1", "1", "1"});
    const std::string some = folder.File("some.xlsx");
    WriteGoodsSheet(some, rows);
    CMBMCDoc doc;
    files.QueueAnswer(some);
    format.skipRows = 1;
    ImportExcel(doc);
    ASSERT_EQ(doc.goodsLines.GetSize(), 1);
    ASSERT_EQ(messages.GetRequests().size(), 1u);
    EXPECT_EQ(messages.GetRequests()[0].stringId, ExcelMessage::kRowCause);
    std::string named;
    for (int row = 3; row <= 7; ++row)
        named += "第 " + std::to_string(row) + " 行 长度(mm)：“abc” 不是数字，没有导入。\n";
    // Twelve unreadable rows: the first five are named (rows 3 to 7) and the other 12 - 5 = 7 are
    // counted.
    EXPECT_EQ(messages.GetRequests()[0].text, named + "另有 7 行无法读取，没有导入。");

    // A sheet with no readable row leaves the task's lines as they were.
    const std::string none = folder.File("none.xlsx");
    // Both goods rows are unreadable: one length is not a number and the other row has no name.
    WriteGoodsSheet(none, {kGoodsRows[0], {"坏", "", "abc", "1", "1", "1", "1", "1", "1", "1"},
                           {"", "说明", "1", "1", "1", "1", "1", "1", "1", "1"}});
    struct Case
    {
        const char* name;
        int skipRows;
        std::string expected;
    } cases[] = {
        {"rows that cannot be read", 1,
         "第 2 行 长度(mm)：“abc” 不是数字，没有导入。\n第 3 行 名称：没有填写，没有导入。\n"
         "没有可以导入的行，任务的货物没有改变。"},
        {"every row skipped", 3, "没有可以导入的行，任务的货物没有改变。"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CMBLFDoc kept;
        kept.goodsLines.Add(GoodsLine(a, 3));
        kept.openFlags.Add(1);
        CCountingView view;
        kept.AddView(&view);
        CScriptedMessageHook answers({IDYES});
        files.QueueAnswer(none);
        format.skipRows = c.skipRows;
        ImportExcel(kept);
        // Request 0 is the replace question, answered Yes; request 1 is the message saying nothing
        // changed.
        ASSERT_EQ(answers.GetRequests().size(), 2u);
        EXPECT_EQ(answers.GetRequests()[1].text, c.expected);
        ExpectTaskKept(kept, view);
        kept.RemoveView(&view);
    }
}

TEST_F(ExcelExchangeTest, ReadGoodsFromXlsKeepsTheTableOnFailure)
{
    CSheetTable table;
    table.rows = {{"kept"}};
    // A file that cannot be read returns false and leaves the table's old rows in place.
    EXPECT_FALSE(ReadGoodsFromXls(folder.File("none.xlsx"), table));
    ASSERT_EQ(table.GetRowCount(), 1);

    const std::string path = folder.File("small.xlsx");
    WriteGoodsSheet(path, {{"a", "b", "c"}, {"d", "", "NULL"}, {}, {"after the gap"}});
    ASSERT_TRUE(ReadGoodsFromXls(path, table));
    // Reading stops at the first empty row, so "after the gap" is not read. "NULL" comes back as
    // an empty text.
    EXPECT_EQ(table.rows, (std::vector<std::vector<CSharedText>>{{"a", "b", "c"}, {"d", "", ""}}));
}

TEST_F(ExcelExchangeTest, OtherKindsIgnoreTheImport)
{
    CSBMCDoc single;
    // A single-goods task has no goods lines to import, so the import asks no question and shows
    // no dialog.
    ImportExcel(single);
    EXPECT_TRUE(files.GetQuestions().empty());
    EXPECT_EQ(format.importCalls, 0);
}
