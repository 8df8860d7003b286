#pragma once

#include <string>

// The printer's HTML renderer ignores style sheets but honours a span's inline weight and point
// size. This copies each class's FONT-WEIGHT and FONT-SIZE (millimetres become points) from the
// page's STYLE blocks into a span around the content of every element of that class, and marks
// the table cells of a class with a bottom border for a line drawn along their bottom.
std::string InlineClassStyles(const std::string& html);
