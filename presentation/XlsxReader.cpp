#include "presentation/XlsxReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include <expat.h>
#include <unzip.h>

#include "platform/Utf8.h"

namespace
{
// The parts of a workbook file, each read whole (within the size limit) from the zip.
class CZipParts
{
public:
    explicit CZipParts(const std::string& path) : m_zip(unzOpen64(path.c_str())) {}
    ~CZipParts()
    {
        if (m_zip != nullptr)
            unzClose(m_zip);
    }
    CZipParts(const CZipParts&) = delete;
    CZipParts& operator=(const CZipParts&) = delete;

    bool IsOpen() const { return m_zip != nullptr; }

    // The part's bytes; nothing when it is missing, damaged or larger than the limit. A part
    // that says it inflates past the limit is not read; its size is kept for the message.
    std::optional<std::string> Read(const std::string& name)
    {
        std::string bytes;
        if (!ReadPieces(name, [&](std::string_view piece) {
                bytes.append(piece);
                return true;
            }))
            return std::nullopt;
        return bytes;
    }

    // Hands the part's bytes to take piece by piece as they inflate, so that a reader can stop
    // early without the whole part in memory; take returns false to stop. False when the part
    // is missing, damaged or larger than the limit, or take stopped.
    bool ReadPieces(const std::string& name, const std::function<bool(std::string_view)>& take)
    {
        m_lastTooLarge = false;
        if (unzLocateFile(m_zip, name.c_str(), 1) != UNZ_OK)
            return false;
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(m_zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            return false;
        m_lastTooLarge = info.uncompressed_size > kXlsxMaxPartBytes;
        if (m_lastTooLarge)
        {
            m_tooLargeBytes = std::max<std::size_t>(m_tooLargeBytes, info.uncompressed_size);
            return false;
        }
        if (unzOpenCurrentFile(m_zip) != UNZ_OK)
            return false;
        std::vector<char> chunk(65536);
        std::size_t total = 0;
        bool ok = true;
        for (;;)
        {
            const int got = unzReadCurrentFile(m_zip, chunk.data(), static_cast<unsigned>(chunk.size()));
            if (got < 0 || total + static_cast<std::size_t>(got) > kXlsxMaxPartBytes)
            {
                ok = false;
                break;
            }
            if (got == 0)
                break;
            total += static_cast<std::size_t>(got);
            if (!take(std::string_view(chunk.data(), static_cast<std::size_t>(got))))
            {
                ok = false;
                break;
            }
        }
        // Closing checks the CRC of a part read to its end.
        const int closed = unzCloseCurrentFile(m_zip);
        return ok && closed == UNZ_OK;
    }

    // The size of the largest part that was too large to read; 0 when none was.
    std::size_t TooLargeBytes() const { return m_tooLargeBytes; }
    // Whether the last Read found its part too large.
    bool LastWasTooLarge() const { return m_lastTooLarge; }

private:
    unzFile m_zip;
    std::size_t m_tooLargeBytes = 0;
    bool m_lastTooLarge = false;
};

// An element name or attribute name without its namespace prefix.
std::string_view LocalName(const char* name)
{
    std::string_view view(name);
    const std::size_t colon = view.rfind(':');
    return colon == std::string_view::npos ? view : view.substr(colon + 1);
}

const char* FindAttribute(const char** attributes, std::string_view name)
{
    for (int i = 0; attributes[i] != nullptr; i += 2)
        if (LocalName(attributes[i]) == name)
            return attributes[i + 1];
    return nullptr;
}

// Receives the parse events of one part. A handler that finds the data unusable calls Fail.
class CXmlHandler
{
public:
    virtual ~CXmlHandler() = default;
    virtual void Start(std::string_view name, const char** attributes) = 0;
    virtual void End(std::string_view name) = 0;
    virtual void Text(std::string_view) {}

