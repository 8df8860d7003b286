#pragma once

#include <cstdint>
#include <string>

#include "Element/BoxData.h"
#include "Element/ContainerData.h"
#include "Element/Guid.h"

// Small records for the mixed-goods, goods-set and container-mix tests.
namespace mixedtest
{

// Goods of the given LOAD (and REAL) sizes with a fresh ID, every orientation allowed, one piece
// per carton and stack class 1, so that it stacks on itself.
inline CBoxData MakeGoods(double l, double w, double h, const std::string& name = "goods")
{
    CBoxData goods;
    goods.LOAD_LENGTH = goods.REAL_LENGTH = l;
    goods.LOAD_WIDTH = goods.REAL_WIDTH = w;
    goods.LOAD_HEIGHT = goods.REAL_HEIGHT = h;
    goods.ID = CGuid::New();
    goods.NAME = name;
    goods.PCS_COUNT = 1;
    goods.STACK_CLASS = 1;
    return goods;
}

// The same, allowing only the orientations whose codes are given as a bit mask (bit o: code o).
inline CBoxData MakeGoodsAllowing(double l, double w, double h, unsigned mask, const std::string& name = "goods")
{
    CBoxData goods = MakeGoods(l, w, h, name);
    for (std::uint8_t o = 0; o < kOrientationCount; ++o)
        goods.GetOrient(o).ALLOW = (mask >> o) & 1u ? 1 : 0;
    return goods;
}

inline CContainerData MakeContainer(double l, double w, double h, double cost = 100.0)
{
    CContainerData container;
    container.REAL_L = l;
    container.REAL_W = w;
    container.REAL_H = h;
    container.ID = CGuid::New();
    container.COST = cost;
    return container;
}

} // namespace mixedtest
