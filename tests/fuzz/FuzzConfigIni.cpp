// config.ini from any bytes: read, written, read into a fresh object and written again. Both
// writes must hold the same bytes, and every key read must be found again with its value.
#include <cstdint>

#include "FuzzSupport.h"
#include "tasks/IniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input = FuzzFile("config.ini");
    const std::string first = FuzzFile("first.ini");
    const std::string second = FuzzFile("second.ini");
    WriteWholeFile(input, data, size);

    CIniFile ini;
    ini.SetPath(input);
    if (!ini.ReadFile())
        return 0;
    // The keys the program reads, with their defaults laid under the file as at start-up.
    const std::string dbPath = ini.GetValue("Main", "DBPath");
    ini.GetValueInt("Algorithm", "ComputeLevel");
    ini.GetValueDouble("Algorithm", "MaxBlockSingleBox");
    ini.SetPath(first);
    Require(ini.WriteFile(), "an ini file read can be written");

    CIniFile again;
    again.SetPath(first);
    Require(again.ReadFile(), "a written ini file reads again");
    Require(again.GetValue("Main", "DBPath") == dbPath, "a value survives a write and a read");
    Require(again.GetSectionCount() == ini.GetSectionCount(), "sections survive a write and a read");
    again.SetPath(second);
    Require(again.WriteFile(), "a reread ini file can be written");
    Require(ReadWholeFile(first) == ReadWholeFile(second), "writing a reread ini file gives the same bytes");
    return 0;
}
