#include "bench/BenchBr.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Element/BoxData.h"
#include "Element/ContainerData.h"
#include "Element/FillSpace/AlgoSettings.h"
#include "Element/FillSpace/PackMixedGoods.h"
#include "Element/GoodsQty.h"
#include "Element/Orientation.h"
#include "bench/BenchLoadFigures.h"
#include "bench/PlanDump.h"

namespace
{

// One instance: its container and one goods line per box type.
struct BrInstance
{
    int number = 0;
    CContainerData container;
    CGoodsQtyArray goods;
};

// The whole numbers of one line, or false when it holds anything else.
bool ReadNumbers(const std::string& line, std::vector<long>& numbers)
{
    numbers.clear();
    std::istringstream in(line);
    std::string token;
    while (in >> token)
    {
        std::size_t used = 0;
        long value = 0;
        try
        {
            value = std::stol(token, &used);
        }
        catch (...)
        {
            return false;
        }
        if (used != token.size())
            return false;
        numbers.push_back(value);
    }
    return true;
}

// The file as lines of numbers; a line that is not all numbers is kept as such so that the
// instance holding it is refused rather than misread.
struct NumberLine
{
    int lineNumber;
    bool valid;
    std::vector<long> numbers;
};

// An instance header holds exactly two numbers and is followed by the three container sizes; no
// other line of the format looks like that.
bool IsHeaderAt(const std::vector<NumberLine>& lines, std::size_t i)
{
    return i + 1 < lines.size() && lines[i].valid && lines[i].numbers.size() == 2 && lines[i + 1].valid
        && lines[i + 1].numbers.size() == 3;
}

// A dimension flagged 1 may stand vertical: orientation o is allowed when the carton dimension it
// puts upright is flagged.
CBoxData MakeBoxType(long l, long lflag, long w, long wflag, long h, long hflag, int id)
{
    CBoxData goods;
    CBoxData::InitNew(goods);
    goods.NAME = "type " + std::to_string(id);
    goods.LOAD_LENGTH = goods.REAL_LENGTH = static_cast<double>(l) * 10.0;  // cm to mm
    goods.LOAD_WIDTH = goods.REAL_WIDTH = static_cast<double>(w) * 10.0;
    goods.LOAD_HEIGHT = goods.REAL_HEIGHT = static_cast<double>(h) * 10.0;
    for (std::uint8_t o = 0; o < kOrientationCount; ++o)
    {
        const BoxDim up = GetOrientationDim(o, Axis::Z);
        const long flag = up == BoxDim::L ? lflag : up == BoxDim::W ? wflag : hflag;
        goods.GetOrient(o).ALLOW = flag == 1 ? 1 : 0;
    }
    return goods;
}

// Parses the instance whose header is lines[at] (IsHeaderAt holds); advances at past it. Returns
// an empty message on success, else what is wrong.
std::string ParseInstance(const std::vector<NumberLine>& lines, std::size_t& at, BrInstance& instance)
{
    instance.number = static_cast<int>(lines[at++].numbers[0]);
    const std::vector<long>& size = lines[at++].numbers;
    if (size[0] <= 0 || size[1] <= 0 || size[2] <= 0)
        return "a container size that is not positive";
    instance.container.REAL_L = static_cast<double>(size[0]) * 10.0;
    instance.container.REAL_W = static_cast<double>(size[1]) * 10.0;
    instance.container.REAL_H = static_cast<double>(size[2]) * 10.0;
    if (at >= lines.size() || !lines[at].valid || lines[at].numbers.size() != 1)
        return "no box-type count";
    const long types = lines[at++].numbers[0];
    if (types < 1 || types > 1000)
        return "a box-type count of " + std::to_string(types);
    for (long t = 0; t < types; ++t)
    {
        if (at >= lines.size() || !lines[at].valid || lines[at].numbers.size() != 8)
            return "box type " + std::to_string(t + 1) + " is not 8 numbers";
        const std::vector<long>& n = lines[at++].numbers;
        const bool flagsOk = (n[2] == 0 || n[2] == 1) && (n[4] == 0 || n[4] == 1) && (n[6] == 0 || n[6] == 1);
        if (n[1] <= 0 || n[3] <= 0 || n[5] <= 0 || !flagsOk || n[7] < 0 || n[7] > 1000000)
            return "box type " + std::to_string(t + 1) + " has a bad size, flag or quantity";
        instance.goods.Add(CGoodsQty(MakeBoxType(n[1], n[2], n[3], n[4], n[5], n[6], static_cast<int>(n[0])),
                                     static_cast<std::uint32_t>(n[7]), 0));
    }
    return "";
}

// Reads the instances of the file, at most first of them (0: all). Malformed instances are
// reported on stderr and skipped. False when the file cannot be read at all.
bool ReadBrFile(const std::string& path, int first, std::vector<BrInstance>& instances)
{
    std::ifstream in(path);
    if (!in)
    {
        std::fprintf(stderr, "merovane-bench br: cannot read '%s'\n", path.c_str());
        return false;
    }
    std::vector<NumberLine> lines;
    std::string text;
    int lineNumber = 0;
    while (std::getline(in, text))
    {
        ++lineNumber;
        NumberLine line{lineNumber, false, {}};
        line.valid = ReadNumbers(text, line.numbers);
        if (line.valid && line.numbers.empty())
            continue;  // blank
        lines.push_back(line);
    }
    if (lines.empty() || !lines[0].valid || lines[0].numbers.size() != 1)
    {
        std::fprintf(stderr, "merovane-bench br: '%s' does not start with an instance count\n", path.c_str());
        return false;
    }

    std::size_t at = 1;
    int headers = 0;
    while (at < lines.size() && (first == 0 || headers < first))
    {
        if (!IsHeaderAt(lines, at))
        {
            std::fprintf(stderr, "merovane-bench br: line %d: not an instance header, skipped\n", lines[at].lineNumber);
            ++at;
            continue;
        }
        ++headers;
        const int headerLine = lines[at].lineNumber;
        BrInstance instance;
        const std::string problem = ParseInstance(lines, at, instance);
        if (problem.empty())
        {
            instances.push_back(instance);
            continue;
        }
        std::fprintf(stderr, "merovane-bench br: instance %d (line %d): %s; skipped\n", instance.number, headerLine,
                     problem.c_str());
        // Go on at the next header.
        while (at < lines.size() && !IsHeaderAt(lines, at))
            ++at;
    }
    if (first == 0 && headers != lines[0].numbers[0])
        std::fprintf(stderr, "merovane-bench br: the file announces %ld instances and holds %d\n", lines[0].numbers[0],
                     headers);
    return true;
}

} // namespace

