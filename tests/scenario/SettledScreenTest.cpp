#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SettledScreen.h"

namespace
{
using std::chrono::milliseconds;

// One look at the screen: when (ms after the input), which picture, whether the program was at work.
struct Look
{
    int at;
    std::size_t picture;
    bool busy;
};

struct SettleCase
{
    const char* name;
    std::vector<Look> looks;
    // The look at which the picture is final and that picture; no look when none is.
    std::optional<int> settledAt;
    std::size_t settledPicture;
};

void PrintTo(const SettleCase& c, std::ostream* out)
{
    *out << c.name;
}

// Looks every half second from `from` to `to` (both included) at one picture.
std::vector<Look> Run(int from, int to, std::size_t picture, bool busy)
{
    std::vector<Look> looks;
    for (int at = from; at <= to; at += 500)
        looks.push_back({at, picture, busy});
    return looks;
}

std::vector<Look> Joined(std::initializer_list<std::vector<Look>> runs)
{
    std::vector<Look> all;
    for (const std::vector<Look>& run : runs)
        all.insert(all.end(), run.begin(), run.end());
    return all;
}

// The stillness is 4 s. Picture 1 is the one shown before the input, picture 2 the one it asks for.
const SettleCase kSettleCases[] = {
    // The old picture stands still for 5 s while the program works through the input, then the
    // new one comes: the new one is final, 4 s after it came, and the old one never was.
    {"OldPictureWhileTheProgramWorks", Joined({Run(0, 5000, 1, true), Run(5500, 12000, 2, false)}), 9500, 2},
    // The program kept from the processor shows as busy too, with long gaps between the looks.
    {"OldPictureWhileTheProgramWaits",
     {{0, 1, true}, {3000, 1, true}, {6000, 1, true}, {6500, 2, false}, {9000, 2, false}, {10500, 2, false}},
     10500, 2},
    // One look with the program at work starts the count again, on the same picture.
    {"ABusyLookStartsTheCountAgain", Joined({Run(0, 3000, 2, false), Run(3500, 3500, 2, true), Run(4000, 9000, 2, false)}),
     8000, 2},
    // A picture that keeps changing is never final; once it stops, 4 s after it stopped.
    {"ChangingPictures",
     Joined({{{0, 1, false}, {1000, 2, false}, {2000, 3, false}, {3000, 4, false}}, Run(3500, 8000, 5, false)}), 7500,
     5},
    // A still picture with the program asleep from the first look: final 4 s after that look.
    {"StillFromTheFirstLook", Run(0, 6000, 2, false), 4000, 2},
    // Still for less than the stillness: not final yet.
    {"StillTooBriefly", Joined({Run(0, 1000, 1, false), Run(1500, 5000, 2, false)}), std::nullopt, 0},
    // The program never sleeps: nothing it shows is final.
    {"NeverAsleep", Run(0, 20000, 2, true), std::nullopt, 0},
};

class SettledScreenTest : public testing::TestWithParam<SettleCase>
{
};

TEST_P(SettledScreenTest, APictureIsFinalOnlyOnceItHeldStillWithTheProgramAsleep)
{
    const SettleCase& c = GetParam();
    CSettleRule rule{milliseconds(4000)};
    const CSettleRule::Clock::time_point start{};
    std::optional<int> settledAt;
    for (const Look& look : c.looks)
    {
        if (rule.Look({look.picture, look.picture * 7}, look.busy, start + milliseconds(look.at)))
        {
            settledAt = look.at;
            break;
        }
    }
    ASSERT_EQ(settledAt, c.settledAt);
    if (settledAt)
    {
        EXPECT_EQ(rule.Picture(), (std::vector<std::size_t>{c.settledPicture, c.settledPicture * 7}));
    }
}

INSTANTIATE_TEST_SUITE_P(Looks, SettledScreenTest, testing::ValuesIn(kSettleCases),
                         [](const testing::TestParamInfo<SettleCase>& info) { return std::string(info.param.name); });
}  // namespace
