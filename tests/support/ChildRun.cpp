/*
 * Runs a function in a forked child and brings its string result and peak resident memory back
 * through a pipe. The child may first cap its address space at its current size plus an allowance,
 * then sends the peak as a raw long followed by the result bytes and leaves with _exit. The parent
 * reads to end of file, waits for the child, and trusts the bytes only when the child exited with
 * status 0 and sent at least a long.
 */
#include "support/ChildRun.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
// The process's address space in bytes, from /proc/self/status.
std::size_t AddressSpaceBytes()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key)
    {
        if (key == "VmSize:")
        {
            std::size_t kilobytes = 0;
            status >> kilobytes;
            return kilobytes * 1024;
        }
        // Drops the rest of the line, so the next token read is the next line's key.
        status.ignore(1 << 20, '\n');
    }
    return 0;
}

void WriteAll(int fd, const void* data, std::size_t size)
{
    const char* at = static_cast<const char*>(data);
    while (size > 0)
    {
        // write may take fewer bytes than asked, hence the loop; on an error it gives up, leaving
        // the parent whatever arrived.
        const ssize_t written = write(fd, at, size);
        if (written <= 0)
            return;
        at += written;
        size -= static_cast<std::size_t>(written);
    }
}
}  // namespace

bool UnderAddressSanitizer()
{
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#else
    return false;
#endif
#else
    return false;
#endif
}

CChildOutcome RunInChild(const std::function<std::string()>& work, std::size_t extraAddressSpace)
{
    CChildOutcome outcome;
    int fds[2];
    if (pipe(fds) != 0)
        return outcome;
    // Pending stdio output is flushed before fork so the child does not hold a copy it could write
    // out a second time.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0)
    {
        close(fds[0]);
        close(fds[1]);
        return outcome;
    }
    if (child == 0)
    {
        close(fds[0]);
        if (extraAddressSpace > 0 && !UnderAddressSanitizer())
        {
            // Soft limit at the current size plus the allowance, hard limit unlimited; a failed
            // setrlimit is ignored and the work runs uncapped.
            const rlimit limit{AddressSpaceBytes() + extraAddressSpace, RLIM_INFINITY};
            setrlimit(RLIMIT_AS, &limit);
        }
        std::string result;
        try
        {
            result = work();
        }
        catch (...)
        {
            // Never back into the test framework: the parent reports the failure.
            _exit(2);
        }
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        // ru_maxrss is in kilobytes on Linux.
        const long peak = usage.ru_maxrss;
        WriteAll(fds[1], &peak, sizeof peak);
        WriteAll(fds[1], result.data(), result.size());
        close(fds[1]);
        _exit(0);
    }
    // The parent must close its write end, or read would never see end of file while the parent
    // itself holds the pipe open.
    close(fds[1]);
    std::string bytes;
    char buffer[4096];
    for (ssize_t got; (got = read(fds[0], buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, static_cast<std::size_t>(got));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // A child killed by a signal, one that exited 2 after an exception, or one that sent fewer
    // bytes than a long all leave exited false, result empty and peakKilobytes 0.
    outcome.exited = WIFEXITED(status) && WEXITSTATUS(status) == 0 && bytes.size() >= sizeof(long);
    if (outcome.exited)
    {
        std::memcpy(&outcome.peakKilobytes, bytes.data(), sizeof(long));
        outcome.result = bytes.substr(sizeof(long));
    }
    return outcome;
}
