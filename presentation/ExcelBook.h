#pragma once

#include <cstddef>
#include <map>
#include <string>

#include "presentation/SheetCells.h"

// One workbook of the Excel export and import: a new one or one read from an .xlsx file, of
// which the first worksheet is held in memory (row and column from 1). Each operation reports
// failure as false or an empty text; only memory running out throws (std::bad_alloc). Writing
// a workbook goes through a temporary file beside the target and a rename, so a failed save
// keeps the old file.
//
// The operations are virtual so that a caller's tests can put a failing book in its place.
class CExcelBook
{
public:
    // The longest text a cell holds, in characters.
    static constexpr int kMaxTextLength = 32767;
    // How far the used-range scans look: rows, columns, and the cells tried in each.
    static constexpr int kScanRows = 1000;
    static constexpr int kScanColumns = 256;
    static constexpr int kScanDepth = 20;

    CExcelBook() = default;
    virtual ~CExcelBook() { Quit(); }
    CExcelBook(const CExcelBook&) = delete;
    CExcelBook& operator=(const CExcelBook&) = delete;

    // Starts the book's work; true once started.
    virtual bool Create();
    // Ends it and drops any open workbook; always true.
    virtual bool Quit();

    // An empty workbook becomes the current one.
    virtual bool NewWorkbook();
    // Reads the workbook file at path; false, and nothing current, when there is no such file or
    // it cannot be read as a workbook. The file itself is never written, so readOnly changes
    // nothing.
    virtual bool OpenWorkbook(const std::string& path, bool readOnly);
    // After an OpenWorkbook that failed only because a part of the file inflates past what the
    // reader takes (kXlsxMaxPartBytes): the inflated size of that part; else 0.
    std::size_t GetTooLargeBytes() const { return m_tooLargeBytes; }
    // After an OpenWorkbook that failed only because the first sheet has more cells (or the file
    // more shared strings) than the reader takes (kXlsxMaxCells): true; else false.
    bool HasTooManyCells() const { return m_tooManyCells; }
    // The sheets of the workbook last opened, of which only the first is held; 1 for a new one.
    int GetSheetCount() const { return m_sheetCount; }
    // Writes the current workbook to path, replacing a file there.
    virtual bool SaveAs(const std::string& path);
    // The system's error number from the last SaveAs that could not write its file; 0 after a
    // save that succeeded or failed for another reason (no workbook).
    int GetSaveError() const { return m_saveError; }
    // Drops the current workbook without saving.
    virtual bool CloseWorkbook();

    // A plain decimal number (optional "-", no superfluous leading zero, optional fraction and
    // exponent, at most 15 significant digits) is stored as a number, any other text as a
    // string; an empty text empties the cell. False when no workbook is current, the cell lies
    // outside the sheet or the text is longer than kMaxTextLength or not UTF-8.
    virtual bool SetCellText(int row, int column, const std::string& text);
    // "NULL" for an empty cell; a number as the shortest decimal text that reads back equal,
    // without exponent; "TRUE" or "FALSE"; "VT_ERROR" for an error value; a date in the
    // locale's date and time form. Empty when no workbook is current.
    virtual std::string GetCellText(int row, int column);
    // The same text, a text cell's string shared with the book instead of copied.
    virtual CSharedText GetSharedCellText(int row, int column);
    // Whether the cell holds a formula whose result the file does not hold (it reads as an
    // empty text).
    bool IsFormulaWithoutValue(int row, int column) const;
    // The code of a cell that holds an error value ("#DIV/0!", "#VALUE!"); empty for any other.
    std::string GetErrorCode(int row, int column) const;
    // Whether the cell holds a date: a number shown in a date or time format.
    bool IsDate(int row, int column) const;
    // The last row that holds a cell, and the last column that holds one in rows 1 to lastRow;
    // 0 when no workbook is current or there is no such cell.
    int GetLastRow() const;
    int GetLastColumn(int lastRow) const;
    // Sizes every used column to its longest text (CJK characters counting double).
    virtual bool AutoFitColumns();

    // The rows 1, 2, ... up to the first one whose first kScanDepth cells all read "NULL";
    // -1 when all kScanRows rows are used. The columns the same way.
    int GetUsedRowCount();
    int GetUsedColumnCount();

    // The shortest decimal text that reads back as the number, never in exponent form
    // ("1500000", "0.00005"); a number cell reads as this text.
    static std::string GetNumberText(double value);

    // "A" to "Z", then "AA" on; empty for a number below 1.
    static std::string GetColumnName(int column);
    // The column's letters and the row number: (3, 2) is "B3".
    static std::string GetCellName(int row, int column);

protected:
    // Writes the current cells as a workbook file at path.
    virtual bool WriteWorkbookFile(const std::string& path) const;

private:
    bool m_started = false;
    bool m_open = false;
    bool m_date1904 = false;
    int m_saveError = 0;
    std::size_t m_tooLargeBytes = 0;
    bool m_tooManyCells = false;
    int m_sheetCount = 1;
    CSheetCells m_cells;
    std::map<int, double> m_widths;
};
