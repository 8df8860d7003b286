// A column-layout template from any bytes, opened as the format dialogs open one. What it reads
// is saved, and the saved file must read back whole: the same columns, each title as code page
// 936 holds it; saving that again must give the same bytes.
#include <cstdint>

#include "FuzzSupport.h"
#include "platform/Cp936.h"
#include "presentation/XlsLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input = FuzzFile("input.etp");
    const std::string first = FuzzFile("first.etp");
    const std::string second = FuzzFile("second.etp");
    WriteWholeFile(input, data, size);

    CXlsLayout read;
    if (!read.Load(input))
        return 0;
    Require(read.GetSize() <= CXlsLayout::kMaxColumns, "a template has no more columns than a sheet");
    Require(read.Save(first), "a template read can be saved");

    CXlsLayout again;
    Require(again.Load(first), "a saved template opens again");
    Require(again.GetSize() == read.GetSize(), "a saved template reads back whole");
    for (int i = 0; i < read.GetSize(); ++i)
    {
        Require(again[i].kind == read[i].kind && again[i].unit == read[i].unit, "kinds and units survive");
        for (int r = 0; r < 3; ++r)
            Require(again[i].reserved[r] == read[i].reserved[r], "reserved numbers survive");
        Require(again[i].title == Cp936ToUtf8(Utf8ToCp936(read[i].title)), "titles survive");
    }
    Require(again.Save(second), "a reread template can be saved");
    Require(ReadWholeFile(first) == ReadWholeFile(second), "saving a reread template gives the same bytes");
    return 0;
}
