#include "ProgramMemory.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "ScenarioSession.h"
#include "support/WaitScale.h"

namespace
{
using DirectoryIterator = std::filesystem::directory_iterator;

std::optional<int> FindProgramProcess(const std::string& program)
{
    std::error_code error;
    for (DirectoryIterator entry("/proc", error); !error && entry != DirectoryIterator(); entry.increment(error))
    {
        const std::string name = entry->path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::error_code linkError;
        if (std::filesystem::read_symlink(entry->path() / "exe", linkError) == program)
            return std::stoi(name);
    }
    return std::nullopt;
}
}  // namespace

std::optional<int> ProgramProcess(const std::string& program)
{
    // Started is not yet running it: on a busy machine the child may take seconds between its
    // fork and its exec of the program.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ScaledLimit(60000));
    for (;;)
    {
        if (const std::optional<int> process = FindProgramProcess(program))
            return process;
        if (std::chrono::steady_clock::now() > deadline)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

long ResidentKilobytes(int process)
{
    std::ifstream status("/proc/" + std::to_string(process) + "/status");
    std::string line;
    long kilobytes = 0;
    while (std::getline(status, line))
    {
        for (const std::string key : {"RssAnon:", "RssShmem:"})
        {
            if (line.rfind(key, 0) == 0)
                kilobytes += std::stol(line.substr(key.size()));
        }
    }
    return kilobytes;
}

// A program that wants the processor on a busy machine may not get it for seconds: its memory
// looks still then while it has not yet done what it was asked.
bool IsBusy(int process)
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/" + std::to_string(process) + "/task", error))
    {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        std::getline(stat, line);
        // The state follows the name, which stands in parentheses and may hold any character.
        const std::size_t nameEnd = line.rfind(')');
        if (nameEnd != std::string::npos && nameEnd + 2 < line.size())
        {
            const char state = line[nameEnd + 2];
            if (state == 'R' || state == 'D')
                return true;
        }
    }
    return false;
}

bool WaitForQuiet(int process)
{
    auto quietSince = std::chrono::steady_clock::now();
    return WaitUntil(
        [&] {
            if (IsBusy(process))
            {
                quietSince = std::chrono::steady_clock::now();
                return false;
            }
            return std::chrono::steady_clock::now() - quietSince >= std::chrono::milliseconds(300);
        },
        60000);
}

long SteadyResidentKilobytes(int process)
{
    using Clock = std::chrono::steady_clock;
    const auto stillness = std::chrono::milliseconds(ScaledLimit(4000));
    long held = ResidentKilobytes(process);
    long last = held;
    auto since = Clock::now();
    const bool steady = WaitUntil([&] {
        last = ResidentKilobytes(process);
        if (IsBusy(process) || std::labs(last - held) > 64)
        {
            held = last;
            since = Clock::now();
        }
        return Clock::now() - since >= stillness;
    }, 180000);
    if (!steady)
        std::printf("the program's memory never held still; read %.1f MB as it stood\n", last / 1024.0);
    return last;
}
