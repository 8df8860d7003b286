#pragma once

#include <cstdint>

#include "Element/PlacedBlock.h"

// The single boxes of a plan in loading order are those of every block, box by box, sorted as
// CPlacedBlockArray::SortByPosition sorts blocks (x, then z, then y on whole millimetres). These
// functions give the first of them without listing them: as parts of the blocks (whole blocks,
// layers across x, rows along y and pieces of a row), in work that grows with the blocks and the
// parts, never with the box count.

// Boxes of the blocks that can be drawn (an orientation code 0 to 5).
std::uint64_t CountDrawableBoxes(const CPlacedBlockArray& blocks);

// Fills parts with the first count boxes in loading order (all of them when count is larger), as
// sub-blocks whose boxes sit where the blocks' own boxes sit. The parts come in no particular
// order. Blocks of at least a millimetre per box, placed within 10 km of the corner, follow the
// order exactly; a plan with other blocks is listed box by box when it is small, and otherwise
// leaves those blocks out.
void TakeFirstBoxes(const CPlacedBlockArray& blocks, std::uint64_t count, CPlacedBlockArray& parts);