    void Fail() { m_failed = true; }
    bool Failed() const { return m_failed; }
    // The part holds more items than the reader takes: sound, but too large to read.
    void FailTooMany() { m_failed = m_tooMany = true; }
    bool FailedTooMany() const { return m_tooMany; }
    void RunOutOfMemory() { m_failed = m_outOfMemory = true; }
    bool RanOutOfMemory() const { return m_outOfMemory; }

private:
    bool m_failed = false;
    bool m_tooMany = false;
    bool m_outOfMemory = false;
};

struct CParseState
{
    XML_Parser parser;
    CXmlHandler* handler;
};

void StopParser(CParseState& state)
{
    state.handler->Fail();
    XML_StopParser(state.parser, XML_FALSE);
}

// Runs a handler's part of a parse event. No exception may pass through the parser's C frames:
// one stops the parse, and memory running out is raised again once the parser is left.
template <typename Event>
void HandleEvent(void* data, Event event)
{
    auto& state = *static_cast<CParseState*>(data);
    try
    {
        event(*state.handler);
    }
    catch (const std::bad_alloc&)
    {
        state.handler->RunOutOfMemory();
    }
    catch (...)
    {
        state.handler->Fail();
    }
    if (state.handler->Failed())
        XML_StopParser(state.parser, XML_FALSE);
}

// Hands a part's bytes to a parse, piece by piece; false when the part cannot be read or the
// parse stopped taking pieces.
using CXmlPieces = std::function<bool(const std::function<bool(std::string_view)>&)>;

// Parses one part as UTF-8 XML, piece by piece: a handler that fails stops the reading of the
// rest. Document type declarations are refused, so no entity can be declared or expanded.
// Memory running out throws std::bad_alloc.
bool ParseXmlPieces(const CXmlPieces& pieces, CXmlHandler& handler)
{
    XML_Parser parser = XML_ParserCreate("UTF-8");
    if (parser == nullptr)
        throw std::bad_alloc();
    CParseState state{parser, &handler};
    XML_SetUserData(parser, &state);
    XML_SetParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_NEVER);
    XML_SetStartDoctypeDeclHandler(parser, [](void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
        StopParser(*static_cast<CParseState*>(data));
    });
    XML_SetEntityDeclHandler(parser, [](void* data, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                                        const XML_Char*, const XML_Char*, const XML_Char*) {
        StopParser(*static_cast<CParseState*>(data));
    });
    XML_SetElementHandler(
        parser,
        [](void* data, const XML_Char* name, const XML_Char** attributes) {
            HandleEvent(data, [&](CXmlHandler& handler) { handler.Start(LocalName(name), attributes); });
        },
        [](void* data, const XML_Char* name) {
            HandleEvent(data, [&](CXmlHandler& handler) { handler.End(LocalName(name)); });
        });
    XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char* text, int length) {
        HandleEvent(data, [&](CXmlHandler& handler) {
            handler.Text(std::string_view(text, static_cast<std::size_t>(length)));
        });
    });
    // A piece may end inside a character: its bytes wait for the next piece.
    std::string pending;
    bool ok = true;
    const bool whole = pieces([&](std::string_view piece) {
        pending.append(piece);
        const std::size_t complete = CompleteUtf8Length(pending);
        const std::string_view ready(pending.data(), complete);
        ok = IsValidUtf8(ready) &&
             XML_Parse(parser, ready.data(), static_cast<int>(ready.size()), XML_FALSE) == XML_STATUS_OK &&
             !handler.Failed();
        pending.erase(0, complete);
        return ok;
    });
    if (ok && whole)
        ok = pending.empty() && XML_Parse(parser, "", 0, XML_TRUE) == XML_STATUS_OK;
    const bool parserOutOfMemory = !ok && XML_GetErrorCode(parser) == XML_ERROR_NO_MEMORY;
    XML_ParserFree(parser);
    if (parserOutOfMemory || handler.RanOutOfMemory())
        throw std::bad_alloc();
    return whole && ok && !handler.Failed();
}

// Parses a part read whole, in pieces of the size the zip hands out (no second copy of it).
bool ParseXml(const std::string& bytes, CXmlHandler& handler)
{
    const auto pieces = [&](const std::function<bool(std::string_view)>& take) {
        constexpr std::size_t kPiece = 65536;
        for (std::size_t at = 0; at < bytes.size(); at += kPiece)
            if (!take(std::string_view(bytes).substr(at, kPiece)))
                return false;
        return true;
    };
    return ParseXmlPieces(pieces, handler);
}

