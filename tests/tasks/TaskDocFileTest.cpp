/*
 * Checks how the four task document kinds are written to and read from files: many-goods,
 * single-goods, volume-ratio and open-quantity. Round-trip tests fill a document from CSample,
 * save it, load it into a new document, and compare it member by member. They also require a
 * second save of the loaded copy to match the first file byte for byte. Streams built by hand with
 * CHandBytes fix each kind's member order and record layout without relying on the writer. The
 * remaining tests cover empty documents, ignored header bytes, trailing bytes, text that cannot be
 * decoded, and a failed save.
 */
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>

#include "HandBytes.h"
#include "support/TaskFixtures.h"
#include "platform/Archive.h"
#include "support/ArchiveBytes.h"
#include "tasks/MBLFDoc.h"
#include "tasks/MBMCDoc.h"
#include "tasks/SBMCDoc.h"
#include "tasks/TaskFileOpen.h"
#include "tasks/VLRTDoc.h"

namespace
{
// The shared inputs use non-ASCII names, a set with two members, a negative line quantity and a -1
// container limit. Round trips therefore cover signed fields and multi-byte text as well as plain
// values.
struct CSample
{
    CBoxData screw = MakeFullGoods("螺丝钉", 300, 400, 500);
    CBoxData widget = MakeFullGoods("Widget 小件", 120, 80, 60);
    CGoodsSet kit = MakeSet("工具箱", {{screw, 2}, {widget, 3}});
    CContainerData c20 = MakeContainer("二十尺柜", 5898, 2352, 2393);
    CContainerData c40 = MakeContainer("四十尺高柜", 12032, 2352, 2698);

