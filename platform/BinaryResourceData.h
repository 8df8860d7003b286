#pragma once

#include <cstddef>

// The compiled-in pictures, animations and sounds, generated from res/bin.
struct BinaryResourceEntry
{
    int id;
    const unsigned char* data;
    std::size_t size;
};

extern const BinaryResourceEntry kBinaryResourceEntries[];
extern const int kBinaryResourceEntryCount;
