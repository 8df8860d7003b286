// A workbook with more cells, or more shared strings, than the reader takes is sound but too
// large: the reader says so, so that the import can name the limit instead of calling the file
// no workbook. A workbook at the limit is still read whole.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "presentation/ExcelBook.h"
#include "presentation/XlsxReader.h"
#include "support/TempFolder.h"
#include "support/ZipParts.h"

namespace
{
// Sheet data of `count` number cells, a thousand to a row.
std::string NumberCells(std::size_t count)
{
    std::string rows;
    for (std::size_t i = 0; i < count; i += 1000)
    {
        rows += "<row>";
        for (std::size_t k = i; k < count && k < i + 1000; ++k)
            rows += "<c><v>" + std::to_string(k % 10) + "</v></c>";
        rows += "</row>";
    }
    return rows;
}

// `count` distinct shared strings.
std::string SharedStrings(std::size_t count)
{
    std::string items;
    for (std::size_t i = 0; i < count; ++i)
        items += "<si><t>s" + std::to_string(i) + "</t></si>";
    return items;
}

const std::string kOneSharedCell = "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>";
}  // namespace

TEST(XlsxCellLimit, TooManyCellsOrStringsAreToldApartFromADamagedFile)
{
    struct Case
    {
        const char* name;
        std::string sheetData;
        std::string strings;
        bool read;
        bool tooManyCells;
        std::size_t cells;  // when read
    };
    const std::vector<Case> cases = {
        {"cells at the limit", NumberCells(kXlsxMaxCells), "", true, false, kXlsxMaxCells},
        {"one cell past the limit", NumberCells(kXlsxMaxCells + 1), "", false, true, 0},
        {"shared strings at the limit", kOneSharedCell, SharedStrings(kXlsxMaxCells), true, false, 1},
        {"one shared string past the limit", kOneSharedCell, SharedStrings(kXlsxMaxCells + 1), false, true, 0},
        {"a damaged cell", "<row r=\"1\"><c r=\"A1\"><v>12abc</v></c></row>", "", false, false, 0},
        {"a damaged cell past the limit", "<row r=\"1\"><c r=\"A1\"><v>12abc</v></c></row>" + NumberCells(kXlsxMaxCells),
         "", false, false, 0},
    };
    CTempFolder folder;
    // One book for every file: each open says afresh why it failed.
    CExcelBook book;
    ASSERT_TRUE(book.Create());
    for (const Case& c : cases)
    {
        const std::string path = folder.File("cells.xlsx");
        WriteZipParts(path, MinimalWorkbook(c.sheetData, c.strings));

        CXlsxSheet sheet;
        std::size_t tooLargeBytes = 1;
        bool tooManyCells = !c.tooManyCells;
        EXPECT_EQ(ReadXlsxFirstSheet(path, sheet, &tooLargeBytes, &tooManyCells), c.read) << c.name;
        EXPECT_EQ(tooManyCells, c.tooManyCells) << c.name;
        EXPECT_EQ(tooLargeBytes, 0u) << c.name << ": no part is too large";
        EXPECT_EQ(sheet.cells.size(), c.cells) << c.name;

        // The book that opens the file for the import keeps the reason.
        EXPECT_EQ(book.OpenWorkbook(path, true), c.read) << c.name;
        EXPECT_EQ(book.HasTooManyCells(), c.tooManyCells) << c.name;
        EXPECT_EQ(book.GetTooLargeBytes(), 0u) << c.name;
    }
}
