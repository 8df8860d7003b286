#include <gtest/gtest.h>

#include "presentation/FaceShading.h"

namespace
{
struct ShadeCase
{
    COLORREF colour;
    float value;
    COLORREF expected;
};

TEST(FaceShadingTest, ShadeReplacesTheValue)
{
    const ShadeCase cases[] = {
        {MakeColour(255, 0, 0), 0.85f, MakeColour(216, 0, 0)},
        {MakeColour(255, 0, 0), 0.6f, MakeColour(153, 0, 0)},
        {MakeColour(255, 0, 0), 0.35f, MakeColour(89, 0, 0)},
        {MakeColour(0, 0, 0), 0.85f, MakeColour(216, 216, 216)},
        {MakeColour(0, 0, 0), 0.6f, MakeColour(153, 153, 153)},
        {MakeColour(0, 0, 0), 0.35f, MakeColour(89, 89, 89)},
        {MakeColour(64, 128, 192), 0.85f, MakeColour(72, 144, 216)},
        {MakeColour(200, 200, 200), 0.6f, MakeColour(153, 153, 153)},
        {MakeColour(0, 255, 0), 1.0f, MakeColour(0, 255, 0)},
    };
    for (const ShadeCase& c : cases)
        EXPECT_EQ(ShadeColor(c.colour, c.value), c.expected) << std::hex << c.colour << " at " << c.value;
}

// The carton's L x W faces are light, L x H medium, W x H dark, in every orientation. Which
// carton dimension lies along x, y, z: 0 L W H, 1 W L H, 2 L H W, 3 H L W, 4 H W L, 5 W H L.
TEST(FaceShadingTest, EachCartonFaceKeepsItsShadeInEveryOrientation)
{
    const char* axes[6] = {"LWH", "WLH", "LHW", "HLW", "HWL", "WHL"};
    const COLORREF colour = MakeColour(255, 0, 0);
    // The face perpendicular to an axis spans the other two dimensions; named by the one it lacks.
    auto expected = [&](char missing) {
        return missing == 'H' ? MakeColour(216, 0, 0) : missing == 'W' ? MakeColour(153, 0, 0) : MakeColour(89, 0, 0);
    };
    for (int o = 0; o < 6; ++o)
    {
        EXPECT_EQ(GetEndFaceShade(o, colour), expected(axes[o][0])) << "orientation " << o;
        EXPECT_EQ(GetSideFaceShade(o, colour), expected(axes[o][1])) << "orientation " << o;
        EXPECT_EQ(GetTopFaceShade(o, colour), expected(axes[o][2])) << "orientation " << o;
    }
    for (int o : {6, -1, 255})
    {
        EXPECT_EQ(GetEndFaceShade(o, colour), 0u);
        EXPECT_EQ(GetSideFaceShade(o, colour), 0u);
        EXPECT_EQ(GetTopFaceShade(o, colour), 0u);
    }
}

TEST(FaceShadingTest, ThreeShadesAreDarkMediumLight)
{
    std::uint8_t shades[9] = {};
    GetThreeShades(255, 0, 0, shades);
    const std::uint8_t expected[9] = {89, 0, 0, 153, 0, 0, 216, 0, 0};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(shades[i], expected[i]) << i;
}

TEST(FaceShadingTest, MirrorHueReflectsTheWheel)
{
    // Hue 0 stays red rather than wrapping into the magenta sector.
    EXPECT_EQ(MirrorHue(255, 0, 0), MakeColour(255, 0, 0));
    EXPECT_EQ(MirrorHue(0, 255, 0), MakeColour(0, 0, 255));
    EXPECT_EQ(MirrorHue(0, 0, 255), MakeColour(0, 255, 0));
    EXPECT_EQ(MirrorHue(90, 90, 90), MakeColour(90, 90, 90));
}

TEST(FaceShadingTest, HsvRoundTrip)
{
    float h = 0, s = 0, v = 0;
    RgbToHsv(0.25f, 0.5f, 0.75f, h, s, v);
    EXPECT_FLOAT_EQ(h, 210.0f);
    EXPECT_NEAR(s, 2.0f / 3.0f, 1e-6);
    EXPECT_FLOAT_EQ(v, 0.75f);
    float r = 0, g = 0, b = 0;
    HsvToRgb(h, s, v, r, g, b);
    EXPECT_NEAR(r, 0.25f, 1e-6);
    EXPECT_NEAR(g, 0.5f, 1e-6);
    EXPECT_NEAR(b, 0.75f, 1e-6);
    RgbToHsv(0, 0, 0, h, s, v);
    EXPECT_EQ(h, -1.0f);
    EXPECT_EQ(s, 0.0f);
}
}  // namespace