// A whole text as a non-negative decimal integer no larger than limit.
std::optional<long> ParseIndex(std::string_view text, long limit)
{
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0 || value > limit)
        return std::nullopt;
    return value;
}

bool IsTrue(const char* value)
{
    return value != nullptr && (std::strcmp(value, "1") == 0 || std::strcmp(value, "true") == 0);
}

// workbook.xml: the relationship id of the first sheet, the number of sheets and the date system.
class CWorkbookHandler : public CXmlHandler
{
public:
    void Start(std::string_view name, const char** attributes) override
    {
        if (name == "sheet")
            ++sheetCount;
        if (name == "sheet" && firstSheetId.empty())
        {
            const char* id = FindAttribute(attributes, "id");
            if (id == nullptr || *id == '\0')
                Fail();
            else
                firstSheetId = id;
        }
        else if (name == "workbookPr")
            date1904 = IsTrue(FindAttribute(attributes, "date1904"));
    }
    void End(std::string_view) override {}

    std::string firstSheetId;
    int sheetCount = 0;
    bool date1904 = false;
};

// A relationships part: targets by id, and the target of each type's last word.
class CRelsHandler : public CXmlHandler
{
public:
    void Start(std::string_view name, const char** attributes) override
    {
        if (name != "Relationship")
            return;
        const char* id = FindAttribute(attributes, "Id");
        const char* target = FindAttribute(attributes, "Target");
        const char* type = FindAttribute(attributes, "Type");
        if (id == nullptr || target == nullptr)
            return;
        targets[id] = target;
        if (type != nullptr)
        {
            std::string_view kind(type);
            kind = kind.substr(kind.rfind('/') + 1);
            byType.emplace(std::string(kind), target);
        }
    }
    void End(std::string_view) override {}

    std::map<std::string, std::string> targets;
    std::map<std::string, std::string> byType;
};

// The text of a string item: its own <t> or those of its rich-text runs; phonetic runs left out.
class CStringItemText
{
public:
    void Start(std::string_view name)
    {
        if (name == "rPh")
            ++m_phonetic;
        else if (name == "t" && m_phonetic == 0)
            m_inText = true;
    }
    void End(std::string_view name)
    {
        if (name == "rPh")
            --m_phonetic;
        else if (name == "t")
            m_inText = false;
    }
    void Text(std::string_view text)
    {
        if (m_inText)
            m_text.append(text);
    }
    std::string Take()
    {
        std::string text = std::move(m_text);
        *this = CStringItemText();
        return text;
    }

private:
    std::string m_text;
    int m_phonetic = 0;
    bool m_inText = false;
};

class CSharedStringsHandler : public CXmlHandler
{
public:
    void Start(std::string_view name, const char**) override
    {
        if (name == "si")
        {
            m_item = CStringItemText();
            m_inItem = true;
            if (strings.size() >= kXlsxMaxCells)
                FailTooMany();
        }
        else if (m_inItem)
            m_item.Start(name);
    }
    void End(std::string_view name) override
    {
        if (name == "si")
        {
            strings.push_back(std::make_shared<const std::string>(m_item.Take()));
            m_inItem = false;
        }
        else if (m_inItem)
            m_item.End(name);
    }
    void Text(std::string_view text) override { m_item.Text(text); }

    std::vector<CSheetText> strings;

private:
    CStringItemText m_item;
    bool m_inItem = false;
};

// Whether a number format code shows a date or a time: y, m, d, h or s outside quoted texts,
// bracketed parts ([Red], [$-409]) and escaped characters.
bool IsDateFormatCode(std::string_view code)
{
    bool quoted = false;
    int bracket = 0;
    for (std::size_t i = 0; i < code.size(); ++i)
    {
        const char c = code[i];
        if (quoted)
            quoted = c != '"';
        else if (c == '"')
            quoted = true;
        else if (c == '[')
            ++bracket;
        else if (c == ']' && bracket > 0)
            --bracket;
        else if (c == '\\' || c == '_' || c == '*')
            ++i;
        else if (bracket == 0 && std::strchr("ymdhsYMDHS", c) != nullptr)
            return true;
    }
    return false;
}

