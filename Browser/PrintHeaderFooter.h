#pragma once

#include <optional>
#include <string>

// A printed page's header or footer in the browser's codes: "&b" separates the left, centre and
// right parts, "&p" is the page number and "&P" the number of pages.
struct CPrintLine
{
    std::string left;
    std::string centre;
    std::string right;
};

// Splits a header or footer text into its three parts, with the page codes turned into the
// printer's page-number fields (@PAGENUM@, @PAGESCNT@). A part after a third "&b" is dropped.
CPrintLine SplitPrintLine(const std::string& text);
// The line as a full-width HTML table of three cells (texts escaped).
std::string PrintLineHtml(const CPrintLine& line);

struct CHeaderFooterHtml
{
    std::string header;
    std::string footer;
};

// Both empty: nothing (the pages carry neither); otherwise both, an empty one as empty cells.
std::optional<CHeaderFooterHtml> MakeHeaderFooter(const std::string& header, const std::string& footer);
