#pragma once

#include <cstdint>

#include "presentation/Colour.h"

// Three shades of a goods colour, one per pair of opposite faces of a carton, so that a physical
// face keeps its shade in whichever orientation the carton stands: the L x W faces at value
// 0.85, the L x H faces at 0.6, the W x H faces at 0.35.

// The colour with its HSV value replaced; each channel truncated from 0 .. 1 to 0 .. 255.
COLORREF ShadeColor(COLORREF colour, float value);
COLORREF ShadeLight(COLORREF colour);
COLORREF ShadeMedium(COLORREF colour);
COLORREF ShadeDark(COLORREF colour);

// The shade of the faces perpendicular to x (end), y (side) and z (top and bottom) for a carton
// in orientation 0 .. 5; black for any other code.
COLORREF GetEndFaceShade(int orientation, COLORREF colour);
COLORREF GetSideFaceShade(int orientation, COLORREF colour);
COLORREF GetTopFaceShade(int orientation, COLORREF colour);

// Hue in degrees 0 .. 360 (-1 for black), saturation and value 0 .. 1.
void RgbToHsv(float red, float green, float blue, float& hue, float& saturation, float& value);
void HsvToRgb(float hue, float saturation, float value, float& red, float& green, float& blue);

// The dark, medium and light shades, red, green, blue each.
void GetThreeShades(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t shades[9]);
// The colour with hue 360 - h, same saturation and value.
COLORREF MirrorHue(std::uint8_t red, std::uint8_t green, std::uint8_t blue);
