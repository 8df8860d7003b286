/*
 * Passes file-name questions to an atomically installed hook and folder keeper, both optional.
 * AskFileName takes the start folder from the keeper, then asks the hook until it has a usable
 * name: one with its own extension, or one with the default extension added and, for a save that
 * prompts, a confirmed replacement of an existing file. The chosen path goes back to the keeper
 * under the default extension's kind.
 */
#include "platform/FileQuestion.h"

#include <atomic>
#include <filesystem>

#include "platform/MessageHook.h"

namespace
{
std::atomic<CFileQuestionHook*> g_hook{nullptr};
std::atomic<CFileFolderKeeper*> g_folders{nullptr};

// Asked when the extension we added names a file that exists: the chooser only confirmed the
// name the user typed.
constexpr int kReplaceAddedNameId = 63310;

// An error, such as an unreadable folder, counts as absent, so no exception escapes.
bool Exists(const std::string& path)
{
    std::error_code error;
    return std::filesystem::exists(std::filesystem::u8path(path), error);
}
}  // namespace

CFileQuestionHook* SetFileQuestionHook(CFileQuestionHook* hook)
{
    return g_hook.exchange(hook);
}

CFileFolderKeeper* SetFileFolderKeeper(CFileFolderKeeper* keeper)
{
    return g_folders.exchange(keeper);
}

std::string FileKindFolder(const std::string& kind)
{
    CFileFolderKeeper* keeper = g_folders.load();
    return keeper != nullptr ? keeper->StartFolder(kind) : std::string();
}

void RememberFileKindFolder(const std::string& kind, const std::string& chosenPath)
{
    if (CFileFolderKeeper* keeper = g_folders.load())
        keeper->Remember(kind, chosenPath);
}

std::string FileFilterPatterns(const std::string& filter)
{
    // Without "||", find gives npos and substr keeps the whole text.
    return filter.substr(0, filter.find("||"));
}

std::string FileExtension(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a folder name, so "a.b/c" has no extension.
    if (dot == std::string::npos || dot < nameStart)
        return std::string();
    return path.substr(dot + 1);
}

namespace
{
std::optional<std::string> AskUntilNamed(CFileQuestionHook& hook, const FileQuestion& question)
{
    for (;;)
    {
        std::optional<std::string> path = hook.Ask(question);
        if (!path || path->empty())
            return std::nullopt;
        // A name with its own extension, or a question without a default extension, is returned as
        // typed.
        if (!FileExtension(*path).empty() || question.defaultExtension.empty())
            return path;
        *path += "." + question.defaultExtension;
        // Anything but Yes asks for the name again.
        if (question.kind == FileQuestionKind::save && question.overwritePrompt && Exists(*path) &&
            ShowFormattedMessage(kReplaceAddedNameId, {*path}, MessageButtons::yesNo, MessageIcon::warning, IDNO) !=
                IDYES)
            continue;
        return path;
    }
}
}  // namespace

std::optional<std::string> AskFileName(const FileQuestion& question)
{
    CFileQuestionHook* hook = g_hook.load();
    if (!hook)
        return std::nullopt;
    FileQuestion asked = question;
    if (asked.initialFolder.empty())
        asked.initialFolder = FileKindFolder(asked.defaultExtension);
    std::optional<std::string> chosen = AskUntilNamed(*hook, asked);
    // Remembered under the same kind that chose the start folder.
    if (chosen)
        RememberFileKindFolder(question.defaultExtension, *chosen);
    return chosen;
}