    CTaskGoodsArray Lines() const
    {
        CTaskGoodsArray lines;
        lines.Add(GoodsLine(screw, 120, 2));
        lines.Add(SetLine(kit, 7, 5));
        lines.Add(GoodsLine(widget, -3, 0));
        return lines;
    }
    CContainerLimitArray Types() const
    {
        CContainerLimitArray types;
        types.Add(Limit(c20, 2));
        types.Add(Limit(c40, -1));
        return types;
    }
    CContainerArray Containers() const
    {
        CContainerArray containers;
        containers.Add(c20);
        containers.Add(c40);
        return containers;
    }
    CResultArray Results() const
    {
        CResultArray results;
        // One container holds two blocks at different positions and the other holds none, so both
        // a filled and an empty block list get written.
        results.Add(MakeResult(c20, {Block(screw, 2, 3, 4, 0, 0, 0), Block(widget, 1, 1, 5, 600, 0, 0)}));
        results.Add(MakeResult(c40, {}));
        return results;
    }
};

// Saves, loads into a new document, compares, and saves the loaded one again.
template <typename Doc, typename Expect>
void ExpectRoundTrip(Doc& original, Expect expectSame)
{
    CTempFolder dir;
    // The space and non-ASCII characters in this file name test that saving and the stored path
    // name handle such paths.
    const std::string first = dir.File("任务 一.pvf");
    const std::string second = dir.File("again.pvf");
    // Both documents are marked modified before the save and before the load. The later IsModified
    // checks then show that SaveFile and LoadFile each clear the flag.
    original.SetModifiedFlag();
    original.SaveFile(first);
    EXPECT_FALSE(original.IsModified());
    EXPECT_EQ(original.GetPathName(), GetCanonicalPath(first));

    Doc loaded;
    loaded.SetModifiedFlag();
    loaded.LoadFile(first);
    expectSame(original, loaded);
    EXPECT_FALSE(loaded.IsModified());
    EXPECT_EQ(loaded.GetPathName(), GetCanonicalPath(first));

    // A byte-identical second save catches members the per-kind comparison does not look at, and
    // any change of order or text encoding after reloading.
    loaded.SaveFile(second);
    EXPECT_EQ(ReadBytes(second), ReadBytes(first));
}

std::vector<std::uint8_t> Stored(CLoadTaskDoc& doc)
{
    // Serializes into an in-memory archive so tests can compare exact bytes without touching the
    // file system.
    CArchive ar;
    doc.Serialize(ar);
    return ar.GetBuffer();
}

template <typename Doc>
void LoadHand(const CHandBytes& hand, Doc& doc)
{
    LoadBytes(hand.bytes, doc);
}

void ExpectHandGoods(const CBoxData& goods, std::uint8_t idSeed)
{
    // Builds the expected GUID from the sixteen bytes Guid(idSeed) writes, split 4, 2, 2 and 8
    // across the GUID fields and copied in host byte order. Only the ID depends on the seed; every
    // other field checked below is the same for each hand-made goods record.
    CHandBytes id;
    id.Guid(idSeed);
    CGuid expectedId;
    std::memcpy(&expectedId.Data1, id.bytes.data(), 4);
    std::memcpy(&expectedId.Data2, id.bytes.data() + 4, 2);
    std::memcpy(&expectedId.Data3, id.bytes.data() + 6, 2);
    std::memcpy(expectedId.Data4, id.bytes.data() + 8, 8);
    EXPECT_TRUE(goods.ID == expectedId);
    EXPECT_EQ(goods.COLOR, 0x00112233u);
    EXPECT_EQ(goods.NAME, "货物");
    EXPECT_EQ(goods.DIMENSION_UNIT, 3);
    EXPECT_EQ(goods.LOAD_LENGTH, 300);
    EXPECT_EQ(goods.LOAD_WIDTH, 400);
    EXPECT_EQ(goods.LOAD_HEIGHT, 500);
    EXPECT_EQ(goods.REAL_LENGTH, 301);
    EXPECT_EQ(goods.REAL_WIDTH, 401);
    EXPECT_EQ(goods.REAL_HEIGHT, 501);
    EXPECT_EQ(goods.SUPPORT_PCT_LENGTH, 0.6);
    EXPECT_EQ(goods.SUPPORT_PCT_WIDTH, 0.7);
    EXPECT_EQ(goods.SUPPORT_PCT_HEIGHT, 0.5);
    EXPECT_EQ(goods.ORIENT[2].ALLOW, 0);
    EXPECT_EQ(goods.ORIENT[2].MAX_PLACE_VERT, 7);
    EXPECT_EQ(goods.ORIENT[3].ALLOW, 1);
    EXPECT_EQ(goods.PRICE, 2.5);
    EXPECT_EQ(goods.NET_WEIGHT, 1000);
    EXPECT_EQ(goods.GROSS_WEIGHT, 1100);
    EXPECT_EQ(goods.WEIGHT_UNIT, 2);
    EXPECT_EQ(goods.PCS_COUNT, 4);
    EXPECT_EQ(goods.STACK_CLASS, 5);
    EXPECT_EQ(goods.R_D_3, 13);
}

void ExpectHandContainer(const CContainerData& container, const std::string& name)
{
    // Everything except the name is fixed, so one helper serves every hand-made container record.
    EXPECT_EQ(container.NAME, name);
    EXPECT_EQ(container.COLOR, 0xC0C0C0u);
    EXPECT_EQ(container.REAL_L, 12000);
    EXPECT_EQ(container.REAL_W, 2350);
    EXPECT_EQ(container.REAL_H, 2380);
    EXPECT_EQ(container.CONNER_L, 1);
    EXPECT_EQ(container.CONNER_W, 2);
    EXPECT_EQ(container.CONNER_H, 3);
    EXPECT_EQ(container.DOOR_L, 4);
    EXPECT_EQ(container.DOOR_W, 5);
    EXPECT_EQ(container.DOOR_H, 6);
    EXPECT_EQ(container.COST, 100);
    EXPECT_EQ(container.NET_WEIGHT, 5000000);
    EXPECT_EQ(container.WEIGHT_CAPACITY, 20000000);
    EXPECT_EQ(container.WEIGHT_UNIT, 3);
}
}  // namespace

