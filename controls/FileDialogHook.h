#pragma once

#include "platform/FileQuestion.h"

// Asks file questions with the desktop's file chooser, over the active top-level window (or the
// application's main window), starting in the folder of the last file of the question's kind
// (see tasks/FileFolders.h, kept in the configuration). The shell installs it.
class CFileDialogHook : public CFileQuestionHook
{
public:
    std::optional<std::string> Ask(const FileQuestion& question) override;
};
