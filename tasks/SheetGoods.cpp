#include "tasks/SheetGoods.h"

#include <cmath>
#include <initializer_list>
#include <limits>
#include <optional>

#include "Element/GoodsRanges.h"
#include "Element/Helpers.h"
#include "Element/Units.h"
#include "platform/MessageHook.h"
#include "tasks/ExcelExchange.h"
#include "tasks/SolvableLines.h"

namespace
{
// Whether a row's goods can be loaded at all: a name, a whole count of boxes the goods pages
// admit, and positive sizes. quantityText is the row's quantity cell, when the layout has one.
bool IsReadableGoods(const CGoodsQty& item, const std::optional<std::string>& quantityText)
{
    const CBoxData& goods = item.goods;
    if (goods.NAME.empty() || item.count < 1 || item.count > CTaskGoods::kMaxQuantity)
        return false;
    // The parser stops at a decimal point: "12.5" would come in as 12 boxes.
    if (quantityText && TextToReal(CleanNumberText(*quantityText)) != static_cast<double>(item.count))
        return false;
    return HasPositiveSizes(goods);
}

// A row that gives one of the weights only: the other takes its value, as the default of the
// new record would leave the gross weight below the net weight.
void TakeMissingWeight(CBoxData& goods, bool hasNet, bool hasGross)
{
    if (hasNet && !hasGross)
        goods.GROSS_WEIGHT = goods.NET_WEIGHT;
    else if (hasGross && !hasNet)
        goods.NET_WEIGHT = goods.GROSS_WEIGHT;
}

bool IsSizeTripleKind(int kind)
{
    return kind >= XlsKind::kSizeLWH && kind <= XlsKind::kSizeHWL;
}

bool IsNumberColumnKind(int kind)
{
    return IsWeightColumnKind(kind) || IsLengthColumnKind(kind) || kind == XlsKind::kPrice ||
           kind == XlsKind::kPieces || kind == XlsKind::kStackClass || kind == XlsKind::kQuantity ||
           kind == XlsKind::kSpaceOrder;
}

// Whether a number cell reads as the number it shows. A size cell of three sizes may use the
// comma as its separator; elsewhere a comma must group thousands.
bool IsReadableNumberCell(int kind, const std::string& text)
{
    if (IsSizeTripleKind(kind))
    {
        const std::size_t separator = text.find_first_not_of("0123456789.");
        if (separator != std::string::npos && text[separator] == ',')
            return true;
    }
    return HasOnlyGroupingCommas(text);
}

bool HasDigit(const std::string& text)
{
    return text.find_first_of("0123456789") != std::string::npos;
}

// A whole number in [min, max] as the cell's text says it (not cut at a decimal point, not
// wrapped into a byte, not a text without digits read as 0).
bool IsWholeInRange(const std::string& text, double min, double max)
{
    if (!HasDigit(text))
        return false;
    const double value = TextToReal(CleanNumberText(text));
    return value == std::floor(value) && value >= min && value <= max;
}

// What the goods dialog would refuse of the values a row gave: every size, and the weights,
// price, pieces and stack class whose cells were not empty; and the space order the goods pages
// would refuse.
struct CGivenFields
{
    bool net = false;
    bool gross = false;
    std::optional<std::string> price;
    std::optional<std::string> pieces;
    std::optional<std::string> stackClass;
    std::optional<std::string> spaceOrder;
};

bool IsInDialogRanges(const CBoxData& goods, const CGivenFields& given)
{
    if (!HasSizesInRange(goods))
        return false;
    if ((given.net || given.gross) &&
        (!IsWeightInRange(goods, goods.NET_WEIGHT) || !IsWeightInRange(goods, goods.GROSS_WEIGHT)))
        return false;
    if (given.price && !(goods.PRICE >= 0 && goods.PRICE <= GoodsRange::kMaxPrice))
        return false;
    if (given.pieces && !IsWholeInRange(*given.pieces, GoodsRange::kMinPieces, GoodsRange::kMaxPieces))
        return false;
    if (given.spaceOrder &&
        !IsWholeInRange(*given.spaceOrder, CTaskGoods::kMinSpaceOrder, CTaskGoods::kMaxSpaceOrder))
        return false;
    return !given.stackClass ||
           IsWholeInRange(*given.stackClass, GoodsRange::kMinStackClass, GoodsRange::kMaxStackClass);
}

// What a cell holds beside its text.
struct CCellNote
{
    bool formula = false;            // a formula without a stored result
    const std::string* errorCode = nullptr;  // an error value
    bool date = false;
};

CCellNote NoteOf(const CSheetTable& table, int row, int column)
{
    CCellNote note;
    note.formula = table.formulaCells.count({row, column}) != 0;
    const auto error = table.errorCells.find({row, column});
    if (error != table.errorCells.end())
        note.errorCode = &error->second;
    note.date = table.dateCells.count({row, column}) != 0;
    return note;
}

std::string Cause(int stringId, std::initializer_list<std::string> arguments = {})
{
    return FormatMessageText(LoadResString(stringId), arguments);
}

// Why a number outside [min, max] is refused, in the words of the cell that gave it.
std::string OutsideRangeCause(const std::string& text, double value, double min, double max)
{
    if (!HasDigit(text))
        return Cause(ExcelMessage::kCauseNotANumber, {text});
    if (value < 0 && min >= 0)
        return Cause(ExcelMessage::kCauseNegative, {text});
    return Cause(ExcelMessage::kCauseOutOfRange, {text, FormatPlainNumber(min), FormatPlainNumber(max)});
}

// A whole number in [min, max], or why not.
std::optional<std::string> WholeNumberFault(const std::string& text, double min, double max)
{
    if (IsWholeInRange(text, min, max))
        return std::nullopt;
    const double value = TextToReal(CleanNumberText(text));
    if (HasDigit(text) && value >= 0 && value != std::floor(value))
        return Cause(ExcelMessage::kCauseNotWhole, {text});
    return OutsideRangeCause(text, value, min, max);
}

// A size in millimetres that the goods dialog shows in the record's length unit, or why not;
// the range is said in the column's unit, as the cell gives it.
std::optional<std::string> SizeFault(const std::string& text, double mm, int columnUnit, const CBoxData& goods)
{
    const int shownUnit = ShownLengthUnit(goods.DIMENSION_UNIT);
    const double shown = ConvertLength(shownUnit, mm, 1);
    if (shown >= GoodsRange::kMinSize && shown <= GoodsRange::kMaxSize)
        return std::nullopt;
    const auto inColumnUnit = [&](double bound) { return ConvertLength(columnUnit, ConvertLength(1, bound, shownUnit), 1); };
    return OutsideRangeCause(text, ConvertLength(columnUnit, mm, 1), inColumnUnit(GoodsRange::kMinSize),
                             inColumnUnit(GoodsRange::kMaxSize));
}

// The same for a weight in grams.
std::optional<std::string> WeightFault(const std::string& text, double grams, int columnUnit, const CBoxData& goods)
{
    if (IsWeightInRange(goods, grams))
        return std::nullopt;
    const int shownUnit = ShownWeightUnit(goods.WEIGHT_UNIT);
    const auto inColumnUnit = [&](double bound) { return ConvertWeight(columnUnit, ConvertWeight(1, bound, shownUnit), 1); };
    return OutsideRangeCause(text, ConvertWeight(columnUnit, grams, 1), inColumnUnit(GoodsRange::kMinWeight),
                             inColumnUnit(GoodsRange::kMaxWeight));
}

// A cell of three sizes: each in range, or why not.
std::optional<std::string> SizeTripleFault(const CXlsColumn& column, const std::string& text, const CBoxData& goods)
{
    if (text.empty())
        return Cause(ExcelMessage::kCauseNotFilled);
    CGoodsQty sizes;
    const double none = std::numeric_limits<double>::quiet_NaN();
    sizes.goods.REAL_LENGTH = sizes.goods.REAL_WIDTH = sizes.goods.REAL_HEIGHT = none;
    ParseSizeTriple(column.kind, column.unit, sizes, text);
    for (double mm : {sizes.goods.REAL_LENGTH, sizes.goods.REAL_WIDTH, sizes.goods.REAL_HEIGHT})
    {
        if (std::isnan(mm))
            return Cause(ExcelMessage::kCauseNotThreeSizes, {text});
        if (std::optional<std::string> fault = SizeFault(text, mm, column.unit, goods))
            return fault;
    }
    return std::nullopt;
}

// Why the cell keeps its row out, given the goods the whole row made; nothing when it does not.
std::optional<std::string> CellFault(const CXlsColumn& column, const std::string& text, const CCellNote& note,
                                     const CGoodsQty& item)
{
    const int kind = column.kind;
    if (kind == XlsKind::kIgnore)
        return std::nullopt;
    if (note.formula)
        return Cause(ExcelMessage::kCauseFormula);
    if (note.errorCode != nullptr)
        return Cause(ExcelMessage::kCauseErrorValue, {*note.errorCode});
    if (IsNumberColumnKind(kind) && note.date)
        return Cause(ExcelMessage::kCauseDate, {text});
    if (IsNumberColumnKind(kind) && !IsReadableNumberCell(kind, text))
        return Cause(ExcelMessage::kCauseNotANumber, {text});
    const CBoxData& goods = item.goods;
    const double value = TextToReal(CleanNumberText(text));
    switch (kind)
    {
    case XlsKind::kName:
        if (goods.NAME.empty() && text.empty())
            return Cause(ExcelMessage::kCauseNotFilled);
        return std::nullopt;
    case XlsKind::kQuantity:
        if (text.empty())
            return Cause(ExcelMessage::kCauseNotFilled);
        return WholeNumberFault(text, 1, CTaskGoods::kMaxQuantity);
    case XlsKind::kNetWeight:
    case XlsKind::kGrossWeight:
        if (text.empty())
            return std::nullopt;
        return WeightFault(text, ConvertWeight(1, value, column.unit), column.unit, goods);
    case XlsKind::kPrice:
        if (text.empty() || (value >= 0 && value <= GoodsRange::kMaxPrice))
            return std::nullopt;
        return OutsideRangeCause(text, value, 0, GoodsRange::kMaxPrice);
    case XlsKind::kPieces:
        if (text.empty())
            return std::nullopt;
        return WholeNumberFault(text, GoodsRange::kMinPieces, GoodsRange::kMaxPieces);
    case XlsKind::kStackClass:
        if (text.empty())
            return std::nullopt;
        return WholeNumberFault(text, GoodsRange::kMinStackClass, GoodsRange::kMaxStackClass);
    case XlsKind::kSpaceOrder:
        if (text.empty())
            return std::nullopt;
        return WholeNumberFault(text, CTaskGoods::kMinSpaceOrder, CTaskGoods::kMaxSpaceOrder);
    case XlsKind::kLength:
    case XlsKind::kWidth:
    case XlsKind::kHeight:
        if (text.empty())
            return Cause(ExcelMessage::kCauseNotFilled);
        return SizeFault(text, ConvertLength(1, value, column.unit), column.unit, goods);
    default:
        break;
    }
    if (IsSizeTripleKind(kind))
        return SizeTripleFault(column, text, goods);
    return std::nullopt;
}

// The first column, left to right, that keeps the row out, and why; the row number is the
// caller's. Both texts empty when no one column can be named.
CRefusedRow RowFault(const CSheetTable& table, const CXlsLayout& layout, int row, const CGoodsQty& item)
{
    static const CSharedText kEmptyCell;
    const std::vector<CSharedText>& cells = table.rows[static_cast<std::size_t>(row)];
    bool hasName = false;
    for (int c = 0; c < layout.GetSize(); ++c)
    {
        const CXlsColumn& column = layout[c];
        hasName = hasName || column.kind == XlsKind::kName;
        const std::size_t at = static_cast<std::size_t>(c);
        const std::string& text = at < cells.size() ? cells[at].Get() : kEmptyCell.Get();
        if (std::optional<std::string> cause = CellFault(column, text, NoteOf(table, row, c), item))
            return {0, column.GetTitle(), std::move(*cause)};
    }
    if (!hasName)
        return {0, MakeXlsColumn(XlsKind::kName).GetTitle(), Cause(ExcelMessage::kCauseNoSuchColumn)};
    return {};
}
}  // namespace

