#include "controls/Printing.h"

#include <cups/cups.h>
#include <gtk/gtk.h>
#include <wx/gtk/print.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <optional>

#include "controls/PrintMessages.h"
#include "controls/printing/PrintJobWatch.h"
#include "controls/printing/PrintServerReach.h"
#include "controls/printing/PrinterLookup.h"
#include "platform/MessageHook.h"
#include "platform/StopSignal.h"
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
constexpr int kJobHeld = 63470;
constexpr int kRetriedTooLong = 63473;
constexpr int kNotSent = 63474;
constexpr int kMayHavePrinted = 63600;
constexpr int kNoProgress = 63601;
constexpr int kStoppedMidJob = 63620;
constexpr int kStoppedBeforeJob = 63621;
constexpr int kPrinterStoppedBeforeJob = 63623;
constexpr int kPrinterMissing = 63624;

// How often the queue is asked about the job.
constexpr auto kPollInterval = std::chrono::milliseconds(250);
// One question to the printing system or one part of the job sent, and the try to cancel a job.
constexpr auto kRequestLimit = std::chrono::seconds(10);
constexpr auto kCancelLimit = std::chrono::seconds(5);
// How often a wait inside libcups stops to see whether its deadline has passed.
constexpr double kWaitSlice = 0.25;

// A connection of its own to the printing system, whose every wait gives up at the deadline its
// user sets, instead of waiting for a server that never answers.
class CServerConnection
{
public:
    // Nothing when the server cannot be reached within the limit.
    static std::unique_ptr<CServerConnection> Open(std::chrono::milliseconds limit)
    {
        http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                    static_cast<int>(std::max<std::chrono::milliseconds::rep>(limit.count(), 1)), nullptr);
        if (http == nullptr)
            return nullptr;
        return std::unique_ptr<CServerConnection>(new CServerConnection(http, Clock::now() + limit));
    }
    ~CServerConnection() { httpClose(m_http); }
    CServerConnection(const CServerConnection&) = delete;
    CServerConnection& operator=(const CServerConnection&) = delete;

    http_t* Get() const { return m_http; }
    // The next question gives up after the limit, or at the deadline if that comes first.
    void Limit(std::chrono::milliseconds limit, Clock::time_point deadline = Clock::time_point::max())
    {
        m_deadline = std::min(Clock::now() + limit, deadline);
    }

private:
    CServerConnection(http_t* http, Clock::time_point deadline) : m_http(http), m_deadline(deadline)
    {
        httpSetTimeout(m_http, kWaitSlice, &GoOn, this);
    }
    static int GoOn(http_t*, void* self)
    {
        return Clock::now() < static_cast<CServerConnection*>(self)->m_deadline ? 1 : 0;
    }

    http_t* m_http;
    Clock::time_point m_deadline;
};
using CConnection = std::unique_ptr<CServerConnection>;

CConnection Connect(std::chrono::milliseconds limit = kRequestLimit)
{
    return CServerConnection::Open(limit);
}

http_t* HttpOf(const CConnection& connection)
{
    return connection ? connection->Get() : nullptr;
}

struct CDeleteIpp
{
    void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
using CIpp = std::unique_ptr<ipp_t, CDeleteIpp>;

// Lets the toolkit go on with what it does in the background while the command waits.
void Pause(std::chrono::milliseconds interval)
{
    RunMainLoopUntil([] { return false; }, interval);
}

// The server's own words on why it turned a question down. libcups words its own failures with
// the system's last error, which may have been reset by then ("Success"): that is no cause.
std::string LastCupsError()
{
    const char* said = cupsLastErrorString();
    if (said == nullptr || cupsLastError() <= IPP_STATUS_OK_CONFLICTING || std::strcmp(said, std::strerror(0)) == 0)
        return std::string();
    return said;
}

// Whether the last question on the connection got an answer, even one that says no, as against
// none at all (the server is silent or gone).
bool Answered(http_t* http)
{
    return http != nullptr && httpError(http) == 0 && httpGetStatus(http) != HTTP_STATUS_ERROR;
}

// Why a question on the connection got no answer, in the system's words; nothing when it does not
// say.
std::string WhyNoAnswer(http_t* http)
{
    if (http != nullptr && httpError(http) != 0)
        return std::strerror(httpError(http));
    if (http == nullptr)
        return WhyPrintServerUnreachable().value_or(std::string());
    return std::string();
}

// Why the last question on the connection failed: the server's words when it answered, else the
// system's.
std::string WhyFailed(http_t* http)
{
    return Answered(http) ? LastCupsError() : WhyNoAnswer(http);
}

std::string TextOf(ipp_t* response, const char* name)
{
    ipp_attribute_t* attribute = ippFindAttribute(response, name, IPP_TAG_ZERO);
    const char* text = attribute != nullptr ? ippGetString(attribute, 0, nullptr) : nullptr;
    return text != nullptr ? text : std::string();
}

int NumberOf(ipp_t* response, const char* name)
{
    ipp_attribute_t* attribute = ippFindAttribute(response, name, IPP_TAG_INTEGER);
    return attribute != nullptr ? ippGetInteger(attribute, 0) : 0;
}

std::string PrinterUri(const std::string& printer)
{
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                     printer.c_str());
    return uri;
}

