/*
 * Tests the plan checker with one hand-built plan in a 3000 x 2000 x 2000 container: three blocks
 * of cartons in orientation 0 and three free spaces. Each parameterized case spoils one field of
 * that plan and expects a fragment of CheckPlan's report, or no report for cases that stay valid.
 * Two plain tests follow. One covers CheckPlanInSpace, whose bounding placement lends its floor
 * class to whatever stands on it. The other covers PlanIsValid, which folds every violation into
 * one assertion message.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Element/BoxData.h"
#include "Element/ContainerData.h"
#include "Element/PlacedBlock.h"
#include "Element/Placement.h"
#include "support/PlanChecker.h"

// The checker guards every engine test, so it is tested on its own: a valid plan passes, and
// each kind of fault is reported.

namespace
{
// 300 x 400 x 500 cartons standing in A, support fraction 0.7 (overhang 90 along x, 120 along y),
// stack class 2, every face of support class 1.
CBoxData Carton()
{
    CBoxData goods;
    goods.LOAD_LENGTH = 300;
    goods.LOAD_WIDTH = 400;
    goods.LOAD_HEIGHT = 500;
    goods.SUPPORT_PCT_LENGTH = goods.SUPPORT_PCT_WIDTH = goods.SUPPORT_PCT_HEIGHT = 0.7;
    goods.STACK_CLASS = 2;
    return goods;
}

CContainerData Container()
{
    CContainerData container;
    container.REAL_L = 3000;
    container.REAL_W = 2000;
    container.REAL_H = 2000;
    return container;
}

// Holds the container and the two output lists that a case spoils. Blocks all use orientation 0,
// and each space carries the floor class written as its last argument.
struct Plan
{
    CContainerData container = Container();
    CPlacedBlockArray blocks;
    CPlacementArray spaces;

    void Put(const CBoxData& goods, std::uint32_t nx, std::uint32_t ny, std::uint32_t nz, double x,
                      double y, double z)
    {
        CPlacedBlock block(goods, 0, nx, ny, nz, CPoint3D(x, y, z));
        // Added by hand so that even faulty blocks (no cartons) reach the checker.
        blocks.SetSize(blocks.GetSize() + 1);
        blocks[blocks.GetSize() - 1] = block;
    }
    void Space(double L, double W, double H, double x, double y, double z, std::uint8_t cls)
    {
        spaces.Add(CPlacement(L, W, H, x, y, z, cls));
    }
};

// A valid plan: two blocks on the floor, one carton on top of the first reaching 90 beyond it
// (the most its support fraction allows), and free room beside, above and in front.
Plan ValidPlan()
{
    Plan p;
    p.Put(Carton(), 2, 1, 1, 0, 0, 0);       // [0..600] x [0..400] x [0..500]
    p.Put(Carton(), 2, 1, 2, 1200, 0, 0);    // [1200..1800] x [0..400] x [0..1000]
    // Block 2 sits on block 0 from x 390 to 690, which is 90 past block 0's end at 600. That is
    // exactly 300 x (1 - 0.7), so x 391 is the first position that overhangs too far.
    p.Put(Carton(), 1, 1, 1, 390, 0, 500);   // [390..690] x [0..400] x [500..1000]
    p.Space(3000, 1600, 2000, 0, 400, 0, 0);  // beside all
    // Covers x 0 to 390 on block 0's top at z 500. Its class 1 is the support class of the block
    // it stands on.
    p.Space(390, 400, 1500, 0, 0, 500, 1);    // on block 0, behind block 2
    p.Space(1200, 400, 2000, 1800, 0, 0, 0);  // in front of block 1
    return p;
}

struct FaultCase
{
    const char* name;
    std::function<void(Plan&)> spoil;
    // The text is matched as a substring of all violations joined together, so a case passes even
    // when the spoiled plan also breaks other rules.
    const char* expected;  // part of the violation's text; empty: the plan stays valid
};

// Lets gtest print a case by its name, since the std::function member gives it nothing readable to
// show.
void PrintTo(const FaultCase& c, std::ostream* os)
{
    *os << c.name;
}

class PlanCheckerCases : public ::testing::TestWithParam<FaultCase>
{
};

TEST_P(PlanCheckerCases, ReportsTheFault)
{
    const FaultCase& c = GetParam();
    Plan p = ValidPlan();
    c.spoil(p);
    const std::vector<std::string> violations = CheckPlan(p.container, p.blocks, p.spaces);
    std::string all;
    for (const std::string& v : violations)
        all += v + "\n";
    // An empty expected text means the spoiled plan must produce no violation at all.
    if (std::string(c.expected).empty())
    {
        EXPECT_TRUE(violations.empty()) << all;
        return;
    }
    EXPECT_NE(all.find(c.expected), std::string::npos) << "expected \"" << c.expected << "\" in:\n" << all;
}

// Starts from the standard carton and applies one rule change, so a case alters only the field it
// tests.
CBoxData WithRule(std::function<void(CBoxData&)> change)
{
    CBoxData goods = Carton();
    change(goods);
    return goods;
}

INSTANTIATE_TEST_SUITE_P(
    PlanChecker, PlanCheckerCases,
    ::testing::Values(
        FaultCase{"ValidPlan", [](Plan&) {}, ""},
        FaultCase{"NoCartonAlongY", [](Plan& p) { p.blocks[2].ny = 0; }, "no carton along y"},
        FaultCase{"OrientationNotAllowed",
                  [](Plan& p) { p.blocks[0].SetGoods(WithRule([](CBoxData& g) { g.ORIENT[0].ALLOW = 0; })); },
                  "not allowed"},
        FaultCase{"OrientationCodeOutOfRange", [](Plan& p) { p.blocks[0].orient = 6; }, "is not 0 to 5"},
        FaultCase{"CountOverLimit",
                  [](Plan& p) { p.blocks[1].SetGoods(WithRule([](CBoxData& g) { g.ORIENT[0].MAX_PLACE_VERT = 1; })); },
                  "exceed MAX_PLACE_VERT 1"},
        FaultCase{"StoredZeroLimitIsNoLimit",
                  [](Plan& p) { p.blocks[1].SetGoods(WithRule([](CBoxData& g) { g.ORIENT[0].MAX_PLACE_DEEP = 0; })); },
                  ""},
        FaultCase{"NegativeLimitAllowsNothing",
                  [](Plan& p) { p.blocks[1].SetGoods(WithRule([](CBoxData& g) { g.ORIENT[0].MAX_PLACE_HORZ = -1; })); },
                  "exceed MAX_PLACE_HORZ -1"},
        FaultCase{"ZeroCartonSize",
                  [](Plan& p) { p.blocks[1].SetGoods(WithRule([](CBoxData& g) { g.LOAD_WIDTH = 0; })); },
                  "not positive and finite"},
        FaultCase{"OutsideTheContainer", [](Plan& p) { p.blocks[1].position.y = 1600.01; }, "reaches outside"},
        FaultCase{"WithinTheTolerance",
                  [](Plan& p) {
                      // Block 1 moved to y 1600.0005 reaches y 2000.0005 and would enter space 0
                      // (y from 400). Removing the spaces leaves only the 0.0005 excess, which the
                      // checker accepts, while 0.01 in the previous case is rejected.
                      p.spaces.RemoveAll();
                      p.blocks[1].position.y = 1600.0005;
                  },
                  ""},
        FaultCase{"NotFinite", [](Plan& p) { p.blocks[1].position.x = std::nan(""); }, "not finite"},
        FaultCase{"BlocksOverlap", [](Plan& p) { p.blocks[1].position.x = 599; }, "overlaps block"},
        FaultCase{"Floats", [](Plan& p) { p.blocks[2].position.z = 501; }, "floats"},
        FaultCase{"StackClassBelow",
                  [](Plan& p) {
                      // Block 2's cartons have stack class 2. Giving block 0 support class 3 makes
                      // it unfit to carry them.
                      p.blocks[0].SetGoods(WithRule([](CBoxData& g) { g.ORIENT[0].SUPPORT_STACK_CLASS = 3; }));
                  },
                  "stands on block 0 of support class 3"},
        FaultCase{"CannotCarryItself",
                  [](Plan& p) {
                      // Block 1 has two layers, so its own lower carton must carry the upper one,
                      // and support class 3 against stack class 2 fails that.
                      p.blocks[1].SetGoods(WithRule([](CBoxData& g) { g.ORIENT[0].SUPPORT_STACK_CLASS = 3; }));
                  },
                  "stacks its own cartons"},
        FaultCase{"OverhangBeyondAllowance", [](Plan& p) { p.blocks[2].position.x = 391; }, "overhangs its support"},
        FaultCase{"OverhangAlongY",
                  [](Plan& p) {
                      // At y 121 the carton spans 121 to 521 on a support ending at 400, which is
                      // 121 past it against the 120 allowed (400 x 0.3).
                      p.blocks[2].position.x = 0;
                      p.blocks[2].position.y = 121;
                      p.spaces.RemoveAll();
                  },
                  "overhangs its support"},
        FaultCase{"CartonOnTwoFlushBlocks",
                  [](Plan& p) {
                      // Block 1 now spans x 600 to 1200 with one layer, so its top is flush with
                      // block 0 at z 500. Block 2 at 450 to 750 rests across the joint on both
                      // blocks and stays valid.
                      p.blocks[1].position.x = 600;
                      p.blocks[1].nz = 1;
                      p.blocks[2].position.x = 450;
                      p.spaces.RemoveAll();
                  },
                  ""},
        FaultCase{"UnlimitedOverhang",
                  [](Plan& p) {
                      // A support fraction of 0 lifts the overhang limit along x, so a carton
                      // resting only 10 on block 0 (590 to 600) passes.
                      p.blocks[2].SetGoods(WithRule([](CBoxData& g) { g.SUPPORT_PCT_LENGTH = 0; }));
                      p.blocks[2].position.x = 590;
                      p.spaces.RemoveAll();
                  },
                  ""},
        FaultCase{"UnlimitedAlongXReachesPastSupport",
                  [](Plan& p) {
                      // With two cartons along x the block spans 390 to 990, and its second carton
                      // (690 to 990) has nothing under it at all. This passes only because the x
                      // limit is lifted.
                      p.blocks[2].SetGoods(WithRule([](CBoxData& g) { g.SUPPORT_PCT_LENGTH = 0; }));
                      p.blocks[2].nx = 2;
                      p.blocks[2].position.x = 390;
                  },
                  ""},
        FaultCase{"LimitedAlongXMayNotReachPastSupport",
                  [](Plan& p) {
                      // The same layout under the 0.7 rule is reported per carton: index 1 along
                      // x, 0 along y, in the bottom layer.
                      p.blocks[2].nx = 2;
                      p.blocks[2].position.x = 390;
                  },
                  "carton 1,0 of the bottom layer"},
        FaultCase{"UnlimitedAlongXStillLimitedAlongY",
                  [](Plan& p) {
                      // Lifting the x limit leaves the y rule in force: a 121 overhang against 120
                      // allowed still fails.
                      p.blocks[2].SetGoods(WithRule([](CBoxData& g) { g.SUPPORT_PCT_LENGTH = 0; }));
                      p.blocks[2].nx = 2;
                      p.blocks[2].position.x = 390;
                      p.blocks[2].position.y = 121;
                      p.spaces.RemoveAll();
                  },
                  "overhangs its support"},
        FaultCase{"SpaceWithoutVolume", [](Plan& p) { p.spaces[0].W = 0; }, "not positive and finite"},
        FaultCase{"SpaceOutside", [](Plan& p) { p.spaces[2].L = 1900; }, "reaches outside"},
        FaultCase{"SpaceOverBlock", [](Plan& p) { p.spaces[1].L = 400; }, "overlaps block 2"},
        FaultCase{"SpacesOverlap", [](Plan& p) { p.spaces[2].origin.y = 0.5, p.spaces[2].W = 400; }, "overlaps space"},
        FaultCase{"FloorSpaceWrongClass", [](Plan& p) { p.spaces[0].floorClass = 1; }, "on the floor carries class 1"},
        FaultCase{"TopSpaceWrongClass", [](Plan& p) { p.spaces[1].floorClass = 0; }, "the blocks below need 1"},
        FaultCase{"TopSpaceFloating", [](Plan& p) { p.spaces[1].origin.z = 600, p.spaces[1].H = 1400; },
                  "not fully carried"},
        FaultCase{"TopSpaceHalfCarried",
                  [](Plan& p) {
                      // Block 2 is removed so the widened space does not overlap it. At length 700
                      // the space's floor runs 100 past block 0's top, which ends at 600.
                      p.blocks.RemoveAt(2);
                      p.spaces[1].L = 700;
                  },
                  "not fully carried"}),
    [](const ::testing::TestParamInfo<FaultCase>& info) {
        // Spaces in a case name become underscores, since a gtest parameter name may hold only
        // letters, digits and underscores.
        std::string name = info.param.name;
        for (char& ch : name)
            if (ch == ' ')
                ch = '_';
        return name;
    });

TEST(PlanChecker, BoundFloorClassAppliesToBlocksAndSpacesOnIt)
{
    // The bound's floor at z 500 has class 3. A block standing on it is reported, while a space on
    // it passes only by carrying that same class 3.
    const CPlacement bound(2000, 2000, 2000, 0, 0, 500, 3);
    CPlacedBlockArray blocks;
    blocks.Add(CPlacedBlock(Carton(), 0, 1, 1, 1, CPoint3D(0, 0, 500)));
    CPlacementArray spaces;
    spaces.Add(CPlacement(1000, 1000, 1000, 1000, 1000, 500, 3));
    std::vector<std::string> violations = CheckPlanInSpace(bound, blocks, spaces);
    ASSERT_EQ(violations.size(), 1u);
    EXPECT_NE(violations[0].find("may not stand on a floor of class 3"), std::string::npos) << violations[0];
    // With class 0 the space no longer matches the bound's floor class 3, so it adds a second
    // violation to the block's one.
    spaces[0].floorClass = 0;
    violations = CheckPlanInSpace(bound, blocks, spaces);
    EXPECT_EQ(violations.size(), 2u);
}

TEST(PlanChecker, AssertionListsEveryViolation)
{
    Plan p = ValidPlan();
    // Two faults, one in a block and one in a space, must both appear in the single failure
    // message.
    p.blocks[0].ny = 0;
    p.spaces[0].floorClass = 4;
    const ::testing::AssertionResult result = PlanIsValid(p.container, p.blocks, p.spaces);
    EXPECT_FALSE(result);
    const std::string message = result.message();
    EXPECT_NE(message.find("block 0: no carton along y"), std::string::npos) << message;
    EXPECT_NE(message.find("space 0"), std::string::npos) << message;
}
}  // namespace
