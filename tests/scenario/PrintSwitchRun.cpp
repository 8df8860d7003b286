/*
 * Helpers shared by the print switch scenario tests. They point the locale variables of started
 * programs at one language, start the switch on a task, and poll it until it ends, noting each
 * window and keeping its own standard-error lines, then check for one failure line. RunOnAQueue
 * chains these steps in order: server start, queue change, task save, run, and the caller's check.
 * The frozen-server run freezes the private server once the queue prints, times the end from that
 * moment, and thaws the server afterwards.
 */
#include "PrintSwitchRun.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <sstream>

#include <gtest/gtest.h>

#include "SolvedTask.h"

const char* const kLocales[2] = {"C", "zh_CN.UTF-8"};
const std::vector<std::string> kLocaleParameters(std::begin(kLocales), std::end(kLocales));

std::string LocaleName(const std::string& locale)
{
    // find gives npos when there is no dot, and substr(0, npos) keeps the whole string, so "C"
    // stays "C".
    return locale.substr(0, locale.find('.'));
}

CProgramLocale::CProgramLocale(const char* locale)
{
    // Each variable's old value is kept, or nullopt when it was unset, so the destructor can
    // restore it or unset it exactly. LANGUAGE is removed rather than set, so only LC_ALL and LANG
    // name the language.
    for (const char* name : {"LC_ALL", "LANG", "LANGUAGE"})
    {
        const char* was = std::getenv(name);
        m_previous.emplace_back(name, was != nullptr ? std::optional<std::string>(was) : std::nullopt);
    }
    setenv("LC_ALL", locale, 1);
    setenv("LANG", locale, 1);
    unsetenv("LANGUAGE");
}

