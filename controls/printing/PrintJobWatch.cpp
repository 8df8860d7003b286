#include "controls/printing/PrintJobWatch.h"

CJobWatch::CJobWatch(const CFollowBounds& bounds, Clock::time_point handedOver)
    : m_bounds(bounds), m_lastAnswer(handedOver), m_lastBusy(handedOver), m_lastProgress(handedOver)
{
}

bool CJobWatch::IsNew(const CQueueState& state)
{
    const std::string seen = std::to_string(state.job) + '\n' + std::to_string(state.incoming) + '\n' +
                             std::to_string(state.printer) + '\n' + std::to_string(state.impressionsCompleted) + '\n' +
                             std::to_string(state.sheetsCompleted) + '\n' + std::to_string(state.queuedJobs) + '\n' +
                             state.jobMessage + '\n' + state.printerMessage;
    return m_seen.insert(seen).second;
}

JobVerdict CJobWatch::Answered(const CQueueState& state, Clock::time_point now)
{
    m_lastAnswer = now;
    if (!state.known)
    {
        // Forgotten: printed only when it was last seen printing or done.
        const bool printing = m_lastSeen == IPP_JSTATE_COMPLETED || m_lastSeen == IPP_JSTATE_PROCESSING;
        return printing ? JobVerdict::printed : JobVerdict::forgotten;
    }
    m_lastSeen = state.job;
    switch (state.job)
    {
    case IPP_JSTATE_COMPLETED: return JobVerdict::printed;
    case IPP_JSTATE_CANCELED: return JobVerdict::cancelledInQueue;
    case IPP_JSTATE_ABORTED: return JobVerdict::aborted;
    default: break;
    }
    const bool held = state.job == IPP_JSTATE_HELD && !state.incoming;
    // A job held until someone releases it is that person's to release, not this run's to
    // cancel.
    if (held && !HeldForRetry(state))
        return JobVerdict::held;
    // A stopped printer or job waits for someone to mend it: the job would print then, long
    // after the run said it failed.
    if (state.job == IPP_JSTATE_STOPPED || state.printer == IPP_PSTATE_STOPPED)
        return JobVerdict::stopped;
    if (state.job == IPP_JSTATE_PROCESSING)
        m_begun = true;
    const bool retried = held || (m_begun && state.job == IPP_JSTATE_PENDING);
    m_retried = m_retried || retried;
    // A job the printer works on, one waiting behind others on a printer that works, or one
    // the server sends again by itself is waited for as long as something moves; one that a
    // printer doing nothing does not start is given up sooner.
    if (retried || state.job == IPP_JSTATE_PROCESSING || state.printer == IPP_PSTATE_PROCESSING)
        m_lastBusy = now;
    if (IsNew(state))
        m_lastProgress = now;
    if (now - m_lastBusy > m_bounds.start)
        return JobVerdict::notStarted;
    if (now - m_lastProgress > m_bounds.progress)
        return m_retried ? JobVerdict::retriedWithoutProgress : JobVerdict::noProgress;
    return JobVerdict::following;
}

JobVerdict CJobWatch::Unanswered(Clock::time_point now)
{
    return now >= AnswerDeadline() ? JobVerdict::noAnswer : JobVerdict::following;
}

std::chrono::seconds CJobWatch::BoundOf(JobVerdict verdict) const
{
    using std::chrono::duration_cast;
    switch (verdict)
    {
    case JobVerdict::notStarted: return duration_cast<std::chrono::seconds>(m_bounds.start);
    case JobVerdict::retriedWithoutProgress:
    case JobVerdict::noProgress: return duration_cast<std::chrono::seconds>(m_bounds.progress);
    case JobVerdict::noAnswer: return duration_cast<std::chrono::seconds>(m_bounds.answer);
    default: return std::chrono::seconds(0);
    }
}

bool HeldForRetry(const CQueueState& state)
{
    if (state.holdUntil.empty() || state.holdUntil == "no-hold")
        return true;
    return state.errorPolicy == "retry-job" && state.holdUntil.find(':') != std::string::npos;
}
