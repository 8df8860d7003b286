// The follow of a job on a queue, driven without a server: answers and silences at times of the
// test's choosing. Bounds are on time without progress, never on the job's age.
#include <cctype>
#include <chrono>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "controls/printing/PrintJobWatch.h"

namespace
{
using namespace std::chrono_literals;
using Clock = CJobWatch::Clock;

CQueueState Printing(int pages)
{
    CQueueState state;
    state.job = IPP_JSTATE_PROCESSING;
    state.printer = IPP_PSTATE_PROCESSING;
    state.impressionsCompleted = pages;
    return state;
}

CQueueState Waiting(ipp_pstate_t printer, int queued, const std::string& printerMessage = std::string())
{
    CQueueState state;
    state.job = IPP_JSTATE_PENDING;
    state.printer = printer;
    state.queuedJobs = queued;
    state.printerMessage = printerMessage;
    return state;
}

CQueueState Done()
{
    CQueueState state;
    state.job = IPP_JSTATE_COMPLETED;
    return state;
}

CQueueState Forgotten()
{
    CQueueState state;
    state.known = false;
    return state;
}

// The states a job goes round while the server sends it again and again to a device that fails.
CQueueState RetryStep(int step)
{
    CQueueState state;
    state.errorPolicy = "retry-job";
    state.jobMessage = "The printer does not answer";
    switch (step % 3)
    {
    case 0:
        state.job = IPP_JSTATE_PROCESSING;
        state.printer = IPP_PSTATE_PROCESSING;
        break;
    case 1: state.job = IPP_JSTATE_HELD; break;
    default: state.job = IPP_JSTATE_PENDING; break;
    }
    return state;
}

struct CFollowCase
{
    const char* name;
    // The state the server gives at each answer, one answer every interval.
    std::function<CQueueState(int answer)> state;
    Clock::duration interval;
    // How the follow ends, and after how long; following means it still goes on then.
    JobVerdict verdict;
    Clock::duration after;
};

const CFollowBounds kBounds;

const CFollowCase kFollowCases[] = {
    // A long job on a slow printer: a page every minute for an hour, then done.
    {"a long job whose pages come out", [](int n) { return n < 60 ? Printing(n) : Done(); },
     1min, JobVerdict::printed, 60min},
    // Printing, but nothing moves at all.
    {"a job that stops moving", [](int) { return Printing(3); }, 1s, JobVerdict::noProgress, kBounds.progress + 1s},
    // Behind other people's jobs on a busy printer: its turn comes after half an hour.
    {"a job behind others on a working printer",
     [](int n) {
         return n < 30 ? Waiting(IPP_PSTATE_PROCESSING, 30 - n) : Done();
     },
     1min, JobVerdict::printed, 30min},
    // Behind a job the printer is stuck on: the queue works, nothing moves.
    {"a job behind a stuck job", [](int) { return Waiting(IPP_PSTATE_PROCESSING, 2); }, 1s, JobVerdict::noProgress,
     kBounds.progress + 1s},
    // A printer doing nothing does not start it.
    {"a job on an idle printer", [](int) { return Waiting(IPP_PSTATE_IDLE, 1); }, 1s, JobVerdict::notStarted,
     kBounds.start + 1s},
    // The server sends it again and again: going round the same states is no progress.
    {"a job the server retries for ever", RetryStep, 10s, JobVerdict::retriedWithoutProgress,
     kBounds.progress + 30s},
    // Seen only waiting, then forgotten: whether it printed is not known.
    {"a job forgotten while pending",
     [](int n) { return n < 3 ? Waiting(IPP_PSTATE_PROCESSING, 2) : Forgotten(); }, 1s,
     JobVerdict::forgotten, 3s},
    // Seen printing, then forgotten: a server without history drops a printed job.
    {"a job forgotten after printing", [](int n) { return n < 3 ? Printing(n) : Forgotten(); }, 1s,
     JobVerdict::printed, 3s},
};

class AFollowedJob : public testing::TestWithParam<CFollowCase>
{
};

TEST_P(AFollowedJob, EndsAsItsQueueSays)
{
    const CFollowCase& c = GetParam();
    const Clock::time_point start{};
    CJobWatch watch(kBounds, start);
    JobVerdict verdict = JobVerdict::following;
    Clock::duration at{};
    for (int answer = 0; verdict == JobVerdict::following && at <= c.after; ++answer)
    {
        at = answer * c.interval;
        verdict = watch.Answered(c.state(answer), start + at);
    }
    EXPECT_EQ(verdict, c.verdict);
    // Given up within one interval of its bound, not sooner.
    EXPECT_GE(at, c.after - c.interval) << std::chrono::duration_cast<std::chrono::seconds>(at).count() << " s";
    EXPECT_LE(at, c.after + c.interval) << std::chrono::duration_cast<std::chrono::seconds>(at).count() << " s";
}

INSTANTIATE_TEST_SUITE_P(PrintJobWatchTest, AFollowedJob, testing::ValuesIn(kFollowCases),
                         [](const testing::TestParamInfo<CFollowCase>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c != 0; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

// A server that stops answering is given up on at the answer bound after its last answer,
// whatever the job was doing, and every question asked meanwhile must end by then.
TEST(PrintJobWatchTest, ASilentServerIsGivenUpOnAtTheAnswerBoundAfterItsLastAnswer)
{
    const Clock::time_point start{};
    CJobWatch watch(kBounds, start);
    // Followed for an hour while pages come out.
    for (int minute = 0; minute <= 60; ++minute)
        ASSERT_EQ(watch.Answered(Printing(minute), start + minute * 1min), JobVerdict::following);
    const Clock::time_point lastAnswer = start + 60min;
    EXPECT_EQ(watch.AnswerDeadline(), lastAnswer + kBounds.answer);
    EXPECT_EQ(watch.Unanswered(lastAnswer + kBounds.answer - 1s), JobVerdict::following);
    EXPECT_EQ(watch.Unanswered(lastAnswer + kBounds.answer), JobVerdict::noAnswer);
    EXPECT_EQ(watch.BoundOf(JobVerdict::noAnswer), std::chrono::duration_cast<std::chrono::seconds>(kBounds.answer));
}

// The messages that give a job up name the bound it was given up after.
TEST(PrintJobWatchTest, EachGivingUpNamesItsOwnBound)
{
    CFollowBounds bounds;
    bounds.progress = 45s;
    const CJobWatch watch(bounds, Clock::time_point{});
    EXPECT_EQ(watch.BoundOf(JobVerdict::noProgress), 45s);
    EXPECT_EQ(watch.BoundOf(JobVerdict::retriedWithoutProgress), 45s);
    EXPECT_EQ(watch.BoundOf(JobVerdict::notStarted), 60s);
}
}  // namespace
