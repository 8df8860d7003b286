/*
 * Makes a uniquely named folder under the run's private temporary folder and, when it goes,
 * removes the one named file and then the folder.
 */
#include "app/PageFolder.h"

#include <cstdlib>
#include <unistd.h>
#include <vector>

#include "presentation/HtmlPageWriter.h"

CPageFolder::CPageFolder()
{
    const std::string& runFolder = CTempHtmlPage::GetPrivateTempFolder();
    if (runFolder.empty())
        return;
    const std::string pattern = runFolder + "/page-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    // When the run folder is empty or mkdtemp fails, m_path stays empty and the destructor does
    // nothing.
    if (::mkdtemp(buffer.data()) != nullptr)
        m_path = buffer.data();
}

CPageFolder::~CPageFolder()
{
    if (m_path.empty())
        return;
    if (!m_fileName.empty())
        ::unlink((m_path + "/" + m_fileName).c_str());
    ::rmdir(m_path.c_str());
}
