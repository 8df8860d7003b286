#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/MessageHook.h"

// Shared by the fuzz targets: a private folder for the files a target writes, whole-file reads
// and writes, a message hook that answers without showing anything, and a check that stops the
// run (and so keeps the input) when a property does not hold.

// A folder of this process, made once and removed when the process ends.
inline const std::string& FuzzFolder()
{
    static const std::string folder = [] {
        char pattern[] = "/tmp/merovane-fuzz-XXXXXX";
        const char* made = mkdtemp(pattern);
        if (made == nullptr)
            std::abort();
        return std::string(made);
    }();
    static const struct Cleanup
    {
        ~Cleanup() { std::system(("rm -rf '" + FuzzFolder() + "'").c_str()); }
    } cleanup;
    return folder;
}

inline std::string FuzzFile(const std::string& name)
{
    return FuzzFolder() + "/" + name;
}

inline void WriteWholeFile(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

inline std::vector<std::uint8_t> ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Answers every message with its default button.
class CSilentMessageHook : public CMessageHook
{
public:
    int Show(const MessageRequest& request) override { return request.defaultAnswer; }
};

// Stops the run with the reason: libFuzzer keeps the input that got here.
inline void Require(bool holds, const char* what)
{
    if (!holds)
    {
        std::fprintf(stderr, "fuzz property failed: %s\n", what);
        std::abort();
    }
}
