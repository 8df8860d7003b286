/*
 * Dispatches merovane-bench to a subcommand. The first argument is matched by name against
 * kSubcommands, and the matching entry's run function gets the remaining arguments and returns the
 * exit code. With no subcommand or an unknown one, every entry's usage line goes to stderr and the
 * exit code is 2.
 */
#include <cstdio>
#include <cstring>

#include "bench/BenchBr.h"
#include "bench/BenchCatalogue.h"
#include "bench/BenchImportPreview.h"
#include "bench/BenchMixed.h"
#include "bench/BenchSolve.h"
#include "bench/BenchWalls.h"
#include "bench/SingleBench.h"

// merovane-bench: measures the packing engine on fixed and standard instances, and the
// catalogue load.
namespace
{
struct Subcommand
{
    const char* name;
    int (*run)(int argc, char** argv);
    const char* usage;
};

// A new subcommand needs one entry here: its name, its run function and the usage line that
// PrintUsage shows.
constexpr Subcommand kSubcommands[] = {
    {"single", RunSingleBench, "single [--level N] [--max-block N] [--dump] | single --br FILE [--first K]"},
    {"walls", RunWallsBench, "walls [--level N] [--threads N] [--dump]"},
    {"mixed", RunMixedBench, "mixed [--level N] [--dump] [--small]"},
    {"br", RunBrBench, "br FILE [--first K] [--level N] [--dump]"},
    {"catalogue", RunCatalogueBench, "catalogue [N ...] [--save FILE] | catalogue --load FILE"},
    {"import-preview", RunImportPreviewBench, "import-preview [ROWS ...]"},
    {"solve", RunSolveBench, "solve [FILE.pvf ...] [--level N] [--no-solve] [--save OUT.pvf] [--dump] [--png DIR [--png-size W H]] [--report DIR] [--xlsx DIR]"},
};

void PrintUsage()
{
    std::fprintf(stderr, "usage: merovane-bench <subcommand> [options]\n");
    for (const Subcommand& sub : kSubcommands)
        std::fprintf(stderr, "  merovane-bench %s\n", sub.usage);
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        PrintUsage();
        return 2;
    }
    for (const Subcommand& sub : kSubcommands)
        if (std::strcmp(argv[1], sub.name) == 0)
            return sub.run(argc - 2, argv + 2);
    std::fprintf(stderr, "merovane-bench: unknown subcommand '%s'\n", argv[1]);
    PrintUsage();
    return 2;
}
