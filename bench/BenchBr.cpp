/*
 * Runs the br benchmark. It parses the arguments, reads a file's instances through
 * ReadBrInstances, and packs each one with PackMixedGoods at the asked compute level. For each
 * instance it prints the boxes loaded over asked, the utilisation and the time, and then the
 * means. With --dump each plan is also written through DumpPlan, where each block is named by the
 * index of its goods line, or -1.
 */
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
#include "bench/BrReader.h"
#include "bench/PlanDump.h"

namespace
{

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
    std::vector<std::string> problems;
    // Problems may be reported even when reading succeeds. They are printed and the readable
    // instances are still used. False means only that the file lacks its leading count.
    const bool readable = ReadBrInstances(in, first, instances, problems);
    for (const std::string& problem : problems)
        std::fprintf(stderr, "merovane-bench br: %s\n", problem.c_str());
    if (!readable)
        std::fprintf(stderr, "merovane-bench br: '%s' does not start with an instance count\n", path.c_str());
    return readable;
}

} // namespace

int RunBrBench(int argc, char** argv)
{
    std::string path;
    int first = 0;
    int level = 1;
    bool dump = false;
    // Arguments may come in any order, and the first word not starting with '-' is the file. Exit
    // code 2 follows any of these: a second such word, an unknown option, or a value that is
    // missing or out of range. For example, "--level 2000" fails because ParseWhole caps the level
    // at 1000.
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
    // Only the compute level is set; every other setting keeps its CAlgoSettings default.
    settings.ComputeLevel = level;
    std::printf("# %s, level %d\n", path.c_str(), level);
    std::printf("# instance loaded/asked util%% ms\n");
    double utilSum = 0;
    double msSum = 0;
    for (const BrInstance& instance : instances)
    {
        CPlacedBlockArray blocks;
        CPlacementArray spaces;
        // The time covers PackMixedGoods alone, not the utilisation or the printing.
        const auto start = std::chrono::steady_clock::now();
        PackMixedGoods(instance.container, instance.goods, blocks, spaces, settings);
        const double ms = MillisecondsSince(start);
        const double util = UtilisationPercent(blocks, instance.container);
        utilSum += util;
        msSum += ms;
        // loaded/asked is the boxes placed over the instance's total goods count, for example
        // 95/100.
        std::printf("%d %d/%d %.2f %.1f\n", instance.number, blocks.GetBoxCount(), instance.goods.GetTotalCount(), util,
                    ms);
        if (dump)
        {
            DumpPlan(stdout, instance.container, blocks, spaces,
                     [&instance](const CPlacedBlock& b) { return GoodsIndexOf(instance.goods, b); });
        }
        // Flushing after each instance shows progress at once even when stdout is a pipe.
        std::fflush(stdout);
    }
    // With no instances there is no mean line, so count is never zero.
    if (!instances.empty())
    {
        // Plain averages: utilisations of 80 and 90 over two instances print 85.00.
        const double count = static_cast<double>(instances.size());
        std::printf("mean %.2f %.1f (%zu instances)\n", utilSum / count, msSum / count, instances.size());
    }
    return 0;
}
