#pragma once

#include <string>

// The printer's HTML renderer breaks lines only at blanks, so a Chinese text without blanks is one
// word that runs out of a narrow table cell into the next. This marks a break opportunity (<WBR>,
// which the renderer is taught here) between two characters where Chinese text may break: beside
// every ideograph, kana or full-width sign, except before closing and after opening punctuation.
// Tags, entities and the text of STYLE, SCRIPT and TITLE elements stay as they are.
std::string AllowBreaksBetweenIdeographs(const std::string& html);
