/*
 * Opens a task file in a fixed order: the raw name loses its shell quotes and is made canonical,
 * then matched against the open documents. Next its header picks a kind from GetTaskKinds, and
 * that kind's create makes an empty document that LoadTaskFile fills. Every step that fails shows
 * its own message and leaves the COpenedTask with neither pointer set, so callers only need to
 * inspect the result.
 */
#include "tasks/TaskFileOpen.h"

#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/MessageHook.h"
#include "tasks/FileBytes.h"
#include "tasks/TaskFileException.h"
#include "tasks/TaskKinds.h"
#include "tasks/TaskMessages.h"

std::string CleanTaskFileName(const std::string& name)
{
    std::string clean = name;
    if (!clean.empty() && clean.front() == '"')
        clean.erase(0, 1);
    // Example: "C:\t\a b.pvf" -x loses its first quote, then everything from its last quote on,
    // leaving C:\t\a b.pvf.
    const std::size_t lastQuote = clean.rfind('"');
    if (lastQuote != std::string::npos)
        clean.erase(lastQuote);
    return clean;
}

std::string GetCanonicalPath(const std::string& name)
{
    if (name.empty())
        return name;
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(name, error);
    if (error)
        return name;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(absolute, error);
    // weakly_canonical failed after absolute succeeded, so this falls back to the absolute path
    // with . and .. resolved lexically, without following links.
    if (error)
        return absolute.lexically_normal().string();
    return canonical.string();
}

CLoadTaskDoc* FindOpenTask(const std::string& canonicalPath, std::span<CLoadTaskDoc* const> openDocuments)
{
    if (canonicalPath.empty())
        return nullptr;  // new tasks have no path yet
    for (CLoadTaskDoc* document : openDocuments)
    {
        if (document != nullptr && document->GetPathName() == canonicalPath)
            return document;
    }
    return nullptr;
}

int CheckTaskFileKind(const std::string& canonicalPath)
{
    int error = 0;
    const std::optional<std::vector<std::uint8_t>> header =
        ReadFileBytes(canonicalPath, CLoadTaskDoc::kHeaderSize, &error);
    if (!header)
    {
        ShowMessage(FileMessage(TaskMessage::kCannotOpen, canonicalPath, error));
        return -1;
    }
    int kind = -1;
    // A short header is rejected before the tag is read, so the four bytes at offset 8 are always
    // inside the buffer.
    if (header->size() == CLoadTaskDoc::kHeaderSize && std::memcmp(header->data(), "PVF", 3) == 0)
        kind = FindTaskKind(std::string_view(reinterpret_cast<const char*>(header->data()) + 8, 4));
    if (kind < 0)
        ShowMessage(FileMessage(TaskMessage::kWrongFormat, canonicalPath, 0));
    return kind;
}

bool LoadTaskFile(CLoadTaskDoc& document, const std::string& canonicalPath)
{
    try
    {
        document.LoadFile(canonicalPath);
        return true;
    }
    catch (const CArchiveException& failure)
    {
        // Any archive failure, a CTaskFileException included, is reported as this one message;
        // only its errno value is passed on.
        ShowMessage(FileMessage(TaskMessage::kUnexpectedFormat, canonicalPath, failure.GetSystemError()));
        return false;
    }
}

COpenedTask OpenTaskFile(const std::string& name, std::span<CLoadTaskDoc* const> openDocuments)
{
    COpenedTask opened;
    const std::string path = GetCanonicalPath(CleanTaskFileName(name));
    opened.alreadyOpen = FindOpenTask(path, openDocuments);
    if (opened.alreadyOpen != nullptr)
    {
        ShowMessage(TaskMessage::kAlreadyOpen, MessageButtons::ok, MessageIcon::information);
        return opened;
    }
    const int kind = CheckTaskFileKind(path);
    if (kind < 0)
        return opened;
    std::unique_ptr<CLoadTaskDoc> document = GetTaskKinds()[static_cast<std::size_t>(kind)].create();
    if (LoadTaskFile(*document, path))
        opened.loaded = std::move(document);
    return opened;
}
