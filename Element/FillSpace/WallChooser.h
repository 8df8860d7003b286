#pragma once

#include <cstdint>

#include "Element/FillSpace/AlgoSettings.h"
#include "Element/FillSpace/WallPattern.h"
#include "Element/GoodsQty.h"
#include "Element/Orientation.h"
#include "Element/Placement.h"

// The best wall that starts with goods line g standing in orientation o, at most d boxes deep,
// at the origin of the space: type 1, then the further types the ComputeLevel allows (1: 2, 3;
// 2 and 3: also 8, 4, 6, 5, 7, 9; 4 and up: also 10, 11, 12). A later type is taken only when it
// loads strictly more. Type 0 when type 1 finds nothing (no other type is tried then).
CWallPattern BestWallPattern(const CPlacement& space, const CGoodsQtyArray& goods, int g, std::uint8_t o,
                             std::uint32_t d, const CAlgoSettings& settings, const CStackTable* table = nullptr);

// How many times BestWallPattern has run on the calling thread (for measurements), counting the
// calls that a search saved by sharing their walls between its branches as if they had run: the
// count does not depend on how the work was shared out between threads.
std::uint64_t WallChooserCallCount();
void CountSharedWallChooserCalls(std::uint64_t calls);

// The generators: the best wall of one type whose block 1 is line g in orientation o, at most d
// boxes deep. The other blocks are searched over every line (with the boxes the earlier blocks
// leave) and every allowed orientation. Among candidates of equal volume the last one found wins;
// a candidate is kept only when it loads at least bestVolume where the type reads it (7, 4, 5, 6,
// 9, 10, 11, 12). Type 0 when nothing is kept. They allocate nothing.
CWallPattern MakeWallPatternType1(const CPlacement& space, const CGoodsQtyArray& goods, int g, std::uint8_t o,
                                  std::uint32_t d, double bestVolume, const CStackTable* table = nullptr);
CWallPattern MakeWallPatternType2(const CPlacement& space, const CGoodsQtyArray& goods, int g, std::uint8_t o,
                                  std::uint32_t d, double bestVolume, const CStackTable* table = nullptr);
CWallPattern MakeWallPatternType3(const CPlacement& space, const CGoodsQtyArray& goods, int g, std::uint8_t o,
                                  std::uint32_t d, double bestVolume, const CStackTable* table = nullptr);
CWallPattern MakeWallPatternType4(const CPlacement& space, const CGoodsQtyArray& goods, int g, std::uint8_t o,
                                  std::uint32_t d, double bestVolume, const CStackTable* table = nullptr);
CWallPattern MakeWallPatternType5(const CPlacement& space, const CGoodsQtyArray& goods, int g, std::uint8_t o,
                                  std::uint32_t d, double bestVolume, const CStackTable* table = nullptr);
CWallPattern MakeWallPatternType6(const CPlacement& space, const CGoodsQtyArray& goods, int g, std::uint8_t o,
                                  std::uint32_t d, double bestVolume, const CStackTable* table = nullptr);
CWallPattern MakeWallPatternType7(const CPlacement& space, const CGoodsQtyArray& goods, int g, std::uint8_t o,
                                  std::uint32_t d, double bestVolume, const CStackTable* table = nullptr);
CWallPattern MakeWallPatternType8(const CPlacement& space, const CGoodsQtyArray& goods, int g, std::uint8_t o,
                                  std::uint32_t d, double bestVolume, const CStackTable* table = nullptr);
CWallPattern MakeWallPatternType9(const CPlacement& space, const CGoodsQtyArray& goods, int g, std::uint8_t o,
                                  std::uint32_t d, double bestVolume, const CStackTable* table = nullptr);
CWallPattern MakeWallPatternType10(const CPlacement& space, const CGoodsQtyArray& goods, int g, std::uint8_t o,
                                   std::uint32_t d, double bestVolume, const CStackTable* table = nullptr);
CWallPattern MakeWallPatternType11(const CPlacement& space, const CGoodsQtyArray& goods, int g, std::uint8_t o,
                                   std::uint32_t d, double bestVolume, const CStackTable* table = nullptr);
CWallPattern MakeWallPatternType12(const CPlacement& space, const CGoodsQtyArray& goods, int g, std::uint8_t o,
                                   std::uint32_t d, double bestVolume, const CStackTable* table = nullptr);

// Whether the generators skip a line for their last block when even all its remaining boxes
// would leave the candidate below the best volume. On by default; such a candidate could never
// be kept, so turning the skip off changes only the time taken (tests show that it does).
void SetWallLineSkip(bool enabled);
