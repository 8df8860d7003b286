#include <chrono>
#include <csignal>
#include <cstring>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "ProgramMemory.h"
#include "ScenarioSession.h"

namespace
{
constexpr std::size_t kHeld = 48u << 20;

// A process that takes memory, works with it for a while (its memory still all that time), gives
// it back and sleeps: a program that frees what a closed window held once the machine lets it run.
pid_t StartWorkThenGiveBack(std::chrono::milliseconds work)
{
    const pid_t child = fork();
    if (child != 0)
        return child;
    void* block = mmap(nullptr, kHeld, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED)
        _exit(1);
    std::memset(block, 1, kHeld);
    const auto end = std::chrono::steady_clock::now() + work;
    volatile unsigned long spin = 0;
    while (std::chrono::steady_clock::now() < end)
        spin = spin + 1;
    munmap(block, kHeld);
    for (;;)
        pause();
}

void Stop(pid_t child)
{
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}
}  // namespace

// The memory of a program that is still working is not its figure, however still it holds: the
// read waits for the program to sleep.
TEST(ProgramMemoryTest, TheSteadyReadWaitsForAProgramStillWorking)
{
    const pid_t child = StartWorkThenGiveBack(std::chrono::milliseconds(3000));
    ASSERT_GT(child, 0);
    const long heldKilobytes = static_cast<long>(kHeld >> 10);
    const bool took = WaitUntil([&] { return ResidentKilobytes(child) >= heldKilobytes; }, 20000);
    const long steady = took ? SteadyResidentKilobytes(child) : 0;
    const long now = ResidentKilobytes(child);
    Stop(child);
    ASSERT_TRUE(took) << "the child never took its memory";
    // Against the figure once it has given the memory back: a sanitized build starts far above nothing.
    EXPECT_LT(steady - now, heldKilobytes / 2) << "read while the program still worked";
    EXPECT_LT(std::labs(steady - now), 1024) << "the figure moved after the read";
}

TEST(ProgramMemoryTest, ASleepingProgramIsNotBusy)
{
    const pid_t child = StartWorkThenGiveBack(std::chrono::milliseconds(0));
    ASSERT_GT(child, 0);
    const bool slept = WaitUntil([&] { return !IsBusy(child); }, 20000);
    Stop(child);
    EXPECT_TRUE(slept);
    EXPECT_TRUE(IsBusy(getpid())) << "this test, running, is busy";
}
