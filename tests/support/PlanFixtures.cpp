/*
 * Builds plain records for plan tests: goods, a result holding only its container, and a block
 * appended to a result's placed blocks, so a test makes goods and a result first and then adds
 * blocks to it.
 */
#include "support/PlanFixtures.h"

CBoxData MakeGoods(const std::string& name, double length, double width, double height, COLORREF colour)
{
    CBoxData goods;
    goods.NAME = name;
    // The chained assignment gives LOAD and REAL the same value on each axis.
    goods.LOAD_LENGTH = goods.REAL_LENGTH = length;
    goods.LOAD_WIDTH = goods.REAL_WIDTH = width;
    goods.LOAD_HEIGHT = goods.REAL_HEIGHT = height;
    goods.COLOR = colour;
    goods.ID.Create();
    return goods;
}

CLoadResult MakeLoaded(double length, double width, double height, COLORREF colour, double cornerL, double cornerW,
                       double cornerH)
{
    CLoadResult loaded;
    loaded.container.REAL_L = length;
    loaded.container.REAL_W = width;
    loaded.container.REAL_H = height;
    loaded.container.COLOR = colour;
    loaded.container.CONNER_L = cornerL;
    loaded.container.CONNER_W = cornerW;
    loaded.container.CONNER_H = cornerH;
    return loaded;
}

void AddBlock(CLoadResult& loaded, const CBoxData& goods, int orientation, int nx, int ny, int nz, double x, double y,
              double z)
{
    // The orientation is narrowed to one byte before the block is built.
    loaded.placedBlocks.Add(CPlacedBlock(goods, static_cast<std::uint8_t>(orientation), nx, ny, nz, CPoint3D(x, y, z)));
}
