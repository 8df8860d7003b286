/*
 * Starts child programs for the scenario tests and ends them, each in a process group of its own.
 * Start opens an empty input and an appended output file, builds the environment before the fork,
 * and leaves the fork and exec to Spawn; StartForLine adds a pipe whose write end the child keeps,
 * so it can hand back one line. Stop, WaitForEnd and RunTool all wait through WaitForExit's
 * polling of waitpid, and they kill the whole group by passing the negated pid. m_pid is the only
 * state: positive while a program runs, -1 once it has been ended or waited for, or never started.
 */
#include "ChildProcess.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/WaitScale.h"

extern char** environ;

namespace
{
using Clock = std::chrono::steady_clock;

// The test's environment with the entries over it, as exec wants it. Built before fork: the
// test runs threads (the accessibility client's), so the child may only exec.
std::vector<std::string> MergedEnvironment(const std::vector<std::string>& overrides)
{
    std::vector<std::string> merged;
    for (char** entry = environ; *entry != nullptr; ++entry)
    {
        const std::string line(*entry);
        // The name is the text before the first '=', so "PATH=/bin" gives "PATH"; an entry without
        // '=' keeps its whole text, since substr up to npos takes all of it.
        const std::string name = line.substr(0, line.find('='));
        bool replaced = false;
        for (const std::string& over : overrides)
            replaced = replaced || over.substr(0, over.find('=')) == name;
        if (!replaced)
            merged.push_back(line);
    }
    // A bare name takes the variable away.
    for (const std::string& over : overrides)
    {
        if (over.find('=') != std::string::npos)
            merged.push_back(over);
    }
    return merged;
}

// The pointers point into the strings' own buffers, so they hold only while those strings live
// unchanged; the closing nullptr ends the list, as exec expects.
std::vector<char*> Pointers(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (std::string& s : strings)
        pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Forks; the child joins a group of its own, takes the descriptors and execs. -1 on failure.
pid_t Spawn(std::vector<std::string> argv, std::vector<std::string> environment, int inFd, int outFd, int errFd,
            int passFd, const std::string& folder = std::string())
{
    // Both lists are built in the parent, so the child allocates nothing between fork and exec.
    std::vector<char*> args = Pointers(argv);
    std::vector<char*> env = Pointers(environment);
    const pid_t pid = fork();
    if (pid != 0)
    {
        // The parent sets the group as well as the child, so whichever runs first, kill(-pid) in
        // Stop already reaches the group.
        if (pid > 0)
            setpgid(pid, pid);
        return pid;
    }
    setpgid(0, 0);
    // A test that dies (a crash, a timeout) takes its display, bus and program with it.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // The source descriptors carry O_CLOEXEC, but the copies dup2 makes do not, so 0, 1 and 2
    // survive the exec while the originals close.
    dup2(inFd, STDIN_FILENO);
    dup2(outFd, STDOUT_FILENO);
    dup2(errFd, STDERR_FILENO);
    // Clearing FD_CLOEXEC is what keeps passFd open across exec; every other pipe end still
    // closes.
    if (passFd >= 0)
        fcntl(passFd, F_SETFD, 0);
    if (!folder.empty() && chdir(folder.c_str()) != 0)
        _exit(127);
    execvpe(args[0], args.data(), env.data());
    _exit(127);
}

// True once the program has ended (its exit code in *exitCode, -1 when a signal ended it).
bool WaitForExit(pid_t pid, long limitMilliseconds, int* exitCode = nullptr)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(limitMilliseconds);
    for (;;)
    {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        // ECHILD means the pid was already reaped or is no child of ours; it counts as ended, with
        // exit code -1.
        if (done == pid || (done < 0 && errno == ECHILD))
        {
            if (exitCode != nullptr)
                *exitCode = done == pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            return true;
        }
        if (Clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}
// One line a child writes to the descriptor; empty when none comes within the limit.
std::string ReadLineFrom(int fd, int limitMilliseconds)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(limitMilliseconds);
    std::string line;
    while (line.find('\n') == std::string::npos)
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return std::string();
        pollfd readable{fd, POLLIN, 0};
        // A timeout or an interrupted poll loops back, and the recomputed time left ends the wait.
        if (poll(&readable, 1, static_cast<int>(left)) <= 0)
            continue;
        char c;
        // Reading a byte at a time leaves anything after the newline unread; end of file before a
        // newline returns empty.
        if (read(fd, &c, 1) != 1)
            return std::string();
        line += c;
    }
    line.pop_back();
    return line;
}
}  // namespace

