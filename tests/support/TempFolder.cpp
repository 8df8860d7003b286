#include "support/TempFolder.h"

#include <cstdlib>
#include <filesystem>

CTempFolder::CTempFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "merovane-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr)
        m_path = pattern;
}

CTempFolder::~CTempFolder()
{
    if (m_path.empty())
        return;
    // A test may leave entries without write rights; give them back so the removal succeeds.
    std::error_code ignored;
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, ignored);
    // A link's rights are its target's: a link out of the folder must not change the machine's files.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_path, ignored))
    {
        if (!entry.is_symlink(ignored))
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all, ignored);
    }
    std::filesystem::remove_all(m_path, ignored);
}
