#pragma once

#include <string>
#include <vector>

class CDatabase;

// The statements of an SQL script, split at each ';' outside quotes ('...', "...", [...]) and
// comments (-- to the end of the line, /* ... */). Comments are dropped, the statements
// trimmed, empty ones left out. (The driver runs one statement a call.)
std::vector<std::string> SplitSqlScript(const std::string& script);

// Runs every statement of the scripts, in order, in one transaction: all or nothing. Raises
// CDBException with the failing statement's error.
void RunSqlScripts(CDatabase& database, const std::vector<std::string>& scripts);

// Makes a new catalogue file at path from the scripts. Never touches an existing file: false
// with a message in error when one is there, when the file cannot be made or when a script
// fails (the half-made file is removed then).
bool CreateCatalogueFile(const std::string& path, const std::vector<std::string>& scripts, std::string& error);
