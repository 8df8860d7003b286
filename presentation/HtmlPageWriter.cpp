/*
 * Writes a report page as a file inside a folder made once per run, which only this user can
 * enter. GetPrivateTempFolder makes the folder and registers an exit handler that removes the page
 * and then the folder. Each page object joins folder and file name in Open, appends through Write
 * and gives the outcome in Close. A write failure is remembered until the next Open, so Close
 * reports it.
 */
#include "presentation/HtmlPageWriter.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

#include <vector>

#include "platform/Cp936.h"

namespace
{
// Kept outside every object with a destructor: the exit handler runs after those are gone.
char g_pageToRemove[4096];
// Both are filled just before the handler is registered, so the handler never runs with them
// unset.
char g_folderToRemove[4096];

void RemovePrivateFolder()
{
    ::unlink(g_pageToRemove);
    ::rmdir(g_folderToRemove);
}
}  // namespace

const std::string& CTempHtmlPage::GetPrivateTempFolder()
{
    // A function-local static, built by the first call; every later call gets the same folder, or
    // the same empty string. An empty TMPDIR falls back to /tmp, and a slash is added only when
    // missing, so "/var/tmp/" gives "/var/tmp/merovane-XXXXXX".
    static const std::string folder = [] {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = (base != nullptr && *base != '\0') ? base : "/tmp";
        if (pattern.back() != '/')
            pattern += '/';
        pattern += "merovane-XXXXXX";
        // mkdtemp overwrites the X characters in place, so it needs a writable, zero-terminated
        // copy.
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        // mkdtemp makes the folder with mode 0700.
        if (mkdtemp(buffer.data()) == nullptr)
            return std::string();
        std::string made(buffer.data());
        const std::string page = made + "/" + kFileName;
        // The folder holds only this run's page: tidy both away at exit.
        if (page.size() < sizeof g_pageToRemove)
        {
            std::snprintf(g_folderToRemove, sizeof g_folderToRemove, "%s", made.c_str());
            std::snprintf(g_pageToRemove, sizeof g_pageToRemove, "%s", page.c_str());
            std::atexit(RemovePrivateFolder);
        }
        return made;
    }();
    return folder;
}

CTempHtmlPage::CTempHtmlPage() : CTempHtmlPage(GetPrivateTempFolder()) {}

CTempHtmlPage::CTempHtmlPage(std::string folder, std::string fileName)
    : m_folder(std::move(folder)), m_fileName(std::move(fileName))
{
}

CTempHtmlPage::~CTempHtmlPage()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool CTempHtmlPage::Open()
{
    // Reopening closes the old descriptor, and O_TRUNC then empties the previous report, so each
    // Open starts an empty page.
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_writeFailed = false;
    m_path.clear();
    if (m_folder.empty())
        return false;
    m_path = m_folder + (m_folder.back() == '/' ? "" : "/") + m_fileName;
    // O_NOFOLLOW makes the open fail when the final name is a symbolic link; mode 0600 applies
    // only when the file is created here.
    m_fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    return m_fd >= 0;
}

bool CTempHtmlPage::Close()
{
    if (m_fd < 0)
        return false;
    const bool closed = ::close(m_fd) == 0;
    // The descriptor is dropped even when close fails, so a second Close returns false.
    m_fd = -1;
    return closed && !m_writeFailed;
}

bool CTempHtmlPage::Write(const std::string& text)
{
    if (m_fd < 0)
        return false;
    std::string crlf;
    crlf.reserve(text.size() + text.size() / 16);
    for (const char c : text)
    {
        if (c == '\n')
            crlf += '\r';
        crlf += c;
    }
    // Line ends become CR LF before the conversion, so the inserted bytes are plain ASCII in CP936
    // too.
    const std::string bytes = Utf8ToCp936(crlf);
    std::size_t done = 0;
    while (done < bytes.size())
    {
        const ssize_t n = ::write(m_fd, bytes.data() + done, bytes.size() - done);
        // A call interrupted by a signal is retried, and short writes continue from where they
        // stopped; a zero-byte write counts as a failure.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
        {
            m_writeFailed = true;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool CTempHtmlPage::Delete()
{
    return !m_path.empty() && ::unlink(m_path.c_str()) == 0;
}
