#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Whole files as bytes; a file that cannot be read gives no bytes.
void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> ReadBytes(const std::string& path);
// The same with the bytes held in a string.
void WriteFileText(const std::string& path, const std::string& text);
std::string ReadFileText(const std::string& path);
