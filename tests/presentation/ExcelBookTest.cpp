/*
 * Exercises CExcelBook, which writes workbooks and reads .xlsx files cell by cell. Writing goes
 * Create, NewWorkbook, SetCellText, optionally AutoFitColumns, then SaveAs. Reading goes Create
 * then OpenWorkbook, after which GetCellText takes a row and a column counted from 1 and gives
 * "NULL" for a cell with nothing in it. Fixtures build workbooks from literal XML parts through
 * MinimalWorkbook and WriteZipParts, so the reader is checked against what other programs write
 * and against files it must refuse. Writing is checked for which texts become number cells, for
 * the limits on positions and texts, and for SaveAs leaving the old file alone when it fails.
 */
#include <ctime>
#include <filesystem>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "presentation/ExcelBook.h"
#include "presentation/XlsxReader.h"
#include "support/FileBytesFixtures.h"
#include "support/TempFolder.h"
#include "support/ZipParts.h"

namespace
{
// The <c> element of one cell in a sheet's XML, or "" when there is none.
std::string CellXml(const std::string& sheetXml, const std::string& ref)
{
    // The closing quote after ref keeps "B1" from matching "B10". The lazy .*? stops at the first
    // </c>, and a self-closing cell ends at />.
    std::smatch match;
    const std::regex cell("<c r=\"" + ref + "\"[^>]*(/>|>.*?</c>)");
    return std::regex_search(sheetXml, match, cell) ? match.str(0) : std::string();
}

// Gives the text the reader is expected to produce for a date, in strftime's %c form.
std::string DateTimeText(int year, int month, int day, int hour, int minute)
{
    std::tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    // timegm and gmtime_r work in UTC, so the expected text does not move with the machine's time
    // zone. The round trip also normalises the fields.
    std::time_t time = timegm(&parts);
    gmtime_r(&time, &parts);  // fills in the weekday
    char buffer[128];
    // strftime returns the count of characters it wrote, or 0 when the text does not fit, which
    // would give an empty expectation.
    return std::string(buffer, std::strftime(buffer, sizeof buffer, "%c", &parts));
}

class ExcelBookTest : public ::testing::Test
{
protected:
    // Opens a workbook written from literal parts.
    bool OpenParts(CExcelBook& book, const CZipPartList& parts)
    {
        const std::string path = folder.File("fixture.xlsx");
        WriteZipParts(path, parts);
        return book.Create() && book.OpenWorkbook(path, false);
    }

    // Each test gets its own folder, so the files it writes never meet another test's files.
    CTempFolder folder;
};
}  // namespace

