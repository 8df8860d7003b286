#pragma once

#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

// A program the scenario tests start: it runs in a process group of its own, so ending it ends
// whatever it started too, and nothing else.
class CChildProcess
{
public:
    CChildProcess() = default;
    ~CChildProcess() { Stop(); }
    CChildProcess(const CChildProcess&) = delete;
    CChildProcess& operator=(const CChildProcess&) = delete;

    // Starts argv (argv[0] looked up in PATH) with the test's environment and these "NAME=value"
    // entries over it (a bare "NAME" leaves NAME out), in the folder (empty: the test's own); standard output and error go to
    // outputFile (appended), standard input is empty. passFd stays open in the child (-1: none).
    // False when it cannot be started.
    bool Start(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
               const std::string& outputFile, int passFd = -1, const std::string& folder = std::string());
    // Starts a program that tells one line (its display number, its bus address) on a descriptor:
    // "{fd}" in argv stands for that descriptor's number. The line, or empty when the program
    // could not start or said nothing within the limit (scaled for the build, see support/WaitScale.h).
    std::string StartForLine(std::vector<std::string> argv, const std::vector<std::string>& environment,
                             const std::string& outputFile, int limitMilliseconds = 20000);
    // Asks the group to end, then ends it; waits for the program.
    void Stop();
    // Whether a program was started and has not been waited for to its end.
    bool IsStarted() const { return m_pid > 0; }
    // Sends the signal to the program alone (not to what it started).
    void Signal(int signal) const;

    // Waits for the program to end by itself: its exit code (-1 when a signal ended it), or
    // nothing when it still runs after the limit.
    std::optional<int> WaitForEnd(int limitMilliseconds);

private:
    pid_t m_pid = -1;
};

// What a short-lived tool printed and how it ended.
struct CToolResult
{
    int exitCode = -1;  // -1: it did not end by itself within the limit, or could not start
    std::string output;
};

// Runs a tool to its end (killed after limitMilliseconds, scaled for the build) and collects its
// standard output.
CToolResult RunTool(const std::vector<std::string>& argv, int limitMilliseconds = 30000);