bool IsDateFormatId(long id)
{
    return (id >= 14 && id <= 22) || (id >= 45 && id <= 47);
}

// styles.xml: for each cell style index, whether it shows dates.
class CStylesHandler : public CXmlHandler
{
public:
    void Start(std::string_view name, const char** attributes) override
    {
        if (name == "numFmt")
        {
            const char* id = FindAttribute(attributes, "numFmtId");
            const char* code = FindAttribute(attributes, "formatCode");
            if (id != nullptr && code != nullptr)
                if (const auto value = ParseIndex(id, 100000))
                    m_dateFormats[*value] = IsDateFormatCode(code);
        }
        else if (name == "cellXfs")
            m_inCellXfs = true;
        else if (name == "xf" && m_inCellXfs)
        {
            const char* id = FindAttribute(attributes, "numFmtId");
            m_formatIds.push_back(id == nullptr ? 0 : ParseIndex(id, 100000).value_or(0));
        }
    }
    void End(std::string_view name) override
    {
        if (name == "cellXfs")
            m_inCellXfs = false;
    }

    std::vector<bool> DateStyles() const
    {
        std::vector<bool> dates;
        for (long id : m_formatIds)
        {
            const auto custom = m_dateFormats.find(id);
            dates.push_back(custom != m_dateFormats.end() ? custom->second : IsDateFormatId(id));
        }
        return dates;
    }

private:
    std::map<long, bool> m_dateFormats;
    std::vector<long> m_formatIds;
    bool m_inCellXfs = false;
};

// A cell reference such as "B3": at most three letters and a row within the sheet's limits.
bool ParseCellReference(std::string_view ref, int& row, int& column)
{
    std::size_t i = 0;
    int col = 0;
    while (i < ref.size() && i < 4 && ref[i] >= 'A' && ref[i] <= 'Z')
        col = col * 26 + (ref[i++] - 'A' + 1);
    if (i == 0 || i > 3 || col > kSheetMaxColumns)
        return false;
    const auto number = ParseIndex(ref.substr(i), kSheetMaxRows);
    if (!number || *number < 1 || ref[i] == '0')
        return false;
    row = static_cast<int>(*number);
    column = col;
    return true;
}

class CSheetHandler : public CXmlHandler
{
public:
    CSheetHandler(const std::vector<CSheetText>& strings, const std::vector<bool>& dateStyles)
        : m_strings(strings), m_dateStyles(dateStyles)
    {
    }

    void Start(std::string_view name, const char** attributes) override
    {
        if (name == "sheetData")
            m_inData = true;
        else if (!m_inData)
            return;
        else if (name == "row")
            StartRow(FindAttribute(attributes, "r"));
        else if (name == "c")
            StartCell(attributes);
        else if (!m_inCell)
            return;
        else if (name == "v")
            m_inValue = m_hasValue = true;
        else if (name == "f")
            m_hasFormula = true;
        else if (name == "is")
            m_inInline = true;
        else if (m_inInline)
            m_inline.Start(name);
    }

    void End(std::string_view name) override
    {
        if (name == "sheetData")
            m_inData = false;
        else if (name == "c" && m_inCell)
            EndCell();
        else if (name == "v")
            m_inValue = false;
        else if (name == "is")
            m_inInline = false;
        else if (m_inInline)
            m_inline.End(name);
    }

    void Text(std::string_view text) override
    {
        if (m_inValue)
            m_value.append(text);
        else if (m_inInline)
            m_inline.Text(text);
    }

    CSheetCells cells;

private:
    void StartRow(const char* ref)
    {
        if (ref == nullptr)
            ++m_row;
        else if (const auto row = ParseIndex(ref, kSheetMaxRows); row && *row >= 1)
            m_row = static_cast<int>(*row);
        else
            return Fail();
        if (m_row > kSheetMaxRows)
            return Fail();
        m_column = 0;
    }

