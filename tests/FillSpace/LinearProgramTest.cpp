/*
 * Tests CLinearProgram, a model with integer and continuous columns. Create sizes the objective,
 * variables and rows and zeroes them; the caller then writes coefficients, senses, right-hand
 * sides, bounds and integer flags straight into the public fields. Solve either returns 1 with
 * objectiveValue and each variable's intValue and realValue written, or returns 0 and leaves them
 * as they were, and Destroy empties the model and may be repeated. Known optima, refused models,
 * RoundToInt32 and brute-force checks on random 0/1 selection models cover the solver; the last
 * tests check that repeated solves agree and that separate models solve on several threads at
 * once.
 */
#include "Element/FillSpace/LP/LinearProgram.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace
{

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// One constraint row; Build requires one coefficient per column.
struct RowSpec
{
    std::vector<double> coefficients;
    int32_t sense;
    double rightHandSide;
};

// integer defaults to 1, so a spec given three values builds an integer column; only the value 1
// makes a column integer.
struct ColumnSpec
{
    double objective;
    double lowerBound;
    double upperBound;
    int32_t integer = 1;
};

// Fills a model the way the engine does: Create, then every field by hand.
void Build(CLinearProgram& model, int32_t direction, const std::vector<ColumnSpec>& columns,
           const std::vector<RowSpec>& rows)
{
    // Create returns 1 on success and leaves every row at most with right-hand side 0, so each
    // field is overwritten here.
    ASSERT_EQ(model.Create(static_cast<int32_t>(rows.size()), static_cast<int32_t>(columns.size()), direction), 1);
    for (std::size_t j = 0; j < columns.size(); ++j)
    {
        model.objective[j] = columns[j].objective;
        model.variables[j].integer = columns[j].integer;
        model.variables[j].lowerBound = columns[j].lowerBound;
        model.variables[j].upperBound = columns[j].upperBound;
    }
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        ASSERT_EQ(rows[i].coefficients.size(), columns.size());
        model.rows[i].coefficients = rows[i].coefficients;
        model.rows[i].sense = rows[i].sense;
        model.rows[i].rightHandSide = rows[i].rightHandSide;
    }
}

// Marks every value so that a failed solve can be seen to leave them alone.
void MarkValues(CLinearProgram& model)
{
    // Distinctive values that a failed Solve must leave in place.
    model.objectiveValue = -7.25;
    for (LPVariable& variable : model.variables)
    {
        variable.intValue = 123;
        variable.realValue = 4.5;
    }
}

void ExpectValuesMarked(const CLinearProgram& model)
{
    EXPECT_EQ(model.objectiveValue, -7.25);
    for (const LPVariable& variable : model.variables)
    {
        EXPECT_EQ(variable.intValue, 123);
        EXPECT_EQ(variable.realValue, 4.5);
    }
}

// Tests use the class constants; the raw codes 1 and 5 appear only as senses that Solve must
// reject.
constexpr int32_t kMax = CLinearProgram::kMaximise;
constexpr int32_t kMin = CLinearProgram::kMinimise;
constexpr int32_t kGe = CConstraint::kAtLeast;
constexpr int32_t kLe = CConstraint::kAtMost;
constexpr int32_t kEq = CConstraint::kEqual;

} // namespace