CSheetGoods GoodsLinesOfSheet(const CSheetTable& table, const CXlsLayout& layout, int skipRows)
{
    static const CSharedText kEmptyCell;
    CSheetGoods read;
    for (int r = skipRows; r < table.GetRowCount(); ++r)
    {
        CGoodsQty item;
        CBoxData::InitNew(item.goods);
        item.count = 100;
        item.spaceOrder = 0;
        std::optional<std::string> quantityText;
        CGivenFields given;
        bool numbersReadable = true;
        bool hasFormula = false;
        // An error value, or a date where a number belongs, holds no value the goods can take.
        bool hasNoValue = false;
        const std::vector<CSharedText>& cells = table.rows[static_cast<std::size_t>(r)];
        for (int c = 0; c < layout.GetSize(); ++c)
        {
            const CXlsColumn& column = layout[c];
            const std::size_t at = static_cast<std::size_t>(c);
            const std::string& text = at < cells.size() ? cells[at].Get() : kEmptyCell.Get();
            if (column.kind == XlsKind::kIgnore)
                continue;
            const CCellNote note = NoteOf(table, r, c);
            hasFormula = hasFormula || note.formula;
            hasNoValue = hasNoValue || note.errorCode != nullptr || (note.date && IsNumberColumnKind(column.kind));
            if (IsNumberColumnKind(column.kind))
                numbersReadable = numbersReadable && IsReadableNumberCell(column.kind, text);
            // A size cell without three sizes leaves none: the new record's sizes would stand.
            if (IsSizeTripleKind(column.kind))
                item.goods.REAL_LENGTH = item.goods.REAL_WIDTH = item.goods.REAL_HEIGHT = item.goods.LOAD_LENGTH =
                    item.goods.LOAD_WIDTH = item.goods.LOAD_HEIGHT = 0;
            column.ParseCell(item, text);
            const bool givenText = !text.empty();
            const std::optional<std::string> givenValue = givenText ? std::optional(text) : std::nullopt;
            if (column.kind == XlsKind::kQuantity)
                quantityText = text;
            else if (column.kind == XlsKind::kNetWeight)
                given.net = given.net || givenText;
            else if (column.kind == XlsKind::kGrossWeight)
                given.gross = given.gross || givenText;
            else if (column.kind == XlsKind::kPrice)
                given.price = givenValue;
            else if (column.kind == XlsKind::kPieces)
                given.pieces = givenValue;
            else if (column.kind == XlsKind::kStackClass)
                given.stackClass = givenValue;
            else if (column.kind == XlsKind::kSpaceOrder)
                given.spaceOrder = givenValue;
        }
        TakeMissingWeight(item.goods, given.net, given.gross);
        if (hasFormula || hasNoValue || !numbersReadable || !IsReadableGoods(item, quantityText) ||
            !IsInDialogRanges(item.goods, given))
        {
            CRefusedRow refused = RowFault(table, layout, r, item);
            refused.row = r + 1;
            read.refused.push_back(std::move(refused));
            if (hasFormula)
                read.formulaRows.push_back(r + 1);
            continue;
        }
        CTaskGoods line;
        line.kind = CTaskGoods::kGoodsLine;
        line.goods = item.goods;
        line.quantity = static_cast<std::int32_t>(item.count);
        line.spaceOrder = item.spaceOrder;
        read.lines.Add(line);
    }
    return read;
}
