// Build helper: makes a catalogue file from SQL scripts, and checks that the catalogue's ODBC
// driver works.
//   merovane-catalogue create <file> <script>...  makes the file; nothing when it exists
//   merovane-catalogue check <script>...          makes and opens one in a temporary folder

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/Connection.h"
#include "catalogue/Database.h"
#include "catalogue/SqlScript.h"

namespace
{
const char* const kSetupHint =
    "The catalogue needs unixODBC with the SQLite ODBC driver registered as \"SQLite3\":\n"
    "run scripts/setup (it installs unixodbc-dev and libsqliteodbc and registers the driver).";

// Each file from argv[first] on is read whole, in binary. Reading stops at the first file that
// cannot be opened, and main then also prints the usage line.
bool ReadScripts(int argc, char** argv, int first, std::vector<std::string>& scripts)
{
    for (int i = first; i < argc; ++i)
    {
        std::ifstream in(argv[i], std::ios::binary);
        if (!in)
        {
            std::cerr << "merovane-catalogue: cannot read " << argv[i] << "\n";
            return false;
        }
        std::ostringstream text;
        text << in.rdbuf();
        scripts.push_back(text.str());
    }
    return true;
}

int Create(const std::string& path, const std::vector<std::string>& scripts)
{
    std::error_code ec;
    // A dangling symlink counts as existing. When the query itself fails, ec takes the error and
    // exists sees no file, so creation is tried.
    if (std::filesystem::exists(std::filesystem::symlink_status(path, ec)))
        return 0;
    std::string error;
    if (!CreateCatalogueFile(path, scripts, error))
    {
        std::cerr << "merovane-catalogue: cannot make " << path << ":\n" << error << "\n" << kSetupHint << "\n";
        return 1;
    }
    std::cout << "Made the catalogue " << path << "\n";
    return 0;
}

int Check(const std::vector<std::string>& scripts)
{
    // mkdtemp replaces the XXXXXX in place, which is why the string's own writable buffer is
    // passed.
    std::string folder = (std::filesystem::temp_directory_path() / "merovane-catalogue-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr)
    {
        std::cerr << "merovane-catalogue: cannot make a temporary folder\n";
        return 1;
    }
    const std::string path = folder + "/Palvoriant.MDB";
    std::string error;
    // Creation, the ODBC open and the version check each run only if the step before succeeded,
    // and error keeps the first failure's text.
    bool ok = CreateCatalogueFile(path, scripts, error);
    if (ok)
    {
        try
        {
            // The database lives only inside the try block, so it is destroyed before the folder
            // is removed.
            CDatabase database;
            database.Open(MakeConnectText(path));
        }
        catch (const CDBException& e)
        {
            error = e.GetErrorText();
            ok = false;
        }
    }
    if (ok && !CheckDatabase(path))
    {
        error = "The new catalogue fails the version check.";
        ok = false;
    }
    std::error_code ignored;
    // The folder goes on success and on failure alike, and a failed removal does not change the
    // result.
    std::filesystem::remove_all(folder, ignored);
    if (!ok)
    {
        std::cerr << "No connection to a catalogue can be made:\n" << error << "\n" << kSetupHint << "\n";
        return 1;
    }
    return 0;
}
}  // namespace

int main(int argc, char** argv)
{
    // With no arguments the mode is empty and falls through to the usage line.
    const std::string mode = argc > 1 ? argv[1] : "";
    std::vector<std::string> scripts;
    // create needs a file and at least one script, and check needs at least one script.
    if (mode == "create" && argc >= 4 && ReadScripts(argc, argv, 3, scripts))
        return Create(argv[2], scripts);
    if (mode == "check" && argc >= 3 && ReadScripts(argc, argv, 2, scripts))
        return Check(scripts);
    std::cerr << "usage: merovane-catalogue create <file> <script>... | check <script>...\n";
    // Exit code 2 marks wrong usage, while 1 marks a failed create or check.
    return 2;
}
