#pragma once

#include <cstdio>

#include "presentation/DibImage.h"

// One writer per picture format. A writer is made on an image and shares its header, settings
// and buffers; Write puts the picture into an open file and returns FALSE with an error text
// when anything fails, including a write the file refuses.

class CDibImageBmp : public CDibImage
{
public:
    explicit CDibImageBmp(CDibImage& source) : CDibImage(source, ShareTag{}) {}
    bool Write(std::FILE* file);
};

// GIF87a with its own LZW coder; images of 8 bits or less.
class CDibImageGif : public CDibImage
{
public:
    explicit CDibImageGif(CDibImage& source) : CDibImage(source, ShareTag{}) {}
    bool Write(std::FILE* file);
};

// libjpeg; true colour or a grey-ramp palette.
class CDibImageJpg : public CDibImage
{
public:
    explicit CDibImageJpg(CDibImage& source) : CDibImage(source, ShareTag{}) {}
    bool Write(std::FILE* file);
};

// libpng; true colour, true colour with alpha, or paletted.
class CDibImagePng : public CDibImage
{
public:
    explicit CDibImagePng(CDibImage& source) : CDibImage(source, ShareTag{}) {}
    bool Write(std::FILE* file);
};

// A single-image icon of 8 bits or less, at most 255 pixels a side.
class CDibImageIco : public CDibImage
{
public:
    explicit CDibImageIco(CDibImage& source) : CDibImage(source, ShareTag{}) {}
    bool Write(std::FILE* file);
};

// libtiff.
class CDibImageTif : public CDibImage
{
public:
    explicit CDibImageTif(CDibImage& source) : CDibImage(source, ShareTag{}) {}
    bool Write(std::FILE* file);
};

// Uncompressed TGA of 8 or 24 bits.
class CDibImageTga : public CDibImage
{
public:
    explicit CDibImageTga(CDibImage& source) : CDibImage(source, ShareTag{}) {}
    bool Write(std::FILE* file);
};
