#include <climits>
#include <gtest/gtest.h>

#include "HandBytes.h"
#include "support/TaskFixtures.h"
#include "platform/Archive.h"
#include "support/ArchiveBytes.h"
#include "tasks/MBLFDoc.h"
#include "tasks/MBMCDoc.h"
#include "tasks/SBMCDoc.h"
#include "tasks/TaskFileException.h"
#include "tasks/VLRTDoc.h"

namespace
{
CTaskGoodsArray SampleLines()
{
    const CBoxData a = MakeFullGoods("甲", 300, 400, 500);
    const CBoxData b = MakeFullGoods("乙", 200, 200, 200);
    CTaskGoodsArray lines;
    lines.Add(GoodsLine(a, 10, 1));
    lines.Add(SetLine(MakeSet("套", {{a, 1}, {b, 2}}), 3, 0));
    return lines;
}

CResultArray SampleResults()
{
    const CBoxData a = MakeFullGoods("甲", 300, 400, 500);
    CResultArray results;
    results.Add(MakeResult(MakeContainer("柜", 5898, 2352, 2393), {Block(a, 1, 2, 3, 0, 0, 0)}));
    return results;
}

template <typename Doc>
std::vector<std::uint8_t> Stored(Doc& doc)
{
    CArchive ar;
    doc.Serialize(ar);
    return ar.GetBuffer();
}

std::vector<std::uint8_t> FullMBMC()
{
    CMBMCDoc doc;
    doc.goodsLines = SampleLines();
    doc.containerTypes.Add(Limit(MakeContainer("柜", 5898, 2352, 2393), 2));
    doc.results = SampleResults();
    return Stored(doc);
}

std::vector<std::uint8_t> FullSBMC(std::int32_t mode)
{
    CSBMCDoc doc;
    doc.mode = mode;
    doc.goods = MakeFullGoods("甲", 300, 400, 500);
    doc.set = MakeSet("套", {{doc.goods, 2}});
    doc.containers.Add(MakeContainer("柜", 5898, 2352, 2393));
    doc.results = SampleResults();
    return Stored(doc);
}

std::vector<std::uint8_t> FullVLRT()
{
    CVolRatioDoc doc;
    doc.goodsLines = SampleLines();
    doc.ratios.Add(1);
    doc.ratios.Add(2);
    doc.containers.Add(MakeContainer("柜", 5898, 2352, 2393));
    doc.results = SampleResults();
    return Stored(doc);
}

std::vector<std::uint8_t> FullMBLF()
{
    CMBLFDoc doc;
    doc.goodsLines = SampleLines();
    doc.openFlags.Add(0);
    doc.openFlags.Add(1);
    doc.containerTypes.Add(Limit(MakeContainer("柜", 5898, 2352, 2393), 2));
    doc.results = SampleResults();
    return Stored(doc);
}

void PutI32(std::vector<std::uint8_t>& bytes, std::size_t offset, std::int32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i));
}

// Loads through a file into a document that already holds a task; returns the reason of the
// failure, or -1, and checks that the document kept what it held.
template <typename Doc>
int LoadIntoFullDocument(const std::vector<std::uint8_t>& bytes)
{
    CTempFolder dir;
    const std::string bad = dir.File("bad.pvf");
    WriteBytes(bad, bytes);

    Doc doc;
    doc.results = SampleResults();
    doc.SetPathName("/old/path.pvf");
    doc.SetModifiedFlag();
    const std::vector<std::uint8_t> before = Stored(doc);
    int reason = -1;
    try
    {
        doc.LoadFile(bad);
    }
    catch (const CTaskFileException& e)
    {
        reason = e.GetReason();
        EXPECT_NE(e.GetPath().find("bad.pvf"), std::string::npos);
    }
    if (reason >= 0)
    {
        EXPECT_EQ(Stored(doc), before);
        EXPECT_EQ(doc.GetPathName(), "/old/path.pvf");
        EXPECT_TRUE(doc.IsModified());
    }
    return reason;
}
}  // namespace

TEST(TaskFileBadInput, EveryCutOffFileFails)
{
    ExpectEveryPrefixRefused<CMBMCDoc>(FullMBMC());
    ExpectEveryPrefixRefused<CSBMCDoc>(FullSBMC(CSBMCDoc::kModeGoods));
    ExpectEveryPrefixRefused<CSBMCDoc>(FullSBMC(CSBMCDoc::kModeSet));
    ExpectEveryPrefixRefused<CVolRatioDoc>(FullVLRT());
    ExpectEveryPrefixRefused<CMBLFDoc>(FullMBLF());
}

TEST(TaskFileBadInput, ACutOffFileLeavesTheTargetAsItWas)
{
    const std::vector<std::uint8_t> full = FullMBMC();
    for (std::size_t cut : {std::size_t{0}, std::size_t{15}, std::size_t{16}, full.size() / 2, full.size() - 1})
    {
        const std::vector<std::uint8_t> prefix(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(cut));
        const int reason = LoadIntoFullDocument<CMBMCDoc>(prefix);
        EXPECT_TRUE(reason == CTaskFileException::badSchema || reason == CTaskFileException::endOfFile ||
                    reason == CTaskFileException::badFormat)
            << "cut at " << cut << " gave " << reason;
    }
    EXPECT_EQ(LoadIntoFullDocument<CMBMCDoc>(full), -1);
}

