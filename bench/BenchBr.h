#pragma once

// merovane-bench br FILE: the standard instances of a file, each box type one goods line, packed
// into the instance's container with the mixed-goods loader. argv holds the arguments after the
// subcommand's name. Returns the process exit code.
int RunBrBench(int argc, char** argv);