    void StartCell(const char** attributes)
    {
        if (++m_cellCount > kXlsxMaxCells)
            return FailTooMany();
        const char* ref = FindAttribute(attributes, "r");
        if (ref != nullptr)
        {
            if (!ParseCellReference(ref, m_cellRow, m_column))
                return Fail();
        }
        else
        {
            m_cellRow = m_row < 1 ? 1 : m_row;
            if (++m_column > kSheetMaxColumns)
                return Fail();
        }
        const char* type = FindAttribute(attributes, "t");
        m_type = type == nullptr ? "n" : type;
        const char* style = FindAttribute(attributes, "s");
        const auto styleIndex = style == nullptr ? std::optional<long>(0) : ParseIndex(style, 1 << 20);
        m_isDate = styleIndex && static_cast<std::size_t>(*styleIndex) < m_dateStyles.size() &&
                   m_dateStyles[static_cast<std::size_t>(*styleIndex)];
        m_value.clear();
        m_inline = CStringItemText();
        m_hasFormula = m_hasValue = false;
        m_inCell = true;
    }

    void EndCell()
    {
        m_inCell = m_inValue = m_inInline = false;
        CSheetCell cell;
        // A program that does not calculate saves a formula with no <v> or an empty one; only a
        // text result can be empty.
        if (m_hasFormula && m_type != "inlineStr" && (!m_hasValue || (m_value.empty() && m_type != "str")))
        {
            // Kept, so that the row it stands in is not taken for one the user left empty.
            cell.type = CSheetCell::Type::formula;
            cells[{m_cellRow, m_column}] = std::move(cell);
            return;
        }
        if (m_type == "s")
        {
            const auto index = ParseIndex(m_value, static_cast<long>(m_strings.size()) - 1);
            if (!index)
                return Fail();
            // The cell names the shared string; it is not copied.
            cell.text = m_strings[static_cast<std::size_t>(*index)];
        }
        else if (m_type == "inlineStr")
            cell.text = std::make_shared<const std::string>(m_inline.Take());
        else if (m_type == "str" || m_type == "d")
            cell.text = std::make_shared<const std::string>(m_value);
        else if (m_type == "b")
        {
            if (m_value.empty())
                return;
            cell.type = CSheetCell::Type::boolean;
            cell.boolean = m_value == "1" || m_value == "true";
        }
        else if (m_type == "e")
        {
            cell.type = CSheetCell::Type::error;
            cell.text = std::make_shared<const std::string>(m_value);
        }
        else
        {
            if (m_value.empty())
                return;
            const auto number = ParseNumber(m_value);
            if (!number)
                return Fail();
            cell.type = m_isDate ? CSheetCell::Type::date : CSheetCell::Type::number;
            cell.number = *number;
        }
        if (cell.type == CSheetCell::Type::text && cell.Text().empty())
            return;
        cells[{m_cellRow, m_column}] = std::move(cell);
    }

    static std::optional<double> ParseNumber(const std::string& text)
    {
        double value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
            return std::nullopt;
        return value;
    }

    const std::vector<CSheetText>& m_strings;
    const std::vector<bool>& m_dateStyles;
    bool m_inData = false;
    bool m_inCell = false;
    bool m_inValue = false;
    bool m_inInline = false;
    int m_row = 0;
    int m_cellRow = 0;
    int m_column = 0;
    std::size_t m_cellCount = 0;
    std::string m_type;
    bool m_isDate = false;
    bool m_hasFormula = false;
    bool m_hasValue = false;
    std::string m_value;
    CStringItemText m_inline;
};

// A relationship target as a part name: relative to the folder of the part that names it.
std::string ResolvePartName(const std::string& folder, const std::string& target)
{
    const std::string joined = !target.empty() && target[0] == '/' ? target.substr(1) : folder + target;
    std::vector<std::string> segments;
    std::size_t start = 0;
    while (start <= joined.size())
    {
        std::size_t slash = joined.find('/', start);
        if (slash == std::string::npos)
            slash = joined.size();
        const std::string segment = joined.substr(start, slash - start);
        if (segment == "..")
        {
            if (!segments.empty())
                segments.pop_back();
        }
        else if (!segment.empty() && segment != ".")
            segments.push_back(segment);
        start = slash + 1;
    }
    std::string name;
    for (const std::string& segment : segments)
        name += (name.empty() ? "" : "/") + segment;
    return name;
}

