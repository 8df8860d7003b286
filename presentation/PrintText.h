#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <variant>

#include "presentation/PageSurface.h"
#include "presentation/Rect.h"

// One argument of a page text: a whole number, a real number or a text.
class CPrintArg
{
public:
    CPrintArg(int value) : m_value(static_cast<long long>(value)) {}
    CPrintArg(unsigned value) : m_value(static_cast<long long>(value)) {}
    CPrintArg(long long value) : m_value(value) {}
    CPrintArg(double value) : m_value(value) {}
    CPrintArg(std::string value) : m_value(std::move(value)) {}
    CPrintArg(const char* value) : m_value(std::string(value)) {}

    long long AsInteger() const;
    double AsReal() const;
    std::string AsText() const;

private:
    std::variant<long long, double, std::string> m_value;
};

// The format with its printf conversions filled in, numbers with '.' whatever the locale. Text
// widths ("%-16s") count code page 936 bytes, two for a Chinese character, as the printed
// columns line up. A missing argument counts as 0 or an empty text.
std::string FormatPrintText(const std::string& format, std::initializer_list<CPrintArg> args);

// The formatted text as one line in the rectangle.
void DrawFormattedText(CPageSurface& surface, const CRect& rect, TextAlign align, const std::string& format,
                       std::initializer_list<CPrintArg> args = {});
// The same with the format taken from the string table.
void DrawResText(CPageSurface& surface, const CRect& rect, TextAlign align, int id,
                 std::initializer_list<CPrintArg> args = {});