TEST_F(ExcelBookTest, WrittenWorkbookReadsBackCellByCellWithNumbersAsNumberCells)
{
    struct Case
    {
        std::string text;
        bool isNumber;
        std::string readBack;
    };
    // Decimal integers, decimals, negatives and exponent form become number cells, so "1.5e3"
    // reads back as "1500". A leading zero, a leading dot, a thousands comma, 16 digits, a leading
    // "=" and TRUE all stay text.
    const std::vector<Case> cases = {
        {"1200", true, "1200"},      {"0.5", true, "0.5"},           {"-5", true, "-5"},
        {"00123", false, "00123"},   {"120x80x60", false, "120x80x60"}, {"=A1", false, "=A1"},
        {"1500000", true, "1500000"}, {"0.00005", true, "0.00005"},  {"1.5e3", true, "1500"},
        {"名称", false, "名称"},     {"1234567890123456", false, "1234567890123456"},
        {".5", false, ".5"},         {"1,200", false, "1,200"},      {"TRUE", false, "TRUE"},
    };
    const std::string path = folder.File("book.xlsx");
    {
        CExcelBook book;
        ASSERT_TRUE(book.Create());
        ASSERT_TRUE(book.NewWorkbook());
        // Only column B is written, leaving column A to check that an untouched cell reads "NULL".
        for (std::size_t i = 0; i < cases.size(); ++i)
            ASSERT_TRUE(book.SetCellText(static_cast<int>(i) + 1, 2, cases[i].text)) << cases[i].text;
        ASSERT_TRUE(book.AutoFitColumns());
        ASSERT_TRUE(book.SaveAs(path));
    }

    // The raw sheet XML shows how each cell was stored, which GetCellText alone cannot.
    const auto sheetXml = ReadZipPart(path, "xl/worksheets/sheet1.xml");
    ASSERT_TRUE(sheetXml.has_value());
    // "=A1" must be stored as text, never as a formula.
    EXPECT_EQ(sheetXml->find("<f>"), std::string::npos) << "no cell may hold a formula";
    CExcelBook book;
    ASSERT_TRUE(book.Create());
    ASSERT_TRUE(book.OpenWorkbook(path, false));
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        const int row = static_cast<int>(i) + 1;
        const std::string xml = CellXml(*sheetXml, "B" + std::to_string(row));
        ASSERT_FALSE(xml.empty()) << cases[i].text;
        // t="s" marks a shared-string cell, and number cells must not carry it.
        EXPECT_EQ(xml.find("t=\"s\"") == std::string::npos, cases[i].isNumber) << xml;
        EXPECT_EQ(book.GetCellText(row, 2), cases[i].readBack);
        EXPECT_EQ(book.GetCellText(row, 1), "NULL");
    }
}

TEST_F(ExcelBookTest, CellWritesAreRefusedOutsideTheSheetForLongTextsAndWithoutAWorkbook)
{
    CExcelBook book;
    ASSERT_TRUE(book.Create());
    // Writing fails before NewWorkbook, even after Create.
    EXPECT_FALSE(book.SetCellText(1, 1, "x")) << "no workbook yet";
    ASSERT_TRUE(book.NewWorkbook());
    // The limit is inclusive: kMaxTextLength characters are accepted and one more is refused.
    EXPECT_TRUE(book.SetCellText(1, 1, std::string(CExcelBook::kMaxTextLength, 'a')));
    EXPECT_FALSE(book.SetCellText(1, 2, std::string(CExcelBook::kMaxTextLength + 1, 'a')));
    // Rows and columns count from 1, so row 0 is outside the sheet.
    EXPECT_FALSE(book.SetCellText(0, 1, "x"));
    EXPECT_FALSE(book.SetCellText(1, kSheetMaxColumns + 1, "x"));
    // Bytes that are not valid UTF-8 are refused.
    EXPECT_FALSE(book.SetCellText(1, 3, "\xff\xfe"));
    // The refused long text did not land in part.
    EXPECT_EQ(book.GetCellText(1, 2), "NULL");
    // A text of wide characters counts characters, not bytes.
    std::string wide;
    // 20000 characters of three bytes each make 60000 bytes. The text is still accepted because
    // the limit counts characters.
    for (int i = 0; i < 20000; ++i)
        wide += "货";
    EXPECT_TRUE(book.SetCellText(2, 1, wide));
    EXPECT_TRUE(book.SaveAs(folder.File("wide.xlsx")));
}

