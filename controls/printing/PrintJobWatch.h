#pragma once

#include <chrono>
#include <optional>
#include <set>
#include <string>

#include <cups/ipp.h>

#include "controls/Printing.h"

// Inside the printing unit only: what the follow of a job on a printer's queue makes of each
// answer the print server gives about it, and of its silences. It holds no connection and reads
// no clock: the follow passes both in, so the decisions can be tried without a server.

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
    // The pages the printer says it has done of the job, and the jobs waiting on the queue.
    int impressionsCompleted = 0;
    int sheetsCompleted = 0;
    int queuedJobs = 0;

    std::string Words() const { return !jobMessage.empty() ? jobMessage : printerMessage; }
};

// How long the follow waits where nothing happens.
struct CFollowBounds
{
    // Without any answer from the server.
    std::chrono::milliseconds answer = std::chrono::seconds(20);
    // A job that waits on a printer doing nothing.
    std::chrono::milliseconds start = std::chrono::seconds(60);
    // Any job, while neither it, its pages, nor its printer move.
    std::chrono::milliseconds progress = kPrintProgressLimit;
};

// Where the follow stands after an answer or a silence.
enum class JobVerdict
{
    following,
    printed,
    cancelledInQueue,
    aborted,
    // Held by the queue for a person to release.
    held,
    // The printer or the job stopped: it waits for someone to mend it.
    stopped,
    // Forgotten by the server before it was seen printing: it may or may not have printed.
    forgotten,
    // Waited on a printer doing nothing for the start bound.
    notStarted,
    // Nothing moved for the progress bound: while the server sent the job again by itself, or
    // otherwise.
    retriedWithoutProgress,
    noProgress,
    // No answer for the answer bound.
    noAnswer,
};

class CJobWatch
{
public:
    using Clock = std::chrono::steady_clock;

    CJobWatch(const CFollowBounds& bounds, Clock::time_point handedOver);

    JobVerdict Answered(const CQueueState& state, Clock::time_point now);
    JobVerdict Unanswered(Clock::time_point now);

    // When the follow gives up on a server that does not answer: no question may wait past it.
    Clock::time_point AnswerDeadline() const { return m_lastAnswer + m_bounds.answer; }
    // The bound a verdict was given for.
    std::chrono::seconds BoundOf(JobVerdict verdict) const;

private:
    // Whether the state says something not seen before in this follow: a job the server sends
    // again and again goes round the same states, which is no progress.
    bool IsNew(const CQueueState& state);

    CFollowBounds m_bounds;
    Clock::time_point m_lastAnswer;
    Clock::time_point m_lastBusy;
    Clock::time_point m_lastProgress;
    std::set<std::string> m_seen;
    std::optional<ipp_jstate_t> m_lastSeen;
    // The printer has begun the job once: a job pending after that is being sent again.
    bool m_begun = false;
    // The server has sent the job again after its printer could not take it.
    bool m_retried = false;
};

// A job held by the queue's own retry of a job its printer could not take: no one asked for a
// hold (the server holds it without one, or, on older servers, until a time of day it set by
// itself on a retrying queue), and the server will send it again by itself. Any other hold
// waits for a person.
bool HeldForRetry(const CQueueState& state);
