/*
 * Decides when watched screen areas show their final picture. CSettleRule judges each look from
 * its digests and the program's busy state. SettledDigests polls the session, feeding the rule
 * looks until it reports the picture final or the limit runs out.
 */
#include "SettledScreen.h"

#include "ProgramMemory.h"
#include "ScenarioSession.h"
#include "support/WaitScale.h"

bool CSettleRule::Look(const std::vector<std::size_t>& picture, bool programBusy, Clock::time_point at)
{
    // A busy look also stores the picture and clears the start. With a 4 s stillness, a busy look
    // at 3.5 s on an unchanged picture makes the idle look at 4 s the new start, so the picture is
    // final from 8 s.
    if (picture != m_picture || programBusy)
    {
        m_picture = picture;
        m_stillSince.reset();
    }
    if (programBusy)
        return false;
    if (!m_stillSince)
        m_stillSince = at;
    return at - *m_stillSince >= m_stillness;
}

std::optional<std::vector<std::size_t>> SettledDigests(CScenarioSession& session,
                                                       const std::vector<CScreenRect>& areas,
                                                       int stillnessMilliseconds, int limitMilliseconds)
{
    const std::optional<int> process = ProgramProcess(session.File("bin/merovane"));
    if (!process)
        return std::nullopt;
    CSettleRule rule{std::chrono::milliseconds(ScaledLimit(stillnessMilliseconds))};
    const bool settled = WaitUntil(
        [&] {
            // The program's state first: asleep then, it had done with what the picture shows.
            const bool busy = IsBusy(*process);
            std::vector<std::size_t> picture;
            for (const CScreenRect& area : areas)
                picture.push_back(session.AreaDigest(area));
            return rule.Look(picture, busy, CSettleRule::Clock::now());
        },
        limitMilliseconds);
    if (!settled)
        return std::nullopt;
    return rule.Picture();
}
