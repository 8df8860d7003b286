#pragma once

#include <cstdint>
#include <vector>

// The engine's integer-program model: filled field by field by its user, then solved in one call.
// This layer is the only code that talks to the solver library; nothing here is shared between
// models, so separate models may be solved on separate threads at once.
//
// Columns and rows are numbered from 0. Callers fill the arrays directly after Create.

// One row of the model.
struct CConstraint
{
    // Senses: the model's own codes (the solver's codes differ; Solve maps them).
    static constexpr int32_t kAtLeast = 2;  // coefficients . x >= right-hand side
    static constexpr int32_t kAtMost = 3;   // coefficients . x <= right-hand side (after Init)
    static constexpr int32_t kEqual = 4;    // coefficients . x == right-hand side

    std::vector<double> coefficients;  // one per column
    double rightHandSide = 0.0;
    int32_t coefficientCount = 0;      // columns the coefficient array holds
    int32_t sense = 0;                 // kAtLeast, kAtMost or kEqual

    // Sense "at most", every coefficient 0. Throws std::bad_alloc when memory runs out.
    void Init(int32_t columnCount);
};

// One column of the model.
struct LPVariable
{
    int32_t integer = 0;      // 1: the column takes whole values; anything else: continuous
    int32_t intValue = 0;     // solution of an integer column (rounded to the nearest integer)
    double realValue = 0.0;   // solution of a continuous column; an integer column's value as a double
    double upperBound = 0.0;  // 0 is a real bound; +infinity for none
    double lowerBound = 0.0;  // -infinity for none
};

class CLinearProgram
{
public:
    // Directions: 1 maximises, any other value minimises.
    static constexpr int32_t kMaximise = 1;
    static constexpr int32_t kMinimise = 0;

    CLinearProgram() = default;
    ~CLinearProgram() { Destroy(); }

    // Allocates the objective (all 0), the variables (every field 0) and the rows (sense "at most",
    // all coefficients 0, right-hand side 0). Returns 1, or 0 when a count is negative or memory
    // runs out (the model is then empty).
    int Create(int32_t numRows, int32_t numColumns, int32_t dir);

    // Solves as a mixed-integer program. Returns 1 only for an optimal solution with finite values
    // that fit their columns; then objectiveValue and every variable's value are written. Returns 0
    // otherwise (infeasible, unbounded, no columns, an inconsistent or non-finite model, no memory)
    // and changes nothing.
    int Solve();

    // Frees every array and leaves the model as a new one. Safe to call more than once.
    int Destroy();

    int32_t direction = 0;
    // The solver's automatic scaling makes models of many identical columns (the slice program
    // for cubes) search for seconds; such models, whose coefficients are of one magnitude, turn
    // it off. Models that mix volumes and counts keep it.
    bool scaled = true;
    double objectiveValue = 0.0;
    int32_t columnCount = 0;
    std::vector<LPVariable> variables;
    int32_t rowCount = 0;
    std::vector<CConstraint> rows;
    std::vector<double> objective;  // one coefficient per column
};

// Converts a solver value of an integer column to the nearest 32-bit integer. Returns false (and
// leaves out alone) for NaN, infinities and values whose nearest integer lies outside 32 bits.
bool RoundToInt32(double value, int32_t& out);