TEST_F(ExcelBookTest, ReaderTableOverLiteralWorkbooks)
{
    // The cellXfs indexes are: 0 general; 1 built-in format 14, a date; 2 a custom date pattern; 3
    // a colour and 0.00; 4 a quoted literal d, which is not a day code. Index 9, used below, is
    // past the list.
    const std::string styles =
        "<numFmts count=\"3\"><numFmt numFmtId=\"164\" formatCode=\"yyyy\\-mm\\-dd\"/>"
        "<numFmt numFmtId=\"165\" formatCode=\"[Red]0.00\"/><numFmt numFmtId=\"166\" formatCode=\"&quot;d&quot;0\"/>"
        "</numFmts><cellXfs count=\"5\"><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf numFmtId=\"164\"/>"
        "<xf numFmtId=\"165\"/><xf numFmtId=\"166\"/></cellXfs>";
    // Index 0 is plain, index 1 has two rich-text runs that read as one text, and index 2 has a
    // phonetic run that the reader leaves out.
    const std::string strings =
        "<si><t>plain</t></si>"
        "<si><r><rPr><b/></rPr><t>rich</t></r><r><t xml:space=\"preserve\"> text</t></r></si>"
        "<si><t>東京</t><rPh sb=\"0\" eb=\"2\"><t>トウキョウ</t></rPh><phoneticPr fontId=\"1\"/></si>";
    struct Case
    {
        const char* name;
        std::string sheetData;
        std::vector<std::tuple<int, int, std::string>> expected;
    };
    // Each case pairs a sheetData body with expected (row, column, text) triples. A formula with
    // no <v> reads "", and an error cell reads "VT_ERROR". In the default 1900 date system, 45306
    // is 2024-01-15 and .5 adds noon. A cell without r follows E1 as column 6, and a row without r
    // follows row 1 as row 2.
    const std::vector<Case> cases = {
        {"shared strings with rich-text and phonetic runs",
         "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
         "<c r=\"C1\" t=\"s\"><v>2</v></c></row>",
         {{1, 1, "plain"}, {1, 2, "rich text"}, {1, 3, "東京"}}},
        {"inline strings",
         "<row r=\"2\"><c r=\"C2\" t=\"inlineStr\"><is><t>内联</t></is></c>"
         "<c r=\"D2\" t=\"inlineStr\"><is><r><t>a</t></r><r><t>b</t></r></is></c></row>",
         {{2, 3, "内联"}, {2, 4, "ab"}, {1, 1, "NULL"}}},
        {"cached formula results",
         "<row r=\"1\"><c r=\"A1\"><f>1+2</f><v>3</v></c><c r=\"B1\" t=\"str\"><f>\"x\"&amp;\"y\"</f><v>xy</v></c>"
         "<c r=\"C1\"><f>A1</f></c></row>",
         {{1, 1, "3"}, {1, 2, "xy"}, {1, 3, ""}}},
        {"booleans and an error cell",
         "<row r=\"1\"><c r=\"A1\" t=\"b\"><v>1</v></c><c r=\"B1\" t=\"b\"><v>0</v></c>"
         "<c r=\"C1\" t=\"e\"><v>#DIV/0!</v></c></row>",
         {{1, 1, "TRUE"}, {1, 2, "FALSE"}, {1, 3, "VT_ERROR"}}},
        {"dates by built-in and custom formats; other formats stay numbers",
         "<row r=\"1\"><c r=\"A1\" s=\"1\"><v>45306</v></c><c r=\"B1\" s=\"2\"><v>45306.5</v></c>"
         "<c r=\"C1\" s=\"3\"><v>45306</v></c><c r=\"D1\" s=\"4\"><v>7</v></c><c r=\"E1\" s=\"9\"><v>2</v></c></row>",
         {{1, 1, DateTimeText(2024, 1, 15, 0, 0)},
          {1, 2, DateTimeText(2024, 1, 15, 12, 0)},
          {1, 3, "45306"},
          {1, 4, "7"},
          {1, 5, "2"}}},
        {"cells and rows without r follow their neighbours",
         "<row><c><v>1</v></c><c><v>2</v></c><c r=\"E1\"><v>5</v></c><c><v>6</v></c></row>"
         "<row><c t=\"inlineStr\"><is><t>next</t></is></c></row>",
         {{1, 1, "1"}, {1, 2, "2"}, {1, 3, "NULL"}, {1, 5, "5"}, {1, 6, "6"}, {2, 1, "next"}}},
        {"numbers past a million and below 0.0001 in plain decimals",
         "<row r=\"1\"><c r=\"A1\"><v>1.5E+6</v></c><c r=\"B1\"><v>5E-05</v></c><c r=\"C1\"><v>-0</v></c></row>",
         {{1, 1, "1500000"}, {1, 2, "0.00005"}, {1, 3, "0"}}},
    };
    for (const Case& c : cases)
    {
        CExcelBook book;
        // Cases share the styles and shared strings, so only the sheet data changes from case to
        // case.
        ASSERT_TRUE(OpenParts(book, MinimalWorkbook(c.sheetData, strings, styles))) << c.name;
        for (const auto& [row, column, text] : c.expected)
            EXPECT_EQ(book.GetCellText(row, column), text) << c.name << " " << CExcelBook::GetCellName(row, column);
    }
}

