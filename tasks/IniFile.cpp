/*
 * Keeps an ini file in memory as a list of sections holding key lines and kept lines, read from
 * and written back to one path. ReadFile splits the text at line ends, tracks the current header
 * and sends each line either to SetValue, which overwrites or appends a key, or to KeepLine, which
 * appends other lines without doubling them over repeated reads. Every lookup goes through
 * FindSection and FindKey, which return indexes into m_sections and its lines, so an erase shifts
 * the indexes behind it. WriteFile rebuilds the whole text and swaps it in through a temporary
 * file.
 */
#include "tasks/IniFile.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

#include "Element/Helpers.h"
#include "tasks/FileBytes.h"

// The one object behind the config calls; its path stays empty until SetPath, and WriteFile
// returns false for an empty path.
CIniFile theConfig;

namespace
{
// Folds only A to Z and uses no locale, so bytes of other code pages compare as they are.
char FoldAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Lengths first, then byte by byte folded: "Main" and "MAIN" match, but "Main " and "Main" do not,
// since no blanks are trimmed anywhere.
bool SameName(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        if (FoldAscii(a[i]) != FoldAscii(b[i]))
            return false;
    }
    return true;
}

// Builds the section part of KeepLine's counting key, so headers that differ only in case share
// one count.
std::string FoldedName(const std::string& name)
{
    std::string folded = name;
    for (char& c : folded)
        c = FoldAscii(c);
    return folded;
}

// Writes all of text to a new file at path; false when any step fails.
bool WriteWholeFile(const std::string& path, const std::string& text)
{
    // "wb" creates or truncates the file and writes bytes unchanged, so the CR LF that WriteFile
    // builds reaches the disk as it is.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    bool ok = text.empty() || std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // ok is AND-ed after each step rather than returned early, so fclose always runs; fsync puts
    // the data on disk before WriteFile renames it over the old file.
    ok = std::fflush(file) == 0 && ok;
    ok = fsync(fileno(file)) == 0 && ok;
    ok = std::fclose(file) == 0 && ok;
    return ok;
}
}  // namespace

bool CIniFile::IsFileMissing() const
{
    struct stat info{};
    // Only ENOENT or ENOTDIR mean nothing is there; any other stat failure, such as a denied
    // permission, counts as present, so ReadFile goes on and reports the file as unreadable.
    return stat(m_path.c_str(), &info) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

bool CIniFile::ReadFile()
{
    if (IsFileMissing())
        return false;
    const std::optional<std::vector<std::uint8_t>> bytes = ReadFileBytes(m_path);
    if (!bytes)
    {
        m_error = "Unable to open ini file.";
        return false;
    }

    const std::string text(bytes->begin(), bytes->end());
    std::string section;
    std::map<std::string, int> seen;
    // The last line may lack '\n'; end then becomes text.size() and start = end + 1 ends the loop.
    std::size_t start = 0;
    while (start < text.size())
    {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        // Dropping the CR gives CR LF files the same names and values as LF files; blank lines are
        // skipped and so are not written back.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;

        // A header needs '[' first and ']' last; every leading '[' and trailing ']' goes, so
        // "[[Main]]" names Main, and "[]" names the empty section, the one that lines before any
        // header also go to.
        if (line.front() == '[' && line.back() == ']')
        {
            const std::size_t first = line.find_first_not_of('[');
            const std::size_t last = line.find_last_not_of(']');
            section = first == std::string::npos || last == std::string::npos || last < first
                          ? std::string()
                          : line.substr(first, last - first + 1);
            continue;
        }
        // Splits at the first '=': "a=b=c" gives key "a" and value "b=c", and "a = b" gives key "a
        // ". A key repeated in the file overwrites the earlier value, so the last one wins; create
        // is true, so missing sections and keys are added to what the object held.
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos)
            KeepLine(section, line, seen);
        else
            SetValue(section, line.substr(0, equals), line.substr(equals + 1), true);
    }
    return true;
}

