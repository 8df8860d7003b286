#pragma once

// merovane-bench single: one goods type alone in a container. argv holds the options after the
// subcommand's name. Returns the process exit code.
int RunSingleBench(int argc, char** argv);
