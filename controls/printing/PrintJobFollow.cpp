#include "controls/Printing.h"

#include <cups/cups.h>
#include <gtk/gtk.h>
#include <unistd.h>
#include <wx/gtk/print.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include "controls/PrintSetup.h"
#include "controls/PrintMessages.h"
#include "controls/printing/PrinterLookup.h"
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
constexpr int kJobHeld = 63470;
constexpr int kJobGone = 63471;

// The job attribute that carries the mark. GTK's print job hands every print setting named
// "cups-<name>" to the print server as the job attribute <name>, and the server keeps it with
// the job; the job's title is no mark: GTK words it in the user's language and numbers it per
// program run.
constexpr const char* kMarkAttribute = "merovane-print-run";
constexpr const char* kMarkSetting = "cups-merovane-print-run";
#if !GTK_CHECK_VERSION(3, 22, 0) || GTK_CHECK_VERSION(4, 0, 0)
#error "The job's mark relies on GTK 3's CUPS backend passing cups-* print settings on as job attributes: check it again"
#endif

// How often the queue is asked about the job.
constexpr auto kPollInterval = std::chrono::milliseconds(250);
// The print returns once the server has taken the job: a little longer covers a slow server.
constexpr auto kAppearLimit = std::chrono::seconds(10);
// A job that waits in a queue whose printer is doing nothing has not been started by now.
constexpr auto kStartLimit = std::chrono::seconds(60);
// However busy the printer, the follow ends: a job the queue still has by now (counted from the
// follow's making) is given up. The questions and the cancel after it fit in kSwitchLimit.
constexpr auto kJobLimit = std::chrono::minutes(10);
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

    std::string Words() const { return !jobMessage.empty() ? jobMessage : printerMessage; }
};

std::optional<CQueueState> AskPrinter(http_t* http, const std::string& printer, CQueueState state)
{
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, PrinterUri(printer).c_str());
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
    static const char* const wanted[] = {"job-state", "job-state-reasons", "job-printer-state-message"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr, wanted);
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
    return AskPrinter(http, printer, state);
}

// The job on the printer's queue, done or not, that carries the mark: nothing when the server
// did not answer, else the job's number when it is there.
std::optional<std::optional<int>> FindMarkedJob(http_t* http, const std::string& printer, const std::string& mark)
{
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOBS);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, PrinterUri(printer).c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "all");
    const char* const wanted[] = {"job-id", kMarkAttribute};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, wanted);
    const CIpp response(cupsDoRequest(http, request, "/"));
    if (!response || cupsLastError() > IPP_STATUS_OK_CONFLICTING)
        return std::nullopt;
    // The jobs follow one another, each a group of attributes.
    std::optional<int> found;
    int id = 0;
    bool marked = false;
    const auto endOfJob = [&] {
        if (marked && id > 0)
            found = id;
        id = 0;
        marked = false;
    };
    for (ipp_attribute_t* attribute = ippFirstAttribute(response.get()); attribute != nullptr && !found;
         attribute = ippNextAttribute(response.get()))
    {
        const char* name = ippGetName(attribute);
        if (name == nullptr)
            endOfJob();
        else if (std::strcmp(name, "job-id") == 0)
            id = ippGetInteger(attribute, 0);
        else if (std::strcmp(name, kMarkAttribute) == 0)
        {
            const char* value = ippGetString(attribute, 0, nullptr);
            marked = value != nullptr && mark == value;
        }
    }
    if (!found)
        endOfJob();
    return std::optional<std::optional<int>>(found);
}

// Takes a job off the queue that would print it later; what became of it, to add to the cause.
std::string Cancel(http_t* http, const std::string& printer, int job)
{
    if (cupsCancelJob2(http, printer.c_str(), job, 0) <= IPP_STATUS_OK_CONFLICTING)
        return LoadResString(kJobCancelled);
    return WithSystemWords(LoadResString(kJobNotCancelled), LastCupsError());
}

// A mark no other print has: this process's number and a random one.
std::string MakeMark()
{
    std::random_device random;
    const unsigned long long bits = (static_cast<unsigned long long>(random()) << 32) ^ random();
    char mark[64];
    std::snprintf(mark, sizeof mark, "%ld-%016llx", static_cast<long>(getpid()), bits);
    return mark;
}

GtkPrintSettings* SharedNativeSettings()
{
    GetSharedPrintData().ConvertToNative();
    auto native = dynamic_cast<wxGtkPrintNativeData*>(GetSharedPrintData().GetNativeData());
    return native != nullptr ? native->GetPrintConfig() : nullptr;
}
}  // namespace

// Ends the run when the printing system holds it too long. The toolkit's print waits in a loop
// of its own for a server that has stopped answering, and nothing can end that wait but the end
// of the program: a thread of its own looks at the clock. The toolkit's signals of a print going
// on (a page begun, drawn, sent) count as signs of the printing system.
class CPrintJobFollow::CWatch
{
public:
    CWatch(std::string cause, std::function<void(const std::string&)> giveUp)
        : m_cause(std::move(cause)),
          m_giveUp(std::move(giveUp)),
          m_made(Clock::now()),
          m_lastSign(m_made.time_since_epoch().count()),
          m_operationClass(g_type_class_ref(GTK_TYPE_PRINT_OPERATION))
    {
        for (const char* signal : {"begin-print", "draw-page", "end-print", "status-changed"})
        {
            const guint id = g_signal_lookup(signal, GTK_TYPE_PRINT_OPERATION);
            if (id != 0)
                m_hooks.emplace_back(id, g_signal_add_emission_hook(id, 0, &CWatch::NoteSign, this, nullptr));
        }
        m_thread = std::thread([this] { Run(); });
    }

