#include "controls/Printing.h"

#include <cups/cups.h>
#include <gtk/gtk.h>
#include <wx/gtk/print.h>

#include <cstdio>
#include <cstring>
#include <optional>

#include "controls/PrintMessages.h"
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
constexpr int kJobGone = 63471;

constexpr int kRetriedTooLong = 63473;
constexpr int kNotSent = 63474;
constexpr int kStoppedMidJob = 63620;
constexpr int kStoppedBeforeJob = 63621;
constexpr int kPrinterStoppedBeforeJob = 63623;
constexpr int kPrinterMissing = 63624;

// How often the queue is asked about the job.
constexpr auto kPollInterval = std::chrono::milliseconds(250);
// A job that waits in a queue whose printer is doing nothing has not been started by now.
constexpr auto kStartLimit = std::chrono::seconds(60);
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

std::string PrinterUri(const std::string& printer)
{
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                     printer.c_str());
    return uri;
}

// What the queue says about the printer and about the job on it.
struct CQueueState
{
    // False when the server no longer knows the job (one that keeps no history forgets a job
    // as soon as it is done with it, or someone took it off).
    bool known = true;
    ipp_jstate_t job = IPP_JSTATE_PENDING;
    // A held job that is still coming in is not held for anyone to release.
    bool incoming = false;
    ipp_pstate_t printer = IPP_PSTATE_IDLE;
    bool accepting = true;
    // The printer's own words on why the job is where it is (a jam, a device that failed).
    std::string jobMessage;
    std::string printerMessage;
    // What the queue does with a job its printer could not take ("retry-job": holds it for a
    // while and sends it again).
    std::string errorPolicy;
    // Until when a held job is held: a keyword ("indefinite", "weekend"…) or a time of day.
    std::string holdUntil;

    std::string Words() const { return !jobMessage.empty() ? jobMessage : printerMessage; }
};

std::optional<CQueueState> AskPrinter(http_t* http, const std::string& printer, CQueueState state)
{
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, PrinterUri(printer).c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    static const char* const wanted[] = {"printer-state", "printer-state-message", "printer-is-accepting-jobs",
                                         "printer-error-policy"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 4, nullptr, wanted);
    const CIpp response(cupsDoRequest(http, request, "/"));
    if (!response || cupsLastError() > IPP_STATUS_OK_CONFLICTING)
        return std::nullopt;
    if (ipp_attribute_t* attribute = ippFindAttribute(response.get(), "printer-state", IPP_TAG_ENUM))
        state.printer = static_cast<ipp_pstate_t>(ippGetInteger(attribute, 0));
    if (ipp_attribute_t* attribute = ippFindAttribute(response.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN))
        state.accepting = ippGetBoolean(attribute, 0) != 0;
    state.printerMessage = TextOf(response.get(), "printer-state-message");
    state.errorPolicy = TextOf(response.get(), "printer-error-policy");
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
    static const char* const wanted[] = {"job-state", "job-state-reasons", "job-printer-state-message",
                                         "job-hold-until"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 4, nullptr, wanted);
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
    return AskPrinter(http, printer, state);
}

// Whether a question got no answer at all (the server is silent or gone), as against an answer
// that says no.
bool Unanswered(http_t* http)
{
    return http == nullptr || httpError(http) != 0 || cupsLastError() == IPP_STATUS_ERROR_INTERNAL ||
           cupsLastError() == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
}

// Takes a job off the queue that would print it later; what became of it, to add to the cause.
// A connection the server dropped is made again for it.
std::string Cancel(CConnection& http, const std::string& printer, int job)
{
    if (!http || httpError(http.get()) != 0)
        http = Connect();
    if (http && cupsCancelJob2(http.get(), printer.c_str(), job, 0) <= IPP_STATUS_OK_CONFLICTING)
        return LoadResString(kJobCancelled);
    return WithSystemWords(LoadResString(kJobNotCancelled), http ? LastCupsError() : WhyNoAnswer(nullptr));
}