TEST(TaskFileBadInput, ImpossibleCountsAreRefusedBeforeAnythingIsAllocated)
{
    const std::int32_t counts[] = {-1, INT_MIN, INT_MAX, 1 << 24};
    for (std::int32_t count : counts)
    {
        SCOPED_TRACE("count " + std::to_string(count));
        // The first member's count, and the block count of the first result.
        for (std::size_t offset : {16u, 20u})
        {
            std::vector<std::uint8_t> bytes = FullMBMC();
            PutI32(bytes, offset, count);
            EXPECT_EQ(LoadIntoFullDocument<CMBMCDoc>(bytes), CTaskFileException::badFormat) << offset;
        }
        std::vector<std::uint8_t> sbmc = FullSBMC(CSBMCDoc::kModeNone);
        PutI32(sbmc, 20, count);  // after the mode: the container count
        EXPECT_EQ(LoadIntoFullDocument<CSBMCDoc>(sbmc), CTaskFileException::badFormat);
        std::vector<std::uint8_t> vlrt = FullVLRT();
        PutI32(vlrt, 16, count);
        EXPECT_EQ(LoadIntoFullDocument<CVolRatioDoc>(vlrt), CTaskFileException::badFormat);
        std::vector<std::uint8_t> mblf = FullMBLF();
        PutI32(mblf, 16, count);
        EXPECT_EQ(LoadIntoFullDocument<CMBLFDoc>(mblf), CTaskFileException::badFormat);
    }
}

TEST(TaskFileBadInput, ATextLongerThanTheFileIsRefused)
{
    for (const std::string& prefix : {std::string("\xFF\xFF\xFF\xF0\xFF\xFF\x7F", 7), std::string("\xFF\xFE\xFF" "\xFF\xFF\xFF" "\xFF\xFF\xFF\x7F", 10),
                                     std::string("\xFF\xF0\xFF", 3)})
    {
        CHandBytes hand;
        hand.Header("SBMC").I32(1).U32(0).Raw(prefix).Raw("short");
        const int reason = LoadIntoFullDocument<CSBMCDoc>(hand.bytes);
        EXPECT_EQ(reason, CTaskFileException::endOfFile);
    }
}

TEST(TaskFileBadInput, AnUnknownSingleGoodsModeIsRefused)
{
    for (std::int32_t mode : {3, -1, 255, INT_MAX})
    {
        std::vector<std::uint8_t> bytes = FullSBMC(CSBMCDoc::kModeNone);
        PutI32(bytes, 16, mode);
        EXPECT_EQ(LoadIntoFullDocument<CSBMCDoc>(bytes), CTaskFileException::badFormat) << mode;
    }
}

TEST(TaskFileBadInput, FlagsOrRatiosThatDoNotMatchTheGoodsLinesAreRefused)
{
    for (int flags : {0, 1, 3})
    {
        CMBLFDoc doc;
        doc.goodsLines = SampleLines();
        for (int i = 0; i < flags; ++i)
            doc.openFlags.Add(1);
        EXPECT_EQ(LoadIntoFullDocument<CMBLFDoc>(Stored(doc)), CTaskFileException::badFormat) << flags;
    }
    for (int ratios : {0, 1, 3})
    {
        CVolRatioDoc doc;
        doc.goodsLines = SampleLines();
        for (int i = 0; i < ratios; ++i)
            doc.ratios.Add(1.0);
        EXPECT_EQ(LoadIntoFullDocument<CVolRatioDoc>(Stored(doc)), CTaskFileException::badFormat) << ratios;
    }
}

TEST(TaskFileBadInput, AHeaderOfAnotherKindVersionOrFormatIsABadSchema)
{
    const struct
    {
        const char* hex;
    } headers[] = {
        {"50564603 00000000 4D424D43 00000000"},  // version 3
        {"50564601 00000000 4D424D43 00000000"},  // version 1
        {"50565802 00000000 4D424D43 00000000"},  // "PVX"
        {"50564602 00000000 4D424C46 00000000"},  // another kind
        {"50564602 00000000 50564443 00000000"},  // the base tag
        {"50564602 00000000 6D626D63 00000000"},  // letter case differs
    };
    for (const auto& h : headers)
    {
        std::vector<std::uint8_t> bytes = HexBytes(h.hex);
        const std::vector<std::uint8_t> body = HexBytes("00000000 00000000 00000000");
        bytes.insert(bytes.end(), body.begin(), body.end());
        EXPECT_EQ(LoadIntoFullDocument<CMBMCDoc>(bytes), CTaskFileException::badSchema) << h.hex;
    }
}

TEST(TaskFileBadInput, AMissingFileIsUnreadable)
{
    CTempFolder dir;
    CMBMCDoc doc;
    try
    {
        doc.LoadFile(dir.File("missing.pvf"));
        ADD_FAILURE() << "loaded a missing file";
    }
    catch (const CTaskFileException& e)
    {
        EXPECT_EQ(e.GetReason(), CTaskFileException::unreadable);
    }
    EXPECT_THROW(doc.LoadFile(dir.Path()), CTaskFileException);
}
