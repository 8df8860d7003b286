#pragma once

#include <string>
#include <vector>

#include "Element/TaskGoods.h"
#include "presentation/XlsLayout.h"

// The goods lines an import reads from a sheet through a column layout, and for every row that
// cannot become a goods line, why: a row comes in only when the goods dialog could open and
// confirm its goods unchanged, and each refused row names the column at fault and what it held.

// A row left out (numbered as in the sheet, from 1): the title of the column at fault as the
// layout shows it ("净重(kg)") and the cause ("“12,5” 不是数字"); both empty when no one column
// can be named.
struct CRefusedRow
{
    int row = 0;
    std::string column;
    std::string cause;
};

struct CSheetGoods
{
    CTaskGoodsArray lines;
    std::vector<CRefusedRow> refused;
    // The refused rows holding a formula without a stored result.
    std::vector<int> formulaRows;
};

// The sheet's rows from skipRows on as goods lines of fixed quantity, read through the layout.
// A cell a row does not reach reads as an empty cell: the layout's columns all take part.
CSheetGoods GoodsLinesOfSheet(const CSheetTable& table, const CXlsLayout& layout, int skipRows);
