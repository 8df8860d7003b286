// The chosen row of the goods catalogue in the real program: after 删除 answered 否 the record stays
// highlighted and the grid's menu acts on it; after 删除 answered 是 nothing is highlighted and the
// menu offers neither 属性 nor 删除.
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CatalogueGoods.h"
#include "ChooseMode.h"
#include "MessageAnswer.h"
#include "ScenarioSession.h"
#include "ScopedVariable.h"
#include "SettledScreen.h"
#include "ShownMessage.h"

namespace
{
constexpr const char* kTaskTitle = "Merovane - 装柜方案1";
constexpr const char* kDeleteQuestion = "确实要删除货物 ";
// The highlighted row of a grid with the keyboard (Adwaita's selection colour).
constexpr CRgb kHighlight{53, 132, 228};

// A message holding the text: the task window holds none.
std::optional<CShownMessage> WaitForMessageHolding(CScenarioSession& session, const std::string& part)
{
    return WaitForMessage(session, {part}, {kTaskTitle});
}

class ChosenRowScenarioTest : public testing::TestWithParam<const char*>
{
protected:
    void TearDown() override
    {
        EXPECT_EQ(session.NoisyLines(), std::vector<std::string>{});
        if (HasFailure())
            session.ShowFailedScene();
    }

    // The grid's menu from the keyboard (Shift+F10), the pointer resting at rest; true once its
    // 删除 is on the screen.
    bool OpenTheGridMenu()
    {
        session.Key("shift+F10");
        return WaitUntil([&] { return FindControl(session.Controls(""), "menu item", "删除").has_value(); });
    }
    bool Offered(const char* item) { return AccessibleControls::IsEnabled("merovane", "", "menu item", item); }

    // 删除 from the grid's menu: the goods its question names, and the question.
    std::optional<CShownMessage> DeleteFromTheMenu()
    {
        if (!OpenTheGridMenu())
            return std::nullopt;
        const std::optional<CControl> item = FindControl(session.Controls(""), "menu item", "删除");
        if (!item)
            return std::nullopt;
        session.Click(*item);
        return WaitForMessageHolding(session, kDeleteQuestion);
    }

    // Where the highlight shows in the area once the screen has settled after the last input.
    std::optional<CScreenPoint> Highlight(const CScreenRect& area)
    {
        EXPECT_TRUE(SettledDigests(session, {area}, 1500).has_value()) << "the catalogue never stood still";
        return session.FindColour(area, kHighlight);
    }

    const CScopedVariable language{"LC_ALL", GetParam()};
    CScenarioSession session;
};
}  // namespace

TEST_P(ChosenRowScenarioTest, AfterACatalogueDeleteTheMenuActsOnWhatIsHighlighted)
{
    ASSERT_TRUE(session.Start());
    ASSERT_TRUE(AnswerChooseMode(session, 0));
    const auto frame = session.WaitForWindow(kTaskTitle);
    ASSERT_TRUE(frame.has_value());
    ASSERT_TRUE(WaitUntil([&] { return session.ActiveWindow() == *frame; }));
    const std::optional<CControl> properties = session.WaitForControl(kTaskTitle, "push button", "属性");
    const std::optional<CControl> tab = session.WaitForControl(kTaskTitle, "page tab", "单件货物");
    ASSERT_TRUE(properties && tab) << "no goods page";
    const std::string catalogue = std::filesystem::weakly_canonical(session.CataloguePath()).string();
    // The catalogue's rows: below its tab, above its buttons, right of the row numbers.
    const CScreenRect rows{properties->rect.x + 60, tab->rect.Bottom() + 4, 500,
                           properties->rect.y - tab->rect.Bottom() - 10};
    session.MoveTo(rows.x + 400, rows.Bottom() - 5);

    // F6 into the catalogue, Down twice: the second goods.
    session.Key("F6 Down Down");
    const std::optional<CScreenPoint> chosen = Highlight(rows);
    ASSERT_TRUE(chosen.has_value()) << "no goods highlighted";
    session.Shot("second-goods");

    // 否: the goods stays highlighted, and the menu's 删除 asks about it again.
    const std::optional<CShownMessage> first = DeleteFromTheMenu();
    ASSERT_TRUE(first.has_value()) << "删除 asked nothing";
    ASSERT_TRUE(AnswerMessageWithReturn(session, first->window));
    const std::optional<CScreenPoint> kept = Highlight(rows);
    ASSERT_TRUE(kept.has_value()) << "the goods kept lost its highlight";
    EXPECT_LE(std::abs(kept->y - chosen->y), 3);
    session.Shot("kept");
    const std::optional<CShownMessage> again = DeleteFromTheMenu();
    ASSERT_TRUE(again.has_value()) << "删除 asked nothing the second time";
    EXPECT_EQ(again->text, first->text);

    // 是: the goods goes, nothing is highlighted, and the menu offers neither 属性 nor 删除.
    const std::string asked = first->text;
    const std::string name = asked.substr(asked.find(kDeleteQuestion) + std::string(kDeleteQuestion).size(),
                                          asked.rfind(" 吗") - asked.find(kDeleteQuestion) -
                                              std::string(kDeleteQuestion).size());
    ASSERT_EQ(GoodsNamed(catalogue, name), 1) << name;
    const std::optional<CControl> yes = session.WaitForControl(again->window, "push button", "是(Y)");
    ASSERT_TRUE(yes.has_value()) << "no 是 in the question";
    session.Click(*yes);
    const std::optional<CShownMessage> deleted = WaitForMessageHolding(session, "删除货物成功");
    ASSERT_TRUE(deleted.has_value()) << "no word of the delete";
    ASSERT_TRUE(AnswerMessageWithReturn(session, deleted->window));
    EXPECT_EQ(GoodsNamed(catalogue, name), 0);
    EXPECT_FALSE(Highlight(rows).has_value()) << "a goods no one chose is highlighted";
    session.Shot("deleted");
    ASSERT_TRUE(OpenTheGridMenu());
    session.Shot("menu-after-delete");
    EXPECT_FALSE(Offered("删除")) << "删除 offered with nothing highlighted";
    EXPECT_FALSE(Offered("属性")) << "属性 offered with nothing highlighted";
    EXPECT_TRUE(Offered("新建"));
    session.Key("Escape");
}

// The program's own texts in both; the toolkit's differ.
INSTANTIATE_TEST_SUITE_P(Locales, ChosenRowScenarioTest, testing::Values("C.UTF-8", "zh_CN.UTF-8"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return info.index == 0 ? std::string("C") : std::string("zh_CN");
                         });
