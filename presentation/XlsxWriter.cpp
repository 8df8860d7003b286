/*
 * Writes the sheet's cells into a new one-sheet workbook through libxlsxwriter. Each cell goes
 * through WriteCell, then each column width is set, and workbook_close writes the file. The first
 * failing call stops the remaining writes, but the workbook is still closed and the result is
 * false.
 */
#include "presentation/XlsxWriter.h"

#include <xlsxwriter.h>

namespace
{
lxw_error WriteCell(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column, const CSheetCell& cell)
{
    switch (cell.type)
    {
    case CSheetCell::Type::number:
    case CSheetCell::Type::date:
        return worksheet_write_number(sheet, row, column, cell.number, nullptr);
    case CSheetCell::Type::boolean:
        return worksheet_write_boolean(sheet, row, column, cell.boolean, nullptr);
    // Formula cells write nothing, so the cell stays blank. Dates go out as their plain serial
    // number with no format.
    case CSheetCell::Type::formula:
        return LXW_NO_ERROR;
    case CSheetCell::Type::text:
    case CSheetCell::Type::error:
        break;
    }
    return worksheet_write_string(sheet, row, column, cell.Text().c_str(), nullptr);
}
}  // namespace

bool WriteXlsxFile(const std::string& path, const CSheetCells& cells, const std::map<int, double>& widths)
{
    lxw_workbook* workbook = workbook_new(path.c_str());
    if (workbook == nullptr)
        return false;
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    bool ok = sheet != nullptr;
    for (auto it = cells.begin(); ok && it != cells.end(); ++it)
    {
        const auto [row, column] = it->first;
        // Cell keys are 1-based and libxlsxwriter's rows and columns 0-based, so cell (1, 1) lands
        // on row 0, column 0.
        ok = WriteCell(sheet, static_cast<lxw_row_t>(row - 1), static_cast<lxw_col_t>(column - 1), it->second) ==
             LXW_NO_ERROR;
    }
    for (auto it = widths.begin(); ok && it != widths.end(); ++it)
    {
        const auto column = static_cast<lxw_col_t>(it->first - 1);
        ok = worksheet_set_column(sheet, column, column, it->second, nullptr) == LXW_NO_ERROR;
    }
    // Closing writes the file; it also frees the workbook when something above failed.
    return workbook_close(workbook) == LXW_NO_ERROR && ok;
}
