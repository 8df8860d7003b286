#include "Element/FillSpace/LP/LinearProgram.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <stdexcept>
#include <vector>

// Last: the solver's header defines many short macros.
#include <lpsolve/lp_lib.h>

namespace
{

// Values within this distance of a whole number count as whole.
constexpr double kIntegerTolerance = 1e-5;

struct LpDeleter
{
    void operator()(lprec* lp) const { delete_lp(lp); }
};
using LpHandle = std::unique_ptr<lprec, LpDeleter>;

// The solver's own row-type codes differ from the model's: map, never pass through.
bool ToSolverRowType(int32_t sense, int& rowType)
{
    switch (sense)
    {
    case CConstraint::kAtLeast:
        rowType = GE;
        return true;
    case CConstraint::kAtMost:
        rowType = LE;
        return true;
    case CConstraint::kEqual:
        rowType = EQ;
        return true;
    default:
        return false;
    }
}

bool AllFinite(const std::vector<double>& values)
{
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// Refuses a model whose counts and arrays disagree (callers fill the fields directly) or whose
// numbers the solver cannot take. Infinite bounds are allowed: they mean "no bound".
bool IsSolvable(const CLinearProgram& model)
{
    if (model.columnCount < 1 || model.rowCount < 0)
        return false;
    const auto columns = static_cast<std::size_t>(model.columnCount);
    if (model.variables.size() != columns || model.objective.size() != columns
        || model.rows.size() != static_cast<std::size_t>(model.rowCount))
        return false;
    if (!AllFinite(model.objective))
        return false;
    for (const CConstraint& row : model.rows)
    {
        int rowType = 0;
        if (row.coefficientCount != model.columnCount || row.coefficients.size() != columns
            || !ToSolverRowType(row.sense, rowType) || !std::isfinite(row.rightHandSide)
            || !AllFinite(row.coefficients))
            return false;
    }
    for (const LPVariable& variable : model.variables)
    {
        if (std::isnan(variable.lowerBound) || std::isnan(variable.upperBound))
            return false;
    }
    return true;
}

// The solver's rows and columns are numbered from 1: element 0 of the buffer is unused.
void FillBuffer(std::vector<double>& buffer, const std::vector<double>& values)
{
    buffer[0] = 0.0;
    std::copy(values.begin(), values.end(), buffer.begin() + 1);
}

} // namespace

void CConstraint::Init(int32_t columnCount)
{
    const int32_t count = std::max<int32_t>(columnCount, 0);
    sense = kAtMost;
    coefficients.assign(static_cast<std::size_t>(count), 0.0);
    coefficientCount = count;
}

int CLinearProgram::Create(int32_t numRows, int32_t numColumns, int32_t dir)
{
    Destroy();
    if (numRows < 0 || numColumns < 0)
        return 0;
    try
    {
        rowCount = numRows;
        columnCount = numColumns;
        direction = dir;
        objective.assign(static_cast<std::size_t>(numColumns), 0.0);
        variables.assign(static_cast<std::size_t>(numColumns), LPVariable{});
        rows.resize(static_cast<std::size_t>(numRows));
        for (CConstraint& row : rows)
            row.Init(numColumns);
    }
    catch (const std::bad_alloc&)
    {
        Destroy();
        return 0;
    }
    catch (const std::length_error&)
    {
        Destroy();
        return 0;
    }
    return 1;
}

int CLinearProgram::Destroy()
{
    std::vector<double>().swap(objective);
    std::vector<LPVariable>().swap(variables);
    std::vector<CConstraint>().swap(rows);
    direction = 0;
    objectiveValue = 0.0;
    columnCount = 0;
    rowCount = 0;
    return 1;
}

int CLinearProgram::Solve()
{
    if (!IsSolvable(*this))
        return 0;

    std::vector<double> buffer;
    std::vector<int32_t> wholeValues;
    try
    {
        buffer.resize(static_cast<std::size_t>(columnCount) + 1);
        wholeValues.resize(static_cast<std::size_t>(columnCount));
    }
    catch (const std::bad_alloc&)
    {
        return 0;
    }

    LpHandle lp(make_lp(0, columnCount));
    if (!lp)
        return 0;
    // The solver prints by default; the engine reports nothing.
    set_verbose(lp.get(), NEUTRAL);
    set_epsint(lp.get(), kIntegerTolerance);
    if (!scaled)
        set_scaling(lp.get(), SCALE_NONE);
    if (direction == kMaximise)
        set_maxim(lp.get());
    else
        set_minim(lp.get());

    FillBuffer(buffer, objective);
    if (!set_obj_fn(lp.get(), buffer.data()))
        return 0;
    for (const CConstraint& row : rows)
    {
        int rowType = 0;
        ToSolverRowType(row.sense, rowType);
        FillBuffer(buffer, row.coefficients);
        if (!add_constraint(lp.get(), buffer.data(), rowType, row.rightHandSide))
            return 0;
    }
    for (int32_t j = 0; j < columnCount; ++j)
    {
        const LPVariable& variable = variables[static_cast<std::size_t>(j)];
        if (!set_int(lp.get(), j + 1, variable.integer == 1 ? TRUE : FALSE)
            || !set_lowbo(lp.get(), j + 1, variable.lowerBound)
            || !set_upbo(lp.get(), j + 1, variable.upperBound))
            return 0;
    }

    int status;
    {
        // The solver's LU code keeps static state in one of its pivoting modes, so solves from
        // several threads take turns. The models are small; the wait is short.
        static std::mutex solverMutex;
        std::lock_guard<std::mutex> lock(solverMutex);
        status = solve(lp.get());
    }
    if (status != OPTIMAL)
        return 0;

    // The solution vector holds the objective, then one value per row, then one per column.
    REAL* solution = nullptr;
    if (!get_ptr_primal_solution(lp.get(), &solution) || solution == nullptr
        || get_Nrows(lp.get()) != rowCount || get_Ncolumns(lp.get()) != columnCount)
        return 0;
    const std::size_t valueCount = 1 + static_cast<std::size_t>(rowCount) + static_cast<std::size_t>(columnCount);
    // The solver calls an unbounded column optimal at its "infinity": that is no solution.
    const double infinity = get_infinite(lp.get());
    for (std::size_t i = 0; i < valueCount; ++i)
    {
        if (!(std::fabs(solution[i]) < infinity))
            return 0;
    }
    const REAL* columnValues = solution + 1 + rowCount;
    for (int32_t j = 0; j < columnCount; ++j)
    {
        const auto index = static_cast<std::size_t>(j);
        if (variables[index].integer == 1 && !RoundToInt32(columnValues[j], wholeValues[index]))
            return 0;
    }

    // Written only now, so that a failure above leaves every value as it was.
    objectiveValue = solution[0];
    for (int32_t j = 0; j < columnCount; ++j)
    {
        const auto index = static_cast<std::size_t>(j);
        LPVariable& variable = variables[index];
        if (variable.integer == 1)
        {
            variable.intValue = wholeValues[index];
            variable.realValue = static_cast<double>(wholeValues[index]);
        }
        else
        {
            variable.realValue = columnValues[j];
        }
    }
    return 1;
}

bool RoundToInt32(double value, int32_t& out)
{
    if (!std::isfinite(value))
        return false;
    // Nearest, not truncated: the solver may hand back 2.999996 for a value it accepted as 3.
    const double nearest = std::round(value);
    if (nearest < static_cast<double>(std::numeric_limits<int32_t>::min())
        || nearest > static_cast<double>(std::numeric_limits<int32_t>::max()))
        return false;
    out = static_cast<int32_t>(nearest);
    return true;
}
