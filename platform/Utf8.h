#pragma once

#include <optional>
#include <string>
#include <string_view>

// The code points of a UTF-8 text; nothing when the bytes are not well-formed UTF-8 (overlong
// forms, surrogates and code points past U+10FFFF refused).
std::optional<std::u32string> DecodeUtf8(std::string_view text);

// The same check without decoding: it takes no memory, however long the text.
bool IsValidUtf8(std::string_view text);
// The length of the text less a sequence cut off at its end (a piece of a longer text that ends
// inside a character); the whole length when it ends whole or its end is no UTF-8 at all.
std::size_t CompleteUtf8Length(std::string_view text);