// A formula saved without its result (by a program that does not calculate, with no value or an
// empty one) is a used cell with no value, told apart from an empty cell and from a formula
// whose result was saved.
TEST_F(ExcelBookTest, AFormulaWithoutAStoredResultIsAUsedCellWithNoValue)
{
    // A1 has a cached result, and B1, A2, C2 and D2 are formulas without a stored value (no <v>,
    // an empty <v></v>, or <v/>). C1 is a string formula whose cached result is empty, and the
    // table below expects it to read "NULL" rather than as a formula without a value.
    const std::string data =
        "<row r=\"1\"><c r=\"A1\"><f>1+2</f><v>3</v></c><c r=\"B1\"><f>A1*2</f></c>"
        "<c r=\"C1\" t=\"str\"><f>\"\"</f><v></v></c><c r=\"D1\" t=\"inlineStr\"><is><t>d</t></is></c></row>"
        "<row r=\"2\"><c r=\"A2\" t=\"str\"><f>B1</f></c><c r=\"C2\"><f>A1*3</f><v></v></c>"
        "<c r=\"D2\"><f>A1*4</f><v/></c></row><row r=\"4\"><c r=\"F4\"><v>1</v></c></row>";
    CExcelBook book;
    ASSERT_TRUE(OpenParts(book, MinimalWorkbook(data)));
    struct Case
    {
        int row, column;
        bool formulaWithoutValue;
        const char* text;
    } cases[] = {
        {1, 1, false, "3"}, {1, 2, true, ""}, {1, 3, false, "NULL"}, {1, 4, false, "d"},
        {2, 1, true, ""},   {2, 2, false, "NULL"}, {2, 3, true, ""},  {2, 4, true, ""},
    };
    for (const Case& c : cases)
    {
        const std::string cell = CExcelBook::GetCellName(c.row, c.column);
        EXPECT_EQ(book.IsFormulaWithoutValue(c.row, c.column), c.formulaWithoutValue) << cell;
        EXPECT_EQ(book.GetCellText(c.row, c.column), c.text) << cell;
    }
    // The row of formulas counts as used; the scans stop at the empty row 3, before F4.
    EXPECT_EQ(book.GetUsedRowCount(), 2);
    // Unlike the used-row scan, GetLastRow goes past the empty row 3 to row 4. The last column of
    // row 2 is D and of row 4 is F.
    EXPECT_EQ(book.GetLastRow(), 4);
    EXPECT_EQ(book.GetLastColumn(2), 4);
    EXPECT_EQ(book.GetLastColumn(4), 6);
}

// The sheet is parsed as it inflates, in pieces: characters the pieces cut in two read whole.
TEST_F(ExcelBookTest, LongChineseTextsReadWholeAcrossThePiecesOfTheSheet)
{
    // long1 is 30000 three-byte characters, or 90000 bytes. long2 mixes one-byte and three-byte
    // characters, so the cuts between pieces fall at varied offsets inside characters.
    std::string long1;
    std::string long2;
    for (int i = 0; i < 30000; ++i)
        long1 += "中";
    for (int i = 0; i < 20000; ++i)
        long2 += "a文";
    const std::string data = "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>" + long1 +
                             "</t></is></c><c r=\"B1\" t=\"inlineStr\"><is><t>" + long2 + "</t></is></c></row>";
    CExcelBook book;
    ASSERT_TRUE(OpenParts(book, MinimalWorkbook(data)));
    EXPECT_EQ(book.GetCellText(1, 1), long1);
    EXPECT_EQ(book.GetCellText(1, 2), long2);
}