CProgramLocale::~CProgramLocale()
{
    for (const auto& [name, was] : m_previous)
    {
        if (was)
            setenv(name.c_str(), was->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
}

bool WatchTheSwitch(CScenarioSession& session, CSwitchRun& run, const std::function<void()>& whileRunning)
{
    // Once the code is known the run is over; returning at once keeps later polls from waiting
    // again or adding ownLines twice.
    if (run.code)
        return true;
    // Windows are kept by id, so each new one is shot only once; ExpectOneFailureLine later
    // requires this list to be empty.
    for (WindowId window : session.Stacking())
        if (std::find(run.windows.begin(), run.windows.end(), window) == run.windows.end())
        {
            run.windows.push_back(window);
            session.Shot("window");
        }
    if (whileRunning)
        whileRunning();
    // A short wait for the end; without a code this returns false and WaitUntil polls again.
    run.code = session.WaitForProgramEnd(100);
    if (!run.code)
        return false;
    std::istringstream lines(session.StandardError());
    // Only lines starting with "merovane:" count as the program's own; rfind at position 0 tests
    // that prefix.
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("merovane:", 0) == 0)
            run.ownLines.push_back(line);
    return true;
}

std::vector<std::string> SwitchArguments(const std::string& task)
{
    std::vector<std::string> arguments = {"-p"};
    // With an empty task only "-p" is passed, which the test for a switch without a file relies
    // on.
    if (!task.empty())
        arguments.push_back(task);
    return arguments;
}

CSwitchRun FollowThePrintSwitch(CScenarioSession& session, const std::function<void()>& whileRunning,
                                int limitMilliseconds)
{
    CSwitchRun run;
    // A run cut off by the limit comes back with no code, which the checks report as not ending by
    // itself.
    WaitUntil([&] { return WatchTheSwitch(session, run, whileRunning); }, limitMilliseconds);
    return run;
}

CSwitchRun RunThePrintSwitch(CScenarioSession& session, const std::string& task,
                             const std::function<void()>& whileRunning, int limitMilliseconds)
{
    // A failed start also gives a run with no code.
    if (!session.Start(SwitchArguments(task)))
        return CSwitchRun();
    return FollowThePrintSwitch(session, whileRunning, limitMilliseconds);
}

void ExpectOneFailureLine(const CSwitchRun& run, const CScenarioSession& session,
                          const std::vector<std::string>& words)
{
    // ASSERT here returns only from this helper, so the caller's later expectations still run.
    ASSERT_TRUE(run.code.has_value()) << "the program did not end by itself";
    EXPECT_NE(*run.code, 0) << session.StandardError();
    EXPECT_TRUE(run.windows.empty()) << run.windows.size() << " window(s) shown";
    ASSERT_EQ(run.ownLines.size(), 1u) << session.StandardError();
    std::printf("the print switch said: %s\n", run.ownLines[0].c_str());
    std::fflush(stdout);
    for (const std::string& word : words)
        EXPECT_NE(run.ownLines[0].find(word), std::string::npos) << "\"" << word << "\" in: " << run.ownLines[0];
    EXPECT_EQ(session.NoisyLines(), std::vector<std::string>{});
}

bool ChangeTheQueue(const CPrivatePrintServer& server, const QueueChange& change)
{
    std::vector<std::string> command = change(server);
    if (command.empty())
        return true;
    // The first word names the tool and is replaced by the path AdminTool gives for it.
    command[0] = AdminTool(command[0]);
    const CToolResult changed = RunTool(command);
    EXPECT_EQ(changed.exitCode, 0) << command[0] << ": " << changed.output;
    return changed.exitCode == 0;
}

void RunOnAQueue(const char* locale, const QueueChange& change, const SwitchCheck& check,
                 const std::function<void(const CPrivatePrintServer&)>& whileRunning)
{
    SCOPED_TRACE(locale);
    const CProgramLocale language(locale);
    CPrivatePrintServer server;
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(ChangeTheQueue(server, change));
    CScenarioSession session;
    const std::string task = session.File("home/solved.pvf");
    ASSERT_TRUE(SaveSolvedSampleTask(task));
    // The server is bound in here because the caller's callback takes it, while the run wants a
    // callback without arguments; an empty callback stays empty, so nothing is called.
    const std::function<void()> watch = whileRunning ? std::function<void()>([&] { whileRunning(server); })
                                                     : std::function<void()>();
    check(RunThePrintSwitch(session, task, watch), session, server);
}

void RunOnAQueueInEveryLocale(const QueueChange& change, const SwitchCheck& check)
{
    for (const char* locale : kLocales)
        RunOnAQueue(locale, change, check);
}

void FreezeOnceItPrints(const CPrivatePrintServer& server, std::optional<std::chrono::steady_clock::time_point>& frozenAt)
{
    // Freezes at most once, because later polls find frozenAt set.
    if (frozenAt || !QueuePrinting())
        return;
    server.Freeze();
    frozenAt = std::chrono::steady_clock::now();
}

CFrozenServerRun RunWithTheServerFrozenMidJob(CScenarioSession& session)
{
    CPrivatePrintServer server;
    if (!server.Start())
    {
        ADD_FAILURE() << "the private print server did not start";
        return {};
    }
    const QueueChange slowPrinter = [](const CPrivatePrintServer&) {
        return std::vector<std::string>{"lpadmin", "-p", kPrivateQueue, "-v", kSlowDevice};
    };
    const std::string task = session.File("home/solved.pvf");
    if (!ChangeTheQueue(server, slowPrinter))
        return {};
    if (!SaveSolvedSampleTask(task))
    {
        ADD_FAILURE() << "the sample task was not solved and saved";
        return {};
    }
    std::optional<std::chrono::steady_clock::time_point> frozen;
    CFrozenServerRun result;
    result.run = RunThePrintSwitch(session, task, [&] { FreezeOnceItPrints(server, frozen); });
    // The time runs from the freeze until the watch loop returned, so it can include one poll's
    // wait.
    if (frozen)
        result.endedAfterTheFreeze = std::chrono::steady_clock::now() - *frozen;
    // Thawed before the server goes out of scope; on the earlier returns it was never frozen.
    server.Thaw();
    return result;
}