// Reads and parses an optional part; true when it is missing or parses. One too large to read
// is not missing: the sheet would be read without its strings or styles.
bool ParseOptionalPart(CZipParts& zip, const std::string& name, CXmlHandler& handler)
{
    const auto bytes = zip.Read(name);
    if (!bytes)
        return !zip.LastWasTooLarge();
    return ParseXml(*bytes, handler);
}

// tooManyCells is set when the sheet's cells or the shared strings are more than the reader takes.
bool ReadParts(CZipParts& zip, CXlsxSheet& sheet, bool& tooManyCells)
{
    CWorkbookHandler workbook;
    CRelsHandler rels;
    const auto workbookBytes = zip.Read("xl/workbook.xml");
    const auto relsBytes = zip.Read("xl/_rels/workbook.xml.rels");
    if (!workbookBytes || !relsBytes || !ParseXml(*workbookBytes, workbook) || !ParseXml(*relsBytes, rels))
        return false;
    const auto sheetTarget = rels.targets.find(workbook.firstSheetId);
    if (workbook.firstSheetId.empty() || sheetTarget == rels.targets.end())
        return false;

    const auto partOf = [&](const std::string& type, const std::string& fallback) {
        const auto found = rels.byType.find(type);
        return found == rels.byType.end() ? fallback : ResolvePartName("xl/", found->second);
    };
    CSharedStringsHandler strings;
    CStylesHandler styles;
    if (!ParseOptionalPart(zip, partOf("sharedStrings", "xl/sharedStrings.xml"), strings))
    {
        tooManyCells = strings.FailedTooMany();
        return false;
    }
    if (!ParseOptionalPart(zip, partOf("styles", "xl/styles.xml"), styles))
        return false;

    // The sheet is parsed as it inflates: one with more cells than the reader takes is refused
    // at the cell past the limit, not after the whole part is in memory.
    const std::string sheetName = ResolvePartName("xl/", sheetTarget->second);
    const std::vector<bool> dateStyles = styles.DateStyles();
    CSheetHandler cells(strings.strings, dateStyles);
    const auto sheetPieces = [&](const std::function<bool(std::string_view)>& take) {
        return zip.ReadPieces(sheetName, take);
    };
    if (!ParseXmlPieces(sheetPieces, cells))
    {
        tooManyCells = cells.FailedTooMany();
        return false;
    }

    sheet.cells = std::move(cells.cells);
    sheet.date1904 = workbook.date1904;
    sheet.sheetCount = workbook.sheetCount;
    return true;
}

bool ReadFirstSheet(const std::string& path, CXlsxSheet& sheet, std::size_t* tooLargeBytes, bool* tooManyCells)
{
    CZipParts zip(path);
    if (!zip.IsOpen())
        return false;
    bool tooMany = false;
    const bool read = ReadParts(zip, sheet, tooMany);
    // A sound workbook that is only too large says so, whichever part made it so.
    if (!read && tooLargeBytes != nullptr)
        *tooLargeBytes = zip.TooLargeBytes();
    if (!read && tooManyCells != nullptr)
        *tooManyCells = tooMany;
    return read;
}
}  // namespace

bool ReadXlsxFirstSheet(const std::string& path, CXlsxSheet& sheet, std::size_t* tooLargeBytes, bool* tooManyCells)
{
    if (tooLargeBytes != nullptr)
        *tooLargeBytes = 0;
    if (tooManyCells != nullptr)
        *tooManyCells = false;
    // Memory running out is the caller's to report (a workbook can be sound and only too large
    // for the memory there is); a length past what a string can hold is a file that is unusable.
    try
    {
        return ReadFirstSheet(path, sheet, tooLargeBytes, tooManyCells);
    }
    catch (const std::length_error&)
    {
        return false;
    }
}