TEST_F(ExcelBookTest, FirstSheetIsFoundThroughTheWorkbookRelationships)
{
    CZipPartList parts = MinimalWorkbook("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>wrong</t></is></c></row>");
    // parts[0] is the workbook and parts[1] its relationships. The first listed sheet, "Data", is
    // reached through rId9 even though its sheetId is 7. Its absolute target with ".." resolves to
    // xl/data/goods.xml. date1904 makes serial 0 read as 1904-01-01.
    parts[0].second =
        "<workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><workbookPr "
        "date1904=\"1\"/><sheets><sheet name=\"Data\" sheetId=\"7\" r:id=\"rId9\"/><sheet name=\"Other\" sheetId=\"1\" "
        "r:id=\"rId1\"/></sheets></workbook>";
    parts[1].second =
        "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/>"
        "<Relationship Id=\"rId9\" Target=\"/xl/worksheets/../data/goods.xml\"/></Relationships>";
    parts.push_back({"xl/data/goods.xml",
                     "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>right</t></is></c>"
                     "<c r=\"B1\" s=\"1\"><v>0</v></c></row></sheetData></worksheet>"});
    // Style index 1 uses built-in format 22, a date with a time, so the value 0 in B1 reads as a
    // date.
    parts.push_back({"xl/styles.xml", "<styleSheet><cellXfs><xf/><xf numFmtId=\"22\"/></cellXfs></styleSheet>"});
    CExcelBook book;
    ASSERT_TRUE(OpenParts(book, parts));
    EXPECT_EQ(book.GetCellText(1, 1), "right");
    EXPECT_EQ(book.GetCellText(1, 2), DateTimeText(1904, 1, 1, 0, 0)) << "the 1904 date system";
}

TEST_F(ExcelBookTest, UsedRangeScans)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<int, int>> filled;
        std::vector<std::pair<int, int>> nullTexts;
        int rows;
        int columns;
    };
    // thousandRows fills column 20 in rows 1 to 1000, and allColumns fills row 20 in columns 1 to
    // 256.
    std::vector<std::pair<int, int>> thousandRows, allColumns;
    for (int row = 1; row <= 1000; ++row)
        thousandRows.push_back({row, 20});
    for (int column = 1; column <= 256; ++column)
        allColumns.push_back({20, column});
    // Rows are counted until the first row with nothing in columns 1 to 20. Columns are counted
    // until the first empty column, so (2, 21) adds nothing and "NULL" texts count as empty.
    // Filling all 1000 rows or all 256 columns gives -1, and a sheet whose first row is empty
    // counts 0 rows.
    const std::vector<Case> cases = {
        {"rows 1-3, 4 empty, 5", {{1, 1}, {2, 5}, {3, 20}, {5, 1}}, {}, 3, 1},
        {"a cell past the 20 tried does not count", {{1, 1}, {2, 21}}, {}, 1, 1},
        {"NULL texts count as empty", {{1, 1}, {1, 2}}, {{2, 1}, {1, 3}}, 1, 2},
        {"an empty sheet", {}, {}, 0, 0},
        {"1000 used rows", thousandRows, {}, -1, 0},
        {"256 used columns", allColumns, {}, 0, -1},
    };
    for (const Case& c : cases)
    {
        CExcelBook book;
        ASSERT_TRUE(book.Create() && book.NewWorkbook());
        for (const auto& [row, column] : c.filled)
            ASSERT_TRUE(book.SetCellText(row, column, "x"));
        for (const auto& [row, column] : c.nullTexts)
            ASSERT_TRUE(book.SetCellText(row, column, "NULL"));
        EXPECT_EQ(book.GetUsedRowCount(), c.rows) << c.name;
        EXPECT_EQ(book.GetUsedColumnCount(), c.columns) << c.name;
    }
}

