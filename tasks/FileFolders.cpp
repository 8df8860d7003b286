/*
 * Chooses and records the start folders of file questions, one per extension in the [Folders]
 * section of a CIniFile. FileQuestionFolder uses a stored value only when it is absolute and still
 * a directory, else HomeFolder, which tries HOME, then the password database, and returns an empty
 * string when neither names a directory. RememberFileFolder stores the parent folder of the chosen
 * path.
 */
#include "tasks/FileFolders.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <unistd.h>

#include "tasks/IniFile.h"

namespace
{
constexpr const char* kSection = "Folders";

bool IsFolder(const std::string& path)
{
    std::error_code error;
    // The error_code overload makes a path that cannot be checked count as no folder instead of
    // throwing.
    return !path.empty() && std::filesystem::is_directory(std::filesystem::path(path), error);
}

std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    if (home != nullptr && IsFolder(home))
        return home;
    const passwd* user = getpwuid(getuid());
    if (user != nullptr && user->pw_dir != nullptr && IsFolder(user->pw_dir))
        return user->pw_dir;
    return std::string();
}
}  // namespace

std::string FileQuestionFolder(CIniFile& config, const std::string& extension)
{
    // The key is looked up first, so a kind with no entry goes straight to the home folder.
    if (!extension.empty() && config.FindKey(config.FindSection(kSection), extension) >= 0)
    {
        const std::string folder = config.GetValue(kSection, extension);
        if (std::filesystem::path(folder).is_absolute() && IsFolder(folder))
            return folder;
    }
    return HomeFolder();
}

void RememberFileFolder(CIniFile& config, const std::string& extension, const std::string& chosenPath)
{
    if (extension.empty() || chosenPath.empty())
        return;
    std::error_code error;
    // A relative path is made absolute against the current directory; a failure stores nothing.
    const std::filesystem::path full = std::filesystem::absolute(std::filesystem::path(chosenPath), error);
    if (error)
        return;
    // Dot segments are removed before taking the parent: "/data/./x/../goods.xlsx" becomes
    // "/data/goods.xlsx", so "/data" is stored.
    const std::string folder = full.lexically_normal().parent_path().string();
    if (folder.empty() || folder.find_first_of("\r\n") != std::string::npos)
        return;
    config.SetValue(kSection, extension, folder, true);
}
