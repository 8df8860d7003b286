#pragma once

#include <map>
#include <string>
#include <vector>

// An ini file held in memory: named sections in creation order, each an ordered list of keys
// with text values. Section and key names compare without regard to the case of ASCII letters
// and keep the case they were created with. Bytes are kept as they are (no code-page change).
//
// Reading lays a file over what the object holds; writing replaces the file with every section
// that holds something. Lines that are neither a header nor a key (no "=") are kept word for word
// in their place and written back, so nothing a user put into the file is lost.
class CIniFile
{
public:
    virtual ~CIniFile() = default;

    void SetPath(const std::string& path) { m_path = path; }
    const std::string& GetPath() const { return m_path; }
    // True when no file is at the path; one that is there but cannot be read is not missing.
    bool IsFileMissing() const;

    // False when no file is at the path (the error text untouched) or when it cannot be opened
    // ("Unable to open ini file."); the object keeps what it held either way. Reads LF and CR LF
    // line ends; lines of any length stay whole.
    bool ReadFile();
    // Writes every section that holds a key or a kept line, lines ending in CR LF, through a
    // temporary file beside the path and a rename: false, and the old file untouched, when that
    // fails.
    bool WriteFile();

    // The value; an empty text, with the error text set, when the section or key is missing.
    std::string GetValue(const std::string& section, const std::string& key);
    // The leading decimal integer of the value (blanks skipped, optional sign); 0 when none.
    int GetValueInt(const std::string& section, const std::string& key);
    // The leading decimal number of the value; 0 when none.
    double GetValueDouble(const std::string& section, const std::string& key);

    // Stores the value; a missing section or key is appended when create is true, else nothing
    // changes and the result is false.
    bool SetValue(const std::string& section, const std::string& key, const std::string& value, bool create);
    bool SetValueInt(const std::string& section, const std::string& key, int value, bool create);
    bool SetValueDouble(const std::string& section, const std::string& key, double value, bool create);

    bool DeleteKey(const std::string& section, const std::string& key);
    bool DeleteSection(const std::string& section);
    // Removes every section; the path and the error text stay.
    void Clear() { m_sections.clear(); }

    int GetSectionCount() const { return static_cast<int>(m_sections.size()); }
    // Number of keys of the section (kept lines not counted); -1 when it is missing.
    int GetKeyCount(const std::string& section) const;
    // Index of the section, -1 when missing.
    int FindSection(const std::string& section) const;
    // Index of the key among the section's lines, -1 when missing or when sectionIndex is -1.
    int FindKey(int sectionIndex, const std::string& key) const;

    // The text of the last failure of ReadFile or GetValue.
    const std::string& GetErrorText() const { return m_error; }

private:
    struct CLine
    {
        bool isKey = true;
        std::string key;    // a key line's name
        std::string value;  // a key line's value, or a kept line as it stands
    };
    struct CSection
    {
        std::string name;
        std::vector<CLine> lines;
    };

    // Appends a kept line, unless an earlier read already kept it: the n-th copy of a line in
    // a section matches the n-th kept copy, so reading one file twice adds nothing.
    // seen counts the copies met so far in this read, by section and text.
    void KeepLine(const std::string& section, const std::string& text, std::map<std::string, int>& seen);
    CSection& FindOrAddSection(const std::string& section);

    std::string m_path;
    std::vector<CSection> m_sections;
    std::string m_error;
};

// "config.ini" for the whole run: built empty before start-up, destroyed after exit.
extern CIniFile theConfig;
