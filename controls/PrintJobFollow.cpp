#include "controls/PrintJobFollow.h"

#include <cups/cups.h>
#include <glib.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>

#include "controls/PrinterLookup.h"
#include "platform/MessageHook.h"
#include "platform/StringTable.h"

namespace
{
using Clock = std::chrono::steady_clock;

constexpr int kNotCreated = 63450;
constexpr int kCancelledInQueue = 63451;
constexpr int kAborted = 63452;
constexpr int kPrinterStopped = 63453;
constexpr int kTooLong = 63454;
constexpr int kNoAnswer = 63455;
constexpr int kJobCancelled = 63456;
constexpr int kJobNotCancelled = 63457;
constexpr int kPrinterRefusesJobs = 63420;

// How often the queue is asked about the job.
constexpr auto kPollInterval = std::chrono::milliseconds(250);
// The job a print handed over is in the queue at once: a little longer covers a slow server.
constexpr auto kAppearLimit = std::chrono::seconds(10);
// A job that waits in a queue whose printer is doing nothing has not been started by now.
constexpr auto kStartLimit = std::chrono::seconds(60);
// However busy the printer, the command ends: a job the queue still has by now is given up.
constexpr auto kJobLimit = std::chrono::minutes(10);
// The printing system's clock may differ a little from this machine's.
constexpr auto kClockSkew = std::chrono::minutes(1);
// One question to the printing system, and a run of questions none of which was answered.
constexpr int kRequestLimitMs = 10000;
constexpr auto kAnswerLimit = std::chrono::seconds(20);

struct CCloseConnection
{
    void operator()(http_t* http) const { httpClose(http); }
};
using CConnection = std::unique_ptr<http_t, CCloseConnection>;

struct CDeleteIpp
{
    void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
using CIpp = std::unique_ptr<ipp_t, CDeleteIpp>;

// A connection of its own to the printing system, whose every question gives up after a while
// instead of waiting for a server that never answers.
CConnection Connect()
{
    CConnection http(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, kRequestLimitMs,
                                  nullptr));
    if (http)
        httpSetTimeout(http.get(), kRequestLimitMs / 1000.0, [](http_t*, void*) { return 0; }, nullptr);
    return http;
}

// Lets the toolkit go on with what it does in the background while the command waits.
void Pause(std::chrono::milliseconds interval)
{
    RunMainLoopUntil([] { return false; }, interval);
}

std::string LastCupsError()
{
    const char* said = cupsLastErrorString();
    return said != nullptr && cupsLastError() > IPP_STATUS_OK_CONFLICTING ? said : std::string();
}

// Why a question on the connection got no answer, in the system's words.
std::string WhyNoAnswer(http_t* http)
{
    if (http != nullptr && httpError(http) != 0)
        return std::strerror(httpError(http));
    return LastCupsError();
}

std::string TextOf(ipp_t* response, const char* name)
{
    ipp_attribute_t* attribute = ippFindAttribute(response, name, IPP_TAG_ZERO);
    const char* text = attribute != nullptr ? ippGetString(attribute, 0, nullptr) : nullptr;
    return text != nullptr ? text : std::string();
}

// What the queue says about the printer and about the job on it.
struct CQueueState
{
    ipp_jstate_t job = IPP_JSTATE_PENDING;
    ipp_pstate_t printer = IPP_PSTATE_IDLE;
    bool accepting = true;
    // The printer's own words on why the job is where it is (a jam, a device that failed).
    std::string jobMessage;
    std::string printerMessage;

    std::string Words() const { return !jobMessage.empty() ? jobMessage : printerMessage; }
};

std::optional<CQueueState> AskPrinter(http_t* http, const std::string& printer, CQueueState state)
{
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                     printer.c_str());
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    static const char* const wanted[] = {"printer-state", "printer-state-message", "printer-is-accepting-jobs"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr, wanted);
    const CIpp response(cupsDoRequest(http, request, "/"));
    if (!response || cupsLastError() > IPP_STATUS_OK_CONFLICTING)
        return std::nullopt;
    if (ipp_attribute_t* attribute = ippFindAttribute(response.get(), "printer-state", IPP_TAG_ENUM))
        state.printer = static_cast<ipp_pstate_t>(ippGetInteger(attribute, 0));
    if (ipp_attribute_t* attribute = ippFindAttribute(response.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN))
        state.accepting = ippGetBoolean(attribute, 0) != 0;
    state.printerMessage = TextOf(response.get(), "printer-state-message");
    return state;
}