TEST(TaskDocFile, ManyGoodsTaskSurvivesSaveAndLoad)
{
    const CSample s;
    CMBMCDoc doc;
    doc.goodsLines = s.Lines();
    doc.containerTypes = s.Types();
    doc.results = s.Results();
    ExpectRoundTrip(doc, [](const CMBMCDoc& e, const CMBMCDoc& a) {
        ExpectSameLines(e.goodsLines, a.goodsLines);
        ExpectSameLimits(e.containerTypes, a.containerTypes);
        ExpectSameResults(e.results, a.results);
    });
}

TEST(TaskDocFile, SingleGoodsTaskSurvivesSaveAndLoadInEveryMode)
{
    const CSample s;
    // Each mode round-trips. Goods are compared only in goods mode and the set only in set mode,
    // because in the other modes that member is not expected to come back.
    for (std::int32_t mode : {CSBMCDoc::kModeNone, CSBMCDoc::kModeGoods, CSBMCDoc::kModeSet})
    {
        SCOPED_TRACE("mode " + std::to_string(mode));
        CSBMCDoc doc;
        doc.mode = mode;
        doc.goods = s.screw;
        doc.set = s.kit;
        doc.containers = s.Containers();
        doc.results = s.Results();
        ExpectRoundTrip(doc, [](const CSBMCDoc& e, const CSBMCDoc& a) {
            EXPECT_EQ(a.mode, e.mode);
            if (e.mode == CSBMCDoc::kModeGoods)
            {
                EXPECT_TRUE(a.goods == e.goods);
            }
            if (e.mode == CSBMCDoc::kModeSet)
                ExpectSameSet(e.set, a.set);
            ExpectSameContainers(e.containers, a.containers);
            ExpectSameResults(e.results, a.results);
        });
    }
}

TEST(TaskDocFile, VolumeRatioTaskSurvivesSaveAndLoad)
{
    const CSample s;
    CVolRatioDoc doc;
    doc.goodsLines = s.Lines();
    // 0.125 and 3e10 are exact doubles, so exact equality after reloading is a fair check. 3e10 is
    // also beyond the 32-bit integer range, so a ratio stored as such an integer would fail.
    for (double ratio : {1.0, 0.125, 3e10})
        doc.ratios.Add(ratio);
    doc.containers = s.Containers();
    doc.results = s.Results();
    ExpectRoundTrip(doc, [](const CVolRatioDoc& e, const CVolRatioDoc& a) {
        ExpectSameLines(e.goodsLines, a.goodsLines);
        ASSERT_EQ(a.ratios.GetSize(), e.ratios.GetSize());
        for (int i = 0; i < e.ratios.GetSize(); ++i)
            EXPECT_EQ(a.ratios[i], e.ratios[i]);
        ExpectSameContainers(e.containers, a.containers);
        ExpectSameResults(e.results, a.results);
    });
}

TEST(TaskDocFile, OpenQuantityTaskSurvivesSaveAndLoad)
{
    const CSample s;
    CMBLFDoc doc;
    doc.goodsLines = s.Lines();
    // The flags are mixed so that a dropped or reordered flag changes the comparison.
    for (std::int32_t flag : {1, 0, 1})
        doc.openFlags.Add(flag);
    doc.containerTypes = s.Types();
    doc.results = s.Results();
    ExpectRoundTrip(doc, [](const CMBLFDoc& e, const CMBLFDoc& a) {
        ExpectSameLines(e.goodsLines, a.goodsLines);
        ASSERT_EQ(a.openFlags.GetSize(), e.openFlags.GetSize());
        for (int i = 0; i < e.openFlags.GetSize(); ++i)
            EXPECT_EQ(a.openFlags[i], e.openFlags[i]);
        ExpectSameLimits(e.containerTypes, a.containerTypes);
        ExpectSameResults(e.results, a.results);
    });
}

