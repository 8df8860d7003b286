// A workbook from any bytes, imported the way Excel → 导入 imports one: the file opened, the used
// part of its first sheet read cell by cell into the table the format dialog shows, and every row
// parsed through a layout with one column of each kind. An input that starts with "PARTS\n"
// holds the workbook's parts instead, each "@@ name" on a line of its own followed by its bytes;
// they are packed here into a zip with right checksums, so that mutations reach the XML rather
// than end at a checksum.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <zip.h>

#include "FuzzSupport.h"
#include "platform/FileQuestion.h"
#include "presentation/ExcelBook.h"
#include "tasks/ExcelExchange.h"
#include "tasks/MBMCDoc.h"

namespace
{
constexpr std::string_view kPartsHeader = "PARTS\n";
constexpr std::string_view kPartMarker = "@@ ";

using CParts = std::vector<std::pair<std::string, std::string>>;

CParts SplitParts(std::string_view text)
{
    CParts parts;
    while (text.substr(0, kPartMarker.size()) == kPartMarker)
    {
        const std::size_t nameEnd = text.find('\n');
        if (nameEnd == std::string_view::npos)
            break;
        const std::string name(text.substr(kPartMarker.size(), nameEnd - kPartMarker.size()));
        text.remove_prefix(nameEnd + 1);
        const std::size_t next = text.find(std::string("\n") + std::string(kPartMarker));
        const std::size_t end = next == std::string_view::npos ? text.size() : next;
        parts.emplace_back(name, std::string(text.substr(0, end)));
        text.remove_prefix(next == std::string_view::npos ? text.size() : end + 1);
    }
    return parts;
}

// Stores the parts uncompressed in a new zip at path.
void WriteZip(const std::string& path, const CParts& parts)
{
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    Require(zip != nullptr, "a zip can be made in the fuzz folder");
    for (const auto& [name, bytes] : parts)
    {
        zip_fileinfo info{};
        if (zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, 0, 0, 0) != ZIP_OK)
            continue;
        zipWriteInFileInZip(zip, bytes.data(), static_cast<unsigned>(bytes.size()));
        zipCloseFileInZip(zip);
    }
    zipClose(zip, nullptr);
}

class CFixedFile : public CFileQuestionHook
{
public:
    explicit CFixedFile(std::string path) : m_path(std::move(path)) {}
    std::optional<std::string> Ask(const FileQuestion&) override { return m_path; }

private:
    std::string m_path;
};

// Accepts the import with a column of every kind, after checking the table it is shown.
class CEveryKindFormat : public CExcelFormatHook
{
public:
    bool EditExportFormat(CXlsLayout&, const CGoodsQtyArray&) override { return false; }
    bool EditImportFormat(CXlsLayout& layout, const CSheetTable& table, int& skipRows) override
    {
        Require(table.GetRowCount() <= CExcelBook::kScanRows, "the table has no more rows than the scan looks at");
        std::size_t textBytes = 0;
        for (const std::vector<CSharedText>& row : table.rows)
        {
            Require(static_cast<int>(row.size()) == table.GetColCount(), "every row of the table is as wide");
            Require(table.GetColCount() <= CExcelBook::kScanColumns, "no more columns than the scan looks at");
            for (const CSharedText& text : row)
                textBytes += text.size();
        }
        Require(textBytes <= kMaxSheetTableTextBytes, "the table's texts stay within their bound");
        layout.RemoveAll();
        for (const int kind : GetXlsColumnKinds())
            layout.Add(MakeXlsColumn(kind));
        skipRows = 0;
        return true;
    }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = FuzzFile("input.xlsx");
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (input.substr(0, kPartsHeader.size()) == kPartsHeader)
        WriteZip(path, SplitParts(input.substr(kPartsHeader.size())));
    else
        WriteWholeFile(path, data, size);

    CSilentMessageHook silent;
    CMessageHook* previousMessages = SetMessageHook(&silent);
    CFixedFile file(path);
    CFileQuestionHook* previousFiles = SetFileQuestionHook(&file);
    CEveryKindFormat format;
    CExcelFormatHook* previousFormat = SetExcelFormatHook(&format);

    CMBMCDoc doc;
    ImportExcel(doc);
    Require(doc.goodsLines.GetSize() <= CExcelBook::kScanRows, "no more goods lines than sheet rows");

    SetExcelFormatHook(previousFormat);
    SetFileQuestionHook(previousFiles);
    SetMessageHook(previousMessages);
    return 0;
}
