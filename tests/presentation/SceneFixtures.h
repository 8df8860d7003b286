#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Element/BoxData.h"
#include "Element/LoadResult.h"
#include "presentation/Colour.h"
#include "presentation/DibImage.h"
#include "presentation/PlanScene.h"

// Goods of the given LOAD and REAL size.
CBoxData MakeGoods(const std::string& name, double length, double width, double height, COLORREF colour);
// A container of the given inner size and wall colour, corner zones of the given size.
CLoadResult MakeLoaded(double length, double width, double height, COLORREF colour, double cornerL = 0,
                       double cornerW = 0, double cornerH = 0);
void AddBlock(CLoadResult& loaded, const CBoxData& goods, int orientation, int nx, int ny, int nz, double x, double y,
              double z);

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
