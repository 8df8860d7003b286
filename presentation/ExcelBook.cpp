/*
 * Holds the first worksheet of an .xlsx workbook as a map of cells keyed by row and column,
 * reading it through ReadXlsxFirstSheet and writing it through WriteXlsxFile. Create must run
 * before NewWorkbook or OpenWorkbook will succeed; most other operations give false, 0 or an empty
 * text unless a workbook is open. Text written to a cell is stored as a number when it reads as a
 * plain decimal, and cells are read back as text: numbers in shortest fixed form, date serials in
 * the locale's date and time form. SaveAs writes a sibling temporary file and renames it over the
 * target.
 */
#include "presentation/ExcelBook.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <sys/stat.h>

#include "platform/Utf8.h"
#include "presentation/XlsxReader.h"
#include "presentation/XlsxWriter.h"

namespace
{
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Whether a text is a plain decimal number that a cell should hold as a number.
bool IsPlainNumberText(const std::string& text)
{
    // A leading minus is skipped, so the digit checks below start after it.
    std::size_t i = text.empty() || text[0] != '-' ? 0 : 1;
    const std::size_t intStart = i;
    while (i < text.size() && IsDigit(text[i]))
        ++i;
    const std::size_t intDigits = i - intStart;
    // Rejects texts with no integer digits ("", "-", ".5") and superfluous leading zeros ("007"),
    // while "0" and "0.25" pass.
    if (intDigits == 0 || (intDigits > 1 && text[intStart] == '0'))
        return false;
    // The integer and fraction digits without sign or point, used only to count significant
    // digits.
    std::string mantissa = text.substr(intStart, intDigits);
    if (i < text.size() && text[i] == '.')
    {
        const std::size_t fracStart = ++i;
        while (i < text.size() && IsDigit(text[i]))
            ++i;
        // A point must be followed by a digit, so "1." stays text.
        if (i == fracStart)
            return false;
        mantissa += text.substr(fracStart, i - fracStart);
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E'))
    {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        const std::size_t expStart = i;
        while (i < text.size() && IsDigit(text[i]))
            ++i;
        // An exponent marker needs digits, so "1e" and "2E+" stay text.
        if (i == expStart)
            return false;
    }
    if (i != text.size())
        return false;
    // Leading zeros do not count: "0.000123" gives mantissa "0000123" and 3 significant digits; an
    // all-zero mantissa counts as 1. Trailing zeros do count, so "1.000000000000000" (16 digits)
    // stays text.
    const std::size_t first = mantissa.find_first_not_of('0');
    const std::size_t significant = first == std::string::npos ? 1 : mantissa.size() - first;
    if (significant > 15)
        return false;
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return std::isfinite(value);
}

// Days from 1970-01-01 to a civil date (proleptic Gregorian calendar).
long DaysFromCivil(long year, unsigned month, unsigned day)
{
    // Counts years from March, so February's leap day falls at the end of the year; January and
    // February belong to the year before.
    year -= month <= 2;
    // Subtracting 399 first makes the division round down for negative years, so each era is a
    // whole 400-year cycle of 146097 days.
    const long era = (year >= 0 ? year : year - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(year - era * 400);
    // Months from March are numbered 0 to 11 (January 10, February 11); (153 * m + 2) / 5 gives
    // the first day of each: March 0, April 31.
    const unsigned doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // Tracing 1970-01-01: year 1969, era 4, yoe 369, doy 306, doe 135080, and 4 * 146097 + 135080
    // = 719468, so the result is 0.
    return era * 146097 + static_cast<long>(doe) - 719468;
}

// A date serial as the locale's date and time text. The 1900 system counts the day
// 1900-02-29 that never was, so serials before it start one day later.
std::string DateText(double serial, bool date1904)
{
    long epoch = date1904 ? DaysFromCivil(1904, 1, 1) : DaysFromCivil(1899, 12, 30);
    // With the 1899-12-31 epoch, serial 1 is 1900-01-01; from 61 on, 1899-12-30 plus 61 days is
    // 1900-03-01.
    if (!date1904 && serial < 61)
        epoch = DaysFromCivil(1899, 12, 31);
    const double days = std::floor(serial);
    if (serial < 0 || serial > 2958466)  // after 9999-12-31 no date can be shown
        return CExcelBook::GetNumberText(serial);
    // The fraction of a day becomes whole seconds: 0.5 gives 43200, which is 12:00:00.
    const long seconds = std::lround((serial - days) * 86400.0);
    const std::time_t time = static_cast<std::time_t>((epoch + static_cast<long>(days)) * 86400L + seconds);
    std::tm parts{};
    // gmtime_r applies no time-zone offset, so the serial's wall-clock time is shown unchanged; %c
    // then formats it in the locale's form.
    gmtime_r(&time, &parts);
    char buffer[128];
    const std::size_t length = std::strftime(buffer, sizeof buffer, "%c", &parts);
    return std::string(buffer, length);
}

// Display width of a text in characters; CJK and other wide characters count two.
double DisplayWidth(const std::string& text)
{
    const auto points = DecodeUtf8(text);
    // Text that is not valid UTF-8 is measured in bytes.
    if (!points)
        return static_cast<double>(text.size());
    double width = 0;
    for (char32_t c : *points)
    {
        const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
                          (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
                          (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
                          (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
        width += wide ? 2 : 1;
    }
    return width;
}

bool IsInSheet(int row, int column)
{
    return row >= 1 && row <= kSheetMaxRows && column >= 1 && column <= kSheetMaxColumns;
}
}  // namespace

bool CExcelBook::Create()
{
    m_started = true;
    return true;
}

bool CExcelBook::Quit()
{
    m_started = false;
    CloseWorkbook();
    return true;
}

bool CExcelBook::NewWorkbook()
{
    if (!m_started)
        return false;
    CloseWorkbook();
    m_sheetCount = 1;
    m_open = true;
    return true;
}

bool CExcelBook::OpenWorkbook(const std::string& path, bool /*readOnly*/)
{
    // Cleared before the checks, so any failure leaves no workbook current and the size flags read
    // 0 and false unless the reader set them.
    CloseWorkbook();
    m_tooLargeBytes = 0;
    m_tooManyCells = false;
    struct stat info{};
    if (!m_started || stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    CXlsxSheet sheet;
    if (!ReadXlsxFirstSheet(path, sheet, &m_tooLargeBytes, &m_tooManyCells))
        return false;
    m_cells = std::move(sheet.cells);
    m_date1904 = sheet.date1904;
    m_sheetCount = sheet.sheetCount;
    m_open = true;
    return true;
}

bool CExcelBook::SaveAs(const std::string& path)
{
    m_saveError = 0;
    if (!m_open || path.empty())
        return false;
    const std::string temp = path + ".tmp~";
    // Cleared first, so that an errno left by an earlier call is not reported for this save.
    errno = 0;
    bool saved = WriteWorkbookFile(temp);
    if (saved)
        saved = std::rename(temp.c_str(), path.c_str()) == 0;
    if (!saved)
    {
        // Taken before the clean-up, which may set errno of its own; a writer that failed
        // without a system error counts as an input/output error.
        m_saveError = errno != 0 ? errno : EIO;
        std::remove(temp.c_str());
    }
    return saved;
}

bool CExcelBook::WriteWorkbookFile(const std::string& path) const
{
    return WriteXlsxFile(path, m_cells, m_widths);
}

bool CExcelBook::CloseWorkbook()
{
    m_open = false;
    m_date1904 = false;
    m_cells.clear();
    m_widths.clear();
    return true;
}

bool CExcelBook::SetCellText(int row, int column, const std::string& text)
{
    if (!m_open || !IsInSheet(row, column))
        return false;
    const auto points = DecodeUtf8(text);
    // The limit counts code points, not bytes; invalid UTF-8 fails here.
    if (!points || points->size() > static_cast<std::size_t>(kMaxTextLength))
        return false;
    if (text.empty())
    {
        m_cells.erase({row, column});
        return true;
    }
    CSheetCell cell;
    if (IsPlainNumberText(text))
    {
        cell.type = CSheetCell::Type::number;
        // The text already passed IsPlainNumberText, so from_chars reads all of it.
        std::from_chars(text.data(), text.data() + text.size(), cell.number);
    }
    else
        cell.text = std::make_shared<const std::string>(text);
    m_cells[{row, column}] = std::move(cell);
    return true;
}

std::string CExcelBook::GetCellText(int row, int column)
{
    if (!m_open)
        return std::string();
    const auto found = m_cells.find({row, column});
    if (found == m_cells.end())
        return "NULL";
    const CSheetCell& cell = found->second;
    switch (cell.type)
    {
    case CSheetCell::Type::number:
        return GetNumberText(cell.number);
    case CSheetCell::Type::date:
        return DateText(cell.number, m_date1904);
    case CSheetCell::Type::boolean:
        return cell.boolean ? "TRUE" : "FALSE";
    case CSheetCell::Type::error:
        return "VT_ERROR";
    case CSheetCell::Type::formula:
        return std::string();
    case CSheetCell::Type::text:
        break;
    }
    // Text cells fall out of the switch and return their own string.
    return cell.Text();
}

CSharedText CExcelBook::GetSharedCellText(int row, int column)
{
    if (m_open)
    {
        const auto found = m_cells.find({row, column});
        if (found != m_cells.end() && found->second.type == CSheetCell::Type::text)
            return CSharedText(found->second.text);
    }
    return CSharedText(GetCellText(row, column));
}

bool CExcelBook::IsFormulaWithoutValue(int row, int column) const
{
    const auto found = m_cells.find({row, column});
    return m_open && found != m_cells.end() && found->second.type == CSheetCell::Type::formula;
}

std::string CExcelBook::GetErrorCode(int row, int column) const
{
    const auto found = m_cells.find({row, column});
    if (!m_open || found == m_cells.end() || found->second.type != CSheetCell::Type::error)
        return std::string();
    return found->second.Text();
}

bool CExcelBook::IsDate(int row, int column) const
{
    const auto found = m_cells.find({row, column});
    return m_open && found != m_cells.end() && found->second.type == CSheetCell::Type::date;
}

int CExcelBook::GetLastRow() const
{
    // With keys ordered by row first, the last key holds the highest row.
    return m_open && !m_cells.empty() ? m_cells.rbegin()->first.first : 0;
}

int CExcelBook::GetLastColumn(int lastRow) const
{
    int last = 0;
    if (m_open)
        for (auto cell = m_cells.begin(); cell != m_cells.end() && cell->first.first <= lastRow; ++cell)
            last = std::max(last, cell->first.second);
    return last;
}

bool CExcelBook::AutoFitColumns()
{
    if (!m_open)
        return false;
    m_widths.clear();
    for (const auto& [position, cell] : m_cells)
    {
        // Widths are taken from the text as shown, so numbers and dates are measured in their
        // displayed form.
        const std::string text = GetCellText(position.first, position.second);
        double& width = m_widths[position.second];
        // Each column keeps its widest text plus one, capped at 255: "abc" gives 4, and two CJK
        // characters give 5.
        width = std::min(255.0, std::max(width, DisplayWidth(text) + 1));
    }
    return true;
}

int CExcelBook::GetUsedRowCount()
{
    for (int row = 1; row <= kScanRows; ++row)
    {
        bool used = false;
        for (int column = 1; column <= kScanDepth && !used; ++column)
            used = GetCellText(row, column) != "NULL";
        if (!used)
            return row - 1;
    }
    return -1;
}

int CExcelBook::GetUsedColumnCount()
{
    for (int column = 1; column <= kScanColumns; ++column)
    {
        bool used = false;
        for (int row = 1; row <= kScanDepth && !used; ++row)
            used = GetCellText(row, column) != "NULL";
        if (!used)
            return column - 1;
    }
    return -1;
}

std::string CExcelBook::GetNumberText(double value)
{
    // Handles -0.0 as well, which would otherwise print as "-0".
    if (value == 0)
        return "0";
    // Large enough for every finite double written out in full.
    char buffer[400];
    // Fixed format without a precision gives the shortest digits that read back to the same
    // double, never an exponent: 1.5e6 becomes "1500000".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return std::string(buffer, result.ptr);
}

std::string CExcelBook::GetColumnName(int column)
{
    std::string name;
    // Bijective base 26 with no zero digit: 28 gives 'B' and then column 1 gives 'A', so "AB"; 26
    // gives "Z" and 27 gives "AA".
    for (; column > 0; column = (column - 1) / 26)
        name.insert(name.begin(), static_cast<char>('A' + (column - 1) % 26));
    return name;
}

std::string CExcelBook::GetCellName(int row, int column)
{
    return GetColumnName(column) + std::to_string(row);
}
