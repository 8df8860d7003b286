/*
 * Links spreadsheet column kinds to goods fields. kKinds gives each offered kind its title string
 * and starting unit. CXlsColumn turns a goods into a cell text for export and parses a cell text
 * back into the goods, converting weights and lengths between the column's unit and the stored
 * values in unit code 1. Kinds 18 to 23 hold three sizes in one cell and share kTripleOrders in
 * both directions. The free helpers clean number texts and check commas, and ParseSizeTriple
 * splits a size cell.
 */
#include "Element/Helpers.h"
#include "Element/Units.h"
#include "presentation/ExcelBook.h"
#include "presentation/XlsLayout.h"

#include <charconv>
#include <cmath>

namespace
{
// startUnit is the unit MakeXlsColumn gives a new column of the kind; titleId is a string table
// id.
struct CKindInfo
{
    int kind;
    int titleId;
    int startUnit;
};

// Offered in this order.
const CKindInfo kKinds[] = {
    {0, 63266, 0},  {1, 63224, 0},  {2, 63225, 0},  {3, 63232, 0},  {4, 63233, 0},  {5, 63226, 2},  {6, 63227, 2},
    {7, 63228, 0},  {8, 63234, 0},  {9, 63235, 0},  {10, 63229, 1}, {11, 63230, 1}, {12, 63231, 1}, {16, 63244, 0},
    {17, 63245, 0}, {18, 63254, 1}, {19, 63255, 1}, {20, 63256, 1}, {21, 63257, 1}, {22, 63258, 1}, {23, 63259, 1},
};

// Linear search of kKinds; kinds 13 to 15 and any kind outside the table give nullptr.
const CKindInfo* FindKind(int kind)
{
    for (const CKindInfo& info : kKinds)
        if (info.kind == kind)
            return &info;
    return nullptr;
}

// Which real size each place of a size cell holds: 0 length, 1 width, 2 height.
const int kTripleOrders[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};

// Returns a reference so callers can assign through it; any value other than 0 or 1 selects the
// height.
double& RealSize(CBoxData& goods, int which)
{
    return which == 0 ? goods.REAL_LENGTH : which == 1 ? goods.REAL_WIDTH : goods.REAL_HEIGHT;
}

double& LoadSize(CBoxData& goods, int which)
{
    return which == 0 ? goods.LOAD_LENGTH : which == 1 ? goods.LOAD_WIDTH : goods.LOAD_HEIGHT;
}

// Numbers go out as plain decimals with up to 15 significant digits, all a spreadsheet number
// keeps: no exponent form (it would read back as another value) and no digits of binary noise
// (a longer text would be stored as a text cell, which the user cannot sum).
std::string ExportNumberText(double value)
{
    // Infinity and NaN skip the rounding and go to GetNumberText as they are.
    if (!std::isfinite(value))
        return CExcelBook::GetNumberText(value);
    char buffer[64];
    // Fifteen significant digits drop the binary noise: 0.1 + 0.2, stored as 0.30000000000000004,
    // becomes "0.3" and reads back as 0.3.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    double rounded = value;
    std::from_chars(buffer, written.ptr, rounded);
    return CExcelBook::GetNumberText(rounded);
}

std::string LengthText(double mm, int unit)
{
    // The stored length is converted from unit code 1 into the column's unit before formatting.
    return ExportNumberText(ConvertLength(unit, mm, 1));
}

// Sets one real size and its load size from a number in the unit.
void SetSize(CBoxData& goods, int which, double value, int unit)
{
    // Both the real size and the load size get the same value, converted from the column's unit
    // into unit code 1.
    RealSize(goods, which) = LoadSize(goods, which) = ConvertLength(1, value, unit);
}
}  // namespace

const std::vector<int>& GetXlsColumnKinds()
{
    // Built once on first use, in kKinds order.
    static const std::vector<int> kinds = [] {
        std::vector<int> list;
        for (const CKindInfo& info : kKinds)
            list.push_back(info.kind);
        return list;
    }();
    return kinds;
}

std::string GetDefaultColumnTitle(int kind)
{
    const CKindInfo* info = FindKind(kind);
    // Unknown kinds get an empty title rather than a string table lookup.
    return info == nullptr ? std::string() : LoadResString(info->titleId);
}

bool IsWeightColumnKind(int kind)
{
    return kind == XlsKind::kNetWeight || kind == XlsKind::kGrossWeight;
}

