#pragma once

#include <string>
#include <string_view>

// Code page 936 at the file boundaries. Texts are UTF-8 in memory.
//
// A character that code page 936 cannot hold becomes one "?"; bytes that do not decode become
// U+FFFD. Neither affects the rest of the text. Safe to call from any thread.
std::string Utf8ToCp936(std::string_view utf8);
std::string Cp936ToUtf8(std::string_view cp936);
// UTF-16LE bytes (the archive's wide form) to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Utf16LeToUtf8(std::string_view utf16le);
