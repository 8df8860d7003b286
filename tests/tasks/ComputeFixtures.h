#pragma once

#include <cstdint>
#include <string>

#include "Element/BoxData.h"
#include "Element/ContainerData.h"
#include "Element/ContainerLimit.h"
#include "Element/GoodsQty.h"
#include "Element/PlacedBlock.h"
#include "tasks/IniFile.h"

// A carton whose LOAD and REAL sizes agree, one piece per carton, every orientation allowed.
inline CBoxData Carton(const std::string& name, double l, double w, double h)
{
    CBoxData goods;
    CBoxData::InitNew(goods);
    goods.NAME = name;
    goods.LOAD_LENGTH = goods.REAL_LENGTH = l;
    goods.LOAD_WIDTH = goods.REAL_WIDTH = w;
    goods.LOAD_HEIGHT = goods.REAL_HEIGHT = h;
    goods.PCS_COUNT = 1;
    return goods;
}

inline CContainerData Box(const std::string& name, double l, double w, double h, double cost = 100)
{
    CContainerData container;
    CContainerData::InitNew(container);
    container.NAME = name;
    container.REAL_L = l;
    container.REAL_W = w;
    container.REAL_H = h;
    container.COST = cost;
    return container;
}

inline CContainerLimit Type(const CContainerData& container, std::int32_t limit)
{
    CContainerLimit type;
    type.container = container;
    type.countLimit = limit;
    return type;
}

// A block of n cartons in a row at the origin; scripted plans need counts, not places.
inline CPlacedBlock Row(const CBoxData& goods, std::uint32_t n)
{
    return CPlacedBlock(goods, 0, n, 1, 1, CPoint3D(0, 0, 0));
}

// Boxes of the goods in the blocks.
inline std::int64_t BoxesOf(const CPlacedBlockArray& blocks, const CBoxData& goods)
{
    std::int64_t boxes = 0;
    for (const CPlacedBlock& block : blocks)
        if (block.GetGoods().ID == goods.ID)
            boxes += block.GetBoxCount();
    return boxes;
}

// Sets [Algorithm] of the configuration for one test and puts the old values back after it.
class CAlgorithmConfig
{
public:
    CAlgorithmConfig(int level, int maxBlock)
        : m_level(theConfig.GetValue("Algorithm", "ComputeLevel")),
          m_maxBlock(theConfig.GetValue("Algorithm", "MaxBlockSingleBox"))
    {
        theConfig.SetValueInt("Algorithm", "ComputeLevel", level, true);
        theConfig.SetValueInt("Algorithm", "MaxBlockSingleBox", maxBlock, true);
    }
    ~CAlgorithmConfig()
    {
        theConfig.SetValue("Algorithm", "ComputeLevel", m_level, true);
        theConfig.SetValue("Algorithm", "MaxBlockSingleBox", m_maxBlock, true);
    }
    CAlgorithmConfig(const CAlgorithmConfig&) = delete;
    CAlgorithmConfig& operator=(const CAlgorithmConfig&) = delete;

private:
    std::string m_level;
    std::string m_maxBlock;
};

// A configuration holding only [Algorithm].
inline CIniFile AlgorithmIni(int level, int maxBlock = -1)
{
    CIniFile config;
    config.SetValueInt("Algorithm", "ComputeLevel", level, true);
    config.SetValueInt("Algorithm", "MaxBlockSingleBox", maxBlock, true);
    return config;
}