std::optional<CQueueState> AskPrinter(http_t* http, const std::string& printer, CQueueState state)
{
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, PrinterUri(printer).c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    static const char* const wanted[] = {"printer-state", "printer-state-message", "printer-is-accepting-jobs",
                                         "printer-error-policy", "queued-job-count"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  static_cast<int>(std::size(wanted)), nullptr, wanted);
    const CIpp response(cupsDoRequest(http, request, "/"));
    if (!response || cupsLastError() > IPP_STATUS_OK_CONFLICTING)
        return std::nullopt;
    if (ipp_attribute_t* attribute = ippFindAttribute(response.get(), "printer-state", IPP_TAG_ENUM))
        state.printer = static_cast<ipp_pstate_t>(ippGetInteger(attribute, 0));
    if (ipp_attribute_t* attribute = ippFindAttribute(response.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN))
        state.accepting = ippGetBoolean(attribute, 0) != 0;
    state.printerMessage = TextOf(response.get(), "printer-state-message");
    state.errorPolicy = TextOf(response.get(), "printer-error-policy");
    state.queuedJobs = NumberOf(response.get(), "queued-job-count");
    return state;
}

bool HasKeyword(ipp_attribute_t* attribute, const char* keyword)
{
    for (int i = 0; attribute != nullptr && i < ippGetCount(attribute); ++i)
    {
        const char* value = ippGetString(attribute, i, nullptr);
        if (value != nullptr && std::strcmp(value, keyword) == 0)
            return true;
    }
    return false;
}

std::optional<CQueueState> AskQueue(http_t* http, const std::string& printer, int job)
{
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/jobs/%d", job);
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    static const char* const wanted[] = {"job-state",        "job-state-reasons",         "job-printer-state-message",
                                         "job-hold-until",   "job-impressions-completed", "job-media-sheets-completed"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  static_cast<int>(std::size(wanted)), nullptr, wanted);
    const CIpp response(cupsDoRequest(http, request, "/"));
    CQueueState state;
    if (cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND)
    {
        state.known = false;
        return state;
    }
    if (!response || cupsLastError() > IPP_STATUS_OK_CONFLICTING)
        return std::nullopt;
    ipp_attribute_t* jobState = ippFindAttribute(response.get(), "job-state", IPP_TAG_ENUM);
    if (jobState == nullptr)
        return std::nullopt;
    state.job = static_cast<ipp_jstate_t>(ippGetInteger(jobState, 0));
    state.incoming = HasKeyword(ippFindAttribute(response.get(), "job-state-reasons", IPP_TAG_KEYWORD), "job-incoming");
    state.jobMessage = TextOf(response.get(), "job-printer-state-message");
    state.holdUntil = TextOf(response.get(), "job-hold-until");
    state.impressionsCompleted = NumberOf(response.get(), "job-impressions-completed");
    state.sheetsCompleted = NumberOf(response.get(), "job-media-sheets-completed");
    return AskPrinter(http, printer, state);
}

// Takes a job off the queue that would print it later; what became of it, to add to the cause.
// A connection the server dropped or left unanswered is made again for it.
std::string Cancel(CConnection& http, const std::string& printer, int job)
{
    if (!Answered(HttpOf(http)))
        http = Connect(kCancelLimit);
    if (http)
    {
        http->Limit(kCancelLimit);
        if (cupsCancelJob2(http->Get(), printer.c_str(), job, 0) <= IPP_STATUS_OK_CONFLICTING)
            return LoadResString(kJobCancelled);
    }
    return WithSystemWords(LoadResString(kJobNotCancelled), WhyFailed(HttpOf(http)));
}

struct COptions
{
    int count = 0;
    cups_option_t* options = nullptr;

    COptions() = default;
    ~COptions() { cupsFreeOptions(count, options); }
    COptions(const COptions&) = delete;
    COptions& operator=(const COptions&) = delete;

    void Add(const char* name, const char* value) { count = cupsAddOption(name, value, count, &options); }
};

