#pragma once

#include <string>

class CIniFile;

// Where a file question starts: in the folder of the last file of its kind that was opened or
// saved, kept in the configuration's [Folders] (so it holds after a restart), else in the user's
// home. A kind is named by the question's default extension, in any case.

// The remembered folder of the kind when it is still there, else the user's home.
std::string FileQuestionFolder(CIniFile& config, const std::string& extension);
// Remembers the folder of a chosen file for its kind. A kind without a name, or a folder whose
// name holds a line break (it would break the configuration's lines), is not remembered.
void RememberFileFolder(CIniFile& config, const std::string& extension, const std::string& chosenPath);
