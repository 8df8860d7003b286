#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <vector>

#include "AccessibleControls.h"

class CScenarioSession;

// When what the screen shows after some input is final. A picture that merely stands still may
// be an old one: a busy machine keeps the program waiting for the processor, or the program is
// still drawing the next one. So the picture counts as final once it has been the same for the
// stillness at every look with the program asleep, counted from the first such look: a look with
// the program at work starts the count again.
class CSettleRule
{
public:
    using Clock = std::chrono::steady_clock;

    explicit CSettleRule(std::chrono::milliseconds stillness) : m_stillness(stillness) {}

    // One look: the digests of the areas watched, whether a thread of the program was running or
    // waiting for the processor, and when. True once the picture is final.
    bool Look(const std::vector<std::size_t>& picture, bool programBusy, Clock::time_point at);
    // The picture of the last look.
    const std::vector<std::size_t>& Picture() const { return m_picture; }

private:
    std::chrono::milliseconds m_stillness;
    std::vector<std::size_t> m_picture;
    // The first look of the present run of looks at this picture with the program asleep.
    std::optional<Clock::time_point> m_stillSince;
};

// The digests of the areas once what they show is final (see CSettleRule; the stillness is
// scaled for the build), looked at from now on; nothing when it was not within the limit.
std::optional<std::vector<std::size_t>> SettledDigests(CScenarioSession& session,
                                                       const std::vector<CScreenRect>& areas,
                                                       int stillnessMilliseconds, int limitMilliseconds = 120000);