TEST(LinearProgramTest, CreateGivesZeroedModelWithAtMostRows)
{
    CLinearProgram model;
    // Create sizes objective and variables by columns and rows by rows, and gives every row a
    // coefficientCount equal to the column count.
    ASSERT_EQ(model.Create(2, 3, kMax), 1);
    EXPECT_EQ(model.direction, kMax);
    EXPECT_EQ(model.rowCount, 2);
    EXPECT_EQ(model.columnCount, 3);
    ASSERT_EQ(model.objective.size(), 3u);
    ASSERT_EQ(model.variables.size(), 3u);
    ASSERT_EQ(model.rows.size(), 2u);
    for (double c : model.objective)
        EXPECT_EQ(c, 0.0);
    for (const LPVariable& v : model.variables)
    {
        EXPECT_EQ(v.integer, 0);
        EXPECT_EQ(v.intValue, 0);
        EXPECT_EQ(v.realValue, 0.0);
        EXPECT_EQ(v.upperBound, 0.0);
        EXPECT_EQ(v.lowerBound, 0.0);
    }
    for (const CConstraint& row : model.rows)
    {
        EXPECT_EQ(row.sense, kLe);
        EXPECT_EQ(row.rightHandSide, 0.0);
        EXPECT_EQ(row.coefficientCount, 3);
        EXPECT_EQ(row.coefficients, std::vector<double>(3, 0.0));
    }

    // A second Create replaces the first model entirely.
    model.objective[0] = 5.0;
    ASSERT_EQ(model.Create(1, 1, kMin), 1);
    EXPECT_EQ(model.direction, kMin);
    EXPECT_EQ(model.rows.size(), 1u);
    // Only the objective is checked, but it shows the 5.0 written earlier was dropped rather than
    // kept at index 0.
    EXPECT_EQ(model.objective, std::vector<double>(1, 0.0));
}

TEST(LinearProgramTest, CreateRefusesNegativeCounts)
{
    for (auto [rows, columns] : {std::pair{-1, 2}, std::pair{2, -1}})
    {
        CLinearProgram model;
        // A negative count returns 0 and builds nothing, leaving the model as a default one.
        EXPECT_EQ(model.Create(rows, columns, kMax), 0);
        EXPECT_EQ(model.rowCount, 0);
        EXPECT_EQ(model.columnCount, 0);
        EXPECT_TRUE(model.rows.empty());
        EXPECT_TRUE(model.variables.empty());
    }
}

TEST(LinearProgramTest, DestroyEmptiesTheModelAndMayBeRepeated)
{
    CLinearProgram model;
    ASSERT_EQ(model.Create(2, 2, kMax), 1);
    model.objectiveValue = 3.0;
    // Both calls return 1; Destroy on an already empty model is not an error.
    EXPECT_EQ(model.Destroy(), 1);
    EXPECT_EQ(model.Destroy(), 1);
    // Destroy also resets direction and objectiveValue, not only the containers.
    EXPECT_EQ(model.direction, 0);
    EXPECT_EQ(model.objectiveValue, 0.0);
    EXPECT_EQ(model.rowCount, 0);
    EXPECT_EQ(model.columnCount, 0);
    EXPECT_TRUE(model.objective.empty());
    EXPECT_TRUE(model.variables.empty());
    EXPECT_TRUE(model.rows.empty());
    // The destructor runs Destroy once more at the end of the scope.
}

TEST(LinearProgramTest, MaximiseFindsKnownIntegerOptimum)
{
    // Relaxed optimum 6.8 at (1.6, 1.2); the integer optimum is 6 at (0, 2).
    const std::vector<ColumnSpec> columns{{2.0, 0.0, 10.0}, {3.0, 0.0, 10.0}};
    // Relaxed corner: from x + 2y = 4 and 3x + y = 6, y = 1.2 and x = 1.6, worth 3.2 + 3.6.
    // Rounding that point down to (1, 1) gives only 5, so the integer search must reach (0, 2).
    const std::vector<RowSpec> rows{{{1.0, 2.0}, kLe, 4.0}, {{3.0, 1.0}, kLe, 6.0}};

    CLinearProgram integral;
    Build(integral, kMax, columns, rows);
    ASSERT_EQ(integral.Solve(), 1);
    EXPECT_NEAR(integral.objectiveValue, 6.0, 1e-9);
    EXPECT_EQ(integral.variables[0].intValue, 0);
    EXPECT_EQ(integral.variables[1].intValue, 2);

    // The same data with integer flags cleared must return the fractional corner.
    std::vector<ColumnSpec> continuous = columns;
    for (ColumnSpec& c : continuous)
        c.integer = 0;
    CLinearProgram relaxed;
    Build(relaxed, kMax, continuous, rows);
    ASSERT_EQ(relaxed.Solve(), 1);
    EXPECT_NEAR(relaxed.objectiveValue, 6.8, 1e-9);
    EXPECT_NEAR(relaxed.variables[0].realValue, 1.6, 1e-9);
    EXPECT_NEAR(relaxed.variables[1].realValue, 1.2, 1e-9);
}

