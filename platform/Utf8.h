#pragma once

#include <optional>
#include <string>
#include <string_view>

// The code points of a UTF-8 text; nothing when the bytes are not well-formed UTF-8 (overlong
// forms, surrogates and code points past U+10FFFF refused).
std::optional<std::u32string> DecodeUtf8(std::string_view text);

inline bool IsValidUtf8(std::string_view text) { return DecodeUtf8(text).has_value(); }
