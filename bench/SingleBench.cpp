/*
 * Runs the single-goods benchmark: one carton type is packed alone into a container with
 * PackSingleGoods, and boxes, blocks, utilisation and time are printed per run. ParseOptions fills
 * Options. With no --br file, RunFixed crosses the built-in containers, cartons, max-block values
 * and levels 1 to 5. With --br, RunBr reads standard instances with one box type each and packs
 * each one at a single level. Pack times only the packing call, and --dump prints each result's
 * plan after its line.
 */
#include "bench/SingleBench.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Element/BoxData.h"
#include "Element/ContainerData.h"
#include "Element/FillSpace/AlgoSettings.h"
#include "Element/FillSpace/PackSingleGoods.h"
#include "Element/Orientation.h"
#include "Element/PlacedBlock.h"
#include "Element/Placement.h"
#include "bench/PlanDump.h"

namespace
{

// Inner sizes (mm) of common ISO containers.
struct ContainerType
{
    const char* name;
    double L;
    double W;
    double H;
};

constexpr ContainerType kContainers[] = {
    {"20ft", 5898, 2352, 2393},
    {"40ft", 12032, 2352, 2393},
    {"40hc", 12032, 2352, 2698},
};

enum class Stance
{
    any,      // all six orientations
    upright,  // the carton's height stays vertical: A and B
};

struct Carton
{
    const char* name;
    double L;
    double W;
    double H;
    Stance stance;
    int maxHigh;     // most cartons stacked, 0 for no limit
    double support;  // least supported fraction of the bottom (1: no overhang)
};

// Every carton has stack class 1 and support class 1, so it may stand on itself.
constexpr Carton kCartons[] = {
    {"600x400x300", 600, 400, 300, Stance::any, 0, 1.0},
    {"530x370x290-up", 530, 370, 290, Stance::upright, 0, 1.0},
    {"1200x800x1000-up-2high", 1200, 800, 1000, Stance::upright, 2, 1.0},
    {"455x330x260-sup0.7", 455, 330, 260, Stance::any, 0, 0.7},
    {"cube100", 100, 100, 100, Stance::any, 0, 1.0},
    {"cube50", 50, 50, 50, Stance::any, 0, 1.0},
};

// These max-block values are tried when no --max-block is given; each is passed as
// MaxBlockSingleBox.
constexpr int kMaxBlockValues[] = {-1, 4};

CContainerData MakeContainer(double L, double W, double H)
{
    CContainerData c;
    c.REAL_L = L;
    c.REAL_W = W;
    c.REAL_H = H;
    return c;
}

CBoxData MakeGoods(double L, double W, double H, double support)
{
    CBoxData g;
    g.LOAD_LENGTH = g.REAL_LENGTH = L;
    g.LOAD_WIDTH = g.REAL_WIDTH = W;
    g.LOAD_HEIGHT = g.REAL_HEIGHT = H;
    // One support fraction is used along all three sides.
    g.SUPPORT_PCT_LENGTH = g.SUPPORT_PCT_WIDTH = g.SUPPORT_PCT_HEIGHT = support;
    g.STACK_CLASS = 1;
    // Fields not set here keep CBoxData's defaults; the Carton overload then sets ALLOW and
    // MAX_PLACE_VERT on top.
    for (std::uint8_t o = 0; o < kOrientationCount; ++o)
        g.GetOrient(o).SUPPORT_STACK_CLASS = 1;
    return g;
}

CBoxData MakeGoods(const Carton& carton)
{
    CBoxData g = MakeGoods(carton.L, carton.W, carton.H, carton.support);
    for (std::uint8_t o = 0; o < kOrientationCount; ++o)
    {
        // An orientation is upright when Z carries the box height. With Stance::upright only those
        // orientations get ALLOW 1; with Stance::any every orientation does.
        const bool upright = GetOrientationDim(o, Axis::Z) == BoxDim::H;
        g.GetOrient(o).ALLOW = carton.stance == Stance::any || upright ? 1 : 0;
        // maxHigh 0 leaves MAX_PLACE_VERT at its default, while 2 limits the 1200x800x1000 carton
        // to two high in every orientation.
        if (carton.maxHigh > 0)
            g.GetOrient(o).MAX_PLACE_VERT = carton.maxHigh;
    }
    return g;
}

struct Outcome
{
    CPlacedBlockArray blocks;
    CPlacementArray spaces;
    double milliseconds = 0;
};

Outcome Pack(const CBoxData& goods, const CContainerData& container, const CAlgoSettings& settings)
{
    Outcome out;
    // Only PackSingleGoods lies inside the timed span; setup and printing are not counted.
    const auto start = std::chrono::steady_clock::now();
    PackSingleGoods(goods, container, out.blocks, out.spaces, settings);
    const auto stop = std::chrono::steady_clock::now();
    out.milliseconds = std::chrono::duration<double, std::milli>(stop - start).count();
    return out;
}

double Utilisation(const CPlacedBlockArray& blocks, const CContainerData& container)
{
    // Counts every placed box; in RunFixed no quantity caps the figure.
    return 100.0 * blocks.GetLoadVolume() / container.GetVolume();
}

struct Options
{
    int level = 0;          // 0: every level 1 to 5
    bool hasMaxBlock = false;
    int maxBlock = -1;
    bool dump = false;
    std::string brFile;
    int first = 0;          // 0: every instance
};

bool ParseInt(const char* text, int& value)
{
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    // Rejects empty text, trailing characters such as "3x", and values outside ±2147483647, so the
    // narrowing cannot overflow; value is left unchanged on failure.
    if (end == text || *end != '\0' || v < -2147483647L || v > 2147483647L)
        return false;
    value = static_cast<int>(v);
    return true;
}

bool ParseOptions(int argc, char** argv, Options& options)
{
    // argv starts after the subcommand name, so i begins at 0. An option whose value is missing or
    // not a number falls through to the error branch, and so does --first with a negative number.
    for (int i = 0; i < argc; ++i)
    {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--dump")
            options.dump = true;
        else if (arg == "--level" && hasValue && ParseInt(argv[i + 1], options.level))
            ++i;
        else if (arg == "--max-block" && hasValue && ParseInt(argv[i + 1], options.maxBlock))
        {
            options.hasMaxBlock = true;
            ++i;
        }
        else if (arg == "--br" && hasValue)
            options.brFile = argv[++i];
        else if (arg == "--first" && hasValue && ParseInt(argv[i + 1], options.first) && options.first >= 0)
            ++i;
        else
        {
            std::fprintf(stderr, "merovane-bench single: bad option '%s'\n", arg.c_str());
            return false;
        }
    }
    return true;
}

int RunFixed(const Options& options)
{
    std::printf("# instance level boxes blocks util%% ms\n");
    for (const ContainerType& type : kContainers)
    {
        const CContainerData container = MakeContainer(type.L, type.W, type.H);
        for (const Carton& carton : kCartons)
        {
            const CBoxData goods = MakeGoods(carton);
            // An explicit --max-block replaces the default list with its single value.
            const std::vector<int> maxBlocks = options.hasMaxBlock ? std::vector<int>{options.maxBlock}
                                                                   : std::vector<int>(std::begin(kMaxBlockValues),
                                                                                      std::end(kMaxBlockValues));
            for (int maxBlock : maxBlocks)
            {
                for (int level = 1; level <= 5; ++level)
                {
                    // --level N runs only that level, so a level outside 1 to 5 runs nothing here.
                    if (options.level != 0 && level != options.level)
                        continue;
                    CAlgoSettings settings;
                    settings.ComputeLevel = level;
                    settings.MaxBlockSingleBox = maxBlock;
                    const Outcome out = Pack(goods, container, settings);
                    // Each output line gives container/carton/mb<maxBlock>, level, boxes, blocks,
                    // utilisation % and milliseconds, matching the header columns.
                    std::printf("%s/%s/mb%d %d %d %d %.2f %.1f\n", type.name, carton.name, maxBlock, level,
                                out.blocks.GetBoxCount(), out.blocks.GetSize(), Utilisation(out.blocks, container),
                                out.milliseconds);
                    // With --dump, each result's plan follows its line; there is one goods type,
                    // so every block gets goods index 0.
                    if (options.dump)
                        DumpPlan(stdout, container, out.blocks, out.spaces, [](const CPlacedBlock&) { return 0; });
                    // Flushed after each run so progress shows while later runs are still packing.
                    std::fflush(stdout);
                }
            }
        }
    }
    return 0;
}

// One instance of a BR file with its single box type.
struct BrInstance
{
    int number = 0;
    CContainerData container;
    CBoxData goods;
    int quantity = 0;
};

// Reads the instances of a file of the standard set; sizes are in cm. Returns false on a format
// error, or when an instance has more than one box type.
bool ReadBrFile(const std::string& path, int first, std::vector<BrInstance>& instances)
{
    std::ifstream in(path);
    if (!in)
    {
        std::fprintf(stderr, "merovane-bench single: cannot read '%s'\n", path.c_str());
        return false;
    }
    int count = 0;
    // The file must start with a non-negative instance count.
    if (!(in >> count) || count < 0)
        return false;
    // first caps the count only when it is smaller; 0 or a larger value reads all instances.
    if (first > 0 && first < count)
        count = first;
    for (int k = 0; k < count; ++k)
    {
        BrInstance inst;
        long seed = 0;
        double cl = 0, cw = 0, ch = 0;
        int types = 0;
        // An instance header holds the number, seed, container length, width and height in cm,
        // then the count of box types.
        if (!(in >> inst.number >> seed >> cl >> cw >> ch >> types))
            return false;
        if (types != 1)
        {
            std::fprintf(stderr, "merovane-bench single: instance %d has %d box types, not 1\n", inst.number, types);
            return false;
        }
        int id = 0, lflag = 0, wflag = 0, hflag = 0;
        double l = 0, w = 0, h = 0;
        if (!(in >> id >> l >> lflag >> w >> wflag >> h >> hflag >> inst.quantity))
            return false;
        // Centimetres become millimetres by a factor of 10: a 587 cm length becomes 5870 mm.
        inst.container = MakeContainer(cl * 10, cw * 10, ch * 10);
        inst.goods = MakeGoods(l * 10, w * 10, h * 10, 1.0);
        // A dimension flagged 1 may stand vertical; the other two may then lie either way.
        for (std::uint8_t o = 0; o < kOrientationCount; ++o)
        {
            const BoxDim up = GetOrientationDim(o, Axis::Z);
            // The flag of whichever dimension stands vertical in orientation o decides that
            // orientation: with lflag 0, wflag 0 and hflag 1, only orientations with H on Z are
            // allowed.
            const int flag = up == BoxDim::L ? lflag : up == BoxDim::W ? wflag : hflag;
            inst.goods.GetOrient(o).ALLOW = flag == 1 ? 1 : 0;
        }
        // Reading stops at the first malformed instance. Instances read before it stay in the
        // vector, but false is returned.
        instances.push_back(inst);
    }
    return true;
}

int RunBr(const Options& options)
{
    std::vector<BrInstance> instances;
    if (!ReadBrFile(options.brFile, options.first, instances))
    {
        std::fprintf(stderr, "merovane-bench single: '%s' is not a file of one-box-type instances\n",
                     options.brFile.c_str());
        return 1;
    }
    CAlgoSettings settings;
    // Without --level, level 5 is used; without --max-block, -1 is passed.
    settings.ComputeLevel = options.level != 0 ? options.level : 5;
    settings.MaxBlockSingleBox = options.hasMaxBlock ? options.maxBlock : -1;
    std::printf("# level %d, max-block %d; utilisation counts at most the instance's boxes\n",
                settings.ComputeLevel, settings.MaxBlockSingleBox);
    std::printf("# instance loaded in-instance util%% ms\n");
    double utilSum = 0;
    double msSum = 0;
    for (const BrInstance& inst : instances)
    {
        const Outcome out = Pack(inst.goods, inst.container, settings);
        const int loaded = out.blocks.GetBoxCount();
        // Utilisation counts at most inst.quantity boxes: with 300 loaded and a quantity of 250,
        // only 250 boxes' volume counts.
        const int kept = loaded < inst.quantity ? loaded : inst.quantity;
        const double util = 100.0 * kept * inst.goods.GetLoadVolume() / inst.container.GetVolume();
        utilSum += util;
        msSum += out.milliseconds;
        std::printf("%d %d %d %.2f %.1f\n", inst.number, loaded, inst.quantity, util, out.milliseconds);
        if (options.dump)
            DumpPlan(stdout, inst.container, out.blocks, out.spaces, [](const CPlacedBlock&) { return 0; });
        std::fflush(stdout);
    }
    // The mean line is skipped for an empty instance list, where it would divide by zero.
    if (!instances.empty())
        std::printf("mean %.2f %.1f\n", utilSum / instances.size(), msSum / instances.size());
    return 0;
}

}  // namespace

int RunSingleBench(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options))
        return 2;
    // A --br file selects RunBr, and otherwise the fixed set runs; bad options return 2 before
    // either.
    return options.brFile.empty() ? RunFixed(options) : RunBr(options);
}
