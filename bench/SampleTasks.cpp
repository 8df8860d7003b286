/*
 * Builds the fixed benchmark tasks, one or more per task document kind, from seeded random draws.
 * Each builder makes its own CSampleMaker with a fixed seed. Whole, Id, Goods, Container and Set
 * all take generator output, so every value of a task depends on the order of calls inside its
 * builder. The builders fill documents with goods lines, set lines and container types through the
 * small line and limit helpers, and MakeSampleTasks names the tasks and collects them.
 */
#include "bench/SampleTasks.h"

#include <cstdint>
#include <cstdio>
#include <random>

#include "Element/BoxData.h"
#include "Element/ContainerData.h"
#include "Element/ContainerLimit.h"
#include "Element/GoodsSet.h"
#include "Element/TaskGoods.h"
#include "tasks/MBLFDoc.h"
#include "tasks/MBMCDoc.h"
#include "tasks/SBMCDoc.h"
#include "tasks/VLRTDoc.h"

namespace
{
// Draws every value of one task from its seed. Only the raw generator output is used, so the
// tasks are the same with every standard library. Each value is drawn in a statement of its own:
// the order in which a call's arguments are evaluated differs between compilers, and the recorded
// tasks (bench/tasks) fix the order of the first build, which drew a call's arguments last first.
class CSampleMaker
{
public:
    explicit CSampleMaker(std::uint32_t seed) : m_random(seed) {}

    // A whole number in [low, high].
    int Whole(int low, int high)
    {
        // The span is taken modulo, so Whole(1, 3) maps a raw draw of 10 to 1 + 10 % 3 = 2; high
        // must be at least low.
        return low + static_cast<int>(m_random() % static_cast<std::uint32_t>(high - low + 1));
    }

    CGuid Id()
    {
        unsigned parts[4];
        // The parts are filled from last to first, so the first draw becomes the last eight hex
        // digits of the id; changing this order changes every recorded id.
        for (int i = 3; i >= 0; --i)
            parts[i] = static_cast<unsigned>(m_random());
        char text[33];
        // Four 32-bit parts of eight upper-case hex digits each give the 32 characters that
        // ParseNoDash reads, and text[33] leaves room for the terminator.
        std::snprintf(text, sizeof text, "%08X%08X%08X%08X", parts[0], parts[1], parts[2], parts[3]);
        CGuid id;
        id.ParseNoDash(text);
        return id;
    }

    // A carton with sizes in [low, high] mm, in steps of 10 mm.
    CBoxData Goods(const std::string& name, int low, int high)
    {
        CBoxData goods;
        CBoxData::InitNew(goods);
        goods.ID = Id();
        goods.NAME = name;
        // Sizes are drawn in centimetres and scaled by 10: low 250 and high 650 draw Whole(25,
        // 65), so 430 mm can occur but 435 cannot. Length, width and height are drawn in that
        // order.
        goods.LOAD_LENGTH = goods.REAL_LENGTH = 10.0 * Whole(low / 10, high / 10);
        goods.LOAD_WIDTH = goods.REAL_WIDTH = 10.0 * Whole(low / 10, high / 10);
        goods.LOAD_HEIGHT = goods.REAL_HEIGHT = 10.0 * Whole(low / 10, high / 10);
        // The low 24 bits of one draw give the colour; this draw comes after the three sizes and
        // before the weight.
        goods.COLOR = m_random() & 0xFFFFFFu;
        goods.NET_WEIGHT = 1000.0 * Whole(2, 30);
        // Gross is net plus 500, so with net 2000 to 30000, gross runs from 2500 to 30500.
        goods.GROSS_WEIGHT = goods.NET_WEIGHT + 500.0;
        goods.PCS_COUNT = 1;
        return goods;
    }

    CContainerData Container(const std::string& name, double l, double w, double h, double cost)
    {
        CContainerData container;
        CContainerData::InitNew(container);
        container.ID = Id();
        container.NAME = name;
        container.REAL_L = l;
        container.REAL_W = w;
        container.REAL_H = h;
        container.COST = cost;
        return container;
    }

