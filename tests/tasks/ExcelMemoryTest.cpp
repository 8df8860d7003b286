// A workbook of a few kilobytes can name one long shared string from thousands of cells. The
// import must read it, or refuse it with a message naming its size, within a memory that does not
// grow with the number of cells; running out of memory anywhere ends the command with 63390.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "presentation/ExcelBook.h"
#include "support/AcceptingExcelFormat.h"
#include "support/ChildRun.h"
#include "support/ScriptedFileQuestion.h"
#include "support/ScriptedMessageHook.h"
#include "support/TaskFixtures.h"
#include "support/ZipParts.h"
#include "tasks/ExcelExchange.h"
#include "tasks/IniFile.h"
#include "tasks/MBMCDoc.h"

namespace
{
constexpr std::size_t kKiB = 1024;
constexpr std::size_t kMiB = 1024 * kKiB;
// The peak the import may reach, the test program's own memory included.
constexpr long kPeakLimitKilobytes = 256 * 1024;

// A workbook of goods rows under the built-in layout: name and description and every column
// after the ten of the layout name the one shared string (textBytes letters), the sizes,
// weights, price, pieces and count are numbers. rows × namingColumns cells name the string.
void WriteSharedStringWorkbook(const std::string& path, int rows, int namingColumns, std::size_t textBytes)
{
    const char* numbers[] = {"1200", "800", "600", "1.5", "2", "9.5", "12", "30"};
    std::string sheet;
    for (int r = 1; r <= rows; ++r)
    {
        sheet += "<row r=\"" + std::to_string(r) + "\">";
        int naming = 0;
        for (int c = 1; naming < namingColumns || c <= 10; ++c)
        {
            const std::string ref = CExcelBook::GetCellName(r, c);
            if (c >= 3 && c <= 10)
                sheet += "<c r=\"" + ref + "\"><v>" + numbers[c - 3] + "</v></c>";
            else
            {
                sheet += "<c r=\"" + ref + "\" t=\"s\"><v>0</v></c>";
                ++naming;
            }
        }
        sheet += "</row>";
    }
    WriteZipParts(path, MinimalWorkbook(sheet, "<si><t>" + std::string(textBytes, 'x') + "</t></si>"));
}

class ExcelMemory : public ::testing::Test
{
protected:
    ExcelMemory() { theConfig.DeleteKey("Template", "EntryDefaultPath"); }

    CTempFolder folder;
};
}  // namespace