bool CChildProcess::Start(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                          const std::string& outputFile, int passFd, const std::string& folder)
{
    // An earlier program is ended first, so it is not left running once m_pid is overwritten.
    Stop();
    const int in = open("/dev/null", O_RDONLY | O_CLOEXEC);
    const int out = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (in >= 0 && out >= 0)
        m_pid = Spawn(argv, MergedEnvironment(environment), in, out, out, passFd, folder);
    if (in >= 0)
        close(in);
    if (out >= 0)
        close(out);
    return m_pid > 0;
}

std::string CChildProcess::StartForLine(std::vector<std::string> argv, const std::vector<std::string>& environment,
                                        const std::string& outputFile, int limitMilliseconds)
{
    int linePipe[2];
    if (pipe2(linePipe, O_CLOEXEC) != 0)
        return std::string();
    for (std::string& word : argv)
    {
        // Only the first "{fd}" in each word is replaced: "--displayfd={fd}" with a write end of 7
        // becomes "--displayfd=7".
        if (const std::size_t at = word.find("{fd}"); at != std::string::npos)
            word.replace(at, 4, std::to_string(linePipe[1]));
    }
    const bool started = Start(argv, environment, outputFile, linePipe[1]);
    // Once the parent has closed its copy of the write end, a child that exits without a line
    // gives end of file at once rather than waiting out the limit.
    close(linePipe[1]);
    const std::string line = started ? ReadLineFrom(linePipe[0], ScaledLimit(limitMilliseconds)) : std::string();
    close(linePipe[0]);
    return line;
}

void CChildProcess::Stop()
{
    if (m_pid <= 0)
        return;
    kill(-m_pid, SIGTERM);
    if (!WaitForExit(m_pid, 5000))
    {
        kill(-m_pid, SIGKILL);
        WaitForExit(m_pid, 5000);
    }
    // The last SIGKILL reaches whatever the leader started and left behind; WaitForExit watches
    // the leader alone.
    kill(-m_pid, SIGKILL);
    m_pid = -1;
}

void CChildProcess::Signal(int signal) const
{
    if (m_pid > 0)
        kill(m_pid, signal);
}

CToolResult RunTool(const std::vector<std::string>& argv, int limitMilliseconds)
{
    CToolResult result;
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0)
        return result;
    const int in = open("/dev/null", O_RDONLY | O_CLOEXEC);
    const int err = open("/dev/null", O_WRONLY | O_CLOEXEC);
    const pid_t pid = Spawn(argv, MergedEnvironment({}), in, pipeFds[1], err, -1);
    close(in);
    close(err);
    // With the parent's write end closed, read returns 0 once the tool and whatever it started
    // have closed their output.
    close(pipeFds[1]);
    if (pid < 0)
    {
        close(pipeFds[0]);
        return result;
    }
    const auto deadline = Clock::now() + std::chrono::milliseconds(ScaledLimit(limitMilliseconds));
    char buffer[4096];
    for (;;)
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            break;
        pollfd readable{pipeFds[0], POLLIN, 0};
        if (poll(&readable, 1, static_cast<int>(left)) <= 0)
            continue;
        const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        result.output.append(buffer, static_cast<std::size_t>(n));
    }
    close(pipeFds[0]);
    const long left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // The wait for exit uses what is left of the same deadline; past it, a limit of 0 still checks
    // waitpid once.
    if (!WaitForExit(pid, std::max(0L, left), &result.exitCode))
    {
        kill(-pid, SIGKILL);
        WaitForExit(pid, 5000);
        result.exitCode = -1;
    }
    return result;
}

std::optional<int> CChildProcess::WaitForEnd(int limitMilliseconds)
{
    int exitCode = -1;
    if (m_pid <= 0 || !WaitForExit(m_pid, limitMilliseconds, &exitCode))
        return std::nullopt;
    // Whatever it started goes with it.
    kill(-m_pid, SIGKILL);
    // With m_pid reset, IsStarted is false and the destructor's Stop does nothing.
    m_pid = -1;
    return exitCode;
}
