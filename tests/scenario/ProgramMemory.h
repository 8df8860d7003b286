#pragma once

#include <optional>
#include <string>

// The memory of the program a scenario runs, as /proc shows it.

// The program's process: the one running the session's own copy of the program.
std::optional<int> ProgramProcess(const std::string& program);

// The process's own resident memory in kB: its anonymous and shared pages (RssAnon and
// RssShmem), where a leak grows. The pages of mapped files (the program and its libraries) are
// left out: the system takes back the ones not used for a while and reads them in again when they
// are, so they swing by megabytes with nothing allocated or freed. 0 when it cannot be read.
long ResidentKilobytes(int process);

// Whether a thread of the process is running or waiting for the processor (or the disk).
bool IsBusy(int process);

// Waits until every thread of the process has slept for a moment on end: it has done with the
// input and the work it had (a slow build may still be showing a page when the next keys come,
// and they would go where the focus was before). False when it kept busy past the limit.
bool WaitForQuiet(int process);

// The resident memory once the program holds still: every thread asleep and the figure within
// 64 kB of where it stood, for four seconds on end (scaled for the build), as the screen is read
// once it holds still. A program the machine kept waiting has not yet freed what it will free.
long SteadyResidentKilobytes(int process);