TEST_F(ExcelMemory, SharedStringWorkbooksAreReadOrRefusedWithin256MB)
{
    struct Case
    {
        const char* name;
        int rows;
        int namingColumns;
        std::size_t textBytes;
        bool read;  // imported, or refused as a workbook of too much text
        const char* megabytes;  // the text's size the refusal names
    };
    const Case cases[] = {
        {"20,000 cells naming 64 KiB", 800, 25, 64 * kKiB, false, "1250.1"},
        {"8,000 cells naming 1 MiB", 320, 25, kMiB, false, "8000.1"},
        {"20,000 cells naming 1 KiB", 800, 25, kKiB, true, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string path = folder.File("shared.xlsx");
        WriteSharedStringWorkbook(path, c.rows, c.namingColumns, c.textBytes);
        // The address space is limited too, so that a reader that copies the string into every
        // cell meets a failed allocation instead of taking the machine's memory.
        const CChildOutcome outcome = RunInChild(
            [&path] {
                CScriptedMessageHook messages;
                CScriptedFileQuestion files;
                files.QueueAnswer(path);
                CAcceptingExcelFormat format;
                CMBMCDoc doc;
                ImportExcel(doc);
                std::ostringstream result;
                result << doc.goodsLines.GetSize() << ' '
                       << (doc.goodsLines.IsEmpty() ? 0 : doc.goodsLines[0].goods.NAME.size()) << ' '
                       << (messages.GetRequests().empty() ? 0 : messages.GetRequests()[0].stringId) << ' '
                       << (messages.GetRequests().empty() ? "" : messages.GetRequests()[0].text);
                return result.str();
            },
            std::size_t{2048} * kMiB);
        ASSERT_TRUE(outcome.exited) << "the import ended the program";
        std::istringstream result(outcome.result);
        int lines = -1;
        std::size_t nameBytes = 0;
        int message = -1;
        result >> lines >> nameBytes >> message;
        std::string text;
        std::getline(result >> std::ws, text);
        if (c.read)
        {
            EXPECT_EQ(lines, c.rows);
            EXPECT_EQ(nameBytes, c.textBytes);
            EXPECT_EQ(message, 0);
        }
        else
        {
            EXPECT_EQ(lines, 0);
            EXPECT_EQ(message, ExcelMessage::kTooMuchText);
            EXPECT_EQ(text, "无法导入“" + path + "”：它的单元格文字共 " + c.megabytes +
                                " MB，超过了一次导入的上限 32 MB。");
        }
        if (!UnderAddressSanitizer())
        {
            EXPECT_LT(outcome.peakKilobytes, kPeakLimitKilobytes);
        }
    }
}

namespace
{
// The pages of the process's address space.
long AddressSpacePages()
{
    long pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    return pages;
}

// Room the heap kept of earlier tests in this process lies inside the address space, where a
// limit on it does not reach: it is filled first (small blocks, which the heap serves from that
// room) until the address space grows, so that the limit holds the work that follows.
void TakeTheHeapsSpareRoom()
{
    const long before = AddressSpacePages();
    while (AddressSpacePages() == before)
        if (std::malloc(16 * 1024) == nullptr)
            break;
}
}  // namespace

TEST_F(ExcelMemory, RunningOutOfMemoryWhileReadingSaysSo)
{
    if (UnderAddressSanitizer())
        GTEST_SKIP() << "the address space cannot be limited under AddressSanitizer";
    // One string of 28 MiB. Reading the part keeps 28 to 32 MiB; the text then runs out of
    // memory while the parser is collecting it.
    const std::string path = folder.File("large.xlsx");
    // Written by a child, so that the test's own heap keeps no room the limited child could use.
    ASSERT_TRUE(RunInChild([&path] {
                    WriteZipParts(path, MinimalWorkbook("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>",
                                                        "<si><t>" + std::string(28 * kMiB, 'x') + "</t></si>"));
                    return std::string();
                }).exited);
    const CChildOutcome outcome = RunInChild(
        [&path] {
            TakeTheHeapsSpareRoom();
            CScriptedMessageHook messages;
            CScriptedFileQuestion files;
            files.QueueAnswer(path);
            CAcceptingExcelFormat format;
            CMBMCDoc doc;
            doc.goodsLines.Add(GoodsLine(MakeFullGoods("甲", 100, 100, 100), 3));
            messages.QueueAnswer(IDYES);  // replace the goods lines
            ImportExcel(doc);
            std::ostringstream result;
            result << doc.goodsLines.GetSize() << ' ' << messages.GetRequests().size() << ' '
                   << messages.GetRequests().back().stringId;
            return result.str();
        },
        40 * kMiB);
    ASSERT_TRUE(outcome.exited) << "running out of memory ended the program";
    EXPECT_EQ(outcome.result, "1 2 " + std::to_string(kOutOfMemoryMessage)) << "the task kept, then 63390";

    // With the memory it needs the same workbook reads.
    CSheetTable table;
    ASSERT_TRUE(ReadGoodsFromXls(path, table));
    ASSERT_EQ(table.GetRowCount(), 1);
    EXPECT_EQ(table.rows[0][0].size(), 28 * kMiB);
}

namespace
{
// A book whose reads or writes run out of memory.
class COutOfMemoryBook : public CExcelBook
{
public:
    std::string GetCellText(int, int) override { throw std::bad_alloc(); }
    bool SetCellText(int, int, const std::string&) override { throw std::bad_alloc(); }
};
}  // namespace

TEST_F(ExcelMemory, AnAllocationFailureEndsACommandWithItsFailureMessage)
{
    const std::string workbook = folder.File("goods.xlsx");
    WriteSharedStringWorkbook(workbook, 2, 1, 4);
    const CExcelBookFactory previous = SetExcelBookFactory([] { return std::make_unique<COutOfMemoryBook>(); });
    CScriptedMessageHook messages;
    CScriptedFileQuestion files;
    CAcceptingExcelFormat format;

    CMBMCDoc imported;
    imported.goodsLines.Add(GoodsLine(MakeFullGoods("甲", 100, 100, 100), 3));
    files.QueueAnswer(workbook);
    messages.QueueAnswer(IDYES);  // replace the goods lines
    EXPECT_NO_THROW(ImportExcel(imported));

    CMBMCDoc exported;
    exported.goodsLines.Add(GoodsLine(MakeFullGoods("乙", 100, 100, 100), 3));
    files.QueueAnswer(folder.File("out.xlsx"));
    EXPECT_NO_THROW(ExportExcel(exported));
    SetExcelBookFactory(previous);

    ASSERT_EQ(messages.GetRequests().size(), 3u);
    EXPECT_EQ(messages.GetRequests()[1].stringId, kOutOfMemoryMessage);
    EXPECT_EQ(messages.GetRequests()[1].icon, MessageIcon::error);
    EXPECT_EQ(messages.GetRequests()[2].stringId, kOutOfMemoryMessage);
    EXPECT_EQ(messages.GetRequests()[2].icon, MessageIcon::error);
    ASSERT_EQ(imported.goodsLines.GetSize(), 1);
    EXPECT_EQ(imported.goodsLines[0].goods.NAME, "甲");
    EXPECT_FALSE(std::filesystem::exists(folder.File("out.xlsx")));
}
