#pragma once

#include <map>
#include <string>
#include <utility>

// One cell of a worksheet as a workbook file holds it.
struct CSheetCell
{
    enum class Type { number, text, boolean, error, date };

    Type type = Type::text;
    double number = 0;  // number and date cells (a date as days since the workbook's epoch)
    std::string text;   // text cells; error cells keep their code ("#DIV/0!")
    bool boolean = false;
};

// The cells of one worksheet by (row, column), both from 1; a missing entry is an empty cell.
using CSheetCells = std::map<std::pair<int, int>, CSheetCell>;

// The largest sheet a workbook file can hold.
constexpr int kSheetMaxRows = 1048576;
constexpr int kSheetMaxColumns = 16384;
