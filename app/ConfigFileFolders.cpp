/*
 * Implements the folder keeper by passing each kind and chosen path to the shared folder helpers,
 * with theConfig as the store.
 */
#include "app/ConfigFileFolders.h"

#include "tasks/FileFolders.h"
#include "tasks/IniFile.h"

std::string CConfigFileFolders::StartFolder(const std::string& kind)
{
    return FileQuestionFolder(theConfig, kind);
}

void CConfigFileFolders::Remember(const std::string& kind, const std::string& chosenPath)
{
    RememberFileFolder(theConfig, kind, chosenPath);
}
