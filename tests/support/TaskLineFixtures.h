#pragma once

#include <cstdint>

#include "Element/BoxData.h"
#include "Element/GoodsSet.h"
#include "Element/TaskGoods.h"

// Task lines asking for boxes of one goods or for whole sets.
CTaskGoods GoodsLine(const CBoxData& goods, std::int32_t quantity, std::uint32_t spaceOrder = 0);
CTaskGoods SetLine(const CGoodsSet& set, std::int32_t quantity, std::uint32_t spaceOrder = 0);
