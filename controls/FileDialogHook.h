#pragma once

#include "platform/FileQuestion.h"

// Asks file questions with the desktop's file chooser, over the active top-level window (or the
// application's main window), starting in the question's folder. The application installs it.
class CFileDialogHook : public CFileQuestionHook
{
public:
    std::optional<std::string> Ask(const FileQuestion& question) override;
};
