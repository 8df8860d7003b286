/*
 * Records every font selection, text, line and image drawn on a page, so tests can check what a
 * page drew and where. Each text keeps the font that was current when it was drawn. SelectFont
 * returns the previous font so callers can restore it, and the initial "default" face lets a test
 * see that every selection was undone.
 */
#pragma once

#include <string>
#include <vector>

#include "presentation/PageSurface.h"

// A page surface that remembers everything drawn on it.
class CRecordingSurface : public CPageSurface
{
public:
    struct Text
    {
        CRect rect;
        TextAlign align;
        std::string text;
        CPrintFontSpec font;
    };
    struct Line
    {
        int x0, y0, x1, y1;
    };
    struct Picture
    {
        CRect rect;
        int width;
        int height;
        int nonWhitePixels;
    };

    CPrintFontSpec SelectFont(const CPrintFontSpec& font) override
    {
        const CPrintFontSpec previous = current;
        current = font;
        return previous;
    }
    void DrawText(const CRect& rect, TextAlign align, const std::string& text) override
    {
        texts.push_back({rect, align, text, current});
    }
    void DrawLine(int x0, int y0, int x1, int y1) override { lines.push_back({x0, y0, x1, y1}); }
    void DrawImage(const CRect& rect, const CDibImage& image) override
    {
        int nonWhite = 0;
        // Samples every fourth pixel in each direction, so nonWhitePixels covers about one
        // sixteenth of the image and only shows whether something was drawn.
        for (int y = 0; y < image.GetHeight(); y += 4)
            for (int x = 0; x < image.GetWidth(); x += 4)
            {
                const RGBQUAD c = image.GetPixelColour(x, y);
                nonWhite += c.rgbRed != 255 || c.rgbGreen != 255 || c.rgbBlue != 255;
            }
        pictures.push_back({rect, image.GetWidth(), image.GetHeight(), nonWhite});
    }

    // The first text that starts with the prefix, or null.
    const Text* Find(const std::string& prefix) const
    {
        // Texts are searched in drawing order, and an empty prefix matches the first text.
        for (const Text& t : texts)
            if (t.text.compare(0, prefix.size(), prefix) == 0)
                return &t;
        return nullptr;
    }

    CPrintFontSpec current{"default", 10, false, false, false};
    std::vector<Text> texts;
    std::vector<Line> lines;
    std::vector<Picture> pictures;
};
