#pragma once

// The print switch ("-p") as a script runs it, for the scenario tests: the languages it runs in,
// a run watched to its end, what it said, and a private queue changed before it runs.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "PrivatePrintQueue.h"
#include "ScenarioSession.h"

// The languages a script runs the switch in: the test runner's, and the one users run the
// program in, in which the toolkit and the print server word their own texts (job titles,
// states) differently.
extern const char* const kLocales[2];
// The languages as test parameters.
extern const std::vector<std::string> kLocaleParameters;
// The test's name for a locale ("zh_CN.UTF-8" → "zh_CN").
std::string LocaleName(const std::string& locale);

// While it lives, the programs a test starts run in this language.
class CProgramLocale
{
public:
    explicit CProgramLocale(const char* locale);
    ~CProgramLocale();
    CProgramLocale(const CProgramLocale&) = delete;
    CProgramLocale& operator=(const CProgramLocale&) = delete;

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> m_previous;
};

// What one run of the print switch showed: how it ended, the windows that were on the screen
// while it ran, and the lines it wrote on standard error in its own name.
struct CSwitchRun
{
    std::optional<int> code;
    std::vector<WindowId> windows;
    std::vector<std::string> ownLines;
};

// Watches a started run of the switch until the program ends by itself: any window it shows is
// noted. whileRunning is done now and then while it runs. False while it still runs.
bool WatchTheSwitch(CScenarioSession& session, CSwitchRun& run, const std::function<void()>& whileRunning = {});

std::vector<std::string> SwitchArguments(const std::string& task);

// A started run of the switch watched until it ends; whileRunning is done now and then while the
// program runs.
CSwitchRun FollowThePrintSwitch(CScenarioSession& session, const std::function<void()>& whileRunning = {},
                                int limitMilliseconds = kPrintSwitchRunLimit);
// The switch started on the task and watched until it ends.
CSwitchRun RunThePrintSwitch(CScenarioSession& session, const std::string& task,
                             const std::function<void()>& whileRunning = {},
                             int limitMilliseconds = kPrintSwitchRunLimit);

// The run ended by itself with a failure, showed no window and said one line holding each word.
void ExpectOneFailureLine(const CSwitchRun& run, const CScenarioSession& session,
                          const std::vector<std::string>& words);

// The administrator's command that changes a fresh private queue before the print (none when
// empty); the server is given for its folders.
using QueueChange = std::function<std::vector<std::string>(const CPrivatePrintServer&)>;
using SwitchCheck = std::function<void(const CSwitchRun&, const CScenarioSession&, const CPrivatePrintServer&)>;

// Runs the change's command on the queue; false (with a test failure) when it failed.
bool ChangeTheQueue(const CPrivatePrintServer& server, const QueueChange& change);

// In each locale: a fresh private queue that change changes, and the switch run on a solved task
// there; check looks at what the run did.
void RunOnAQueue(const char* locale, const QueueChange& change, const SwitchCheck& check,
                 const std::function<void(const CPrivatePrintServer&)>& whileRunning = {});
void RunOnAQueueInEveryLocale(const QueueChange& change, const SwitchCheck& check);

// Done now and then while the switch runs: the first time the queue prints a job, the server
// stops answering (Freeze), and frozenAt notes when.
void FreezeOnceItPrints(const CPrivatePrintServer& server, std::optional<std::chrono::steady_clock::time_point>& frozenAt);

// What a run of the switch did whose print server stopped answering while the job printed.
struct CFrozenServerRun
{
    CSwitchRun run;
    // From the freeze to the program's end; nothing when the job was never printing.
    std::optional<std::chrono::steady_clock::duration> endedAfterTheFreeze;
};

// The switch run on a solved task on a fresh private queue whose printer prints slowly; the print
// server stops answering once the queue prints the job, and answers again once the run has ended.
CFrozenServerRun RunWithTheServerFrozenMidJob(CScenarioSession& session);