TEST(ExcelBookNames, ColumnAndCellNames)
{
    // Letters count in base 26 with no zero. For example, 27 is AA, 53 is BA, and 702 = 26 x 26 +
    // 26 is ZZ.
    const std::vector<std::pair<int, std::string>> columns = {{1, "A"},   {26, "Z"},  {27, "AA"}, {28, "AB"},
                                                              {52, "AZ"}, {53, "BA"}, {256, "IV"}, {702, "ZZ"}};
    for (const auto& [column, name] : columns)
        EXPECT_EQ(CExcelBook::GetColumnName(column), name) << column;
    EXPECT_EQ(CExcelBook::GetCellName(3, 2), "B3");
    EXPECT_EQ(CExcelBook::GetCellName(1000, 256), "IV1000");
}

namespace
{
// A book whose file writing fails after it has put part of a file down.
class CFailingWriteBook : public CExcelBook
{
protected:
    // Puts bytes at the path it is given and then reports failure, so the test can see whether
    // SaveAs lets those bytes reach the target.
    bool WriteWorkbookFile(const std::string& path) const override
    {
        WriteFileText(path, "PK partial");
        return false;
    }
};
}  // namespace

TEST_F(ExcelBookTest, SaveAsReplacesAFileAndAFailedSaveKeepsTheOldBytes)
{
    const std::string path = folder.File("out.xlsx");
    // Writing the file before the first save checks that SaveAs replaces a file that already
    // exists.
    WriteFileText(path, "old bytes");
    {
        CExcelBook book;
        ASSERT_TRUE(book.Create() && book.NewWorkbook());
        ASSERT_TRUE(book.SetCellText(1, 1, "new"));
        ASSERT_TRUE(book.SaveAs(path));
    }
    CExcelBook reader;
    ASSERT_TRUE(reader.Create() && reader.OpenWorkbook(path, true));
    EXPECT_EQ(reader.GetCellText(1, 1), "new");

    const std::string saved = ReadFileText(path);
    CFailingWriteBook failing;
    ASSERT_TRUE(failing.Create() && failing.NewWorkbook());
    EXPECT_FALSE(failing.SaveAs(path));
    // After the failed save the target keeps the bytes of the first save.
    EXPECT_EQ(ReadFileText(path), saved);
    // The folder holds only out.xlsx, so the partial file written by the failed save is gone.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1) << "no temporary file left";
}