    CGoodsSet Set(const std::string& name, int members, int low, int high)
    {
        CGoodsSet set;
        set.SET_ID = Id();
        set.SET_NAME = name;
        for (int i = 0; i < members; ++i)
        {
            // Each member's amount is drawn before its goods, so a member takes one draw for the
            // amount and then the draws of Goods.
            const int amount = Whole(1, 3);
            set.AddBox(Goods(name + "-" + std::to_string(i + 1), low, high), amount);
        }
        return set;
    }

private:
    std::mt19937 m_random;
};

CTaskGoods GoodsLine(const CBoxData& goods, std::int32_t quantity, std::uint32_t spaceOrder)
{
    CTaskGoods line;
    line.kind = CTaskGoods::kGoodsLine;
    line.goods = goods;
    line.quantity = quantity;
    line.spaceOrder = spaceOrder;
    return line;
}

CTaskGoods SetLine(const CGoodsSet& set, std::int32_t quantity, std::uint32_t spaceOrder)
{
    CTaskGoods line;
    line.kind = CTaskGoods::kSetLine;
    line.set = set;
    line.quantity = quantity;
    line.spaceOrder = spaceOrder;
    return line;
}

// The container argument is built before this body runs, so its id is drawn before the limit's id.
CContainerLimit Limit(const CContainerData& container, std::int32_t countLimit, CSampleMaker& maker)
{
    CContainerLimit type;
    type.id = maker.Id();
    type.container = container;
    type.countLimit = countLimit;
    return type;
}

CContainerData Twenty(CSampleMaker& maker)
{
    return maker.Container("20GP", 5898, 2352, 2393, 1000);
}
CContainerData Forty(CSampleMaker& maker)
{
    return maker.Container("40GP", 12032, 2352, 2393, 1800);
}
CContainerData FortyHigh(CSampleMaker& maker)
{
    return maker.Container("40HQ", 12032, 2352, 2698, 2000);
}

std::unique_ptr<CLoadTaskDoc> ManyGoodsMix()
{
    CSampleMaker maker(20261);
    auto doc = std::make_unique<CMBMCDoc>();
    for (int i = 0; i < 5; ++i)
    {
        // Per line the draws come in this order: space order, then quantity, then the goods' own
        // draws.
        const auto spaceOrder = static_cast<std::uint32_t>(maker.Whole(0, 1));
        const int quantity = maker.Whole(150, 400);
        doc->goodsLines.Add(GoodsLine(maker.Goods("goods-" + std::to_string(i + 1), 250, 650), quantity, spaceOrder));
    }
    doc->containerTypes.Add(Limit(Twenty(maker), -1, maker));
    doc->containerTypes.Add(Limit(Forty(maker), -1, maker));
    doc->containerTypes.Add(Limit(FortyHigh(maker), 1, maker));
    return doc;
}

std::unique_ptr<CLoadTaskDoc> ManyGoodsOne()
{
    CSampleMaker maker(20262);
    auto doc = std::make_unique<CMBMCDoc>();
    doc->goodsLines.Add(GoodsLine(maker.Goods("carton", 300, 600), 1500, 0));
    doc->containerTypes.Add(Limit(Twenty(maker), -1, maker));
    doc->containerTypes.Add(Limit(Forty(maker), 2, maker));
    return doc;
}

std::unique_ptr<CLoadTaskDoc> SingleGoods()
{
    CSampleMaker maker(20263);
    auto doc = std::make_unique<CSBMCDoc>();
    doc->mode = CSBMCDoc::kModeGoods;
    doc->goods = maker.Goods("carton", 300, 700);
    doc->containers.Add(Twenty(maker));
    doc->containers.Add(Forty(maker));
    doc->containers.Add(FortyHigh(maker));
    return doc;
}

std::unique_ptr<CLoadTaskDoc> SingleSet()
{
    CSampleMaker maker(20264);
    auto doc = std::make_unique<CSBMCDoc>();
    doc->mode = CSBMCDoc::kModeSet;
    doc->set = maker.Set("set", 3, 250, 550);
    doc->containers.Add(Twenty(maker));
    doc->containers.Add(Forty(maker));
    return doc;
}

std::unique_ptr<CLoadTaskDoc> VolumeRatio()
{
    CSampleMaker maker(20265);
    auto doc = std::make_unique<CVolRatioDoc>();
    for (int i = 0; i < 3; ++i)
    {
        const auto spaceOrder = static_cast<std::uint32_t>(maker.Whole(0, 1));
        doc->goodsLines.Add(GoodsLine(maker.Goods("goods-" + std::to_string(i + 1), 250, 600), 1, spaceOrder));
        // Each goods line is followed by its ratio, which keeps ratios index-aligned with
        // goodsLines, including the set line added after the loop.
        doc->ratios.Add(maker.Whole(1, 5));
    }
    doc->goodsLines.Add(SetLine(maker.Set("set", 2, 250, 500), 1, 0));
    doc->ratios.Add(maker.Whole(1, 5));
    doc->containers.Add(Twenty(maker));
    doc->containers.Add(Forty(maker));
    return doc;
}

std::unique_ptr<CLoadTaskDoc> OpenQuantity()
{
    CSampleMaker maker(20266);
    auto doc = std::make_unique<CMBLFDoc>();
    const int firstQuantity = maker.Whole(30, 80);
    doc->goodsLines.Add(GoodsLine(maker.Goods("fixed-1", 300, 600), firstQuantity, 1));
    const int secondQuantity = maker.Whole(30, 80);
    doc->goodsLines.Add(GoodsLine(maker.Goods("fixed-2", 300, 600), secondQuantity, 0));
    doc->goodsLines.Add(GoodsLine(maker.Goods("open-1", 250, 500), 1, 0));
    doc->goodsLines.Add(SetLine(maker.Set("open-set", 2, 250, 450), 1, 0));
    // There is one flag per goods line, in order: the two fixed lines get 0, and the open goods
    // line and the open set line get 1.
    for (const std::int32_t flag : {0, 0, 1, 1})
        doc->openFlags.Add(flag);
    doc->containerTypes.Add(Limit(Twenty(maker), 1, maker));
    doc->containerTypes.Add(Limit(Forty(maker), 1, maker));
    return doc;
}
}  // namespace

// Task order and names are fixed. Each builder seeds its own maker, so building one task never
// shifts another task's draws.
std::vector<CSampleTask> MakeSampleTasks()
{
    std::vector<CSampleTask> tasks;
    tasks.push_back({"mbmc-mix", ManyGoodsMix()});
    tasks.push_back({"mbmc-one", ManyGoodsOne()});
    tasks.push_back({"sbmc-goods", SingleGoods()});
    tasks.push_back({"sbmc-set", SingleSet()});
    tasks.push_back({"vlrt", VolumeRatio()});
    tasks.push_back({"mblf", OpenQuantity()});
    return tasks;
}
