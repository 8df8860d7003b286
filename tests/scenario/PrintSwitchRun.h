#pragma once

// The print switch as a script meets it, for the scenario tests: the real program started with
// "-p" and a task file, watched until it ends by itself, on a fresh private queue, in the
// languages a script runs it in.
#include <chrono>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "PrivatePrintQueue.h"
#include "ScenarioSession.h"

// The languages a script runs the switch in: the test runner's, and the one users run the
// program in, in which the toolkit and the print server word their own texts (job titles,
// states) differently.
inline const char* const kLocales[] = {"C", "zh_CN.UTF-8"};
// The languages as test parameters.
inline const std::vector<std::string> kLocaleParameters(std::begin(kLocales), std::end(kLocales));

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

// Starts the switch on the task and watches it until it ends or the limit passes; whileRunning
// is done now and then while the program runs.
CSwitchRun RunThePrintSwitch(CScenarioSession& session, const std::string& task,
                             const std::function<void()>& whileRunning = {},
                             int limitMilliseconds = kPrintSwitchRunLimit);

// The run failed by itself with one line of its own on standard error, holding each of the words,
// and showed no window.
void ExpectOneFailureLine(const CSwitchRun& run, const CScenarioSession& session, const std::vector<std::string>& words);

// The administrator's command that changes a fresh private queue before the print (none when
// empty); the server is given for its folders.
using QueueChange = std::function<std::vector<std::string>(const CPrivatePrintServer&)>;
using SwitchCheck = std::function<void(const CSwitchRun&, const CScenarioSession&, const CPrivatePrintServer&)>;

// In the locale: a fresh private queue that change changes, and the switch run on a solved task
// there; check looks at what the run did. whileRunning is done now and then while it runs.
void RunOnAQueue(const char* locale, const QueueChange& change, const SwitchCheck& check,
                 const std::function<void(const CPrivatePrintServer&)>& whileRunning = {});
void RunOnAQueueInEveryLocale(const QueueChange& change, const SwitchCheck& check);

// Done now and then while the switch runs: the first time the queue prints a job, the server
// stops answering (Freeze), and frozenAt notes when.
void FreezeOnceItPrints(const CPrivatePrintServer& server, std::optional<std::chrono::steady_clock::time_point>& frozenAt);