TEST_F(ExcelBookTest, BadWorkbookFilesAreRefused)
{
    const std::string okCell = "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>";
    // withSheet replaces only the sheet part, parts[2], and without drops the part with the given
    // name. Everything else stays valid, so each case breaks one thing.
    const auto withSheet = [&](const std::string& sheetXml) {
        CZipPartList parts = MinimalWorkbook(okCell);
        parts[2].second = sheetXml;
        return parts;
    };
    const auto without = [&](const std::string& name) {
        CZipPartList parts = MinimalWorkbook(okCell);
        std::erase_if(parts, [&](const auto& part) { return part.first == name; });
        return parts;
    };
    // Writes kXlsxMaxCells + 1 empty cells, one past the limit.
    std::string manyCells = "<row r=\"1\">";
    for (std::size_t i = 0; i <= kXlsxMaxCells; ++i)
        manyCells += "<c/>";
    manyCells += "</row>";
    // One entity is built from eight copies of another, so any expansion multiplies the text.
    const std::string laughs =
        "<?xml version=\"1.0\"?><!DOCTYPE w [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]>"
        "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>&b;</t></is></c></row></sheetData>"
        "</worksheet>";
    struct Case
    {
        const char* name;
        CZipPartList parts;
    };
    // Reference cases: XFE is one column past XFD, row 1048577 is one past the last row, and four
    // or lower-case letters are not column names. The row element's 4294967297 is 2^32 + 1, which
    // would read as row 1 if cut to 32 bits.
    const std::vector<Case> cases = {
        {"no workbook part", without("xl/workbook.xml")},
        {"no relationships", without("xl/_rels/workbook.xml.rels")},
        {"no sheet part", without("xl/worksheets/sheet1.xml")},
        {"a part inflating past the limit",
         withSheet("<worksheet><sheetData>" + std::string(kXlsxMaxPartBytes, ' ') + "</sheetData></worksheet>")},
        {"too many cells", MinimalWorkbook(manyCells)},
        {"a DOCTYPE", withSheet("<!DOCTYPE worksheet><worksheet><sheetData/></worksheet>")},
        {"entity expansion", withSheet(laughs)},
        {"invalid UTF-8", MinimalWorkbook("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>\xC0\xAF</t></is></c></row>")},
        {"malformed XML", withSheet("<worksheet><sheetData><row></sheetData>")},
        {"shared-string index out of range",
         MinimalWorkbook("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>1</v></c></row>", "<si><t>only</t></si>")},
        {"shared string without a table", MinimalWorkbook("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>")},
        {"negative shared-string index",
         MinimalWorkbook("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>-1</v></c></row>", "<si><t>only</t></si>")},
        {"a reference without a row", MinimalWorkbook("<row r=\"1\"><c r=\"A\"><v>1</v></c></row>")},
        {"a reference with row 0", MinimalWorkbook("<row r=\"1\"><c r=\"A0\"><v>1</v></c></row>")},
        {"a reference past the last row", MinimalWorkbook("<row r=\"1\"><c r=\"A1048577\"><v>1</v></c></row>")},
        {"a huge row number", MinimalWorkbook("<row r=\"1\"><c r=\"A99999999999999999999\"><v>1</v></c></row>")},
        {"a reference past the last column", MinimalWorkbook("<row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row>")},
        {"four column letters", MinimalWorkbook("<row r=\"1\"><c r=\"AAAA1\"><v>1</v></c></row>")},
        {"lower-case letters", MinimalWorkbook("<row r=\"1\"><c r=\"a1\"><v>1</v></c></row>")},
        {"a huge row element", MinimalWorkbook("<row r=\"4294967297\"><c><v>1</v></c></row>")},
        {"a number cell that is no number", MinimalWorkbook("<row r=\"1\"><c r=\"A1\"><v>12abc</v></c></row>")},
    };
    for (const Case& c : cases)
    {
        CExcelBook book;
        EXPECT_FALSE(OpenParts(book, c.parts)) << c.name;
        // After a refused open no workbook is current, so the read gives "" rather than "NULL".
        EXPECT_EQ(book.GetCellText(1, 1), "") << c.name << ": nothing is current";
    }

    // Files that are no zip at all.
    const std::string biff = std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(504, '\0');
    // Three files that are not zip archives, including an empty file.
    for (const std::string& bytes : {std::string("plain text"), biff, std::string()})
    {
        const std::string path = folder.File("bad.xls");
        WriteFileText(path, bytes);
        CExcelBook book;
        ASSERT_TRUE(book.Create());
        EXPECT_FALSE(book.OpenWorkbook(path, false));
    }
    CExcelBook book;
    ASSERT_TRUE(book.Create());
    EXPECT_FALSE(book.OpenWorkbook(folder.File("missing.xlsx"), false));
    // A path to a folder is refused like a missing file.
    EXPECT_FALSE(book.OpenWorkbook(folder.Path(), false)) << "a folder";
}

TEST_F(ExcelBookTest, ALegalSheetAtTheLimitsStillReads)
{
    // The last row and the last column both lie inside the limits, so those limits are inclusive.
    std::string cells = "<row r=\"1048576\"><c r=\"XFD1048576\"><v>9</v></c></row>";
    CExcelBook book;
    ASSERT_TRUE(OpenParts(book, MinimalWorkbook(cells)));
    EXPECT_EQ(book.GetCellText(kSheetMaxRows, kSheetMaxColumns), "9");
}
