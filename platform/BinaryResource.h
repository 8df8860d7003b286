#pragma once

#include <cstddef>

// The bytes of a compiled-in resource (a picture, animation or sound file).
struct BinaryResource
{
    const unsigned char* data = nullptr;
    std::size_t size = 0;

    explicit operator bool() const { return data != nullptr; }
};

// Empty when no resource has that id.
BinaryResource FindBinaryResource(int id);
