#include <cstdio>
#include <cstring>

// merovane-bench: measures the packing engine on fixed and standard instances.
int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: merovane-bench <subcommand> [options]\n");
        return 2;
    }
    std::fprintf(stderr, "merovane-bench: unknown subcommand '%s'\n", argv[1]);
    return 2;
}
