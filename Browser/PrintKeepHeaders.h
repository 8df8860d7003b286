#pragma once

#include <string>

// The printer's HTML renderer may break a page between a table's header row and its first row,
// or between a table's caption (a paragraph just before it) and the table, leaving the header or
// caption alone at the foot of a page. This marks every header row (TH cells or cells of a
// TABLEHEAD class) and the row after it, and every caption and its table's first row; the
// renderer, taught these marks here, then breaks the page above the header or caption when it
// would not share a page with its row.
std::string KeepTableHeadersWithFirstRow(const std::string& html);
