/*
 * Splits SQL scripts into statements, runs them in one transaction, and makes new SQLite catalogue
 * files from them. SplitSqlScript walks the text once, copying quoted parts whole and dropping
 * comments. RunSqlScripts runs each statement in order and rolls back on any failure.
 * CreateCatalogueFile creates the file exclusively, opens it, runs the scripts, and removes the
 * file when they fail.
 */
#include "catalogue/SqlScript.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "catalogue/Connection.h"
#include "catalogue/Database.h"

namespace
{
std::string Trim(const std::string& text)
{
    // The same blanks that isspace knows in the C locale.
    const char* blanks = " \t\r\n\f\v";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return std::string();
    // E.g. " ab \n": first is 1 and last is 2, which gives "ab".
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}
}  // namespace

std::vector<std::string> SplitSqlScript(const std::string& script)
{
    std::vector<std::string> statements;
    std::string current;
    auto finish = [&] {
        std::string statement = Trim(current);
        if (!statement.empty())
            statements.push_back(std::move(statement));
        current.clear();
    };

    const std::size_t n = script.size();
    std::size_t i = 0;
    while (i < n)
    {
        const char c = script[i];
        if (c == '-' && i + 1 < n && script[i + 1] == '-')
        {
            // Jumps to the newline without consuming it; a comment on a last line with no newline
            // ends the scan.
            i = script.find('\n', i);
            if (i == std::string::npos)
                break;
            continue;  // the line end stays as a separator
        }
        if (c == '/' && i + 1 < n && script[i + 1] == '*')
        {
            const std::size_t end = script.find("*/", i + 2);
            // A block comment with no close runs to the end of the script.
            i = end == std::string::npos ? n : end + 2;
            current += ' ';
            continue;
        }
        if (c == '\'' || c == '"' || c == '[')
        {
            // A quoted text or name runs to its closing mark; a doubled quote stands for itself.
            const char close = c == '[' ? ']' : c;
            std::size_t j = i + 1;
            for (; j < n; ++j)
            {
                if (script[j] != close)
                    continue;
                // A doubled quote, as in 'it''s', stays inside the text; for brackets the first
                // ']' always closes the name.
                if (close != ']' && j + 1 < n && script[j + 1] == close)
                {
                    ++j;
                    continue;
                }
                break;
            }
            // A quote with no close copies the rest of the script into the current statement.
            const std::size_t end = j < n ? j + 1 : n;
            current.append(script, i, end - i);
            i = end;
            continue;
        }
        if (c == ';')
        {
            finish();
            ++i;
            continue;
        }
        current += c;
        ++i;
    }
    // The last statement needs no ';'.
    finish();
    return statements;
}

void RunSqlScripts(CDatabase& database, const std::vector<std::string>& scripts)
{
    // All statements run inside one transaction, so a failure leaves none of them applied.
    database.BeginTrans();
    try
    {
        for (const std::string& script : scripts)
            for (const std::string& statement : SplitSqlScript(script))
            {
                try
                {
                    database.ExecuteSQL(statement);
                }
                catch (const CDBException& e)
                {
                    // Puts the failing statement after the driver's text, e.g. "syntax error" then
                    // a line with the statement.
                    throw CDBException(e.GetErrorText() + "\n" + statement);
                }
            }
        database.CommitTrans();
    }
    catch (...)
    {
        // Any exception, not only CDBException, rolls back before it is rethrown.
        database.Rollback();
        throw;
    }
}

bool CreateCatalogueFile(const std::string& path, const std::vector<std::string>& scripts, std::string& error)
{
    // Checked before touching the file system, so a rejected path creates nothing.
    if (!IsSafeDatabasePath(path))
    {
        error = "The path cannot go into a connection text: " + path;
        return false;
    }
    // Made here, exclusively, so an existing file is never opened; SQLite takes an empty file for
    // an empty database.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0)
    {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    ::close(fd);
    try
    {
        CDatabase database;
        database.Open(MakeConnectText(path));
        RunSqlScripts(database, scripts);
        database.Close();
        return true;
    }
    catch (const CDBException& e)
    {
        error = e.GetErrorText();
    }
    std::error_code ignored;
    // Reached only after a failed open or script: the file made above is removed, and any removal
    // error is ignored.
    std::filesystem::remove(path, ignored);
    return false;
}
