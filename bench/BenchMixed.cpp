/*
 * Benchmarks the packing routines on instances built in code, so every run packs the same goods. A
 * seeded Sequence draws the carton sizes for each MixedInstance, MakeLines turns them into goods
 * lines, and MakeSet builds one goods set. RunMixedBench parses the options first. With --small it
 * runs only the small-carton instance; otherwise it runs the mixed-goods instances, then the
 * goods-set instances, then the three linear programs. Each packing run gets fresh settings,
 * blocks and spaces, times only the packing call and prints one row in the order of the header
 * printed first, and --dump adds the plan.
 */
#include "bench/BenchMixed.h"

#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "Element/BoxData.h"
#include "Element/ContainerData.h"
#include "Element/ContainerLimit.h"
#include "Element/FillSpace/AlgoSettings.h"
#include "Element/FillSpace/ContainerMixLP.h"
#include "Element/FillSpace/OpenQuantityLP.h"
#include "Element/FillSpace/PackGoodsSet.h"
#include "Element/FillSpace/PackMixedGoods.h"
#include "Element/FillSpace/PackSingleGoods.h"
#include "Element/GoodsQty.h"
#include "Element/GoodsSet.h"
#include "Element/LoadResult.h"
#include "Element/NumberArrays.h"
#include "Element/Orientation.h"
#include "Element/TaskGoods.h"
#include "bench/BenchLoadFigures.h"
#include "bench/PlanDump.h"

