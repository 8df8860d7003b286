#pragma once

// merovane-bench solve: loads task files (or makes the fixed sample tasks), runs each kind's
// computation as Solve does and prints containers, freight cost, boxes, utilisation and time.
// argv holds the options after the subcommand's name. Returns the process exit code.
int RunSolveBench(int argc, char** argv);
