#pragma once

#include "Element/TaskGoods.h"

// Quantities of task lines that fill a free volume as fully as possible: a one-row integer
// program that maximises the sum of unit LOAD volume x quantity within volume x factor (both in
// cubic decimetres), each quantity between 0 and its line's quantity (-1: no limit; any other
// negative quantity: 0).
//
// out receives, in line order, a copy of every line whose chosen quantity is not 0, with that
// quantity; everything else about the line is kept. Without an optimum (e.g. a negative volume)
// out stays as passed. A line that could never be loaded gets nothing: a kind other than goods
// or set, goods whose LOAD sizes are not all positive and finite, a set with a member like that,
// or a unit volume that is not positive and finite.
void SolveOpenQuantityLP(double volume, double factor, const CTaskGoodsArray& lines, CTaskGoodsArray& out);
