/*
 * Records the files created or moved into one folder, using inotify so that even short-lived files
 * are noticed. Watch opens the notification handle and must come first. Made drains pending events
 * into a list that grows across calls. Present lists the folder as it is now.
 */
#include "FolderWatch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <gtest/gtest.h>

CFolderWatch::~CFolderWatch()
{
    if (m_notes >= 0)
        ::close(m_notes);
}

bool CFolderWatch::Watch(const std::string& folder)
{
    m_folder = folder;
    // Non-blocking, so the read in Made returns at once when nothing is pending.
    m_notes = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_notes < 0 || inotify_add_watch(m_notes, folder.c_str(), IN_CREATE | IN_MOVED_TO) < 0)
    {
        ADD_FAILURE() << "cannot watch " << folder << ": " << std::strerror(errno);
        return false;
    }
    return true;
}

std::vector<std::string> CFolderWatch::Made(const std::string& prefix)
{
    alignas(inotify_event) char buffer[4096];
    // Reads until the queue is empty, since one buffer may not hold every pending event.
    for (ssize_t read; m_notes >= 0 && (read = ::read(m_notes, buffer, sizeof buffer)) > 0;)
        for (char* at = buffer; at < buffer + read;)
        {
            const auto* note = reinterpret_cast<const inotify_event*>(at);
            if (note->len > 0)
                m_made.emplace_back(note->name);
            // Each event takes its header plus len bytes of padded name.
            at += sizeof(inotify_event) + note->len;
        }
    std::vector<std::string> made;
    for (const std::string& name : m_made)
        if (name.rfind(prefix, 0) == 0)
            made.push_back(name);
    return made;
}

std::vector<std::string> CFolderWatch::Present(const std::string& prefix) const
{
    std::vector<std::string> present;
    std::error_code error;
    // A folder that cannot be read gives an empty list, not an error.
    for (const auto& entry : std::filesystem::directory_iterator(m_folder, error))
    {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0)
            present.push_back(name);
    }
    return present;
}