// The paper and colour of the print data, as the print dialog's job asks for them.
void AddPrintOptions(const wxPrintData& data, COptions& options)
{
    wxPrintData copy(data);
    copy.ConvertToNative();
    auto native = dynamic_cast<wxGtkPrintNativeData*>(copy.GetNativeData());
    GtkPaperSize* paper = native != nullptr ? gtk_print_settings_get_paper_size(native->GetPrintConfig()) : nullptr;
    if (paper != nullptr)
    {
        const char* name = gtk_paper_size_get_ppd_name(paper);
        if (name == nullptr || *name == 0)
            name = gtk_paper_size_get_name(paper);
        options.Add("media", name);
        gtk_paper_size_free(paper);
    }
    options.Add("print-color-mode", data.GetColour() ? "color" : "monochrome");
}

// Makes the job on the queue, without its document yet: its number, or 0 when the server did not
// make it.
int CreateJob(http_t* http, const CQueuedPrint& print, const COptions& options)
{
    ipp_t* request = ippNewRequest(IPP_OP_CREATE_JOB);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, PrinterUri(print.printer).c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, print.title.c_str());
    cupsEncodeOptions2(request, options.count, options.options, IPP_TAG_OPERATION);
    cupsEncodeOptions2(request, options.count, options.options, IPP_TAG_JOB);
    const CIpp response(cupsDoRequest(http, request, "/"));
    ipp_attribute_t* id = response ? ippFindAttribute(response.get(), "job-id", IPP_TAG_INTEGER) : nullptr;
    return id != nullptr && cupsLastError() <= IPP_STATUS_OK_CONFLICTING ? ippGetInteger(id, 0) : 0;
}

