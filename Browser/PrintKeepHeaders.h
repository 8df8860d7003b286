#pragma once

#include <string>

// The printer's HTML renderer may break a page between a table's header row and its first row,
// leaving the header alone at the foot of a page. This marks every header row (TH cells or cells
// of a TABLEHEAD class) and the row after it; the renderer, taught these marks here, then breaks
// the page above the header when the two would not share a page.
std::string KeepTableHeadersWithFirstRow(const std::string& html);
