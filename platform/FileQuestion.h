#pragma once

#include <optional>
#include <string>

// Questions for a file name (open or save). Window code asks through a hook: the application
// installs one over the desktop's file chooser, tests install a scripted one. Without a hook
// there is no one to ask and the answer is nothing. Where a question starts, and what a choice
// leaves behind for the next one, is the application's: it installs a folder keeper.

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
    // The folder the chooser starts in; empty: the folder keeper's for the kind (below).
    std::string initialFolder;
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

// The folders file questions start in, kept by the application. A kind of file is named by its
// extension, in any case ("pvf", "xlsx", "pdf").
class CFileFolderKeeper
{
public:
    virtual ~CFileFolderKeeper() = default;
    // Where a question for a file of the kind starts.
    virtual std::string StartFolder(const std::string& kind) = 0;
    // A file of the kind was chosen: the next question of the kind starts in its folder.
    virtual void Remember(const std::string& kind, const std::string& chosenPath) = 0;
};

// Installs a keeper (nullptr removes it) and returns the one it replaces. The caller keeps ownership.
CFileFolderKeeper* SetFileFolderKeeper(CFileFolderKeeper* keeper);
// The keeper's start folder for the kind; empty without a keeper.
std::string FileKindFolder(const std::string& kind);
// Tells the keeper a file of the kind was chosen; nothing without a keeper.
void RememberFileKindFolder(const std::string& kind, const std::string& chosenPath);

// Asks the question, starting in the keeper's folder for the default extension's kind unless the
// question names one. A chosen name without an extension gets the default extension; when that
// names an existing file and the question asks before overwriting, the user is asked again
// (63310) and a No asks for the name again. The chosen file's folder is remembered for its kind.
std::optional<std::string> AskFileName(const FileQuestion& question);

// The part of a filter text that a chooser reads: everything before the first "||".
std::string FileFilterPatterns(const std::string& filter);
// The extension of a path without the dot ("" when the file name has none).
std::string FileExtension(const std::string& path);
