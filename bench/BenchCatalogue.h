#pragma once

// merovane-bench catalogue: makes catalogues of N generated goods (10^4, 10^5 and 10^6 unless
// counts are given) and loads each into a goods list as a task window's goods grid does,
// printing the time and the peak memory of the load. argv holds the options after the
// subcommand's name. Returns the process exit code.
int RunCatalogueBench(int argc, char** argv);
