#pragma once

#include "Element/FillSpace/AlgoSettings.h"

class CIniFile;

// The packing settings of one computation, read once from [Algorithm] of the configuration:
// ComputeLevel always, MaxBlockSingleBox only when withMaxBlock (otherwise it stays -1, no limit).
CAlgoSettings ReadAlgoSettings(CIniFile& config, bool withMaxBlock);
