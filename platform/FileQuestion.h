#pragma once

#include <optional>
#include <string>

// Questions for a file name (open or save). Window code asks through a hook: the application
// installs one over the desktop's file chooser, tests install a scripted one. Without a hook
// there is no one to ask and the answer is nothing.

enum class FileQuestionKind { open, save };

struct FileQuestion
{
    FileQuestionKind kind = FileQuestionKind::open;
    // Pairs of description and patterns, as "PNG文件 (*.png)|*.png|BMP文件 (*.bmp)|*.bmp".
    std::string filter;
    // Without a dot, e.g. "PNG"; added to a chosen name that has no extension. Empty adds nothing.
    std::string defaultExtension;
    // Save only: ask before a chosen file that exists is replaced.
    bool overwritePrompt = false;
    std::string initialName;
};

class CFileQuestionHook
{
public:
    virtual ~CFileQuestionHook() = default;
    // The chosen path as the user gave it, or nothing when the user cancelled.
    virtual std::optional<std::string> Ask(const FileQuestion& question) = 0;
};

// Installs a hook (nullptr removes it) and returns the one it replaces. The caller keeps ownership.
CFileQuestionHook* SetFileQuestionHook(CFileQuestionHook* hook);

// Asks the question. A chosen name without an extension gets the default extension; when that
// names an existing file and the question asks before overwriting, the user is asked again
// (63310) and a No asks for the name again.
std::optional<std::string> AskFileName(const FileQuestion& question);

// The part of a filter text that a chooser reads: everything before the first "||".
std::string FileFilterPatterns(const std::string& filter);
// The extension of a path without the dot ("" when the file name has none).
std::string FileExtension(const std::string& path);