// Sends the file as the job's one document, each part within the request limit; false when the
// server did not take all of it.
bool SendDocument(CServerConnection& http, const CQueuedPrint& print, int job)
{
    FILE* file = std::fopen(print.pdf.c_str(), "rb");
    if (file == nullptr)
        return false;
    http.Limit(kRequestLimit);
    bool sent = cupsStartDocument(http.Get(), print.printer.c_str(), job, print.title.c_str(), CUPS_FORMAT_PDF, 1) ==
                HTTP_STATUS_CONTINUE;
    char buffer[32768];
    for (std::size_t read = 0; sent && (read = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
    {
        http.Limit(kRequestLimit);
        sent = cupsWriteRequestData(http.Get(), buffer, read) == HTTP_STATUS_CONTINUE;
    }
    sent = sent && std::ferror(file) == 0;
    std::fclose(file);
    // Finished in any case: it reads the server's answer, which says why it did not take the file.
    http.Limit(kRequestLimit);
    const ipp_status_t finished = cupsFinishDocument(http.Get(), print.printer.c_str());
    return sent && finished <= IPP_STATUS_OK_CONFLICTING;
}

CPrintJobEnd Fail(std::string cause)
{
    return CPrintJobEnd{false, std::move(cause)};
}

// The follow's bounds. A test may shorten the one on time without progress (in seconds), to see
// a job that moves followed past it.
CFollowBounds BoundsOfTheFollow()
{
    CFollowBounds bounds;
    if (const char* seconds = std::getenv("MEROVANE_PRINT_PROGRESS_LIMIT"); seconds != nullptr && std::atoi(seconds) > 0)
        bounds.progress = std::chrono::seconds(std::atoi(seconds));
    return bounds;
}

// The cause of a failure the follow gave up on after a bound, with the printer's words.
std::string GivenUp(int message, std::chrono::seconds bound, const CQueueState& state)
{
    return WithSystemWords(FormatMessageText(LoadResString(message), {std::to_string(bound.count())}), state.Words());
}

// The run was stopped from outside (a signal), with or without a job of its own on the queue.
std::string Interrupted(int message)
{
    return FormatMessageText(LoadResString(message), {StopSignalName()});
}

// What keeps the printer's queue from taking a job now, in the server's own words where it gave
// any; empty when nothing does.
std::string WhyNoJob(http_t* http, const std::string& printer)
{
    const std::optional<CQueueState> state = http != nullptr ? AskPrinter(http, printer, CQueueState()) : std::nullopt;
    if (!state)
    {
        if (http != nullptr && cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND)
            return WithSystemWords(LoadResString(kPrinterMissing), LastCupsError());
        // An answer that says no is quoted as the server gave it; only silence is called silence.
        if (Answered(http))
            return WithSystemWords(LoadResString(kNotCreated), LastCupsError());
        return WithSystemWords(LoadResString(PrintMessage::kNoAnswer), WhyNoAnswer(http));
    }
    // A queue that refuses jobs would take none; a stopped printer would keep the job until
    // someone starts it again, long after this print said it failed.
    if (!state->accepting)
        return WithSystemWords(LoadResString(PrintMessage::kRefusesJobs), state->printerMessage);
    if (state->printer == IPP_PSTATE_STOPPED)
        return WithSystemWords(LoadResString(kPrinterStoppedBeforeJob), state->printerMessage);
    return std::string();
}

// Follows the job from its hand-over until the queue is done with it or the follow gives up.
CPrintJobEnd FollowJob(CConnection& http, const std::string& printer, int job)
{
    CJobWatch watch(BoundsOfTheFollow(), Clock::now());
    for (;;)
    {
        if (StopRequested())
            return Fail(Interrupted(kStoppedMidJob) + Cancel(http, printer, job));
        // No question waits past the moment the follow gives up on a silent server.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(watch.AnswerDeadline() - Clock::now());
        if (!http)
            http = Connect(std::min<std::chrono::milliseconds>(left, kRequestLimit));
        if (http)
            http->Limit(kRequestLimit, watch.AnswerDeadline());
        const std::optional<CQueueState> state = http ? AskQueue(http->Get(), printer, job) : std::nullopt;
        const Clock::time_point now = Clock::now();
        if (!state)
        {
            if (watch.Unanswered(now) == JobVerdict::noAnswer)
                return Fail(WithSystemWords(LoadResString(kNoAnswer), WhyFailed(HttpOf(http))) + Cancel(http, printer, job));
            http.reset();
            Pause(kPollInterval);
            continue;
        }
        const JobVerdict verdict = watch.Answered(*state, now);
        switch (verdict)
        {
        case JobVerdict::following: break;
        case JobVerdict::printed: return CPrintJobEnd{true, std::string()};
        case JobVerdict::cancelledInQueue: return Fail(WithSystemWords(LoadResString(kCancelledInQueue), state->Words()));
        case JobVerdict::aborted: return Fail(WithSystemWords(LoadResString(kAborted), state->Words()));
        // Left where it is for whoever releases it.
        case JobVerdict::held: return Fail(WithSystemWords(LoadResString(kJobHeld), state->Words()));
        case JobVerdict::forgotten: return Fail(LoadResString(kMayHavePrinted));
        case JobVerdict::stopped:
            return Fail(WithSystemWords(LoadResString(kPrinterStopped), state->Words()) + Cancel(http, printer, job));
        case JobVerdict::notStarted:
            return Fail(GivenUp(kTooLong, watch.BoundOf(verdict), *state) + Cancel(http, printer, job));
        case JobVerdict::retriedWithoutProgress:
            return Fail(GivenUp(kRetriedTooLong, watch.BoundOf(verdict), *state) + Cancel(http, printer, job));
        case JobVerdict::noProgress:
            return Fail(GivenUp(kNoProgress, watch.BoundOf(verdict), *state) + Cancel(http, printer, job));
        case JobVerdict::noAnswer: break;
        }
        Pause(kPollInterval);
    }
}
}  // namespace

CPrintJobEnd PrintFileOnQueue(const CQueuedPrint& print, const wxPrintData& data)
{
    CConnection http = Connect();
    if (!http)
        return Fail(SayServerUnreachable());
    // Nothing has been handed over: nothing prints. The server's own words where it answered.
    const auto notCreated = [&] {
        if (Answered(http->Get()))
            return Fail(WithSystemWords(LoadResString(kNotCreated), LastCupsError()));
        return Fail(WithSystemWords(LoadResString(PrintMessage::kNoAnswer), WhyNoAnswer(http->Get())));
    };
    // The queue may have changed while the pages were drawn.
    if (const std::string why = WhyNoJob(http->Get(), print.printer); !why.empty())
        return Fail(why);
    if (StopRequested())
        return Fail(Interrupted(kStoppedBeforeJob));

    COptions options;
    AddPrintOptions(data, options);
    http->Limit(kRequestLimit);
    const int job = CreateJob(http->Get(), print, options);
    if (job <= 0)
    {
        // A job made without its document never prints. The queue may have stopped taking jobs
        // since it was asked.
        const CPrintJobEnd failed = notCreated();
        if (Answered(http->Get()))
        {
            http->Limit(kRequestLimit);
            const std::optional<CQueueState> now = AskPrinter(http->Get(), print.printer, CQueueState());
            if (now && !now->accepting)
                return Fail(WithSystemWords(LoadResString(PrintMessage::kRefusesJobs), now->printerMessage));
        }
        return failed;
    }
    if (!SendDocument(*http, print, job))
    {
        // Part of the pages may have reached the queue: they must not print.
        const std::string cause = Answered(http->Get())
                                      ? WithSystemWords(LoadResString(kNotSent), LastCupsError())
                                      : WithSystemWords(LoadResString(kNoAnswer), WhyNoAnswer(http->Get()));
        return Fail(cause + Cancel(http, print.printer, job));
    }
    if (print.handedOver)
        print.handedOver();
    return FollowJob(http, print.printer, job);
}

std::string WhyQueueTakesNoJob(const std::string& printer)
{
    const CConnection http = Connect();
    if (!http)
        return SayServerUnreachable();
    return WhyNoJob(http->Get(), printer);
}
