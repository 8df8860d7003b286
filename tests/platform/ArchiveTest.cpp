/*
 * Tests the binary archive: the exact bytes of plain values, texts and arrays, the text length
 * prefixes and the wide text forms a load accepts, and byte-identical store–load–store round
 * trips. It also checks how loads fail on cut streams or on counts that lie. Document stores one
 * value of every kind and can record where each array's elements lie, so a test can predict
 * whether a cut gives endOfFile or badFormat. File saves must replace the file whole, or raise
 * writeFailed and keep the old file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <vector>

#include "platform/Archive.h"
#include "platform/Array.h"

namespace
{
using Bytes = std::vector<std::uint8_t>;

// Writes upper-case hex pairs separated by single spaces, the form the expected values take;
// {0x04, 0xD6} gives "04 D6".
std::string Hex(const Bytes& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (std::uint8_t b : bytes)
    {
        if (!out.empty())
            out += ' ';
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

Bytes Stored(const std::function<void(CArchive&)>& store)
{
    CArchive ar;
    store(ar);
    return ar.GetBuffer();
}

// A record of the kind arrays hold: it stores a text and a number but not every field it has.
struct Line
{
    // The fewest bytes a stored Line takes: an empty name is one length byte, then the four bytes
    // of qty. EveryCutStreamFails uses it to predict when a record count is more than a cut stream
    // can hold.
    static constexpr std::size_t kMinArchiveBytes = 1 + 4;
    std::string name;
    std::int32_t qty = 0;
    // Left out of Serialize, so a load shows whether existing elements are kept or replaced.
    std::int32_t notStored = 0;

    void Serialize(CArchive& ar)
    {
        if (ar.IsStoring())
            ar << name << qty;
        else
            ar >> name >> qty;
    }
};

using Ints = CValueArray<std::int32_t>;
using Reals = CValueArray<double>;
using Lines = CRecordArray<Line>;

// Adds each value in order. V is given explicitly for record arrays because a nested braced list
// cannot deduce it.
template <typename A, typename V>
A Make(std::initializer_list<V> values)
{
    A a;
    for (const V& v : values)
        a.Add(v);
    return a;
}

// Where an array's elements lie in a stored stream, to tell which failure a cut inside them gives.
struct ElementBlock
{
    // Four bytes past the array's start, skipping its 32-bit count; end is the buffer size after
    // the array, so an empty array has begin equal to end.
    std::size_t begin;  // just after the count
    std::size_t end;
    std::int32_t count;
    // The fewest stored bytes one element takes: 8 for a double, 4 for an int32,
    // Line::kMinArchiveBytes for a Line.
    std::size_t minBytes;
};

// A stream with every kind of value, text and array.
struct Document
{
    std::uint8_t kind = 0;
    std::uint16_t word = 0;
    std::int32_t number = 0;
    std::uint32_t colour = 0;
    double ratio = 0;
    std::string empty, ascii, chinese, medium, big;
    Reals ratios;
    Ints amounts;
    Lines lines;
    Ints none;

    static Document Sample(bool withBigText)
    {
        Document d;
        d.kind = 3;
        d.word = 0xBEEF;
        d.number = -123456;
        d.colour = 0x00FF8040;
        d.ratio = 0.1;
        d.ascii = "Container 40'";
        d.chinese = "集装箱 中文";
        d.medium = std::string(300, 'm');
        // medium's 300 bytes need the three-byte prefix (255 and up), and big's 70000 the
        // seven-byte one (65534 and up). The short form keeps EveryCutStreamFails, which loads
        // once per byte, quick.
        d.big = withBigText ? std::string(70000, 'b') : std::string("short");
        d.ratios = Make<Reals>({1.0, -2.5, 1e-300});
        d.amounts = Make<Ints>({1, 2, -3});
        d.lines = Make<Lines, Line>({{"甲", 4, 0}, {"", 0, 0}, {"line three", 7, 0}});
        return d;
    }

    // Stores and loads in one fixed order, so a loaded Document stores the same bytes again.
    // blocks gets one ElementBlock for each of the four arrays.
    void Serialize(CArchive& ar, std::vector<ElementBlock>* blocks = nullptr)
    {
        auto array = [&](auto& a, std::size_t minBytes) {
            // The start is taken only when storing, which is the only time these tests pass
            // blocks.
            const std::size_t start = ar.IsStoring() ? ar.GetBuffer().size() : 0;
            a.Serialize(ar);
            if (blocks)
                blocks->push_back({start + 4, ar.GetBuffer().size(), a.GetSize(), minBytes});
        };
        if (ar.IsStoring())
            ar << kind << word << number << colour << ratio << empty << ascii;
        else
            ar >> kind >> word >> number >> colour >> ratio >> empty >> ascii;
        array(ratios, 8);
        if (ar.IsStoring())
            ar << chinese << medium;
        else
            ar >> chinese >> medium;
        array(amounts, 4);
        array(lines, Line::kMinArchiveBytes);
        array(none, 4);
        if (ar.IsStoring())
            ar << big;
        else
            ar >> big;
    }
};

Bytes Store(Document d, std::vector<ElementBlock>* blocks = nullptr)
{
    CArchive ar;
    d.Serialize(ar, blocks);
    return ar.GetBuffer();
}

std::string Name(CArchiveException::Cause cause)
{
    switch (cause)
    {
    case CArchiveException::endOfFile: return "endOfFile";
    case CArchiveException::badFormat: return "badFormat";
    case CArchiveException::writeFailed: return "writeFailed";
    }
    return "?";
}

// The cause a load raises, or "none".
std::string FailureOf(const std::function<void()>& load)
{
    try
    {
        load();
    }
    catch (const CArchiveException& e)
    {
        return Name(e.GetCause());
    }
    return "none";
}

class TempFolder
{
public:
    TempFolder()
    {
        // mkdtemp replaces the XXXXXX in the string's own buffer and makes the folder; the
        // destructor removes it with everything in it.
        std::string pattern = std::filesystem::temp_directory_path() / "merovane-archive-XXXXXX";
        m_path = mkdtemp(pattern.data());
    }
    ~TempFolder() { std::filesystem::remove_all(m_path); }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }
    // Sorted, so a test can compare the folder to a fixed list and see that no other file was left
    // beside the target.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_path))
            names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path m_path;
};

Bytes ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
}  // namespace

TEST(Archive, PlainValuesAndArraysHaveTheirBytes)
{
    // Each case compares every byte a fresh archive gets. Numbers are little-endian, and arrays
    // are a 32-bit count followed by the elements. A record array writes only what each record's
    // Serialize writes, so notStored's 9 never appears.
    const struct { const char* name; std::function<void(CArchive&)> store; const char* hex; } cases[] = {
        {"byte", [](CArchive& ar) { ar << std::uint8_t(0xAB); }, "AB"},
        {"word", [](CArchive& ar) { ar << std::uint16_t(0x1234); }, "34 12"},
        {"int32", [](CArchive& ar) { ar << std::int32_t(-2); }, "FE FF FF FF"},
        {"uint32", [](CArchive& ar) { ar << std::uint32_t(0x01020304); }, "04 03 02 01"},
        {"double", [](CArchive& ar) { ar << 1.0; }, "00 00 00 00 00 00 F0 3F"},
        {"empty array", [](CArchive& ar) { Ints().Serialize(ar); }, "00 00 00 00"},
        {"empty record array", [](CArchive& ar) { Lines().Serialize(ar); }, "00 00 00 00"},
        {"doubles {1.0}", [](CArchive& ar) { Make<Reals>({1.0}).Serialize(ar); },
         "01 00 00 00 00 00 00 00 00 00 F0 3F"},
        {"int32s {1, 2}", [](CArchive& ar) { Make<Ints>({1, 2}).Serialize(ar); },
         "02 00 00 00 01 00 00 00 02 00 00 00"},
        {"records", [](CArchive& ar) { Make<Lines, Line>({{"中", 3, 9}}).Serialize(ar); },
         "01 00 00 00 02 D6 D0 03 00 00 00"},
        {"中文", [](CArchive& ar) { ar << std::string("中文"); }, "04 D6 D0 CE C4"},
        {"text CP936 lacks", [](CArchive& ar) { ar << std::string("a\xF0\x9F\x98\x80\xC3\x80"); }, "03 61 3F 3F"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Hex(Stored(c.store)), c.hex) << c.name;
}

TEST(Archive, TextPrefixesCountCp936Bytes)
{
    auto repeat = [](const std::string& unit, int n) {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += unit;
        return s;
    };
    // Under 255 CP936 bytes the length takes one byte. From 255 it is FF and a 16-bit length, and
    // from 65534 it is FF FF FF and a 32-bit length, all little-endian: 256 gives FF 00 01, and
    // 100000 (0x186A0) gives FF FF FF A0 86 01 00. The last two cases count two bytes per
    // character, not characters.
    const struct { std::string text; std::size_t cp936Bytes; const char* prefix; } cases[] = {
        {"", 0, "00"},
        {"x", 1, "01"},
        {std::string(254, 'x'), 254, "FE"},
        {std::string(255, 'x'), 255, "FF FF 00"},
        {std::string(256, 'x'), 256, "FF 00 01"},
        {std::string(65533, 'x'), 65533, "FF FD FF"},
        {std::string(65534, 'x'), 65534, "FF FF FF FE FF 00 00"},
        {std::string(65535, 'x'), 65535, "FF FF FF FF FF 00 00"},
        {std::string(100000, 'x'), 100000, "FF FF FF A0 86 01 00"},
        {repeat("中", 127), 254, "FE"},
        {repeat("中", 128), 256, "FF 00 01"},
    };
    for (const auto& c : cases)
    {
        const Bytes bytes = Stored([&](CArchive& ar) { ar << c.text; });
        const std::string prefixHex = c.prefix;
        // Hex spends three characters per byte except the last, so "FF 00 01" is 8 characters and
        // (8 + 1) / 3 gives 3 prefix bytes.
        const std::size_t prefixLength = (prefixHex.size() + 1) / 3;
        ASSERT_EQ(bytes.size(), prefixLength + c.cp936Bytes) << c.prefix;
        EXPECT_EQ(Hex(Bytes(bytes.begin(), bytes.begin() + prefixLength)), c.prefix) << c.cp936Bytes;

        CArchive in(bytes);
        std::string loaded;
        in >> loaded;
        EXPECT_EQ(loaded, c.text) << c.prefix;
        EXPECT_EQ(in.GetRemaining(), 0u);
    }
}

TEST(Archive, LoadsLongAndWideTextForms)
{
    const std::string repl = "\xEF\xBF\xBD";
    // A load also accepts FF FE FF followed by a count of 16-bit little-endian units, in the same
    // one-, three- or seven-byte count forms. A lone surrogate unit or an undecodable byte loads
    // as repl.
    const struct { const char* name; Bytes bytes; std::string text; } cases[] = {
        {"short", Concat({{0x03}, Text("abc")}), "abc"},
        {"16-bit length", Concat({{0xFF, 0x03, 0x00}, Text("abc")}), "abc"},
        {"32-bit length", Concat({{0xFF, 0xFF, 0xFF, 0x03, 0x00, 0x00, 0x00}, Text("abc")}), "abc"},
        {"16-bit empty", {0xFF, 0x00, 0x00}, ""},
        {"32-bit empty", {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00}, ""},
        {"wide", {0xFF, 0xFE, 0xFF, 0x03, 'a', 0, 'b', 0, 'c', 0}, "abc"},
        {"wide, 16-bit count", {0xFF, 0xFE, 0xFF, 0xFF, 0x03, 0x00, 'a', 0, 'b', 0, 'c', 0}, "abc"},
        {"wide, 32-bit count",
         {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x03, 0x00, 0x00, 0x00, 'a', 0, 'b', 0, 'c', 0}, "abc"},
        {"wide Chinese", {0xFF, 0xFE, 0xFF, 0x02, 0x2D, 0x4E, 0x87, 0x65}, "中文"},
        {"wide empty", {0xFF, 0xFE, 0xFF, 0x00}, ""},
        {"wide, unpaired surrogate", {0xFF, 0xFE, 0xFF, 0x02, 0x3D, 0xD8, 'x', 0}, repl + "x"},
        {"undecodable byte", {0x05, 0xD6, 0xD0, 0x80, 0xCE, 0xC4}, "中" + repl + "文"},
    };
    for (const auto& c : cases)
    {
        Bytes bytes = c.bytes;
        // The trailing byte must come out as the next value, so a load that reads too few or too
        // many bytes shows.
        bytes.push_back(0x5A);  // the next value must still be read intact
        CArchive in(bytes);
        std::string text;
        std::uint8_t next = 0;
        ASSERT_NO_THROW(in >> text >> next) << c.name;
        EXPECT_EQ(text, c.text) << c.name;
        EXPECT_EQ(next, 0x5A) << c.name;
        EXPECT_EQ(in.GetRemaining(), 0u) << c.name;
    }
}

TEST(Archive, StoreLoadStoreIsByteIdentical)
{
    const Bytes first = Store(Document::Sample(true));
    CArchive in(first);
    Document loaded;
    loaded.Serialize(in);
    EXPECT_EQ(in.GetRemaining(), 0u);
    EXPECT_EQ(loaded.word, 0xBEEF);
    EXPECT_EQ(loaded.number, -123456);
    EXPECT_EQ(loaded.ratio, 0.1);
    EXPECT_EQ(loaded.chinese, "集装箱 中文");
    EXPECT_EQ(loaded.big.size(), 70000u);
    ASSERT_EQ(loaded.lines.GetSize(), 3);
    EXPECT_EQ(loaded.lines[0].name, "甲");
    EXPECT_EQ(loaded.lines[2].qty, 7);
    ASSERT_EQ(loaded.ratios.GetSize(), 3);
    EXPECT_EQ(loaded.ratios[2], 1e-300);
    // Storing what was loaded must give exactly the first bytes, which covers the fields not
    // checked one by one above.
    EXPECT_EQ(Store(loaded), first);
}

TEST(Archive, LoadingAnEmptyArrayEmptiesAndReleases)
{
    Ints ints = Make<Ints>({1, 2, 3, 4, 5, 6});
    CArchive in1(Bytes{0, 0, 0, 0});
    ints.Serialize(in1);
    EXPECT_EQ(ints.GetSize(), 0);
    // A zero count must empty the array and also give its storage back, not just set the size.
    EXPECT_EQ(ints.GetCapacity(), 0);

    Lines lines = Make<Lines, Line>({{"a", 1, 0}, {"b", 2, 0}});
    CArchive in2(Bytes{0, 0, 0, 0});
    lines.Serialize(in2);
    EXPECT_EQ(lines.GetSize(), 0);
    EXPECT_EQ(lines.GetCapacity(), 0);
}

TEST(Archive, LoadingRecordsKeepsFieldsTheyDoNotStore)
{
    const Bytes bytes = Stored([](CArchive& ar) { Make<Lines, Line>({{"x", 1, 0}, {"y", 2, 0}, {"z", 3, 0}}).Serialize(ar); });
    Lines lines = Make<Lines, Line>({{"old", 0, 9}, {"old", 0, 8}});
    CArchive in(bytes);
    lines.Serialize(in);
    ASSERT_EQ(lines.GetSize(), 3);
    // The two existing records are loaded over in place and keep notStored (9 and 8); the third is
    // new and has the default 0.
    const struct { const char* name; int qty; int notStored; } expected[] = {{"x", 1, 9}, {"y", 2, 8}, {"z", 3, 0}};
    for (int k = 0; k < 3; ++k)
    {
        EXPECT_EQ(lines[k].name, expected[k].name);
        EXPECT_EQ(lines[k].qty, expected[k].qty);
        EXPECT_EQ(lines[k].notStored, expected[k].notStored) << k;
    }
}

TEST(Archive, EveryCutStreamFails)
{
    std::vector<ElementBlock> blocks;
    const Bytes full = Store(Document::Sample(false), &blocks);
    // One block each for ratios, amounts, lines and none.
    ASSERT_EQ(blocks.size(), 4u);
    for (std::size_t cut = 0; cut < full.size(); ++cut)
    {
        // A cut inside an array's elements fails the count check when the rest cannot hold the
        // count; every other cut meets the end of the stream.
        std::string expected = "endOfFile";
        // amounts holds 3 int32s, so a cut 5 bytes past its begin leaves 5 / 4 = 1 element's
        // worth, less than 3, and gives badFormat. A cut exactly at begin leaves 0 and gives
        // badFormat too. none has count 0 and an empty block, so it never does.
        for (const ElementBlock& b : blocks)
            if (cut >= b.begin && cut < b.end && static_cast<std::size_t>(b.count) > (cut - b.begin) / b.minBytes)
                expected = "badFormat";
        CArchive in(Bytes(full.begin(), full.begin() + cut));
        Document d;
        EXPECT_EQ(FailureOf([&] { d.Serialize(in); }), expected) << "cut at " << cut << " of " << full.size();
    }
    CArchive whole(full);
    Document d;
    // The whole stream loads cleanly, so each failure above came from its cut.
    EXPECT_EQ(FailureOf([&] { d.Serialize(whole); }), "none");
}

TEST(Archive, BadCountsAndLengthsFailBeforeAnythingIsAllocated)
{
    enum Target { text, ints, reals, lines };
    // The badFormat counts cannot fit the bytes left: two records with 9 bytes left need at least
    // 2 × 5 = 10. With 10 bytes the count passes and the second record runs out instead, giving
    // endOfFile. Text lengths past the end give endOfFile.
    const struct { const char* name; Target target; Bytes bytes; const char* cause; } cases[] = {
        {"negative count", ints, {0xFF, 0xFF, 0xFF, 0xFF}, "badFormat"},
        {"most negative count", ints, {0x00, 0x00, 0x00, 0x80}, "badFormat"},
        {"huge count", ints, {0xFF, 0xFF, 0xFF, 0x7F, 1, 0, 0, 0}, "badFormat"},
        {"two ints, room for one", ints, {2, 0, 0, 0, 1, 0, 0, 0}, "badFormat"},
        {"one double, 7 bytes", reals, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "badFormat"},
        {"two records, 9 bytes", lines, {2, 0, 0, 0, 1, 'a', 1, 0, 0, 0, 0, 1, 0}, "badFormat"},
        {"huge record count", lines, {0x00, 0x00, 0x00, 0x40, 0, 0, 0, 0, 0}, "badFormat"},
        {"second record cut", lines, {2, 0, 0, 0, 1, 'a', 1, 0, 0, 0, 0, 1, 0, 0}, "endOfFile"},
        {"count cut", ints, {1, 0, 0}, "endOfFile"},
        {"text longer than the stream", text, Concat({{0x05}, Text("ab")}), "endOfFile"},
        {"16-bit length past the end", text, {0xFF, 0x10, 0x00, 'x'}, "endOfFile"},
        {"32-bit length past the end", text, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'x'}, "endOfFile"},
        {"wide text past the end", text, {0xFF, 0xFE, 0xFF, 0x05, 'a', 0}, "endOfFile"},
        {"huge wide text", text, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'a', 0}, "endOfFile"},
        {"wide marker for a wide count", text, {0xFF, 0xFE, 0xFF, 0xFF, 0xFE, 0xFF, 0, 0}, "badFormat"},
    };
    for (const auto& c : cases)
    {
        Ints intArray = Make<Ints>({7, 8, 9});
        Reals realArray = Make<Reals>({7.0, 8.0, 9.0});
        Lines lineArray = Make<Lines, Line>({{"keep", 1, 0}, {"these", 2, 0}, {"three", 3, 0}});
        std::string s = "unchanged";
        // Taken before the load, to show that a refused count reserved no storage.
        const int capacities[] = {intArray.GetCapacity(), realArray.GetCapacity(), lineArray.GetCapacity()};
        CArchive in(c.bytes);
        const std::string cause = FailureOf([&] {
            switch (c.target)
            {
            case text: in >> s; break;
            case ints: intArray.Serialize(in); break;
            case reals: realArray.Serialize(in); break;
            case lines: lineArray.Serialize(in); break;
            }
        });
        EXPECT_EQ(cause, c.cause) << c.name;
        // Every failing text load must leave the target string as it was, whatever the cause.
        EXPECT_EQ(s, "unchanged") << c.name;
        // Only a count refused before any element is read promises untouched arrays. An endOfFile
        // part way may have changed them, so those cases check only the cause.
        if (std::string(c.cause) == "badFormat" && c.target != text)
        {
            // Refused at the count: the arrays are as they were.
            EXPECT_EQ(intArray.GetSize(), 3) << c.name;
            EXPECT_EQ(intArray[2], 9) << c.name;
            EXPECT_EQ(intArray.GetCapacity(), capacities[0]) << c.name;
            EXPECT_EQ(realArray.GetSize(), 3) << c.name;
            EXPECT_EQ(realArray.GetCapacity(), capacities[1]) << c.name;
            EXPECT_EQ(lineArray.GetSize(), 3) << c.name;
            EXPECT_EQ(lineArray.GetCapacity(), capacities[2]) << c.name;
            EXPECT_EQ(lineArray[0].name, "keep") << c.name;
        }
    }
}

TEST(Archive, SavesAndLoadsFiles)
{
    TempFolder folder;
    const std::string path = folder / "task.pvf";
    const Bytes first = Store(Document::Sample(false));
    CArchive out1;
    Document::Sample(false).Serialize(out1);
    out1.SaveToFile(path);
    EXPECT_EQ(ReadFile(path), first);

    CArchive out2;
    out2 << std::string("replaced");
    out2.SaveToFile(path);
    EXPECT_EQ(ReadFile(path), out2.GetBuffer());
    // Saving over an existing file leaves just that file, with nothing beside it.
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"task.pvf"});

    CArchive in = CArchive::LoadFromFile(path);
    std::string text;
    in >> text;
    EXPECT_EQ(text, "replaced");

    EXPECT_EQ(FailureOf([&] { CArchive::LoadFromFile(folder / "missing.pvf"); }), "endOfFile");
}

TEST(Archive, AFailedSaveRaisesAndKeepsTheOldFile)
{
    TempFolder folder;
    CArchive out;
    out << std::string(5000, 'n');

    // A missing folder here, and below a non-empty folder at the target's path, must raise
    // writeFailed and leave nothing new.
    EXPECT_EQ(FailureOf([&] { out.SaveToFile(folder / "no-such-folder" / "task.pvf"); }), "writeFailed");
    EXPECT_TRUE(folder.Names().empty());

    std::filesystem::create_directory(folder / "folder.pvf");
    std::ofstream(folder / "folder.pvf" / "inside") << "x";
    EXPECT_EQ(FailureOf([&] { out.SaveToFile(folder / "folder.pvf"); }), "writeFailed");
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"folder.pvf"});

    // A write that stops part way (here a file-size limit, as on a full disk) must not replace
    // the old file with a short one.
    const std::filesystem::path path = folder / "task.pvf";
    std::ofstream(path) << "old contents";
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 1000;
    // Ignoring SIGXFSZ makes a write past RLIMIT_FSIZE fail with an error instead of ending the
    // process. The 5000-byte text against a 1000-byte limit stops the write part way.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::string cause = FailureOf([&] { out.SaveToFile(path); });
    // The old limit and handler are restored before the checks, so the rest of the run writes
    // without the limit.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(cause, "writeFailed");
    EXPECT_EQ(ReadFile(path), Text("old contents"));
    // The old file keeps its bytes, and no partly written file is left beside it.
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"folder.pvf", "task.pvf"}));
}