TEST(LinearProgramTest, MinimiseFindsKnownCheapestCover)
{
    // Loads of 400 and 250 boxes at costs 100 and 70 covering 900 boxes: 1 x 400 + 2 x 250 = 240.
    CLinearProgram model;
    // Bounds of 100000 leave both columns effectively free. Other covers cost more: 3 × 400 is
    // 300, 4 × 250 is 280, 2 × 400 + 250 is 270.
    Build(model, kMin, {{100.0, 0.0, 100000.0}, {70.0, 0.0, 100000.0}}, {{{400.0, 250.0}, kGe, 900.0}});
    ASSERT_EQ(model.Solve(), 1);
    EXPECT_NEAR(model.objectiveValue, 240.0, 1e-9);
    EXPECT_EQ(model.variables[0].intValue, 1);
    EXPECT_EQ(model.variables[1].intValue, 2);
}

TEST(LinearProgramTest, MinimiseRespectsUpperBoundOfZero)
{
    // Volumes 60 and 30 at costs 100 and 60 for 50 of goods: one of the first, or two of the
    // second when the first may not be used.
    for (double firstLimit : {100000.0, 0.0})
    {
        CLinearProgram model;
        // An upper bound of 0 fixes the first column at 0, forcing two of the second column at
        // 120.
        Build(model, kMin, {{100.0, 0.0, firstLimit}, {60.0, 0.0, 100000.0}}, {{{60.0, 30.0}, kGe, 50.0}});
        ASSERT_EQ(model.Solve(), 1);
        const bool firstAllowed = firstLimit > 0.0;
        EXPECT_NEAR(model.objectiveValue, firstAllowed ? 100.0 : 120.0, 1e-9);
        EXPECT_EQ(model.variables[0].intValue, firstAllowed ? 1 : 0);
        EXPECT_EQ(model.variables[1].intValue, firstAllowed ? 0 : 2);
    }
}