std::optional<CQueueState> AskQueue(http_t* http, const std::string& printer, int job)
{
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/jobs/%d", job);
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    static const char* const wanted[] = {"job-state", "job-printer-state-message"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, wanted);
    const CIpp response(cupsDoRequest(http, request, "/"));
    CQueueState state;
    // A server that keeps no history forgets a job as soon as it is done with it.
    if (cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND)
    {
        state.job = IPP_JSTATE_COMPLETED;
        return state;
    }
    if (!response || cupsLastError() > IPP_STATUS_OK_CONFLICTING)
        return std::nullopt;
    ipp_attribute_t* jobState = ippFindAttribute(response.get(), "job-state", IPP_TAG_ENUM);
    if (jobState == nullptr)
        return std::nullopt;
    state.job = static_cast<ipp_jstate_t>(ippGetInteger(jobState, 0));
    state.jobMessage = TextOf(response.get(), "job-printer-state-message");
    return AskPrinter(http, printer, state);
}

// The newest job the printing system knows, of anyone's on any printer: job numbers only grow,
// so every job made after this has a higher one.
std::optional<int> NewestJob(http_t* http)
{
    std::optional<int> newest;
    for (const int which : {CUPS_WHICHJOBS_ACTIVE, CUPS_WHICHJOBS_COMPLETED})
    {
        cups_job_t* jobs = nullptr;
        const int count = cupsGetJobs2(http, &jobs, nullptr, 0, which);
        if (count < 0)
            return std::nullopt;
        newest = newest.value_or(0);
        for (int i = 0; i < count; ++i)
            newest = std::max(*newest, jobs[i].id);
        cupsFreeJobs(count, jobs);
    }
    return newest;
}

// The title GTK gives a job of this program's when the print names none (wx names none):
// the application's name, " job #" and a number that counts the program's prints.
std::string ThisProgramsJobTitle()
{
    const char* application = g_get_application_name();
    return std::string(application != nullptr ? application : "application") + " job #";
}

// What the queue holds of the print's job: nothing when the queue did not answer, else the job
// when it is there.
using CJobSearch = std::optional<std::optional<int>>;

// The print's job: the user's first job on the printer after the ones noted before, made since
// the print began, with a title of this program's (the user may print something else meanwhile).
// A server whose lists are cut short may leave out the newest job before: the time keeps an old
// job of this program's from being taken for the print's.
CJobSearch FindJob(http_t* http, const std::string& printer, const std::optional<int>& lastBefore, time_t begun)
{
    const std::string title = ThisProgramsJobTitle();
    std::optional<int> found;
    for (const int which : {CUPS_WHICHJOBS_ACTIVE, CUPS_WHICHJOBS_COMPLETED})
    {
        cups_job_t* jobs = nullptr;
        const int count = cupsGetJobs2(http, &jobs, printer.c_str(), 1, which);
        if (count < 0)
            return std::nullopt;
        for (int i = 0; i < count; ++i)
        {
            const cups_job_t& job = jobs[i];
            if (job.id > lastBefore.value_or(0) && job.creation_time >= begun && job.title != nullptr &&
                std::string(job.title).rfind(title, 0) == 0 && (!found || job.id < *found))
                found = job.id;
        }
        cupsFreeJobs(count, jobs);
    }
    return found;
}

// Takes a job off the queue that would print it later; what became of it, to add to the cause.
std::string Cancel(http_t* http, const std::string& printer, int job)
{
    if (cupsCancelJob2(http, printer.c_str(), job, 0) <= IPP_STATUS_OK_CONFLICTING)
        return LoadResString(kJobCancelled);
    return WithSystemWords(LoadResString(kJobNotCancelled), LastCupsError());
}
}  // namespace

