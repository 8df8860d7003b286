#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Element/LoadResult.h"
#include "presentation/Colour.h"
#include "presentation/DibImage.h"
#include "presentation/PlanScene.h"
#include "support/PlanFixtures.h"

// A point in plan coordinates (mm).
struct CPlanPoint
{
    double x;
    double y;
    double z;
};

// Draws the scene into a new image of the size: draw runs between BeginScene and EndScene.
// FALSE when the image cannot be made or GL reported an error. Also gives where each plan point lands, as pixel x from the left and y from the top.
bool RenderScene(CGLDibRenderer& scene, int width, int height, const std::function<void()>& draw,
                 const std::vector<CPlanPoint>& points, CDibImage& image, std::vector<std::pair<int, int>>& pixels);
// The colour at x from the left and y from the top.
COLORREF PixelAt(const CDibImage& image, int x, int yFromTop);