TEST(TaskDocFile, EmptyDocumentsWriteTheHeaderAndEmptyMembers)
{
    CMBMCDoc mbmc;
    CSBMCDoc sbmc;
    CVolRatioDoc vlrt;
    CMBLFDoc mblf;
    // Each expected stream is sixteen header bytes followed by one zero word per member. That is
    // three words for the many-goods and single-goods kinds and four for the other two, matching
    // the member counts in the hand-made files below. The second and fourth header words are zero,
    // as the ignored-header test also shows.
    const struct
    {
        CLoadTaskDoc* doc;
        const char* hex;
    } cases[] = {
        {&mbmc, "50564602 00000000 4D424D43 00000000  00000000 00000000 00000000"},
        {&sbmc, "50564602 00000000 53424D43 00000000  00000000 00000000 00000000"},
        {&vlrt, "50564602 00000000 564C5254 00000000  00000000 00000000 00000000 00000000"},
        {&mblf, "50564602 00000000 4D424C46 00000000  00000000 00000000 00000000 00000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Stored(*c.doc), HexBytes(c.hex)) << c.doc->GetTag();
}

TEST(TaskDocFile, HandMadeManyGoodsFileLoadsInItsMemberOrder)
{
    CHandBytes hand;
    // After the header, the many-goods kind stores results, then container types, then goods
    // lines.
    hand.Header("MBMC");
    hand.I32(1).I32(0).Container(0x40, "R").I32(0);              // results: one, no blocks
    // A container-type record is a GUID, a container and an I32, read back as id, container and
    // countLimit 3.
    hand.I32(1).Guid(0x60).Container(0x50, kContainerName936).I32(3);  // container types
    // A goods line is a U8 kind, an I32 quantity and a U32 spaceOrder before the goods record,
    // checked below as 1, 250 and 4.
    hand.I32(1).U8(1).I32(250).U32(4).Goods(0x10, kGoodsName936);  // goods lines

    CMBMCDoc doc;
    LoadHand(hand, doc);
    ASSERT_EQ(doc.results.GetSize(), 1);
    EXPECT_EQ(doc.results[0].container.NAME, "R");
    EXPECT_EQ(doc.results[0].GetBlockCount(), 0);
    ASSERT_EQ(doc.containerTypes.GetSize(), 1);
    ExpectHandContainer(doc.containerTypes[0].container, "集装箱");
    EXPECT_EQ(doc.containerTypes[0].countLimit, 3);
    EXPECT_EQ(doc.containerTypes[0].id.Data1, 0x63626160u);
    ASSERT_EQ(doc.goodsLines.GetSize(), 1);
    EXPECT_EQ(doc.goodsLines[0].kind, 1);
    EXPECT_EQ(doc.goodsLines[0].quantity, 250);
    EXPECT_EQ(doc.goodsLines[0].spaceOrder, 4u);
    ExpectHandGoods(doc.goodsLines[0].goods, 0x10);
}

TEST(TaskDocFile, HandMadeSingleGoodsFileInGoodsModeLoads)
{
    CHandBytes hand;
    // The first I32 is the mode, here goods mode. It is followed by one goods record, the
    // container list and an empty result list.
    hand.Header("SBMC").I32(1).Goods(0x20, kGoodsName936);
    hand.I32(1).Container(0x30, kContainerName936);
    hand.I32(0);

    CSBMCDoc doc;
    LoadHand(hand, doc);
    EXPECT_EQ(doc.mode, CSBMCDoc::kModeGoods);
    ExpectHandGoods(doc.goods, 0x20);
    ASSERT_EQ(doc.containers.GetSize(), 1);
    ExpectHandContainer(doc.containers[0], "集装箱");
    EXPECT_EQ(doc.results.GetSize(), 0);
}

TEST(TaskDocFile, HandMadeSingleGoodsFileInModeZeroHoldsNoRecord)
{
    CHandBytes hand;
    // Mode 0 is followed directly by the container count, with no goods or set record in between.
    hand.Header("SBMC").I32(0).I32(1).Container(0x30, kContainerName936).I32(0);
    CSBMCDoc doc;
    LoadHand(hand, doc);
    EXPECT_EQ(doc.mode, CSBMCDoc::kModeNone);
    EXPECT_EQ(doc.containers.GetSize(), 1);
}

TEST(TaskDocFile, HandMadeVolumeRatioFileLoadsInItsMemberOrder)
{
    CHandBytes hand;
    hand.Header("VLRT");
    hand.I32(1).U8(1).I32(10).U32(2).Goods(0x10, kGoodsName936);  // goods lines
    hand.I32(1).F64(2.5);                                          // ratios
    hand.I32(1).Container(0x30, kContainerName936);                // containers
    hand.I32(0);                                                   // results

    CVolRatioDoc doc;
    LoadHand(hand, doc);
    ASSERT_EQ(doc.goodsLines.GetSize(), 1);
    ExpectHandGoods(doc.goodsLines[0].goods, 0x10);
    EXPECT_EQ(doc.goodsLines[0].quantity, 10);
    ASSERT_EQ(doc.ratios.GetSize(), 1);
    EXPECT_EQ(doc.ratios[0], 2.5);
    ASSERT_EQ(doc.containers.GetSize(), 1);
    ExpectHandContainer(doc.containers[0], "集装箱");
    EXPECT_EQ(doc.results.GetSize(), 0);
}

TEST(TaskDocFile, HandMadeOpenQuantityFileWithASetLineLoadsInItsMemberOrder)
{
    CHandBytes hand;
    hand.Header("MBLF");
    // results: one loaded container with one block and one free space
    hand.I32(1);
    // A placed block is a goods record, three F64 position values, U32 nx, ny and nz, and a U8
    // orient. The asserts confirm this as (0, 400, 500), 2, 1, 3 and 4.
    hand.I32(1).Goods(0x10, kGoodsName936).F64(0).F64(400).F64(500).U32(2).U32(1).U32(3).U8(4);
    // In a stored result, the container comes after the block list and before the free-space list.
    hand.Container(0x30, "C");
    // One free space: three F64 origin values, then three F64 sizes, the first read back as L
    // 11400.
    hand.I32(1).F64(600).F64(0).F64(0).F64(11400).F64(2350).F64(2380);
    // container types
    hand.I32(1).Guid(0x70).Container(0x31, kContainerName936).I32(5);
    // goods lines: one set line of one member, 3 pieces per set
    hand.I32(1).U8(2).I32(4).U32(1);
    // A set record starts with a GUID, two texts and another GUID. Here that GUID uses the same
    // seed as the set's only member, which the test expects back at base index 0.
    hand.Guid(0x80).Text("\xCC\xD7").Text("").Guid(0x10);
    hand.I32(1).Goods(0x10, kGoodsName936).I32(1).I32(3);
    // open-quantity flags
    hand.I32(1).I32(1);

    CMBLFDoc doc;
    LoadHand(hand, doc);
    ASSERT_EQ(doc.results.GetSize(), 1);
    const CLoadResult& result = doc.results[0];
    ASSERT_EQ(result.GetBlockCount(), 1);
    const CPlacedBlock& block = result.placedBlocks[0];
    ExpectHandGoods(block.GetGoods(), 0x10);
    EXPECT_EQ(block.position, CPoint3D(0, 400, 500));
    EXPECT_EQ(block.nx, 2u);
    EXPECT_EQ(block.ny, 1u);
    EXPECT_EQ(block.nz, 3u);
    EXPECT_EQ(block.orient, 4);
    EXPECT_EQ(result.container.NAME, "C");
    ASSERT_EQ(result.freeSpaces.GetSize(), 1);
    EXPECT_EQ(result.freeSpaces[0].origin, CPoint3D(600, 0, 0));
    EXPECT_EQ(result.freeSpaces[0].L, 11400);

    ASSERT_EQ(doc.containerTypes.GetSize(), 1);
    ExpectHandContainer(doc.containerTypes[0].container, "集装箱");
    EXPECT_EQ(doc.containerTypes[0].countLimit, 5);

    ASSERT_EQ(doc.goodsLines.GetSize(), 1);
    const CTaskGoods& line = doc.goodsLines[0];
    EXPECT_EQ(line.kind, CTaskGoods::kSetLine);
    EXPECT_EQ(line.quantity, 4);
    EXPECT_EQ(line.spaceOrder, 1u);
    EXPECT_EQ(line.set.SET_NAME, "套");
    ASSERT_EQ(line.set.GetBoxCount(), 1);
    ExpectHandGoods(line.set.GetBoxAt(0), 0x10);
    EXPECT_EQ(line.set.amounts[0], 3);
    EXPECT_EQ(line.set.GetBaseIndex(), 0);

    ASSERT_EQ(doc.openFlags.GetSize(), 1);
    EXPECT_EQ(doc.openFlags[0], 1);
}

TEST(TaskDocFile, HeaderBytesFourToSevenAndTwelveToFifteenAreIgnored)
{
    CHandBytes hand;
    // The header is built by hand so that the ignored words can carry non-zero values.
    hand.Raw("PVF").U8(2).U32(0xDEADBEEF).Raw("VLRT").U32(0xFFFFFFFF);
    // Four zero counts: empty goods lines, ratios, containers and results.
    hand.I32(0).I32(0).I32(0).I32(0);
    CVolRatioDoc doc;
    LoadHand(hand, doc);
    // Written back as zeros.
    EXPECT_EQ(Stored(doc), HexBytes("50564602 00000000 564C5254 00000000 00000000 00000000 00000000 00000000"));
}

TEST(TaskDocFile, BytesAfterTheLastMemberAreIgnored)
{
    CHandBytes hand;
    // Three empty members followed by extra text. LoadFile must finish without throwing.
    hand.Header("MBMC").I32(0).I32(0).I32(0).Raw("trailing");
    CTempFolder dir;
    WriteBytes(dir.File("t.pvf"), hand.bytes);
    CMBMCDoc doc;
    EXPECT_NO_THROW(doc.LoadFile(dir.File("t.pvf")));
}

TEST(TaskDocFile, InvalidCodePageBytesAreReplacedAndTheRestLoads)
{
    CHandBytes hand;
    // The invalid byte sits between two ASCII letters, and the asserts check that later fields
    // such as LOAD_LENGTH and the container still load.
    hand.Header("SBMC").I32(1).Goods(0x20, "A\xFF" "B");
    hand.I32(1).Container(0x30, kContainerName936).I32(0);

    CSBMCDoc doc;
    LoadHand(hand, doc);
    EXPECT_EQ(doc.goods.NAME, "A\xEF\xBF\xBD" "B");  // one replacement character
    EXPECT_EQ(doc.goods.LOAD_LENGTH, 300);
    ASSERT_EQ(doc.containers.GetSize(), 1);
    EXPECT_EQ(doc.containers[0].NAME, "集装箱");

    // Saved again, the bad byte becomes "?" and nothing else changes.
    CHandBytes expected;
    expected.Header("SBMC").I32(1).Goods(0x20, "A?B");
    expected.I32(1).Container(0x30, kContainerName936).I32(0);
    EXPECT_EQ(Stored(doc), expected.bytes);
}

TEST(TaskDocFile, AFailedSaveKeepsTheOldFileAndTheModifiedFlag)
{
    CTempFolder dir;
    const std::string path = dir.File("kept.pvf");
    CMBMCDoc doc;
    // This first save sets the path and the bytes that the failed saves must leave untouched.
    doc.SaveFile(path);
    const std::vector<std::uint8_t> before = ReadBytes(path);

    doc.containerTypes.Add(Limit(MakeContainer("新", 1, 1, 1), 1));
    doc.SetModifiedFlag();
    // A directory with the target name makes saving to that path fail, just as a path inside a
    // missing folder does.
    std::filesystem::create_directory(std::filesystem::path(dir.Path()) / "folder");
    for (const std::string& bad : {dir.File("missing/x.pvf"), dir.File("folder")})
    {
        EXPECT_THROW(doc.SaveFile(bad), CArchiveException) << bad;
        EXPECT_TRUE(doc.IsModified());
        // After a failed save, the path name stays the one from the successful save.
        EXPECT_EQ(doc.GetPathName(), GetCanonicalPath(path));
    }
    EXPECT_EQ(ReadBytes(path), before);
    // The directory at the target path survives, so the failed save did not replace it.
    EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(dir.Path()) / "folder"));
}