CPrintJobFollow::CPrintJobFollow(std::string printer)
    : m_printer(std::move(printer)),
      m_begun(std::chrono::system_clock::to_time_t(std::chrono::system_clock::now() - kClockSkew))
{
    if (const CConnection http = Connect())
        m_lastJobBefore = NewestJob(http.get());
}

CPrintJobEnd CPrintJobFollow::WaitForEnd() const
{
    const Clock::time_point handedOver = Clock::now();
    CConnection http = Connect();
    const auto fail = [](std::string cause) { return CPrintJobEnd{false, std::move(cause)}; };

    CJobSearch search;
    while (http)
    {
        search = FindJob(http.get(), m_printer, m_lastJobBefore, m_begun);
        if ((search && *search) || Clock::now() - handedOver > kAppearLimit)
            break;
        Pause(kPollInterval);
    }
    if (!http || !search)
        return fail(WithSystemWords(LoadResString(kNoAnswer), WhyNoAnswer(http.get())));
    const std::optional<int> job = *search;
    if (!job)
    {
        // The queue refused the job as it came: it may have stopped taking jobs since it was
        // asked before the print, or it takes none from this user. The toolkit keeps its words
        // on it to itself.
        const std::optional<CQueueState> printer = AskPrinter(http.get(), m_printer, CQueueState());
        if (printer && !printer->accepting)
            return fail(WithSystemWords(LoadResString(kPrinterRefusesJobs), printer->printerMessage));
        return fail(WithSystemWords(LoadResString(kNotCreated), printer ? printer->printerMessage : LastCupsError()));
    }

    Clock::time_point lastAnswer = Clock::now();
    Clock::time_point lastBusy = Clock::now();
    for (;;)
    {
        if (!http)
            http = Connect();
        const std::optional<CQueueState> state = http ? AskQueue(http.get(), m_printer, *job) : std::nullopt;
        const Clock::time_point now = Clock::now();
        if (!state)
        {
            if (now - lastAnswer > kAnswerLimit)
                return fail(WithSystemWords(LoadResString(kNoAnswer), WhyNoAnswer(http.get())));
            // A server that dropped the connection may answer on a new one.
            http.reset();
            Pause(kPollInterval);
            continue;
        }
        lastAnswer = now;
        switch (state->job)
        {
        case IPP_JSTATE_COMPLETED: return CPrintJobEnd{true, std::string()};
        case IPP_JSTATE_CANCELED: return fail(WithSystemWords(LoadResString(kCancelledInQueue), state->Words()));
        case IPP_JSTATE_ABORTED: return fail(WithSystemWords(LoadResString(kAborted), state->Words()));
        default: break;
        }
        // A stopped printer or job waits for someone to mend it: the job would print then,
        // long after this command said it failed.
        if (state->job == IPP_JSTATE_STOPPED || state->printer == IPP_PSTATE_STOPPED)
            return fail(WithSystemWords(LoadResString(kPrinterStopped), state->Words()) +
                        Cancel(http.get(), m_printer, *job));
        // A job the printer is working on, or waiting behind others, may take its time; one
        // that a printer doing nothing does not start, or any job past the last limit, is
        // given up.
        if (state->job == IPP_JSTATE_PROCESSING || state->printer == IPP_PSTATE_PROCESSING)
            lastBusy = now;
        const bool idleTooLong = now - lastBusy > kStartLimit;
        if (idleTooLong || now - handedOver > kJobLimit)
        {
            const auto limit = idleTooLong ? kStartLimit : std::chrono::duration_cast<std::chrono::seconds>(kJobLimit);
            const std::string cause = FormatMessageText(LoadResString(kTooLong), {std::to_string(limit.count())});
            return fail(WithSystemWords(cause, state->Words()) + Cancel(http.get(), m_printer, *job));
        }
        Pause(kPollInterval);
    }
}
