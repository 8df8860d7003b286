#pragma once

// merovane-bench mixed: goods lines in space order, goods sets and the container-mix and
// open-quantity programs on fixed instances. argv holds the options after the subcommand's name.
// Returns the process exit code.
int RunMixedBench(int argc, char** argv);
