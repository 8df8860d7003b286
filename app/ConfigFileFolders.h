#pragma once

#include "platform/FileQuestion.h"

// The program's folder keeper: each kind of file question starts in the folder of the last file
// of its kind, kept in config.ini's [Folders] so that it holds after a restart (see
// tasks/FileFolders.h), else in the user's home. The program installs it.
class CConfigFileFolders : public CFileFolderKeeper
{
public:
    std::string StartFolder(const std::string& kind) override;
    void Remember(const std::string& kind, const std::string& chosenPath) override;
};
