#pragma once

#include <string>

#include "Element/BoxData.h"
#include "Element/LoadResult.h"
#include "presentation/Colour.h"

// Goods of the given LOAD and REAL size.
CBoxData MakeGoods(const std::string& name, double length, double width, double height, COLORREF colour);
// A container of the given inner size and wall colour, corner zones of the given size.
CLoadResult MakeLoaded(double length, double width, double height, COLORREF colour, double cornerL = 0,
                       double cornerW = 0, double cornerH = 0);
void AddBlock(CLoadResult& loaded, const CBoxData& goods, int orientation, int nx, int ny, int nz, double x, double y,
              double z);
