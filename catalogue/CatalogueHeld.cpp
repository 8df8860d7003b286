#include "catalogue/CatalogueHeld.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "catalogue/DriverFailure.h"
#include "platform/MessageHook.h"
#include "platform/StringTable.h"

namespace
{
constexpr int kHeldForReadId = 63500;  // %1 the catalogue file
constexpr int kHeldForWriteId = 63501; // %1 the catalogue file
constexpr int kChangedId = 63502;      // %1 the record's name
constexpr int kGoneId = 63503;         // %1 the record's name
constexpr int kUnreadableId = 63504;   // %1 the catalogue file
constexpr int kHeldForRecordId = 63505; // %1 the catalogue file, %2 the record's name
// Lines below a write's failure: %1 the catalogue file, %2 the system's words.
constexpr int kFileNotWritableId = 63650;
constexpr int kFolderNotWritableId = 63651;

// The file as the user finds it: absolute, without "." or ".." steps (config.ini may name it
// from the program's folder, "bin/../mat/...").
std::string ShownPath(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path shown = std::filesystem::weakly_canonical(path, error);
    if (error)
        return std::filesystem::absolute(path, error).lexically_normal().string();
    return shown.string();
}

// Why this program may not write the catalogue file: the file or its folder (where the database
// keeps its journal) not writable, in the system's words; empty when it may.
std::string WhyNotWritable(const std::string& file)
{
    const std::string shown = ShownPath(file);
    if (access(file.c_str(), W_OK) != 0 && errno != ENOENT)
    {
        const std::string words = std::strerror(errno);
        return FormatMessageText(LoadResString(kFileNotWritableId), {shown, words});
    }
    const std::string folder = std::filesystem::path(file).parent_path().string();
    if (access(folder.empty() ? "." : folder.c_str(), W_OK | X_OK) != 0)
    {
        const std::string words = std::strerror(errno);
        return FormatMessageText(LoadResString(kFolderNotWritableId), {shown, words});
    }
    return std::string();
}
}  // namespace

std::string CatalogueFileOf(const CDatabase& database)
{
    // The path stands between "Database=" and the next ';', which a safe path never holds.
    const std::string& text = database.GetConnectText();
    const std::string key = "Database=";
    const std::size_t start = text.find(key);
    if (start == std::string::npos)
        return std::string();
    const std::size_t from = start + key.size();
    return ShownPath(text.substr(from, text.find(';', from) - from));
}

void ShowCatalogueHeldForRead(const CDatabase& database)
{
    ShowFormattedMessage(kHeldForReadId, {CatalogueFileOf(database)}, MessageButtons::ok, MessageIcon::warning);
}

void ShowWriteFailure(const CDatabase& database, CatalogueFailure failure, const std::string& name, int failedId,
                      MessageIcon otherIcon)
{
    switch (failure)
    {
    case CatalogueFailure::held:
        ShowFormattedMessage(kHeldForWriteId, {CatalogueFileOf(database)}, MessageButtons::ok, MessageIcon::warning);
        return;
    case CatalogueFailure::changed:
        ShowFormattedMessage(kChangedId, {name}, MessageButtons::ok, MessageIcon::warning);
        return;
    case CatalogueFailure::gone:
        ShowFormattedMessage(kGoneId, {name}, MessageButtons::ok, MessageIcon::warning);
        return;
    case CatalogueFailure::none:
    case CatalogueFailure::other:
        break;
    }
    // A file this program may not write: the command's failure (the request keeps its id), which
    // file and why, and the database's own words.
    const std::string file = CatalogueFileOf(database);
    const std::string cause = file.empty() ? std::string() : WhyNotWritable(file);
    if (cause.empty())
    {
        ShowMessage(failedId, MessageButtons::ok, otherIcon);
        return;
    }
    MessageRequest request;
    request.stringId = failedId;
    request.text = LoadResString(failedId) + "\n" + cause;
    if (!LastDriverFailure().empty())
        request.text += "\n" + LastDriverFailure();
    request.buttons = MessageButtons::ok;
    request.icon = MessageIcon::error;
    ForgetDriverFailure();
    ShowMessage(request);
}

void ShowReadListedFailure(const CDatabase& database, CatalogueFailure failure, const std::string& name)
{
    if (failure == CatalogueFailure::held)
        ShowFormattedMessage(kHeldForRecordId, {CatalogueFileOf(database), name}, MessageButtons::ok,
                             MessageIcon::warning);
    else if (failure == CatalogueFailure::gone)
        ShowFormattedMessage(kGoneId, {name}, MessageButtons::ok, MessageIcon::warning);
    else
        ShowFormattedMessage(kUnreadableId, {CatalogueFileOf(database)}, MessageButtons::ok, MessageIcon::error);
}

CCatalogueRead::~CCatalogueRead()
{
    if (std::uncaught_exceptions() == m_exceptions && m_database.GetHeldScopeDepth() == 1 &&
        m_database.WasHeldInScope())
        ShowCatalogueHeldForRead(m_database);
}
