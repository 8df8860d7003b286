// A task file from any bytes, opened the way the program opens one. A file that loads is saved,
// opened again and saved again: the second file must load and both saves must hold the same bytes.
#include <cstdint>
#include <exception>

#include "FuzzSupport.h"
#include "platform/ArchiveException.h"
#include "tasks/TaskFileOpen.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CSilentMessageHook silent;
    CMessageHook* previous = SetMessageHook(&silent);
    const std::string input = FuzzFile("input.pvf");
    const std::string first = FuzzFile("first.pvf");
    const std::string second = FuzzFile("second.pvf");
    WriteWholeFile(input, data, size);

    COpenedTask opened = OpenTaskFile(input, {});
    if (opened.loaded)
    {
        opened.loaded->SaveFile(first);
        COpenedTask again = OpenTaskFile(first, {});
        Require(again.loaded != nullptr, "a saved task file opens again");
        again.loaded->SaveFile(second);
        Require(ReadWholeFile(first) == ReadWholeFile(second), "saving a reopened task gives the same bytes");
    }
    SetMessageHook(previous);
    return 0;
}
