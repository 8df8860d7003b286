#pragma once

#include <string>

// The printer's HTML renderer draws no borders. A table cell whose class has a bottom border
// gets this mark (see InlineClassStyles); the renderer, taught the mark here, draws a thin black
// line along the bottom of that cell.
std::string RuleBelowMark();
