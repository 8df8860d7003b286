#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

// The text of a cell. Cells that name one shared string of a workbook share it, so a string
// named by thousands of cells is held once.
using CSheetText = std::shared_ptr<const std::string>;

// A cell's text as a table of texts holds it: copies share one string, so cells that name one
// string of a workbook hold it once, however many they are. Empty when it holds nothing.
class CSharedText
{
public:
    CSharedText() = default;
    CSharedText(const char* text) : CSharedText(std::string(text)) {}
    CSharedText(std::string text)
        : m_text(text.empty() ? nullptr : std::make_shared<const std::string>(std::move(text)))
    {
    }
    explicit CSharedText(CSheetText text) : m_text(std::move(text)) {}

    const std::string& Get() const
    {
        static const std::string empty;
        return m_text ? *m_text : empty;
    }
    operator const std::string&() const { return Get(); }
    std::size_t size() const { return Get().size(); }
    bool empty() const { return Get().empty(); }
    friend bool operator==(const CSharedText& a, const CSharedText& b) { return a.Get() == b.Get(); }

private:
    CSheetText m_text;
};

// One cell of a worksheet as a workbook file holds it.
struct CSheetCell
{
    // formula: a formula whose result the file does not hold (a program that does not
    // calculate saved it); it has no value to read.
    enum class Type { number, text, boolean, error, date, formula };

    Type type = Type::text;
    double number = 0;  // number and date cells (a date as days since the workbook's epoch)
    CSheetText text;    // text cells; error cells keep their code ("#DIV/0!"); none is empty
    bool boolean = false;

    const std::string& Text() const
    {
        static const std::string empty;
        return text ? *text : empty;
    }
};

// The cells of one worksheet by (row, column), both from 1; a missing entry is an empty cell.
using CSheetCells = std::map<std::pair<int, int>, CSheetCell>;

// The largest sheet a workbook file can hold.
constexpr int kSheetMaxRows = 1048576;
constexpr int kSheetMaxColumns = 16384;