TEST(LinearProgramTest, RowSensesActAsStated)
{
    // One integer column in [0, 10] and one row x (sense) 4.
    struct Case
    {
        int32_t direction;
        int32_t sense;
        int32_t expected;
    };
    // With objective coefficient 1 the objective equals x, and when the row does not bind, x goes
    // to a bound: 0 when minimising under at most, 10 when maximising under at least.
    const Case cases[] = {
        {kMax, kLe, 4},  // at most caps from above
        {kMin, kLe, 0},  // ... and does not push up
        {kMin, kGe, 4},  // at least pushes up
        {kMax, kGe, 10}, // ... and does not cap
        {kMax, kEq, 4},  {kMin, kEq, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("direction " + std::to_string(c.direction) + " sense " + std::to_string(c.sense));
        CLinearProgram model;
        Build(model, c.direction, {{1.0, 0.0, 10.0}}, {{{1.0}, c.sense, 4.0}});
        ASSERT_EQ(model.Solve(), 1);
        EXPECT_EQ(model.variables[0].intValue, c.expected);
        EXPECT_NEAR(model.objectiveValue, c.expected, 1e-9);
    }
}

TEST(LinearProgramTest, DirectionOtherThanOneMinimises)
{
    // A maximiser would reach the bound 10; 3 shows each of these codes minimises down to the
    // at-least row.
    for (int32_t direction : {0, 2, -1})
    {
        CLinearProgram model;
        Build(model, direction, {{1.0, 0.0, 10.0}}, {{{1.0}, kGe, 3.0}});
        ASSERT_EQ(model.Solve(), 1);
        EXPECT_EQ(model.variables[0].intValue, 3);
    }
}

TEST(LinearProgramTest, OnlyFlagOneMakesAColumnInteger)
{
    // 2x <= 3: an integer column stops at 1, a continuous one reaches 1.5.
    for (int32_t flag : {1, 0, 2, -1})
    {
        CLinearProgram model;
        Build(model, kMax, {{1.0, 0.0, 10.0, flag}}, {{{2.0}, kLe, 3.0}});
        ASSERT_EQ(model.Solve(), 1);
        if (flag == 1)
            EXPECT_EQ(model.variables[0].intValue, 1);
        else
            EXPECT_NEAR(model.variables[0].realValue, 1.5, 1e-9);
    }
}

TEST(LinearProgramTest, OptimumAtZeroSucceedsAndWritesZeros)
{
    CLinearProgram model;
    // Both objective coefficients are negative, so the maximum sits at the lower bounds and is
    // exactly 0; success must still overwrite the marked values with zeros.
    Build(model, kMax, {{-1.0, 0.0, 5.0}, {-2.0, 0.0, 5.0}}, {{{1.0, 1.0}, kLe, 10.0}});
    MarkValues(model);
    ASSERT_EQ(model.Solve(), 1);
    EXPECT_EQ(model.objectiveValue, 0.0);
    for (const LPVariable& v : model.variables)
    {
        EXPECT_EQ(v.intValue, 0);
        EXPECT_EQ(v.realValue, 0.0);
    }
}

TEST(LinearProgramTest, BoundsLeftAtZeroFixColumnsAtZero)
{
    // A caller that forgets the upper bounds gets an all-zero solution, not a failure.
    CLinearProgram model;
    // Create leaves every bound at 0, so each column is fixed at 0 and the best value is 0 despite
    // positive objective coefficients.
    ASSERT_EQ(model.Create(1, 2, kMax), 1);
    model.objective = {3.0, 4.0};
    model.rows[0].coefficients = {1.0, 1.0};
    model.rows[0].rightHandSide = 10.0;
    for (LPVariable& v : model.variables)
        v.integer = 1;
    MarkValues(model);
    ASSERT_EQ(model.Solve(), 1);
    EXPECT_EQ(model.objectiveValue, 0.0);
    EXPECT_EQ(model.variables[0].intValue, 0);
    EXPECT_EQ(model.variables[1].intValue, 0);
}

TEST(LinearProgramTest, InfiniteBoundsHeldByRowsAreSolved)
{
    CLinearProgram above;
    // An infinite upper bound is accepted when a row holds the column to 7.
    Build(above, kMax, {{1.0, 0.0, kInf}}, {{{1.0}, kLe, 7.0}});
    ASSERT_EQ(above.Solve(), 1);
    EXPECT_EQ(above.variables[0].intValue, 7);

    CLinearProgram below;
    // A continuous column free on both sides is minimised down to the row's -3.5.
    Build(below, kMin, {{1.0, -kInf, kInf, 0}}, {{{1.0}, kGe, -3.5}});
    ASSERT_EQ(below.Solve(), 1);
    EXPECT_NEAR(below.variables[0].realValue, -3.5, 1e-9);
    EXPECT_NEAR(below.objectiveValue, -3.5, 1e-9);
}

TEST(LinearProgramTest, FailuresReturnZeroAndLeaveValuesAlone)
{
    struct Case
    {
        const char* name;
        std::function<void(CLinearProgram&)> build;
    };
    // Each case must return 0 with the marked values untouched. Among them, 2x = 3 has only the
    // fractional solution 1.5; x - y ≤ 1 lets x and y grow together without end; 3e9 cannot be
    // stored in a 32-bit intValue; and the last two cases break the sizes Create set, one by
    // shortening a row after Build and one by changing columnCount.
    const Case cases[] = {
        {"infeasible at-least row over columns fixed at 0",
         [](CLinearProgram& m) { Build(m, kMax, {{1.0, 0.0, 0.0}, {1.0, 0.0, 0.0}}, {{{1.0, 1.0}, kGe, 5.0}}); }},
        {"infeasible integer rows",
         [](CLinearProgram& m) { Build(m, kMax, {{1.0, 0.0, 10.0}}, {{{2.0}, kEq, 3.0}}); }},
        {"unbounded continuous model",
         [](CLinearProgram& m) {
             Build(m, kMax, {{1.0, 0.0, kInf, 0}, {1.0, 0.0, kInf, 0}}, {{{1.0, -1.0}, kLe, 1.0}});
         }},
        {"unbounded integer model",
         [](CLinearProgram& m) { Build(m, kMax, {{1.0, 0.0, kInf}, {1.0, 0.0, kInf}}, {{{1.0, -1.0}, kLe, 1.0}}); }},
        {"integer column with infinite bound and no rows",
         [](CLinearProgram& m) { Build(m, kMax, {{1.0, 0.0, kInf}}, {}); }},
        {"continuous column with infinite bound and no rows",
         [](CLinearProgram& m) { Build(m, kMax, {{1.0, 0.0, kInf, 0}}, {}); }},
        {"minimised column with infinite lower bound and no rows",
         [](CLinearProgram& m) { Build(m, kMin, {{1.0, -kInf, 0.0, 0}}, {}); }},
        {"upper bound below lower bound",
         [](CLinearProgram& m) { Build(m, kMax, {{1.0, 5.0, 2.0}}, {}); }},
        {"optimum beyond 32 bits", [](CLinearProgram& m) { Build(m, kMax, {{1.0, 0.0, 3e9}}, {}); }},
        {"unknown sense code", [](CLinearProgram& m) { Build(m, kMax, {{1.0, 0.0, 10.0}}, {{{1.0}, 1, 4.0}}); }},
        {"sense code 5", [](CLinearProgram& m) { Build(m, kMax, {{1.0, 0.0, 10.0}}, {{{1.0}, 5, 4.0}}); }},
        {"NaN coefficient",
         [](CLinearProgram& m) { Build(m, kMax, {{1.0, 0.0, 10.0}}, {{{kNaN}, kLe, 4.0}}); }},
        {"NaN right-hand side",
         [](CLinearProgram& m) { Build(m, kMax, {{1.0, 0.0, 10.0}}, {{{1.0}, kLe, kNaN}}); }},
        {"infinite objective", [](CLinearProgram& m) { Build(m, kMax, {{kInf, 0.0, 10.0}}, {}); }},
        {"NaN bound", [](CLinearProgram& m) { Build(m, kMax, {{1.0, 0.0, kNaN}}, {}); }},
        {"row shorter than the column count",
         [](CLinearProgram& m) {
             Build(m, kMax, {{1.0, 0.0, 10.0}, {1.0, 0.0, 10.0}}, {{{1.0, 1.0}, kLe, 4.0}});
             m.rows[0].coefficients.resize(1);
         }},
        {"column count changed after Create",
         [](CLinearProgram& m) {
             Build(m, kMax, {{1.0, 0.0, 10.0}}, {{{1.0}, kLe, 4.0}});
             m.columnCount = 2;
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CLinearProgram model;
        c.build(model);
        MarkValues(model);
        EXPECT_EQ(model.Solve(), 0);
        ExpectValuesMarked(model);
    }
}

TEST(LinearProgramTest, ModelWithoutColumnsFails)
{
    // A model never created has no columns and must fail without touching objectiveValue; so must
    // one created with zero columns, with or without rows.
    CLinearProgram fresh;
    fresh.objectiveValue = 2.5;
    EXPECT_EQ(fresh.Solve(), 0);
    EXPECT_EQ(fresh.objectiveValue, 2.5);

    for (int32_t rows : {0, 1})
    {
        CLinearProgram model;
        ASSERT_EQ(model.Create(rows, 0, kMax), 1);
        model.objectiveValue = 2.5;
        EXPECT_EQ(model.Solve(), 0);
        EXPECT_EQ(model.objectiveValue, 2.5);
    }
}

TEST(LinearProgramTest, NothingIsPrinted)
{
    // The captures redirect the process's standard streams, so any output from Solve, on failure
    // or on success, would show in the captured text.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    {
        CLinearProgram infeasible;
        Build(infeasible, kMax, {{1.0, 0.0, 0.0}}, {{{1.0}, kGe, 5.0}});
        EXPECT_EQ(infeasible.Solve(), 0);
        CLinearProgram unbounded;
        Build(unbounded, kMax, {{1.0, 0.0, kInf}}, {});
        EXPECT_EQ(unbounded.Solve(), 0);
        CLinearProgram solvable;
        Build(solvable, kMax, {{1.0, 0.0, 10.0}}, {{{1.0}, kLe, 4.0}});
        EXPECT_EQ(solvable.Solve(), 1);
    }
    // Flushes the C stdio buffers so that output still held in them reaches the captured streams
    // before they are read.
    std::fflush(stdout);
    std::fflush(stderr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(LinearProgramTest, RoundToInt32TakesTheNearestInteger)
{
    struct Case
    {
        double value;
        int32_t expected;
    };
    // Values round to the nearest integer, not toward zero: 2.999996 gives 3 and -2.999996 gives
    // -3. The ends of the 32-bit range still accept a fraction of 0.4, which rounds back inside.
    const Case cases[] = {
        {2.999996, 3},   {3.000004, 3},   {-2.999996, -3}, {0.0, 0},  {-0.0, 0},    {1.4, 1},
        {2147483647.0, 2147483647},       {2147483647.4, 2147483647}, {-2147483648.0, -2147483648},
        {-2147483648.4, -2147483648},
    };
    for (const Case& c : cases)
    {
        int32_t out = 99;
        EXPECT_TRUE(RoundToInt32(c.value, out)) << c.value;
        EXPECT_EQ(out, c.expected) << c.value;
    }
    // 2147483647.6 and -2147483648.6 round just outside the range; these, the huge values and the
    // non-finite ones return false and leave out at 99.
    for (double bad : {2147483647.6, 2147483648.0, -2147483648.6, 1e30, -1e30, kInf, -kInf, kNaN})
    {
        int32_t out = 99;
        EXPECT_FALSE(RoundToInt32(bad, out)) << bad;
        EXPECT_EQ(out, 99) << bad;
    }
}

namespace
{

// A selection model of the engine's shape: 0/1 columns, one width row, one block-count row and one
// "at most one" row per group. Sizes come from a fixed linear congruential sequence.
struct SelectionModel
{
    // Per column: boxes is the objective, widths and blocks feed the two capacity rows, and group
    // picks the at-most-one row it belongs to.
    std::vector<double> boxes;
    std::vector<double> widths;
    std::vector<double> blocks;
    std::vector<int> group;
    int groupCount = 0;
    // width and blockLimit are the right-hand sides of the width row and the block-count row.
    double width = 0.0;
    double blockLimit = 0.0;
};

SelectionModel MakeSelectionModel(uint32_t seed)
{
    // A linear congruential step modulo 2^32 through unsigned overflow; the low 8 bits are dropped
    // because in such a generator they repeat with short periods, and the rest is reduced modulo
    // range.
    auto next = [&seed](uint32_t range) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % range;
    };
    SelectionModel m;
    // Ranges: 2 to 4 groups, 6 to 12 columns, boxes 1 to 60, widths 100 to 999, blocks 1 to 4,
    // width 800 to 2399 and block limit 2 to 7. At most 12 columns keeps enumeration to 4096
    // subsets.
    m.groupCount = 2 + static_cast<int>(next(3));
    const int columns = 6 + static_cast<int>(next(7));
    for (int j = 0; j < columns; ++j)
    {
        m.boxes.push_back(1 + next(60));
        m.widths.push_back(100 + next(900));
        m.blocks.push_back(1 + next(4));
        m.group.push_back(static_cast<int>(next(static_cast<uint32_t>(m.groupCount))));
    }
    m.width = 800 + next(1600);
    m.blockLimit = 2 + next(6);
    return m;
}

// The best box count by trying every subset.
double BestByEnumeration(const SelectionModel& m)
{
    const std::size_t n = m.boxes.size();
    double best = 0.0;
    // Bit j of mask selects column j; the empty subset is feasible and worth 0, so best starts at
    // a reachable value.
    for (uint32_t mask = 0; mask < (1u << n); ++mask)
    {
        double boxes = 0.0, width = 0.0, blocks = 0.0;
        std::vector<int> perGroup(static_cast<std::size_t>(m.groupCount), 0);
        bool ok = true;
        for (std::size_t j = 0; j < n && ok; ++j)
        {
            if ((mask >> j & 1u) == 0)
                continue;
            boxes += m.boxes[j];
            width += m.widths[j];
            blocks += m.blocks[j];
            // A second column from the same group ends the inner loop and rejects the subset.
            ok = ++perGroup[static_cast<std::size_t>(m.group[j])] <= 1;
        }
        // Sums of whole numbers are exact in double, so the result can be compared with EXPECT_EQ.
        if (ok && width <= m.width && blocks <= m.blockLimit && boxes > best)
            best = boxes;
    }
    return best;
}

// Solves the model through the layer; returns the box count of the chosen columns, or -1.
double SolveSelection(const SelectionModel& m, std::vector<int32_t>* chosen = nullptr)
{
    const auto n = static_cast<int32_t>(m.boxes.size());
    CLinearProgram model;
    // Two fixed rows plus one per group: row 0 is width, row 1 is block count, and rows from 2 on
    // are the groups.
    if (model.Create(2 + m.groupCount, n, kMax) != 1)
        return -1.0;
    // Rows keep the at-most sense and zero coefficients from Create, so only right-hand sides and
    // nonzero coefficients are written; lower bounds stay 0.
    model.rows[0].rightHandSide = m.width;
    model.rows[1].rightHandSide = m.blockLimit;
    for (int g = 0; g < m.groupCount; ++g)
        model.rows[static_cast<std::size_t>(2 + g)].rightHandSide = 1.0;
    for (std::size_t j = 0; j < static_cast<std::size_t>(n); ++j)
    {
        model.variables[j].integer = 1;
        // An upper bound of 1 on an integer column makes it a 0/1 choice.
        model.variables[j].upperBound = 1.0;
        model.objective[j] = m.boxes[j];
        model.rows[0].coefficients[j] = m.widths[j];
        model.rows[1].coefficients[j] = m.blocks[j];
        model.rows[static_cast<std::size_t>(2 + m.group[j])].coefficients[j] = 1.0;
    }
    if (model.Solve() != 1)
        return -1.0;
    double boxes = 0.0;
    for (std::size_t j = 0; j < static_cast<std::size_t>(n); ++j)
    {
        const int32_t v = model.variables[j].intValue;
        // Any value other than 0 or 1 lies outside the bounds and counts as failure.
        if (v != 0 && v != 1)
            return -1.0;
        boxes += v * m.boxes[j];
        if (chosen != nullptr)
            chosen->push_back(v);
    }
    // The reported objective must be that of the reported columns.
    if (std::fabs(boxes - model.objectiveValue) > 1e-6)
        return -1.0;
    return boxes;
}

} // namespace

TEST(LinearProgramTest, SelectionModelsReachTheEnumeratedBest)
{
    for (uint32_t seed = 1; seed <= 60; ++seed)
    {
        const SelectionModel m = MakeSelectionModel(seed);
        // -1 never equals the enumerated best, which is at least 0, so a failed solve or an
        // inconsistent answer fails here too.
        EXPECT_EQ(SolveSelection(m), BestByEnumeration(m)) << "seed " << seed;
    }
}

TEST(LinearProgramTest, RepeatedSolvesGiveIdenticalValues)
{
    for (uint32_t seed = 1; seed <= 10; ++seed)
    {
        const SelectionModel m = MakeSelectionModel(seed);
        std::vector<int32_t> first, second;
        // Equal vectors mean the same columns are chosen, not only the same box count, so ties
        // must break the same way each time.
        SolveSelection(m, &first);
        SolveSelection(m, &second);
        EXPECT_EQ(first, second) << "seed " << seed;
    }
}

TEST(LinearProgramTest, SeparateModelsSolveOnSeveralThreadsAtOnce)
{
    constexpr int kThreads = 8;
    constexpr uint32_t kModelsPerThread = 40;
    std::vector<std::vector<double>> expected(kThreads), got(kThreads);
    // Expected values are computed on this thread before any worker starts.
    for (int t = 0; t < kThreads; ++t)
        for (uint32_t k = 0; k < kModelsPerThread; ++k)
            expected[static_cast<std::size_t>(t)].push_back(
                BestByEnumeration(MakeSelectionModel(1000u * static_cast<uint32_t>(t) + k)));

    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t, &got] {
            for (uint32_t k = 0; k < kModelsPerThread; ++k)
                got[static_cast<std::size_t>(t)].push_back(
                    SolveSelection(MakeSelectionModel(1000u * static_cast<uint32_t>(t) + k)));
        });
    for (std::thread& thread : threads)
        thread.join();
    // Compared only after every join, so all writes have finished.
    EXPECT_EQ(got, expected);
}
