#pragma once

// The files made in a folder from the moment a watch begins, however briefly they lived: the
// system notes each one as it is made, so a file made and removed between two looks is seen too.
#include <string>
#include <vector>

class CFolderWatch
{
public:
    CFolderWatch() = default;
    ~CFolderWatch();
    CFolderWatch(const CFolderWatch&) = delete;
    CFolderWatch& operator=(const CFolderWatch&) = delete;

    // False (with a test failure) when the folder cannot be watched.
    bool Watch(const std::string& folder);
    // The names of the files made in the folder since the watch began whose names start with
    // prefix, in the order they were made.
    std::vector<std::string> Made(const std::string& prefix);
    // The names of the files in the folder now whose names start with prefix.
    std::vector<std::string> Present(const std::string& prefix) const;

private:
    int m_notes = -1;
    std::string m_folder;
    std::vector<std::string> m_made;
};
