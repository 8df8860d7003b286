#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

// Reads up to limit bytes from the start of a regular file. Nothing when the file is missing,
// is no regular file (a directory, a pipe or a device, which is never waited on) or cannot be
// read. error (when given) receives why, as an errno value (EISDIR for a directory; 0 for
// another thing that is no regular file), or 0 after a read.
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::string& path,
                                                       std::size_t limit = std::numeric_limits<std::size_t>::max(),
                                                       int* error = nullptr);
