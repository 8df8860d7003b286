/*
 * Checks through the real program that the goods dialog opened from 新建 sits over the task window's
 * centre each time and takes typed text straight into its name field. The test opens the dialog
 * three times, closes the first two with Escape and on the last types a name and confirms it.
 * HasGoodsNamed then reads the catalogue database directly to confirm the typed name was stored.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ChooseMode.h"
#include "ScenarioSession.h"
#include "Element/BoxData.h"
#include "Element/BoxList.h"
#include "catalogue/BoxTable.h"
#include "catalogue/Connection.h"
#include "catalogue/Database.h"

namespace
{
constexpr const char* kTask = kFirstTaskTitle;
constexpr const char* kGoodsDialog = "货物详细信息";

// False when the catalogue cannot be opened, so a wait on it keeps trying rather than failing at
// once.
bool HasGoodsNamed(const std::string& catalogue, const std::string& name)
{
    CDatabase database;
    if (!OpenCatalogue(database, catalogue))
        return false;
    CBoxList list;
    CBoxTable table(list, database);
    // An empty query loads every goods row into the list, which is then scanned in full for an
    // exact name match.
    table.SetQuery("");
    bool found = false;
    for (int i = 0; i < list.GetSize(); ++i)
        found = found || list[i].NAME == name;
    database.Close();
    return found;
}
}  // namespace

// The goods dialog opens at the same place each time, centred on the main window, with the
// keyboard in 名称: what is typed at once names the goods.
TEST(DialogFocusScenarioTest, TheGoodsDialogOpensCentredWithTheKeyboardInTheName)
{
    CScenarioSession session;
    const auto frame = StartFirstTask(session);
    ASSERT_TRUE(frame.has_value());
    // The settled frame is the reference that each dialog's centre is compared against.
    const CScreenRect main = session.SettledRectOf(*frame);
    std::optional<CControl> newGoods;
    ASSERT_TRUE(WaitUntil([&] {
        return (newGoods = FindControl(session.Controls(kTask), "push button", "新建", 1)).has_value();
    }));
    std::vector<CScreenRect> places;
    // Openings 1 and 2 only record the placement and close; opening 3 also proves the keyboard
    // focus.
    for (int opening = 1; opening <= 3; ++opening)
    {
        session.Click(*newGoods);
        const auto dialog = session.WaitForWindow(kGoodsDialog);
        ASSERT_TRUE(dialog.has_value()) << opening;
        ASSERT_TRUE(WaitUntil([&] { return session.ActiveWindow() == *dialog; })) << opening;
        const CScreenRect shown = session.SettledRectOf(*dialog);
        places.push_back(shown);
        // Each centre may be off by up to 40 pixels in either direction, which leaves room for
        // window decorations.
        EXPECT_NEAR(shown.CentreX(), main.CentreX(), 40) << "opening " << opening;
        EXPECT_NEAR(shown.CentreY(), main.CentreY(), 40) << "opening " << opening;
        EXPECT_LE(shown.width, 1024) << "opening " << opening << ": wider than a small screen";
        session.Shot("goods-dialog-" + std::to_string(opening));
        if (opening < 3)
        {
            session.Key("Escape");
            ASSERT_TRUE(session.WaitForNoWindow(kGoodsDialog)) << opening;
            continue;
        }
        // Typed at once, the name goes into 名称; 确定 stores it.
        session.Type("Focus first");
        const std::optional<CControl> ok = session.WaitForControl(kGoodsDialog, "push button", "确定");
        ASSERT_TRUE(ok.has_value());
        session.Click(*ok);
        ASSERT_TRUE(session.WaitForNoWindow(kGoodsDialog));
        // Polled, because the row may reach the database only some time after the dialog closes.
        EXPECT_TRUE(WaitUntil([&] { return HasGoodsNamed(session.CataloguePath(), "Focus first"); }))
            << "the typed name did not reach 名称";
    }
    // All recorded openings must have exactly the same top-left corner as the first one.
    for (const CScreenRect& place : places)
    {
        EXPECT_EQ(place.x, places[0].x);
        EXPECT_EQ(place.y, places[0].y);
    }
    EXPECT_EQ(session.NoisyLines(), std::vector<std::string>{});
}