namespace
{

// Inner sizes (mm) and freight costs of the container types.
struct ContainerType
{
    const char* name;
    double L;
    double W;
    double H;
    double cost;
};

// k20ft and k40ft are named so the instances and RunSetInstances can use them. kTypes repeats them
// among the five types that RunPrograms pairs, by index, with its count limits.
constexpr ContainerType k20ft = {"20ft", 5898, 2352, 2393, 1000};
constexpr ContainerType k40ft = {"40ft", 12032, 2352, 2393, 1800};
constexpr ContainerType kTypes[] = {
    {"10ft", 2831, 2352, 2393, 700}, k20ft, k40ft, {"40hc", 12032, 2352, 2698, 1900}, {"45hc", 13556, 2352, 2698, 2300},
};

// InitNew runs before the name, sizes and cost are set, so every field not set here holds whatever
// InitNew gives it.
CContainerData MakeContainer(const ContainerType& type)
{
    CContainerData container;
    CContainerData::InitNew(container);
    container.NAME = type.name;
    container.REAL_L = type.L;
    container.REAL_W = type.W;
    container.REAL_H = type.H;
    container.COST = type.cost;
    return container;
}

// A fixed pseudo-random sequence, so that every run packs the same instances.
class Sequence
{
public:
    explicit Sequence(std::uint32_t seed) : m_state(seed) {}
    // A size in [low, high] mm, in steps of step mm.
    double Size(double low, double high, double step = 10.0)
    {
        // Multiply-add on a 32-bit unsigned state, which wraps modulo 2^32, so the same seed
        // always yields the same series of sizes.
        m_state = m_state * 1664525u + 1013904223u;
        // The top 24 bits divided by 2^24 give a unit in [0, 1) that never reaches 1.
        const double unit = static_cast<double>(m_state >> 8) / 16777216.0;
        // (high - low) / step + 1 is the number of steps, and the floor picks one of them. For
        // example, Size(450, 850) has 41 steps and returns one of 450, 460, ..., 850, with both
        // ends included. This bound holds only while high - low is a whole number of steps.
        return low + std::floor(unit * ((high - low) / step + 1.0)) * step;
    }

private:
    // Each Size call advances the state once, so the order of the calls fixes which sizes each
    // line gets.
    std::uint32_t m_state;
};

struct Range
{
    double low;
    double high;
    // Sizes default to 10 mm steps; the small cartons pass 1.
    double step = 10.0;
};

// A carton of new-goods values with the given sizes; upright keeps its height vertical.
CBoxData MakeCarton(double l, double w, double h, bool upright, const std::string& name)
{
    CBoxData goods;
    // Defaults are set first, then the name and sizes overwrite their fields.
    CBoxData::InitNew(goods);
    goods.NAME = name;
    // Load and real sizes are set equal, so the carton is loaded at its true dimensions.
    goods.LOAD_LENGTH = goods.REAL_LENGTH = l;
    goods.LOAD_WIDTH = goods.REAL_WIDTH = w;
    goods.LOAD_HEIGHT = goods.REAL_HEIGHT = h;
    // When upright is false, every orientation is allowed. When upright is true, only orientations
    // that put H on the Z axis are allowed.
    for (std::uint8_t o = 0; o < kOrientationCount; ++o)
        goods.GetOrient(o).ALLOW = !upright || GetOrientationDim(o, Axis::Z) == BoxDim::H ? 1 : 0;
    return goods;
}

// One benchmark case: a container type, a seed, a number of lines with the same box count each,
// and a size range for each dimension.
struct MixedInstance
{
    const char* name;
    ContainerType container;
    std::uint32_t seed;
    int lines;
    std::uint32_t boxesPerLine;
    int spaceOrders;  // line i gets space order spaceOrders - i % spaceOrders
    Range L;
    Range W;
    Range H;
    int defaultTopLevel;  // levels above it run only when asked for
};

// The seeds differ, so each instance gets its own sizes. The third instance is the only one with
// several space orders, and the 30-line instance stops at level 3 by default.
const MixedInstance kMixed[] = {
    {"3x100-20ft", k20ft, 1, 3, 100, 1, {450, 850}, {320, 650}, {320, 540}, 5},
    {"10x120-40ft", k40ft, 2, 10, 120, 1, {300, 650}, {250, 550}, {200, 500}, 5},
    {"9x120-3orders-40ft", k40ft, 3, 9, 120, 3, {300, 650}, {250, 550}, {200, 500}, 5},
    {"30x100-40ft", k40ft, 4, 30, 100, 1, {160, 470}, {160, 420}, {110, 370}, 3},
};

// Small cartons (10 to 25 mm, in steps of 1 mm) in a cube of 1 m: many boxes to a wall.
constexpr ContainerType kCube = {"1m-cube", 1000, 1000, 1000, 100};
// A step of 1 lets Size draw every whole millimetre from 10 to 25, which is 16 values per
// dimension.
const MixedInstance kSmallCartons[] = {
    {"8x1500-small-1m", kCube, 5, 8, 1500, 1, {10, 25, 1}, {10, 25, 1}, {10, 25, 1}, 5},
};

// Odd lines stand upright only; the others may lie any way.
CGoodsQtyArray MakeLines(const MixedInstance& instance)
{
    // The sequence is seeded from the instance, so every call for the same instance returns the
    // same lines. RunPrograms relies on this when it reuses kMixed[1].
    Sequence sequence(instance.seed);
    CGoodsQtyArray goods;
    for (int i = 0; i < instance.lines; ++i)
    {
        // L, W and H are drawn in that order for each line; reordering these calls changes every
        // later size.
        const double l = sequence.Size(instance.L.low, instance.L.high, instance.L.step);
        const double w = sequence.Size(instance.W.low, instance.W.high, instance.W.step);
        const double h = sequence.Size(instance.H.low, instance.H.high, instance.H.step);
        // With spaceOrders 3, i = 0, 1, 2, 3 gives orders 3, 2, 1, 3. With spaceOrders 1, every
        // line gets 1.
        const std::uint32_t order = static_cast<std::uint32_t>(instance.spaceOrders - i % instance.spaceOrders);
        goods.Add(CGoodsQty(MakeCarton(l, w, h, i % 2 == 1, "line " + std::to_string(i + 1)), instance.boxesPerLine,
                            order));
    }
    return goods;
}

// Three members: 2 of a, 1 of b, 4 of c with 2 pieces a carton; a is the base.
CGoodsSet MakeSet()
{
    CGoodsSet set;
    set.SET_NAME = "set of three";
    // The second argument is the member's quantity in one set.
    set.AddBox(MakeCarton(500, 400, 300, false, "member a"), 2);
    set.AddBox(MakeCarton(600, 300, 250, true, "member b"), 1);
    CBoxData c = MakeCarton(300, 200, 200, false, "member c");
    // PCS_COUNT is set on the copy before AddBox, so the member added carries 2 pieces per carton.
    c.PCS_COUNT = 2;
    set.AddBox(c, 4);
    return set;
}

struct Options
{
    // An explicit --level 0 behaves as if no level were given, since Levels tests for 0.
    int level = 0;  // 0: the default levels
    bool dump = false;
    bool small = false;  // only the small cartons
};

// Options start at argv[0]. Any unknown word, or a --level whose value ParseWhole refuses (outside
// -1000..1000 or not a whole number), reaches the error branch, and the run then ends with exit
// code 2.
bool ParseOptions(int argc, char** argv, Options& options)
{
    for (int i = 0; i < argc; ++i)
    {
        const std::string arg = argv[i];
        if (arg == "--dump")
            options.dump = true;
        else if (arg == "--small")
            options.small = true;
        else if (arg == "--level" && i + 1 < argc && ParseWhole(argv[i + 1], -1000, 1000, options.level))
            ++i;
        else
        {
            std::fprintf(stderr, "merovane-bench mixed: bad option '%s'\n", arg.c_str());
            return false;
        }
    }
    return true;
}

// For example, --level 4 gives {4}; without it, a defaultTopLevel of 3 gives {1, 2, 3}.
std::vector<int> Levels(const Options& options, int defaultTopLevel)
{
    if (options.level != 0)
        return {options.level};
    std::vector<int> levels;
    for (int level = 1; level <= defaultTopLevel; ++level)
        levels.push_back(level);
    return levels;
}

// Fields are printed in header order: name, level, boxes loaded / boxes asked, block count,
// utilisation, trials text, ms. The dump numbers each block by its line's index in goods.
void PrintLoad(const char* name, int level, const CContainerData& container, const CGoodsQtyArray& goods,
               const CPlacedBlockArray& blocks, const CPlacementArray& spaces, const std::string& trials, double ms,
               bool dump)
{
    std::printf("%s %d %d/%d %d %.2f %s %.1f\n", name, level, blocks.GetBoxCount(), goods.GetTotalCount(),
                blocks.GetSize(), UtilisationPercent(blocks, container), trials.c_str(), ms);
    if (dump)
        DumpPlan(stdout, container, blocks, spaces, [&goods](const CPlacedBlock& b) { return GoodsIndexOf(goods, b); });
    // The flush after each row makes results appear as each run ends, even when output is piped.
    std::fflush(stdout);
}

// Templating on the array size lets both kMixed and kSmallCartons be passed without a separate
// length.
template <std::size_t N>
void RunMixedInstances(const MixedInstance (&instances)[N], const Options& options)
{
    for (const MixedInstance& instance : instances)
    {
        // The container and goods are built once per instance and shared by every level; only the
        // settings and the outputs are made fresh for each run.
        const CContainerData container = MakeContainer(instance.container);
        const CGoodsQtyArray goods = MakeLines(instance);
        for (const int level : Levels(options, instance.defaultTopLevel))
        {
            CAlgoSettings settings;
            settings.ComputeLevel = level;
            CPlacedBlockArray blocks;
            CPlacementArray spaces;
            // The clock covers only PackMixedGoods; building the goods and printing stay outside
            // it.
            const auto start = std::chrono::steady_clock::now();
            PackMixedGoods(container, goods, blocks, spaces, settings);
            const double ms = MillisecondsSince(start);
            PrintLoad(instance.name, level, container, goods, blocks, spaces, "-", ms, options.dump);
        }
    }
}

// The same set is packed into the 20ft and 40ft containers at levels 1 to 5, or only at the
// --level given.
void RunSetInstances(const Options& options)
{
    const CGoodsSet set = MakeSet();
    for (const ContainerType& type : {k20ft, k40ft})
    {
        const CContainerData container = MakeContainer(type);
        const std::string name = std::string("set3-") + type.name;
        for (const int level : Levels(options, 5))
        {
            CAlgoSettings settings;
            settings.ComputeLevel = level;
            CPlacedBlockArray blocks;
            CPlacementArray spaces;
            // GoodsSetTrialCount is cumulative, so the difference across the call gives the trials
            // of this run alone.
            const std::uint64_t trialsBefore = GoodsSetTrialCount();
            const auto start = std::chrono::steady_clock::now();
            PackGoodsSet(set, container, blocks, spaces, settings);
            const double ms = MillisecondsSince(start);
            const std::uint64_t trials = GoodsSetTrialCount() - trialsBefore;
            // Boxes asked: the cartons of the estimate, the most the bisection could load.
            CGoodsQtyArray asked;
            // The asked lines are built after the clock stops, so the estimate does not count in
            // ms.
            set.ExpandToItems(asked, EstimateMaxSets(set, container));
            PrintLoad(name.c_str(), level, container, asked, blocks, spaces, std::to_string(trials), ms, options.dump);
        }
    }
}

// Each program runs on fixed data, is timed alone, and prints its result under its own header
// line.
void RunPrograms()
{
    std::printf("# program ms result\n");
    CContainerLimitArray types;
    // Limits pair by index with kTypes: 40ft gets 2, 45hc gets 1, and the other three get -1.
    const std::int32_t limits[] = {-1, -1, 2, -1, 1};
    for (int i = 0; i < 5; ++i)
    {
        CContainerLimit type;
        type.container = MakeContainer(kTypes[i]);
        type.countLimit = limits[i];
        types.Add(type);
    }

    {
        CContainerLimitArray mix;
        const auto start = std::chrono::steady_clock::now();
        // Each chosen entry is printed as NAMExN, with N read from its countLimit; an empty result
        // prints " none".
        SolveContainerMixByVolumeLP(150e9, 0.85, types, mix);
        const double ms = MillisecondsSince(start);
        std::string result;
        for (const CContainerLimit& chosen : mix)
            result += " " + chosen.container.NAME + "x" + std::to_string(chosen.countLimit);
        std::printf("mix-by-volume %.3f%s\n", ms, result.empty() ? " none" : result.c_str());
    }
    {
        // Full loads of one carton in every type (not timed: the driver computes them first).
        const CBoxData carton = MakeCarton(600, 400, 300, false, "carton");
        CAlgoSettings settings;
        settings.ComputeLevel = 1;
        CResultArray fullLoads;
        CIntegerArray countLimits;
        // Full loads and countLimits are added in the order of types, so index i of both arrays
        // refers to the same container type.
        for (const CContainerLimit& type : types)
        {
            CLoadResult load;
            load.container = type.container;
            PackSingleGoods(carton, type.container, load.placedBlocks, load.freeSpaces, settings);
            fullLoads.Add(load);
            countLimits.Add(type.countLimit);
        }
        CResultArray mix;
        const auto start = std::chrono::steady_clock::now();
        // Only the program is timed, not the full loads above.
        SolveContainerMixByCapacityLP(2500, fullLoads, countLimits, mix);
        const double ms = MillisecondsSince(start);
        std::string result;
        for (const CLoadResult& load : mix)
            result += " " + load.container.NAME + ":" + std::to_string(load.GetBoxCount());
        std::printf("mix-by-capacity %.3f%s\n", ms, result.empty() ? " none" : result.c_str());
    }
    {
        CTaskGoodsArray lines;
        // kMixed[1] has 10 lines, so goods[0] to goods[3] exist, and the same seed gives the same
        // cartons as its packing run.
        const CGoodsQtyArray goods = MakeLines(kMixed[1]);
        for (int i = 0; i < 4; ++i)
        {
            CTaskGoods line;
            line.kind = CTaskGoods::kGoodsLine;
            line.goods = goods[i].goods;
            line.quantity = 300;
            lines.Add(line);
        }
        CTaskGoods setLine;
        setLine.kind = CTaskGoods::kSetLine;
        setLine.set = MakeSet();
        setLine.quantity = 100;
        lines.Add(setLine);
        const CContainerData container = MakeContainer(k40ft);
        CTaskGoodsArray chosen;
        const auto start = std::chrono::steady_clock::now();
        // The capacity is the 40ft container's volume less 20e9.
        SolveOpenQuantityLP(container.GetVolume() - 20e9, 1.0, lines, chosen);
        const double ms = MillisecondsSince(start);
        std::string result;
        for (const CTaskGoods& line : chosen)
            result += " " + line.GetName() + "=" + std::to_string(line.quantity);
        std::printf("open-quantity %.3f%s\n", ms, result.empty() ? " none" : result.c_str());
    }
}

} // namespace

// Returns 2 when the options are refused and 0 otherwise.
int RunMixedBench(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options))
        return 2;
    // The header is printed once, before any run; RunPrograms prints its own header.
    std::printf("# instance level loaded/asked blocks util%% set-trials ms\n");
    if (options.small)
    {
        RunMixedInstances(kSmallCartons, options);
        return 0;
    }
    RunMixedInstances(kMixed, options);
    RunSetInstances(options);
    RunPrograms();
    return 0;
}
