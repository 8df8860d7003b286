/*
 * Opens the sample task, solves it under fixed algorithm settings and saves it, returning false
 * without saving when loading fails or the solve gives no results.
 */
#include "SolvedTask.h"

#include "platform/MessageHook.h"
#include "support/ScriptedMessageHook.h"
#include "tasks/IniFile.h"
#include "tasks/LoadTaskDoc.h"
#include "tasks/TaskFileOpen.h"

bool SaveSolvedSampleTask(const std::string& path)
{
    // Scripted Yes answers take the user's place at message boxes raised while the task is opened
    // or solved.
    CScriptedMessageHook answers{IDYES, IDYES, IDYES};
    theConfig.SetValueInt("Algorithm", "ComputeLevel", 1, true);
    theConfig.SetValueInt("Algorithm", "MaxBlockSingleBox", -1, true);
    COpenedTask opened = OpenTaskFile(std::string(MEROVANE_SOURCE_DIR) + "/bench/tasks/sample-mbmc-one.pvf", {});
    if (!opened.loaded)
        return false;
    opened.loaded->OnSolve();
    if (opened.loaded->GetResults().GetSize() == 0)
        return false;
    opened.loaded->SaveFile(path);
    return true;
}
