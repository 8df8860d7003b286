#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/FileBytesFixtures.h"
#include "support/TempFolder.h"

std::uint16_t Le16(const std::vector<std::uint8_t>& bytes, std::size_t at);
std::uint32_t Le32(const std::vector<std::uint8_t>& bytes, std::size_t at);

// Runs a shell command; its exit status (output discarded).
int RunQuietly(const std::string& command);
// The first line the command prints.
std::string FirstOutputLine(const std::string& command);

// A picture decoded by an independent reader: rows from the top, channels per pixel.
struct CDecodedImage
{
    int width = 0;
    int height = 0;
    int channels = 0;
    std::vector<std::uint8_t> pixels;

    const std::uint8_t* At(int x, int y) const { return pixels.data() + (static_cast<std::size_t>(y) * width + x) * channels; }
};

// libpng: also gives the IHDR colour type and bit depth. FALSE when the file does not decode.
bool DecodePng(const std::string& path, CDecodedImage& image, int& colourType, int& bitDepth);
// libjpeg.
bool DecodeJpeg(const std::string& path, CDecodedImage& image);
// giflib: palette indices, one channel.
bool DecodeGif(const std::string& path, CDecodedImage& image);
// libtiff, as RGBA.
bool DecodeTiff(const std::string& path, CDecodedImage& image);
