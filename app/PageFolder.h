#pragma once

#include <string>

// A folder of its own inside the run's private temporary folder, for the page files of one
// window, so that two windows never show, print or save each other's page. It is removed, with
// the files named to it, when the object goes.
class CPageFolder
{
public:
    CPageFolder();
    ~CPageFolder();
    CPageFolder(const CPageFolder&) = delete;
    CPageFolder& operator=(const CPageFolder&) = delete;

    // Empty when the folder could not be made.
    const std::string& GetPath() const { return m_path; }
    // Names a file in the folder that goes with it.
    void RemoveWithFolder(const std::string& fileName) { m_fileName = fileName; }

private:
    std::string m_path;
    std::string m_fileName;
};