int RunBrBench(int argc, char** argv)
{
    std::string path;
    int first = 0;
    int level = 1;
    bool dump = false;
    for (int i = 0; i < argc; ++i)
    {
        const std::string arg = argv[i];
        if (arg == "--dump")
            dump = true;
        else if (arg == "--level" && i + 1 < argc && ParseWhole(argv[i + 1], -1000, 1000, level))
            ++i;
        else if (arg == "--first" && i + 1 < argc && ParseWhole(argv[i + 1], 0, 1000000, first))
            ++i;
        else if (path.empty() && !arg.empty() && arg[0] != '-')
            path = arg;
        else
        {
            std::fprintf(stderr, "merovane-bench br: bad argument '%s'\n", arg.c_str());
            return 2;
        }
    }
    if (path.empty())
    {
        std::fprintf(stderr, "usage: merovane-bench br FILE [--first K] [--level N] [--dump]\n");
        return 2;
    }

    std::vector<BrInstance> instances;
    if (!ReadBrFile(path, first, instances))
        return 1;

    CAlgoSettings settings;
    settings.ComputeLevel = level;
    std::printf("# %s, level %d\n", path.c_str(), level);
    std::printf("# instance loaded/asked util%% ms\n");
    double utilSum = 0;
    double msSum = 0;
    for (const BrInstance& instance : instances)
    {
        CPlacedBlockArray blocks;
        CPlacementArray spaces;
        const auto start = std::chrono::steady_clock::now();
        PackMixedGoods(instance.container, instance.goods, blocks, spaces, settings);
        const double ms = MillisecondsSince(start);
        const double util = UtilisationPercent(blocks, instance.container);
        utilSum += util;
        msSum += ms;
        std::printf("%d %d/%d %.2f %.1f\n", instance.number, blocks.GetBoxCount(), instance.goods.GetTotalCount(), util,
                    ms);
        if (dump)
        {
            DumpPlan(stdout, instance.container, blocks, spaces,
                     [&instance](const CPlacedBlock& b) { return GoodsIndexOf(instance.goods, b); });
        }
        std::fflush(stdout);
    }
    if (!instances.empty())
    {
        const double count = static_cast<double>(instances.size());
        std::printf("mean %.2f %.1f (%zu instances)\n", utilSum / count, msSum / count, instances.size());
    }
    return 0;
}
