/*
 * Serves string-table texts by id. The table is built on the first LoadResString call from the
 * compiled entries, with their escapes resolved, and kept for the rest of the run. A C++
 * function-local static, its construction is safe if the first call comes from several threads.
 */
#include "platform/StringTable.h"

#include <unordered_map>

#include "platform/StringTableData.h"

namespace
{
std::string Unescape(const char* text)
{
    std::string out;
    for (const char* p = text; *p; ++p)
    {
        // After a backslash, 'n' gives a newline and 't' gives a tab, and any other character
        // stands for itself, so "\\" gives one backslash. A lone backslash at the end is kept.
        if (*p == '\\' && p[1] != '\0')
        {
            ++p;
            switch (*p)
            {
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            default: out += *p; break;
            }
        }
        else
        {
            out += *p;
        }
    }
    return out;
}

const std::unordered_map<int, std::string>& Table()
{
    static const std::unordered_map<int, std::string> table = [] {
        std::unordered_map<int, std::string> t;
        for (int i = 0; i < kStringTableEntryCount; ++i)
            t.emplace(kStringTableEntries[i].id, Unescape(kStringTableEntries[i].text));
        return t;
    }();
    return table;
}
}  // namespace

std::string LoadResString(int id)
{
    const auto& table = Table();
    auto it = table.find(id);
    return it == table.end() ? std::string() : it->second;
}
