#pragma once

// merovane-bench walls: the wall search filling an empty 40 ft container with 3 and with 10 goods
// lines, at each ComputeLevel. argv holds the options after the subcommand's name. Returns the
// process exit code.
int RunWallsBench(int argc, char** argv);