    ~CWatch()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        m_thread.join();
        for (const auto& [signal, hook] : m_hooks)
            g_signal_remove_emission_hook(signal, hook);
        g_type_class_unref(m_operationClass);
    }

    CWatch(const CWatch&) = delete;
    CWatch& operator=(const CWatch&) = delete;

    void HandedOver() { m_handingOver = false; }

private:
    static gboolean NoteSign(GSignalInvocationHint*, guint, const GValue*, gpointer data)
    {
        static_cast<CWatch*>(data)->m_lastSign = Clock::now().time_since_epoch().count();
        return TRUE;
    }

    void Run()
    {
        std::unique_lock lock(m_mutex);
        while (!m_stop)
        {
            m_wake.wait_for(lock, std::chrono::milliseconds(250));
            if (m_stop)
                break;
            const Clock::time_point now = Clock::now();
            const Clock::time_point lastSign{Clock::duration(m_lastSign.load())};
            if ((m_handingOver && now - lastSign > kHandOverSilence) || now - m_made > kSwitchLimit)
            {
                m_giveUp(m_cause);
                std::fflush(nullptr);
                std::_Exit(EXIT_FAILURE);
            }
        }
    }

    const std::string m_cause;
    const std::function<void(const std::string&)> m_giveUp;
    const Clock::time_point m_made;
    std::atomic<Clock::rep> m_lastSign;
    std::atomic<bool> m_handingOver{true};
    gpointer m_operationClass;
    std::vector<std::pair<guint, gulong>> m_hooks;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    std::thread m_thread;
};

CPrintJobFollow::CPrintJobFollow(std::string printer, std::function<void(const std::string& cause)> giveUp)
    : m_printer(std::move(printer)), m_mark(MakeMark()), m_made(Clock::now())
{
    if (GtkPrintSettings* settings = SharedNativeSettings())
        gtk_print_settings_set(settings, kMarkSetting, m_mark.c_str());
    m_watch = std::make_unique<CWatch>(LoadResString(kNoAnswer), std::move(giveUp));
}

CPrintJobFollow::~CPrintJobFollow()
{
    m_watch.reset();
    if (GtkPrintSettings* settings = SharedNativeSettings())
        gtk_print_settings_unset(settings, kMarkSetting);
}

CPrintJobEnd CPrintJobFollow::WaitForEnd() const
{
    m_watch->HandedOver();
    const Clock::time_point handedOver = Clock::now();
    const auto fail = [](std::string cause) { return CPrintJobEnd{false, std::move(cause)}; };

    CConnection http;
    std::optional<int> job;
    bool answered = false;
    while (!job && Clock::now() - handedOver <= kAppearLimit)
    {
        if (!http)
            http = Connect();
        const std::optional<std::optional<int>> search =
            http ? FindMarkedJob(http.get(), m_printer, m_mark) : std::nullopt;
        if (search)
        {
            answered = true;
            job = *search;
        }
        else
            http.reset();  // a server that dropped the connection may answer on a new one
        if (!job)
            Pause(kPollInterval);
    }
    if (!job)
    {
        if (!answered || !http)
            return fail(WithSystemWords(LoadResString(kNoAnswer), WhyNoAnswer(http.get())));
        // The queue refused the job as it came: it may have stopped taking jobs since it was
        // asked before the print, or it takes none from this user. The toolkit keeps its words
        // on it to itself.
        const std::optional<CQueueState> printer = AskPrinter(http.get(), m_printer, CQueueState());
        if (printer && !printer->accepting)
            return fail(WithSystemWords(LoadResString(PrintMessage::kRefusesJobs), printer->printerMessage));
        return fail(WithSystemWords(LoadResString(kNotCreated), printer ? printer->printerMessage : LastCupsError()));
    }

    Clock::time_point lastAnswer = Clock::now();
    Clock::time_point lastBusy = Clock::now();
    std::optional<ipp_jstate_t> lastSeen;
    for (;;)
    {
        if (!http)
            http = Connect();
        const std::optional<CQueueState> state = http ? AskQueue(http.get(), m_printer, *job) : std::nullopt;
        const Clock::time_point now = Clock::now();
        if (!state)
        {
            if (now - lastAnswer > kAnswerLimit || now - m_made > kJobLimit)
                return fail(WithSystemWords(LoadResString(kNoAnswer), WhyNoAnswer(http.get())));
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
            return fail(LoadResString(kJobGone));
        }
        lastSeen = state->job;
        switch (state->job)
        {
        case IPP_JSTATE_COMPLETED: return CPrintJobEnd{true, std::string()};
        case IPP_JSTATE_CANCELED: return fail(WithSystemWords(LoadResString(kCancelledInQueue), state->Words()));
        case IPP_JSTATE_ABORTED: return fail(WithSystemWords(LoadResString(kAborted), state->Words()));
        default: break;
        }
        // A job held until someone releases it is that person's to release, not this run's to
        // cancel: it is left where it is.
        if (state->job == IPP_JSTATE_HELD && !state->incoming)
            return fail(WithSystemWords(LoadResString(kJobHeld), state->Words()));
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
        if (idleTooLong || now - m_made > kJobLimit)
        {
            const auto limit = idleTooLong ? kStartLimit : std::chrono::duration_cast<std::chrono::seconds>(kJobLimit);
            const std::string cause = FormatMessageText(LoadResString(kTooLong), {std::to_string(limit.count())});
            return fail(WithSystemWords(cause, state->Words()) + Cancel(http.get(), m_printer, *job));
        }
        Pause(kPollInterval);
    }
}
