#include "presentation/XlsLayout.h"

#include <charconv>

#include "Element/Helpers.h"
#include "platform/Archive.h"
#include "platform/Cp936.h"
#include "presentation/ExcelBook.h"
#include "tasks/FileBytes.h"
#include "tasks/IniFile.h"

namespace
{
// Titles are read into a word of this many bytes, terminator included.
constexpr std::size_t kTitleBuffer = 128;
// The longest line Save writes: five numbers of up to 11 characters ("-2147483648"), the
// longest title, the five blanks between them and CR LF.
constexpr std::size_t kMaxNumberBytes = 11;
constexpr std::size_t kMaxColumnLineBytes = 5 * kMaxNumberBytes + (kTitleBuffer - 1) + 5 + 2;
// Every template Save writes fits (the count line is a number and CR LF); a longer file is
// read as if cut here.
constexpr std::size_t kMaxTemplateBytes = kMaxNumberBytes + 2 + CXlsLayout::kMaxColumns * kMaxColumnLineBytes;

// The white-space separated words of a template, in code page 936.
class CTemplateWords
{
public:
    explicit CTemplateWords(const std::vector<std::uint8_t>& bytes) : m_text(bytes.begin(), bytes.end()) {}

    std::optional<std::string> Next()
    {
        while (m_at < m_text.size() && IsBlank(m_text[m_at]))
            ++m_at;
        if (m_at == m_text.size())
            return std::nullopt;
        const std::size_t start = m_at;
        while (m_at < m_text.size() && !IsBlank(m_text[m_at]))
            ++m_at;
        return m_text.substr(start, m_at - start);
    }

    std::optional<std::int32_t> NextInt()
    {
        const auto word = Next();
        if (!word)
            return std::nullopt;
        std::int32_t value = 0;
        const char* begin = word->data() + (word->size() > 1 && (*word)[0] == '+' ? 1 : 0);
        const auto [end, error] = std::from_chars(begin, word->data() + word->size(), value);
        if (error != std::errc() || end != word->data() + word->size())
            return std::nullopt;
        return value;
    }

private:
    static bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

    std::string m_text;
    std::size_t m_at = 0;
};

// The longest start of a code page 936 word that fits the title buffer, ending on a character
// boundary (two-byte characters, and the four-byte ones of its GB18030 extension).
std::string CutTitle(const std::string& word)
{
    std::size_t end = 0;
    while (end < word.size())
    {
        const auto lead = static_cast<unsigned char>(word[end]);
        std::size_t length = 1;
        if (lead >= 0x81 && end + 1 < word.size())
        {
            const auto next = static_cast<unsigned char>(word[end + 1]);
            length = next >= 0x30 && next <= 0x39 ? 4 : 2;
        }
        if (end + length > kTitleBuffer - 1)
            break;
        end += length;
    }
    return word.substr(0, end);
}
}  // namespace

void CXlsLayout::SetBuiltIn()
{
    RemoveAll();
    for (int kind : {XlsKind::kName, XlsKind::kDescription, XlsKind::kLength, XlsKind::kWidth, XlsKind::kHeight,
                     XlsKind::kNetWeight, XlsKind::kGrossWeight, XlsKind::kPrice, XlsKind::kPieces,
                     XlsKind::kQuantity})
        Add(MakeXlsColumn(kind));
}

void CXlsLayout::LoadDefault()
{
    const auto path = GetDefaultTemplatePath();
    if (!path || !Load(*path))
        SetBuiltIn();
}

bool CXlsLayout::Load(const std::string& path)
{
    const auto bytes = ReadFileBytes(path, kMaxTemplateBytes);
    if (!bytes)
        return false;
    RemoveAll();
    CTemplateWords words(*bytes);
    const auto count = words.NextInt();
    for (std::int32_t i = 0; count && i < *count && GetSize() < kMaxColumns; ++i)
    {
        const auto kind = words.NextInt();
        const auto title = words.Next();
        const auto unit = words.NextInt();
        const auto r0 = words.NextInt();
        const auto r1 = words.NextInt();
        const auto r2 = words.NextInt();
        if (!kind || !title || !unit || !r0 || !r1 || !r2)
            break;
        CXlsColumn column(*kind, Cp936ToUtf8(CutTitle(*title)), *unit, *r0, *r1, *r2);
        Add(column);
    }
    return true;
}

bool CXlsLayout::Save(const std::string& path) const
{
    if (GetSize() > kMaxColumns)
        return false;
    // Numbers and blanks are the same bytes in code page 936.
    std::string bytes = std::to_string(GetSize()) + "\r\n";
    for (const CXlsColumn& column : *this)
        bytes += std::to_string(column.kind) + " " + CutTitle(Utf8ToCp936(column.title)) + " " +
                 std::to_string(column.unit) + " " + std::to_string(column.reserved[0]) + " " +
                 std::to_string(column.reserved[1]) + " " + std::to_string(column.reserved[2]) + "\r\n";
    CArchive file;
    file.Write(bytes.data(), bytes.size());
    try
    {
        file.SaveToFile(path);
    }
    catch (const CArchiveException&)
    {
        return false;
    }
    return true;
}

std::optional<std::string> GetDefaultTemplatePath()
{
    if (theConfig.FindKey(theConfig.FindSection("Template"), "EntryDefaultPath") < 0)
        return std::nullopt;
    const std::string name = theConfig.GetValue("Template", "EntryDefaultPath");
    if (name.empty())
        return std::nullopt;
    return GetModuleDir() + name;
}

bool ExportXlsRows(const CXlsLayout& layout, const CGoodsQtyArray& goods, CExcelBook& book, int firstRow,
                   int firstColumn)
{
    for (int i = 0; i < goods.GetSize(); ++i)
        for (int j = 0; j < layout.GetSize(); ++j)
            if (!book.SetCellText(firstRow + i, firstColumn + j, layout[j].GetExportText(goods[i])))
                return false;
    return true;
}
