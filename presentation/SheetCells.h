#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

// The text of a cell. Cells that name one shared string of a workbook share it, so a string
// named by thousands of cells is held once.
using CSheetText = std::shared_ptr<const std::string>;

// One cell of a worksheet as a workbook file holds it.
struct CSheetCell
{
    enum class Type { number, text, boolean, error, date };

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