bool CIniFile::WriteFile()
{
    std::string text;
    for (const CSection& section : m_sections)
    {
        if (section.lines.empty())
            continue;
        // The empty section is written as "[]", which reading maps back to it; sections without
        // lines are skipped above, so an empty one disappears after a write and a read.
        text += "[" + section.name + "]\r\n";
        for (const CLine& line : section.lines)
            text += (line.isKey ? line.key + "=" + line.value : line.value) + "\r\n";
        text += "\r\n";
    }

    if (m_path.empty())
        return false;
    // The temporary file sits beside the path, so the rename replaces the old file in one step; on
    // any failure it is removed and the old file stays.
    const std::string temp = m_path + ".tmp~";
    if (!WriteWholeFile(temp, text) || std::rename(temp.c_str(), m_path.c_str()) != 0)
    {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

std::string CIniFile::GetValue(const std::string& section, const std::string& key)
{
    // A missing section sets the first error text, a missing key the second; a successful lookup
    // leaves the error text as it was.
    const int s = FindSection(section);
    if (s < 0)
    {
        m_error = "Unable to locate specified key.";
        return std::string();
    }
    const int k = FindKey(s, key);
    if (k < 0)
    {
        m_error = "Unable to locate specified value.";
        return std::string();
    }
    return m_sections[static_cast<std::size_t>(s)].lines[static_cast<std::size_t>(k)].value;
}

int CIniFile::GetValueInt(const std::string& section, const std::string& key)
{
    return TextToInt(GetValue(section, key));
}

double CIniFile::GetValueDouble(const std::string& section, const std::string& key)
{
    return TextToReal(GetValue(section, key));
}

bool CIniFile::SetValue(const std::string& section, const std::string& key, const std::string& value, bool create)
{
    // With create, a new section goes to the end of m_sections and a new key to the end of its
    // section's lines, after any kept lines.
    int s = FindSection(section);
    if (s < 0)
    {
        if (!create)
            return false;
        m_sections.push_back(CSection{section, {}});
        s = static_cast<int>(m_sections.size()) - 1;
    }
    CSection& target = m_sections[static_cast<std::size_t>(s)];
    // The match ignores case, so the stored key keeps its first spelling: setting "KEY" updates
    // "key" without renaming it.
    const int k = FindKey(s, key);
    if (k >= 0)
    {
        target.lines[static_cast<std::size_t>(k)].value = value;
        return true;
    }
    if (!create)
        return false;
    target.lines.push_back(CLine{true, key, value});
    return true;
}

bool CIniFile::SetValueInt(const std::string& section, const std::string& key, int value, bool create)
{
    return SetValue(section, key, FormatInt(value), create);
}

bool CIniFile::SetValueDouble(const std::string& section, const std::string& key, double value, bool create)
{
    return SetValue(section, key, FormatDouble(value, 6), create);
}

bool CIniFile::DeleteKey(const std::string& section, const std::string& key)
{
    const int s = FindSection(section);
    // FindKey returns -1 for a section index of -1, so a missing section needs no check of its
    // own.
    const int k = FindKey(s, key);
    if (k < 0)
        return false;
    std::vector<CLine>& lines = m_sections[static_cast<std::size_t>(s)].lines;
    lines.erase(lines.begin() + k);
    return true;
}

bool CIniFile::DeleteSection(const std::string& section)
{
    const int s = FindSection(section);
    if (s < 0)
        return false;
    // The section's keys and kept lines go with it, and the index of every later section drops by
    // one.
    m_sections.erase(m_sections.begin() + s);
    return true;
}

int CIniFile::GetKeyCount(const std::string& section) const
{
    const int s = FindSection(section);
    if (s < 0)
        return -1;
    int count = 0;
    for (const CLine& line : m_sections[static_cast<std::size_t>(s)].lines)
        count += line.isKey ? 1 : 0;
    return count;
}

int CIniFile::FindSection(const std::string& section) const
{
    for (std::size_t i = 0; i < m_sections.size(); ++i)
    {
        // Returns the first match in creation order.
        if (SameName(m_sections[i].name, section))
            return static_cast<int>(i);
    }
    return -1;
}

int CIniFile::FindKey(int sectionIndex, const std::string& key) const
{
    // The range check turns -1 or a stale index into -1 instead of an out-of-range access.
    if (sectionIndex < 0 || sectionIndex >= GetSectionCount())
        return -1;
    const std::vector<CLine>& lines = m_sections[static_cast<std::size_t>(sectionIndex)].lines;
    for (std::size_t i = 0; i < lines.size(); ++i)
    {
        // Kept lines are skipped even when their text equals the key.
        if (lines[i].isKey && SameName(lines[i].key, key))
            return static_cast<int>(i);
    }
    return -1;
}

CIniFile::CSection& CIniFile::FindOrAddSection(const std::string& section)
{
    const int s = FindSection(section);
    if (s >= 0)
        return m_sections[static_cast<std::size_t>(s)];
    m_sections.push_back(CSection{section, {}});
    return m_sections.back();
}

void CIniFile::KeepLine(const std::string& section, const std::string& text, std::map<std::string, int>& seen)
{
    CSection& target = FindOrAddSection(section);
    // copy is which occurrence of this text in this section the current read has reached. Example:
    // a section holds "x" twice; the first read finds 0 and then 1 earlier kept copies, short of 1
    // and 2, and appends both; a second read reaches kept 1 for copy 1 and kept 2 for copy 2 and
    // returns both times.
    const int copy = ++seen[FoldedName(section) + '\n' + text];
    int kept = 0;
    for (const CLine& line : target.lines)
    {
        if (!line.isKey && line.value == text && ++kept == copy)
            return;
    }
    target.lines.push_back(CLine{false, std::string(), text});
}
