/*
 * Times FillSpaceWithWalls filling an empty 40 ft container with the first 3, then the first 10
 * lines of kLines, at ComputeLevel 1 to 5 or only at the --level given. Each run gets fresh
 * settings, blocks, spaces and stats, and prints boxes, loaded volume, utilisation, completed
 * plans, chooser calls and ms. --dump adds the plan, with blocks numbered by their line.
 */
#include "bench/BenchWalls.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Element/BoxData.h"
#include "Element/ContainerData.h"
#include "Element/FillSpace/AlgoSettings.h"
#include "Element/FillSpace/SpaceGeometry.h"
#include "Element/FillSpace/WallSearch.h"
#include "Element/GoodsQty.h"
#include "Element/Orientation.h"
#include "bench/PlanDump.h"

namespace
{
struct Line
{
    double L;
    double W;
    double H;
    std::uint32_t count;
    bool upright;    // only A and B: the carton's height stays vertical
    int maxHigh;     // most cartons stacked, 0 for no limit
    double support;  // least supported fraction of the bottom
};

// About a hundred cartons a line, every carton of stack class 1 on support class 1.
constexpr Line kLines[] = {
    {600, 400, 300, 100, false, 0, 1.0},  {530, 370, 290, 100, true, 0, 1.0},  {455, 330, 260, 120, false, 0, 0.7},
    {800, 600, 500, 60, true, 0, 1.0},    {400, 300, 250, 150, false, 0, 1.0}, {700, 500, 400, 80, true, 3, 1.0},
    {350, 350, 350, 100, false, 0, 1.0},  {1000, 400, 300, 60, false, 0, 1.0}, {500, 500, 200, 100, true, 0, 1.0},
    {620, 410, 330, 90, false, 0, 0.8},
};

// lines must not exceed the 10 entries of kLines. ID.Data1 is set to i + 1 so the dump can match
// each block back to its line.
CGoodsQtyArray MakeGoods(int lines)
{
    CGoodsQtyArray goods;
    for (int i = 0; i < lines; ++i)
    {
        const Line& line = kLines[i];
        CBoxData g;
        g.ID.Data1 = static_cast<std::uint32_t>(i + 1);
        g.NAME = "line " + std::to_string(i + 1);
        g.LOAD_LENGTH = g.REAL_LENGTH = line.L;
        g.LOAD_WIDTH = g.REAL_WIDTH = line.W;
        g.LOAD_HEIGHT = g.REAL_HEIGHT = line.H;
        // The same support fraction goes into all three directions.
        g.SUPPORT_PCT_LENGTH = g.SUPPORT_PCT_WIDTH = g.SUPPORT_PCT_HEIGHT = line.support;
        g.STACK_CLASS = 1;
        for (std::uint8_t o = 0; o < kOrientationCount; ++o)
        {
            CBoxOrient& rule = g.GetOrient(o);
            rule.SUPPORT_STACK_CLASS = 1;
            // Upright lines allow only orientations that put H on the Z axis; the others allow
            // every orientation.
            rule.ALLOW = !line.upright || GetOrientationDim(o, Axis::Z) == BoxDim::H ? 1 : 0;
            // When maxHigh is 0, MAX_PLACE_VERT is left as it is.
            if (line.maxHigh > 0)
                rule.MAX_PLACE_VERT = line.maxHigh;
        }
        goods.Add(CGoodsQty(g, line.count, 0));
    }
    return goods;
}

// strtol in base 10 refuses an empty text, trailing characters such as "5x", and values outside
// -1000..1000.
bool ParseLevel(const char* text, int& level)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < -1000 || value > 1000)
        return false;
    level = static_cast<int>(value);
    return true;
}
}  // namespace

int RunWallsBench(int argc, char** argv)
{
    // An explicit --level 0 behaves as if no level were given.
    int onlyLevel = 0;  // 0: every level
    bool dump = false;
    // Set by --threads, which must also be at least 0; it is passed unchanged to the wall search.
    int threads = 0;
    for (int i = 0; i < argc; ++i)
    {
        const std::string arg = argv[i];
        if (arg == "--dump")
            dump = true;
        else if (arg == "--level" && i + 1 < argc && ParseLevel(argv[i + 1], onlyLevel))
            ++i;
        else if (arg == "--threads" && i + 1 < argc && ParseLevel(argv[i + 1], threads) && threads >= 0)
            ++i;
        else
        {
            std::fprintf(stderr, "usage: merovane-bench walls [--level N] [--threads N] [--dump]\n");
            return 2;
        }
    }

    CContainerData container;
    container.NAME = "40ft";
    container.REAL_L = 12032;
    container.REAL_W = 2352;
    container.REAL_H = 2393;
    // The whole container is a single space to fill.
    const CPlacement space = SpaceFromContainer(container);

    std::printf("%-6s %5s %6s %12s %6s %6s %12s %10s\n", "lines", "level", "boxes", "volume m3", "util%", "plans",
                "chooser", "ms");
    for (int lines : {3, 10})
    {
        const CGoodsQtyArray goods = MakeGoods(lines);
        for (int level = 1; level <= 5; ++level)
        {
            // A --level outside 1..5 matches no level, so only the header is printed.
            if (onlyLevel != 0 && level != onlyLevel)
                continue;
            CAlgoSettings settings;
            settings.ComputeLevel = level;
            CPlacedBlockArray blocks;
            CPlacementArray spaces;
            CWallSearchStats stats;
            CWallSearchOptions options;
            options.threads = threads;
            options.stats = &stats;
            const auto start = std::chrono::steady_clock::now();
            FillSpaceWithWalls(space, container, goods, blocks, spaces, settings, options);
            const auto stop = std::chrono::steady_clock::now();
            // Only FillSpaceWithWalls lies between the two clock readings.
            const double ms = std::chrono::duration<double, std::milli>(stop - start).count();
            const double volume = blocks.GetLoadVolume();
            // Dividing by 1e9 turns cubic millimetres into cubic metres.
            std::printf("%-6d %5d %6d %12.3f %6.2f %6d %12llu %10.1f\n", lines, level, blocks.GetBoxCount(),
                        volume / 1e9, 100.0 * volume / container.GetVolume(), stats.plansCompleted,
                        static_cast<unsigned long long>(stats.chooserCalls), ms);
            if (dump)
                DumpPlan(stdout, container, blocks, spaces, [&](const CPlacedBlock& b) {
                    // A linear search by goods ID gives the line's index, or -1 when no line
                    // matches.
                    for (int i = 0; i < goods.GetSize(); ++i)
                        if (goods[i].goods.ID == b.GetGoods().ID)
                            return i;
                    return -1;
                });
            std::fflush(stdout);
        }
    }
    return 0;
}
