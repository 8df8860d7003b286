/*
 * Shades a carton's colours for drawing by converting to HSV, replacing the value and converting
 * back, so hue and saturation stay put while brightness changes. A table maps each of the six
 * orientations to the value for the faces perpendicular to x, y and z, so that a given pair of
 * physical faces keeps the same shade however the carton is turned. The helpers clamp channels
 * from 0..1 into bytes.
 */
#include "presentation/FaceShading.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kLight = 0.85f;
constexpr float kMedium = 0.6f;
constexpr float kDark = 0.35f;

// Value of the end, side and top faces for each orientation.
constexpr float kFaceValues[6][3] = {
    {kDark, kMedium, kLight},  // 0: L W H
    {kMedium, kDark, kLight},  // 1: W L H
    {kDark, kLight, kMedium},  // 2: L H W
    {kLight, kDark, kMedium},  // 3: H L W
    {kLight, kMedium, kDark},  // 4: H W L
    {kMedium, kLight, kDark},  // 5: W H L
};

// The end face spans the dimensions along y and z; in orientation 0 (L W H) those are W and H,
// hence kDark, and the top spans L and W, hence kLight.
COLORREF FaceShade(int orientation, int face, COLORREF colour)
{
    // An unknown orientation gives COLORREF 0, which is black.
    if (orientation < 0 || orientation > 5)
        return 0;
    return ShadeColor(colour, kFaceValues[orientation][face]);
}

std::uint8_t ToByte(float channel)
{
    // Clamped, then truncated: 0.6 gives 153.0 and becomes 153; 0.999 gives 254.745 and becomes
    // 254.
    return static_cast<std::uint8_t>(std::clamp(channel * 255.0f, 0.0f, 255.0f));
}

COLORREF ToColour(float red, float green, float blue)
{
    return MakeColour(ToByte(red), ToByte(green), ToByte(blue));
}
}  // namespace

void RgbToHsv(float red, float green, float blue, float& hue, float& saturation, float& value)
{
    const float low = std::min({red, green, blue});
    const float high = std::max({red, green, blue});
    value = high;
    if (high == 0.0f)
    {
        saturation = 0.0f;
        hue = -1.0f;
        return;
    }
    const float delta = high - low;
    saturation = delta / high;
    // The sector is chosen by the largest channel: red gives hue 0, green 120 and blue 240; (1, 0,
    // 0.5) gives -30, which wraps to 330.
    if (red == high)
        hue = (green - blue) / delta;
    else if (green == high)
        hue = 2.0f + (blue - red) / delta;
    else
        hue = 4.0f + (red - green) / delta;
    hue *= 60.0f;
    if (hue < 0.0f)
        hue += 360.0f;
}

void HsvToRgb(float hue, float saturation, float value, float& red, float& green, float& blue)
{
    // Grey has no hue, so every channel takes the value and the hue is not read.
    if (saturation == 0.0f)
    {
        red = green = blue = value;
        return;
    }
    const float h = hue / 60.0f;
    const int i = static_cast<int>(std::floor(h));
    const float f = h - static_cast<float>(i);
    const float p = value * (1.0f - saturation);
    const float q = value * (1.0f - saturation * f);
    const float t = value * (1.0f - saturation * (1.0f - f));
    // Hue 90 at full saturation and value gives h 1.5, sector 1, f 0.5, and so red 0.5, green 1,
    // blue 0.
    switch (i)
    {
    case 0: red = value; green = t; blue = p; break;
    case 1: red = q; green = value; blue = p; break;
    case 2: red = p; green = value; blue = t; break;
    case 3: red = p; green = q; blue = value; break;
    case 4: red = t; green = p; blue = value; break;
    default: red = value; green = p; blue = q; break;
    }
}

COLORREF ShadeColor(COLORREF colour, float value)
{
    float hue = 0;
    float saturation = 0;
    float oldValue = 0;
    // Only hue and saturation are kept; the old value is replaced by the one passed in, so (255,
    // 0, 0) at 0.6 becomes (153, 0, 0).
    RgbToHsv(GetRed(colour) / 255.0f, GetGreen(colour) / 255.0f, GetBlue(colour) / 255.0f, hue, saturation, oldValue);
    float red = 0;
    float green = 0;
    float blue = 0;
    HsvToRgb(hue, saturation, value, red, green, blue);
    return ToColour(red, green, blue);
}

COLORREF ShadeLight(COLORREF colour)
{
    return ShadeColor(colour, kLight);
}

COLORREF ShadeMedium(COLORREF colour)
{
    return ShadeColor(colour, kMedium);
}

COLORREF ShadeDark(COLORREF colour)
{
    return ShadeColor(colour, kDark);
}

COLORREF GetEndFaceShade(int orientation, COLORREF colour)
{
    return FaceShade(orientation, 0, colour);
}

COLORREF GetSideFaceShade(int orientation, COLORREF colour)
{
    return FaceShade(orientation, 1, colour);
}

COLORREF GetTopFaceShade(int orientation, COLORREF colour)
{
    return FaceShade(orientation, 2, colour);
}

void GetThreeShades(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t shades[9])
{
    const COLORREF colour = MakeColour(red, green, blue);
    // Ordered dark, medium, light, so shades[0..2] hold the dark red, green and blue.
    const COLORREF three[3] = {ShadeDark(colour), ShadeMedium(colour), ShadeLight(colour)};
    for (int i = 0; i < 3; ++i)
    {
        shades[3 * i + 0] = GetRed(three[i]);
        shades[3 * i + 1] = GetGreen(three[i]);
        shades[3 * i + 2] = GetBlue(three[i]);
    }
}

COLORREF MirrorHue(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    float hue = 0;
    float saturation = 0;
    float value = 0;
    RgbToHsv(red / 255.0f, green / 255.0f, blue / 255.0f, hue, saturation, value);
    // Hue 0 mirrors to 360, which is 0 again, not the last sector of the wheel.
    const float mirrored = std::fmod(360.0f - hue, 360.0f);
    float r = 0;
    float g = 0;
    float b = 0;
    // Green (0, 255, 0) has hue 120, mirrors to 240 and comes out as blue (0, 0, 255).
    HsvToRgb(mirrored, saturation, value, r, g, b);
    return ToColour(r, g, b);
}
