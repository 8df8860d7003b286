/*
 * Reads the [Algorithm] keys into a new CAlgoSettings, reading MaxBlockSingleBox only when
 * withMaxBlock is set.
 */
#include "tasks/AlgoConfig.h"

#include "tasks/IniFile.h"

CAlgoSettings ReadAlgoSettings(CIniFile& config, bool withMaxBlock)
{
    CAlgoSettings settings;
    if (withMaxBlock)
        settings.MaxBlockSingleBox = config.GetValueInt("Algorithm", "MaxBlockSingleBox");
    settings.ComputeLevel = config.GetValueInt("Algorithm", "ComputeLevel");
    return settings;
}