bool IsLengthColumnKind(int kind)
{
    // Kinds 10 to 12 (single sizes) and 18 to 23 (size triples).
    return (kind >= XlsKind::kLength && kind <= XlsKind::kHeight) ||
           (kind >= XlsKind::kSizeLWH && kind <= XlsKind::kSizeHWL);
}

CXlsColumn::CXlsColumn(int columnKind, const std::string& columnTitle, int columnUnit, int reserved0, int reserved1,
                       int reserved2)
    : title(columnTitle.empty() ? GetDefaultColumnTitle(columnKind) : columnTitle), kind(columnKind),
      unit(columnUnit), reserved{reserved0, reserved1, reserved2}
{
}

CXlsColumn MakeXlsColumn(int kind)
{
    const CKindInfo* info = FindKind(kind);
    // A kind missing from kKinds starts with unit 0.
    return CXlsColumn(kind, GetDefaultColumnTitle(kind), info == nullptr ? 0 : info->startUnit);
}

std::string MakeTemplateTitle(const std::string& text, const std::string& oldTitle, int kind)
{
    if (text.empty())
    {
        const std::string title = GetDefaultColumnTitle(kind);
        // A kind without a default title keeps the title it had.
        return title.empty() ? oldTitle : title;
    }
    std::string title = text;
    // These are the same blanks that split template words, so the title reads back as a single
    // word.
    for (char& c : title)
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f')
            c = '_';
    return title;
}

std::string CXlsColumn::GetTitle() const
{
    if (IsWeightColumnKind(kind))
        return title + "(" + GetWeightUnitName(unit) + ")";
    if (IsLengthColumnKind(kind))
        return title + "(" + GetLengthUnitName(unit) + ")";
    return title;
}

std::string CXlsColumn::GetExportText(const CGoodsQty& item) const
{
    const CBoxData& goods = item.goods;
    switch (kind)
    {
    case XlsKind::kName:
        return goods.NAME;
    case XlsKind::kDescription:
        return goods.DESCRIPTION;
    case XlsKind::kLengthUnit:
        return GetLengthUnitName(goods.DIMENSION_UNIT);
    case XlsKind::kWeightUnit:
        return GetWeightUnitName(goods.WEIGHT_UNIT);
    case XlsKind::kNetWeight:
        return ExportNumberText(ConvertWeight(unit, goods.NET_WEIGHT, 1));
    case XlsKind::kGrossWeight:
        return ExportNumberText(ConvertWeight(unit, goods.GROSS_WEIGHT, 1));
    case XlsKind::kPrice:
        return ExportNumberText(goods.PRICE);
    case XlsKind::kPieces:
        return FormatUInt(static_cast<std::uint32_t>(goods.PCS_COUNT));
    case XlsKind::kStackClass:
        return FormatByte(goods.STACK_CLASS);
    case XlsKind::kLength:
        return LengthText(goods.REAL_LENGTH, unit);
    case XlsKind::kWidth:
        return LengthText(goods.REAL_WIDTH, unit);
    case XlsKind::kHeight:
        return LengthText(goods.REAL_HEIGHT, unit);
    case XlsKind::kQuantity:
        return FormatUInt(item.count);
    case XlsKind::kSpaceOrder:
        return FormatUInt(item.spaceOrder);
    default:
        break;
    }
    // kIgnore and any unhandled kind export an empty cell.
    if (kind < XlsKind::kSizeLWH || kind > XlsKind::kSizeHWL)
        return std::string();
    // A copy is taken because RealSize needs a non-const goods, and the item is const.
    CBoxData sizes = goods;
    std::string text;
    for (int which : kTripleOrders[kind - XlsKind::kSizeLWH])
        text += (text.empty() ? "" : "x") + LengthText(RealSize(sizes, which), unit);
    return text;
}

