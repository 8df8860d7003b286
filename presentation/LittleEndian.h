/*
 * Stores 16- and 32-bit values low byte first, in place or appended to a byte vector, and writes
 * whole buffers to a stdio file. For example, 0x0102 becomes the bytes 02 01. The Put forms need 2
 * or 4 writable bytes at out.
 */
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

// Little-endian fields of the picture file headers.
inline void PutLe16(std::uint8_t* out, std::uint16_t value)
{
    out[0] = static_cast<std::uint8_t>(value & 0xFF);
    out[1] = static_cast<std::uint8_t>(value >> 8);
}

inline void PutLe32(std::uint8_t* out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<std::uint8_t>((value >> (8 * i)) & 0xFF);
}

inline void AppendLe16(std::vector<std::uint8_t>& out, std::uint16_t value)
{
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

inline void AppendLe32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xFF));
}

// Whether all the bytes were handed to the file.
inline bool WriteAll(std::FILE* file, const void* data, std::size_t size)
{
    // A zero size returns true without calling fwrite, so an empty vector's data pointer is never
    // passed on.
    return size == 0 || std::fwrite(data, 1, size, file) == size;
}

inline bool WriteAll(std::FILE* file, const std::vector<std::uint8_t>& bytes)
{
    return WriteAll(file, bytes.data(), bytes.size());
}