// A job held by the queue's own retry of a job its printer could not take: no one asked for a
// hold (the server holds it without one, or, on older servers, until a time of day it set by
// itself on a retrying queue), and the server will send it again by itself. Any other hold
// waits for a person.
bool HeldForRetry(const CQueueState& state)
{
    if (state.holdUntil.empty() || state.holdUntil == "no-hold")
        return true;
    return state.errorPolicy == "retry-job" && state.holdUntil.find(':') != std::string::npos;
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

// Sends the file as the job's one document; false when the server did not take all of it.
bool SendDocument(http_t* http, const CQueuedPrint& print, int job)
{
    FILE* file = std::fopen(print.pdf.c_str(), "rb");
    if (file == nullptr)
        return false;
    bool sent = cupsStartDocument(http, print.printer.c_str(), job, print.title.c_str(), CUPS_FORMAT_PDF, 1) ==
                HTTP_STATUS_CONTINUE;
    char buffer[32768];
    for (std::size_t read = 0; sent && (read = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        sent = cupsWriteRequestData(http, buffer, read) == HTTP_STATUS_CONTINUE;
    sent = sent && std::ferror(file) == 0;
    std::fclose(file);
    // Finished in any case: it reads the server's answer, which says why it did not take the file.
    const ipp_status_t finished = cupsFinishDocument(http, print.printer.c_str());
    return sent && finished <= IPP_STATUS_OK_CONFLICTING;
}

CPrintJobEnd Fail(std::string cause)
{
    return CPrintJobEnd{false, std::move(cause)};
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
    const Clock::time_point handedOver = Clock::now();
    Clock::time_point lastAnswer = handedOver;
    Clock::time_point lastBusy = handedOver;
    std::optional<ipp_jstate_t> lastSeen;
    // The printer has begun the job once: a job pending after that is being sent again.
    bool begun = false;
    for (;;)
    {
        if (StopRequested())
            return Fail(Interrupted(kStoppedMidJob) + Cancel(http, printer, job));
        if (!http)
            http = Connect();
        const std::optional<CQueueState> state = http ? AskQueue(http.get(), printer, job) : std::nullopt;
        const Clock::time_point now = Clock::now();
        if (!state)
        {
            if (now - lastAnswer > kAnswerLimit || now - handedOver > kPrintJobLimit)
                return Fail(WithSystemWords(LoadResString(kNoAnswer), WhyNoAnswer(http.get())) +
                            Cancel(http, printer, job));
            http.reset();
            Pause(kPollInterval);
            continue;
        }
        lastAnswer = now;
        if (!state->known)
        {
            // Forgotten: printed only when it was last seen printing or done.
            if (lastSeen == IPP_JSTATE_COMPLETED || lastSeen == IPP_JSTATE_PROCESSING)
                return CPrintJobEnd{true, std::string()};
            return Fail(LoadResString(kJobGone));
        }
        lastSeen = state->job;
        switch (state->job)
        {
        case IPP_JSTATE_COMPLETED: return CPrintJobEnd{true, std::string()};
        case IPP_JSTATE_CANCELED: return Fail(WithSystemWords(LoadResString(kCancelledInQueue), state->Words()));
        case IPP_JSTATE_ABORTED: return Fail(WithSystemWords(LoadResString(kAborted), state->Words()));
        default: break;
        }
        const bool held = state->job == IPP_JSTATE_HELD && !state->incoming;
        // A job held until someone releases it is that person's to release, not this run's to
        // cancel: it is left where it is.
        if (held && !HeldForRetry(*state))
            return Fail(WithSystemWords(LoadResString(kJobHeld), state->Words()));
        // A stopped printer or job waits for someone to mend it: the job would print then,
        // long after this command said it failed.
        if (state->job == IPP_JSTATE_STOPPED || state->printer == IPP_PSTATE_STOPPED)
            return Fail(WithSystemWords(LoadResString(kPrinterStopped), state->Words()) + Cancel(http, printer, job));
        if (state->job == IPP_JSTATE_PROCESSING)
            begun = true;
        // A job the printer is working on, waiting behind others, or that the server sends again
        // by itself may take its time; one that a printer doing nothing does not start, or any
        // job past the last limit, is given up.
        const bool retried = held || (begun && state->job == IPP_JSTATE_PENDING);
        if (retried || state->job == IPP_JSTATE_PROCESSING || state->printer == IPP_PSTATE_PROCESSING)
            lastBusy = now;
        const bool idleTooLong = now - lastBusy > kStartLimit;
        if (idleTooLong || now - handedOver > kPrintJobLimit)
        {
            const auto limit = idleTooLong ? kStartLimit : std::chrono::duration_cast<std::chrono::seconds>(kPrintJobLimit);
            const std::string cause =
                FormatMessageText(LoadResString(retried ? kRetriedTooLong : kTooLong), {std::to_string(limit.count())});
            return Fail(WithSystemWords(cause, state->Words()) + Cancel(http, printer, job));
        }
        Pause(kPollInterval);
    }
}
}  // namespace

CPrintJobEnd PrintFileOnQueue(const CQueuedPrint& print, const wxPrintData& data)
{
    CConnection http = Connect();
    // Nothing has been handed over while the server gives no answer: nothing prints.
    const auto silent = [&] { return Fail(WithSystemWords(LoadResString(PrintMessage::kNoAnswer), WhyNoAnswer(http.get()))); };
    // The queue may have changed while the pages were drawn.
    if (const std::string why = WhyNoJob(http.get(), print.printer); !why.empty())
        return Fail(why);
    if (StopRequested())
        return Fail(Interrupted(kStoppedBeforeJob));

    COptions options;
    AddPrintOptions(data, options);
    const int job = cupsCreateJob(http.get(), print.printer.c_str(), print.title.c_str(), options.count, options.options);
    if (job <= 0)
    {
        // A job made without its document never prints.
        if (Unanswered(http.get()))
            return silent();
        const std::string said = LastCupsError();
        // The queue may have stopped taking jobs since it was asked.
        const std::optional<CQueueState> now = AskPrinter(http.get(), print.printer, CQueueState());
        if (now && !now->accepting)
            return Fail(WithSystemWords(LoadResString(PrintMessage::kRefusesJobs), now->printerMessage));
        return Fail(WithSystemWords(LoadResString(kNotCreated), said));
    }
    if (!SendDocument(http.get(), print, job))
    {
        // Part of the pages may have reached the queue: they must not print.
        const bool unanswered = Unanswered(http.get());
        const std::string cause = unanswered ? WithSystemWords(LoadResString(kNoAnswer), WhyNoAnswer(http.get()))
                                             : WithSystemWords(LoadResString(kNotSent), LastCupsError());
        return Fail(cause + Cancel(http, print.printer, job));
    }
    if (print.handedOver)
        print.handedOver();
    return FollowJob(http, print.printer, job);
}

std::string WhyQueueTakesNoJob(const std::string& printer)
{
    const CConnection http = Connect();
    return WhyNoJob(http.get(), printer);
}
