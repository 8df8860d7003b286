#pragma once

#include <optional>
#include <string>

class CDatabase;

// The ODBC driver the catalogue is reached through, as odbcinst knows it.
inline constexpr const char* kCatalogueDriver = "SQLite3";
// The catalogue file when config.ini names none (the name stays for config.ini's sake).
inline constexpr const char* kDefaultDatabaseName = "Palvoriant.MDB";

// The catalogue file of a configured path: empty → kDefaultDatabaseName; a path not starting
// with '/' is taken from the program folder.
std::string ResolveDatabasePath(const std::string& dbPath, const std::string& programDir);

// Whether the path can stand in a connection text: no ';' (the driver would read what follows as
// further keys, such as one that loads a library), no braces, no control characters.
bool IsSafeDatabasePath(const std::string& path);

// How long a statement waits for a catalogue another program holds locked before it fails: long
// enough for another program's short write, short enough that the user is told soon. The program
// waits itself (RunWhileHeld), trying the statement again.
inline constexpr int kHeldWaitMilliseconds = 3000;
// The driver's own wait for a locked catalogue: as short as it takes (0 would be its default of
// 100 s). Its wait is no bound on a statement's: one that fails when executed waits it twice.
inline constexpr int kDriverHeldWaitMilliseconds = 1;

// "DRIVER={SQLite3};Database=<path>;NoCreat=1;StepAPI=1;Timeout=<kDriverHeldWaitMilliseconds>": a
// missing file fails instead of being created, the driver hands a result over row by row instead
// of first making a copy of it whole (for a large catalogue that copy took more memory than the
// rows themselves), and a locked catalogue fails at once, for the program to wait for it.
// Only for a path IsSafeDatabasePath accepts.
std::string MakeConnectText(const std::string& path);

// Opens the connection on the catalogue file. A refused path or a driver failure is shown in a
// message box (OK button) and gives false.
bool OpenCatalogue(CDatabase& database, const std::string& path);

// Opens the connection on the catalogue file and checks its version in table Info on that same
// connection, as CheckDatabase does. Shows nothing. Nothing when the connection is open on a
// catalogue that passed; else, with the connection closed, why the file cannot serve, in the
// user's words: a cause of our own (a missing file, a folder, a file that is no catalogue of
// this version) and, on a second line, the driver's text where only the driver knows more.
std::optional<std::string> OpenCheckedCatalogue(CDatabase& database, const std::string& path);

// Opens theDatabase on [Main] DBPath of theConfig, taken from the program folder when relative.
bool ConnectDatabase();

// Whether the file opens on a connection of its own and its version in table Info is accepted:
// 2.0 and later, or below 2 with a minor number of 0. Shows nothing.
bool CheckDatabase(const std::string& path);
