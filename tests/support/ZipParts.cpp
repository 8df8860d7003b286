/*
 * Writes and reads zip archives through minizip for workbook tests, and builds the XML parts of a
 * minimal one-sheet workbook. ErrorValueCell, DateCell and EmptyResultFormulaCell put a marker
 * string before a text. CellXml recognises these markers and turns each into its kind of <c>
 * element, so the markers carry meaning only between these functions and SheetRowsXml. A test
 * usually passes SheetRowsXml's output to MinimalWorkbook, then the parts to WriteZipParts, and
 * may read any part back with ReadZipPart.
 */
#include "support/ZipParts.h"

#include <gtest/gtest.h>
#include <unzip.h>
#include <zip.h>

#include "presentation/ExcelBook.h"

void WriteZipParts(const std::string& path, const CZipPartList& parts)
{
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    // An ASSERT failure here returns from this helper only; the calling test goes on unless it
    // checks for a fatal failure.
    ASSERT_NE(zip, nullptr) << path;
    for (const auto& [name, bytes] : parts)
    {
        zip_fileinfo info{};
        // Each part is deflated at the default level; the final 1 asks minizip for zip64 headers
        // on the entry.
        ASSERT_EQ(zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                        Z_DEFAULT_COMPRESSION, 1),
                  ZIP_OK);
        ASSERT_EQ(zipWriteInFileInZip(zip, bytes.data(), static_cast<unsigned>(bytes.size())), ZIP_OK);
        ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
    }
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
}

std::optional<std::string> ReadZipPart(const std::string& path, const std::string& name)
{
    unzFile zip = unzOpen64(path.c_str());
    if (zip == nullptr)
        return std::nullopt;
    std::optional<std::string> bytes;
    // The 1 makes the name match case-sensitively. A part that is found but cannot be opened
    // leaves bytes unset, so the caller gets nothing, just as for a missing part. A part of zero
    // length gives an empty string.
    if (unzLocateFile(zip, name.c_str(), 1) == UNZ_OK && unzOpenCurrentFile(zip) == UNZ_OK)
    {
        bytes.emplace();
        char chunk[65536];
        int got = 0;
        // Reads in 64 KiB chunks until unzReadCurrentFile returns 0 at the end or a negative
        // error; on an error the bytes read so far are returned.
        while ((got = unzReadCurrentFile(zip, chunk, sizeof chunk)) > 0)
            bytes->append(chunk, static_cast<std::size_t>(got));
        unzCloseCurrentFile(zip);
    }
    unzClose(zip);
    return bytes;
}

// The sheet's r:id rId1 must match the Id in workbook.xml.rels, whose target is resolved relative
// to xl/, so the sheet is found at xl/worksheets/sheet1.xml.
CZipPartList MinimalWorkbook(const std::string& sheetData, const std::string& sharedStrings, const std::string& styles)
{
    const std::string ns = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
    const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    CZipPartList parts = {
        {"xl/workbook.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook " + ns + " xmlns:r=\"" + rel +
                                "\"><sheets><sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
         "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" Type=\"" +
             rel + "/worksheet\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
        {"xl/worksheets/sheet1.xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet " + ns + "><sheetData>" + sheetData +
             "</sheetData></worksheet>"},
    };
    // Callers pass only the inner elements; this code adds the <sst> and <styleSheet> wrappers
    // with the main namespace.
    if (!sharedStrings.empty())
        parts.push_back({"xl/sharedStrings.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><sst " + ns + ">" +
                                                     sharedStrings + "</sst>"});
    if (!styles.empty())
        parts.push_back({"xl/styles.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><styleSheet " + ns + ">" +
                                              styles + "</styleSheet>"});
    return parts;
}

namespace
{
// The markers that the cell functions put before their content.
const std::string kErrorMarker = "\x1b" "error:";
const std::string kDateMarker = "\x1b" "date:";
const std::string kEmptyResultMarker = "\x1b" "empty-result:";

bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

// The markers are tested before the "=" check, so a marked text is not taken for a formula. Texts
// and codes are written into the XML as given, without escaping.
std::string CellXml(const std::string& ref, const std::string& text)
{
    if (StartsWith(text, kErrorMarker))
        return "<c r=\"" + ref + "\" t=\"e\"><v>" + text.substr(kErrorMarker.size()) + "</v></c>";
    if (StartsWith(text, kDateMarker))
        return "<c r=\"" + ref + "\" s=\"1\"><v>" + text.substr(kDateMarker.size()) + "</v></c>";
    if (StartsWith(text, kEmptyResultMarker))
        return "<c r=\"" + ref + "\"><f>" + text.substr(kEmptyResultMarker.size()) + "</f><v></v></c>";
    // text is not empty here, because SheetRowsXml skips empty texts before calling this.
    if (text[0] == '=')
        return "<c r=\"" + ref + "\"><f>" + text.substr(1) + "</f></c>";
    return "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
}
}  // namespace

// The count of 2 matches the two <xf> entries; index 0 serves unstyled cells and index 1 date
// cells.
const char* const kDateCellStyles = "<cellXfs count=\"2\"><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/></cellXfs>";

std::string ErrorValueCell(const std::string& code)
{
    return kErrorMarker + code;
}

std::string DateCell(int serial)
{
    return kDateMarker + std::to_string(serial);
}

std::string EmptyResultFormulaCell(const std::string& formula)
{
    return kEmptyResultMarker + formula;
}

// Rows and columns are numbered from 1: rows[1][2] becomes the cell that
// CExcelBook::GetCellName(2, 3) names, in row element 2.
std::string SheetRowsXml(const std::vector<std::vector<std::string>>& rows)
{
    std::string data;
    for (std::size_t r = 0; r < rows.size(); ++r)
    {
        const int row = static_cast<int>(r) + 1;
        // A row element is written even when all its texts are empty, so an empty row still
        // appears as <row r="n"></row>.
        data += "<row r=\"" + std::to_string(row) + "\">";
        for (std::size_t c = 0; c < rows[r].size(); ++c)
        {
            const std::string& text = rows[r][c];
            if (!text.empty())
                data += CellXml(CExcelBook::GetCellName(row, static_cast<int>(c) + 1), text);
        }
        data += "</row>";
    }
    return data;
}