void CXlsColumn::ParseCell(CGoodsQty& item, const std::string& text) const
{
    CBoxData& goods = item.goods;
    // Cleaned once up front; only the numeric kinds use the cleaned text, while text kinds take
    // the raw text.
    const std::string clean = CleanNumberText(text);
    switch (kind)
    {
    case XlsKind::kName:
        goods.NAME = text;
        break;
    case XlsKind::kDescription:
        goods.DESCRIPTION = text;
        break;
    case XlsKind::kLengthUnit:
        goods.DIMENSION_UNIT = ParseLengthUnit(text);
        break;
    case XlsKind::kWeightUnit:
        goods.WEIGHT_UNIT = ParseWeightUnit(text);
        break;
    case XlsKind::kNetWeight:
    case XlsKind::kGrossWeight:
        (kind == XlsKind::kNetWeight ? goods.NET_WEIGHT : goods.GROSS_WEIGHT) = ConvertWeight(1, TextToReal(clean), unit);
        goods.WEIGHT_UNIT = static_cast<std::uint8_t>(unit);
        break;
    case XlsKind::kPrice:
        goods.PRICE = TextToReal(clean);
        break;
    case XlsKind::kPieces:
        goods.PCS_COUNT = TextToInt(clean);
        break;
    case XlsKind::kStackClass:
        goods.STACK_CLASS = static_cast<std::uint8_t>(TextToInt(clean));
        break;
    case XlsKind::kLength:
    case XlsKind::kWidth:
    case XlsKind::kHeight:
        // kind - kLength gives 0, 1 or 2 for length, width or height, matching RealSize's indices.
        SetSize(goods, kind - XlsKind::kLength, TextToReal(clean), unit);
        goods.DIMENSION_UNIT = static_cast<std::uint8_t>(unit);
        break;
    case XlsKind::kQuantity:
        item.count = static_cast<std::uint32_t>(TextToInt(clean));
        break;
    case XlsKind::kSpaceOrder:
        item.spaceOrder = static_cast<std::uint32_t>(TextToInt(clean));
        break;
    default:
        // kIgnore and kinds outside the table leave the goods unchanged.
        if (kind >= XlsKind::kSizeLWH && kind <= XlsKind::kSizeHWL)
        {
            // The raw text is passed because cleaning would strip the separators between the
            // sizes.
            ParseSizeTriple(kind, unit, item, text);
            goods.DIMENSION_UNIT = static_cast<std::uint8_t>(unit);
        }
        break;
    }
}

std::string CleanNumberText(const std::string& text)
{
    std::string clean;
    for (char c : text)
        if ((c >= '0' && c <= '9') || c == '-' || c == '.')
            clean += c;
    return clean;
}

bool HasOnlyGroupingCommas(const std::string& text)
{
    // Bounds-checked, so looking past the end reads as "not a digit".
    const auto isDigit = [&](std::size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
    for (std::size_t comma = text.find(','); comma != std::string::npos; comma = text.find(',', comma + 1))
    {
        std::size_t start = comma;
        // Walks back over the digits just before the comma to find where their run starts.
        while (start > 0 && isDigit(start - 1))
            --start;
        const std::size_t before = comma - start;
        const bool afterGroup = start > 0 && text[start - 1] == ',';
        const bool afterPoint = start > 0 && text[start - 1] == '.';
        // The run before a comma must have 1 to 3 digits, must not follow a decimal point, and
        // must have exactly 3 digits when it follows another comma. "1.250,00" fails because "250"
        // follows "."; "1234,5" fails because of its four-digit run.
        if (before == 0 || afterPoint || before > 3 || (afterGroup && before != 3))
            return false;
        // Exactly three digits must follow each comma: "12,5" fails, while "12,500.5" passes
        // because "." follows "500".
        if (!isDigit(comma + 1) || !isDigit(comma + 2) || !isDigit(comma + 3) || isDigit(comma + 4))
            return false;
    }
    return true;
}

void ParseSizeTriple(int kind, int unit, CGoodsQty& item, const std::string& text)
{
    if (kind < XlsKind::kSizeLWH || kind > XlsKind::kSizeHWL)
        return;
    // The first character that is neither a digit nor "." is taken as the separator, so a leading
    // "-" would become one. An all-digit text changes nothing.
    const std::size_t first = text.find_first_not_of("0123456789.");
    if (first == std::string::npos)
        return;
    // The separator is a whole character, so "×" between sizes works as "x" does.
    const auto lead = static_cast<unsigned char>(text[first]);
    // The UTF-8 lead byte gives the character length: "×" is the two bytes C3 97, so it is taken
    // whole.
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    const std::string separator = text.substr(first, length);
    // In "1200x800x600", first is 4 and second is 8.
    const std::size_t second = text.find(separator, first + separator.size());
    if (second == std::string::npos)
        return;
    const std::size_t middle = first + separator.size();
    // Everything after the second separator, including any further separators, goes to the third
    // number's TextToReal.
    const double parts[3] = {TextToReal(text.substr(0, first)), TextToReal(text.substr(middle, second - middle)),
                             TextToReal(text.substr(second + separator.size()))};
    const int* order = kTripleOrders[kind - XlsKind::kSizeLWH];
    // Each place is stored into the size its order names: for kind 20 (WLH, order {1, 0, 2}) the
    // first number becomes the width.
    for (int place = 0; place < 3; ++place)
        SetSize(item.goods, order[place], parts[place], unit);
}
