/*
 * Checks the HTML report in two layers. The builders turn a load result into container, goods,
 * volume and summary blocks, and the report sources write those blocks for each kind of task
 * document. A CRecordingPage replaces the temporary page file and keeps each written piece, so
 * tests can compare the exact sequence of writes and can make the opening or a chosen write fail.
 * The fixtures use a 6000 x 2000 x 2500 mm container with an 1800 kg tare and 500 x 400 x 300 mm
 * goods of 10 kg with two pieces a carton, so every printed figure can be traced by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestFiles.h"
#include "presentation/HtmlPageWriter.h"
#include "presentation/HtmlTemplate.h"
#include "presentation/ReportBuilders.h"
#include "presentation/ReportSource.h"
#include "tasks/MBLFDoc.h"
#include "tasks/MBMCDoc.h"
#include "tasks/SBMCDoc.h"
#include "tasks/VLRTDoc.h"

namespace
{
// Keeps every piece written; can fail the n-th write (from 1) or the opening.
class CRecordingPage : public CTempHtmlPage
{
public:
    CRecordingPage() : CTempHtmlPage(std::string()) {}
    bool Open() override
    {
        // Opening clears earlier pieces, so one page can be reused across several reports.
        pieces.clear();
        return openSucceeds;
    }
    bool Write(const std::string& text) override
    {
        pieces.push_back(text);
        // Fails once the number of pieces written reaches failingWrite. With the default of 0 no
        // write fails, because the count is at least 1 after the push.
        return static_cast<int>(pieces.size()) != failingWrite;
    }
    bool Close() override { return true; }

    std::vector<std::string> pieces;
    bool openSucceeds = true;
    int failingWrite = 0;
};

CBoxData MakeGoods(const std::string& name)
{
    CBoxData goods;
    CBoxData::InitNew(goods);
    goods.NAME = name;
    goods.DESCRIPTION = name + " desc";
    goods.LOAD_LENGTH = goods.REAL_LENGTH = 500;
    goods.LOAD_WIDTH = goods.REAL_WIDTH = 400;
    goods.LOAD_HEIGHT = goods.REAL_HEIGHT = 300;
    goods.NET_WEIGHT = 10000;  // g
    goods.PRICE = 5;
    // Two pieces a carton, so a block of 20 cartons lists 40 pieces.
    goods.PCS_COUNT = 2;
    return goods;
}

CLoadResult MakeResult(const std::string& containerName)
{
    CLoadResult result;
    CContainerData::InitNew(result.container);
    result.container.NAME = containerName;
    result.container.REAL_L = 6000;
    result.container.REAL_W = 2000;
    result.container.REAL_H = 2500;
    result.container.NET_WEIGHT = 1800000;  // g
    return result;
}

void AddBlock(CLoadResult& result, const CBoxData& goods, std::uint32_t nx, std::uint32_t ny, std::uint32_t nz,
              const CPoint3D& at = CPoint3D())
{
    // The block holds nx x ny x nz cartons placed at the given point.
    result.placedBlocks.Add(CPlacedBlock(goods, 0, nx, ny, nz, at));
}

// Each expected text is found after the previous one.
void ExpectInOrder(const std::string& text, const std::vector<std::string>& expected)
{
    std::size_t at = 0;
    for (const std::string& piece : expected)
    {
        const std::size_t found = text.find(piece, at);
        ASSERT_NE(found, std::string::npos) << "missing after " << at << ": " << piece;
        // Each search resumes after the end of the previous match, so the pieces must appear in
        // order and may not overlap.
        at = found + piece.size();
    }
}

std::size_t CountOf(const std::string& text, const std::string& piece)
{
    std::size_t n = 0;
    // The next search starts one byte after a match, so overlapping occurrences are counted too.
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
        ++n;
    return n;
}

TEST(ReportBuildersTest, ContainerBlockOfASmallSolvedTask)
{
    CLoadResult result = MakeResult("C40");
    AddBlock(result, MakeGoods("Box"), 10, 2, 1);
    const std::string block = BuildContainerHtml(result);
    // 20 cartons of 0.06 m3 make 1.20 m3 of the 30 m3 container, which is 4.00%. They weigh 200
    // kg, or 2000 kg with the tare. The gaps left are 6000 - 5000 = 1000, 2000 - 800 = 1200 and
    // 2500 - 300 = 2200 mm.
    ExpectInOrder(block, {"C40", "1.20", "4.00%", "200.00", "2000.00", "100.00", "1000.00", "1200.00", "2200.00"});
    EXPECT_EQ(block.find("角件"), std::string::npos);

    const std::string table = BuildGoodsTableHtml(GetLoadedGoods(result));
    ExpectInOrder(table, {"20", "Box", "Box desc", ">20<", ">40<", "</P></TABLE>"});

    const std::string volumeTable = BuildVolumeGoodsTableHtml(GetLoadedGoods(result), result);
    ExpectInOrder(volumeTable, {"Box", ">20<", "1.20, 4.00%"});
}

TEST(ReportBuildersTest, PiecesPerCartonBelowOneCountAsOne)
{
    // Zero and negative piece counts per carton both count as one, so 20 cartons list 20 pieces.
    for (const std::int32_t pcs : {0, -3})
    {
        CLoadResult result = MakeResult("C40");
        CBoxData goods = MakeGoods("Box");
        goods.PCS_COUNT = pcs;
        AddBlock(result, goods, 10, 2, 1);
        const std::string table = BuildGoodsTableHtml(GetLoadedGoods(result));
        ExpectInOrder(table, {"Box", ">20<", ">20<", "</P></TABLE>"});
    }
}

TEST(ReportBuildersTest, CornerRowOnlyWithCornerBoxes)
{
    CLoadResult result = MakeResult("C");
    result.container.CONNER_L = 500;
    result.container.CONNER_W = 400;
    result.container.CONNER_H = 400;
    AddBlock(result, MakeGoods("Box"), 10, 2, 1);
    ASSERT_EQ(result.CountCornerBoxes(), 0);  // the boxes stay below the zones
    EXPECT_EQ(BuildContainerHtml(result).find("角件"), std::string::npos);

    AddBlock(result, MakeGoods("Top"), 2, 1, 1, CPoint3D(0, 0, 2200));
    // The Top block sits at height 2200 and reaches into the roof zone; only one of its two
    // cartons is counted.
    ASSERT_EQ(result.CountCornerBoxes(), 1);
    const std::string block = BuildContainerHtml(result);
    // After the nested tolerance table, inside the block's own table.
    ExpectInOrder(block, {"高度公差(mm):", "</TABLE>", "有 1 件货物可能与顶部的角件位置冲突", "</TABLE>"});
    // The conflict row appears exactly once.
    EXPECT_EQ(CountOf(block, "有 1 件"), 1u);
}

TEST(ReportBuildersTest, OneRowPerGoodsInNameOrder)
{
    CLoadResult result = MakeResult("C");
    const CBoxData b = MakeGoods("B");
    const CBoxData a = MakeGoods("A");
    AddBlock(result, b, 1, 1, 1);
    AddBlock(result, a, 2, 1, 1);
    AddBlock(result, b, 3, 1, 1);
    const std::string table = BuildGoodsTableHtml(GetLoadedGoods(result));
    EXPECT_EQ(CountOf(table, "<TR>"), 3u);  // head and two rows
    // The total of 6 cartons comes first, then A with 2 cartons and 4 pieces. B's two blocks are
    // merged into one row of 4 cartons and 8 pieces.
    ExpectInOrder(table, {">6<", ">A<", ">2<", ">4<", ">B<", ">4<", ">8<"});
}

TEST(ReportBuildersTest, ContainerWithoutBlocks)
{
    const CLoadResult result = MakeResult("Empty");
    ExpectInOrder(BuildContainerHtml(result),
                  {"Empty", "0.00", "0.00%", "0.00", "1800.00", "0.00", "6000.00", "2000.00", "2500.00"});
    const std::string table = BuildGoodsTableHtml(GetLoadedGoods(result));
    EXPECT_NE(table.find(">0<"), std::string::npos);
    // Only the head row remains, with a total of zero.
    EXPECT_EQ(CountOf(table, "<TR>"), 1u);
}

TEST(ReportBuildersTest, ZeroVolumeContainerShowsNoInfinity)
{
    CLoadResult result = MakeResult("Flat");
    result.container.REAL_H = 0;
    AddBlock(result, MakeGoods("Box"), 1, 1, 1);
    const std::string html = BuildContainerHtml(result) + BuildVolumeGoodsTableHtml(GetLoadedGoods(result), result);
    EXPECT_EQ(html.find("inf"), std::string::npos);
    EXPECT_EQ(html.find("nan"), std::string::npos);
    // A zero height makes the container volume 0, and utilisation prints as 0.00% rather than a
    // division result.
    ExpectInOrder(html, {"0.06", "0.00%", "0.06, 0.00%"});
}

TEST(ReportBuildersTest, SummaryOfAllContainers)
{
    CResultArray results;
    results.Add(MakeResult("1"));
    results.Add(MakeResult("2"));
    AddBlock(results[0], MakeGoods("B"), 10, 2, 1);
    AddBlock(results[1], MakeGoods("A"), 1, 1, 1);
    // 21 cartons in all: 21 x 0.06 = 1.26 m3 and 21 x 10 = 210 kg. The goods then follow by name,
    // A with 1 and B with 20.
    ExpectInOrder(BuildSummaryHtml(results), {"总集装箱数:", ">2<", ">21<", "1.26", "210.00", "105.00", ">21<",
                                               ">A<", ">1<", ">B<", ">20<"});
}

TEST(ReportBuildersTest, FixedGoodsCoveredCountsSetsByMembers)
{
    CMBLFDoc doc;
    const CBoxData fixedGoods = MakeGoods("Fixed");
    const CBoxData member = MakeGoods("Member");  // two pieces a carton
    const CBoxData openGoods = MakeGoods("Open");
    CTaskGoods goodsLine;
    goodsLine.kind = CTaskGoods::kGoodsLine;
    goodsLine.goods = fixedGoods;
    goodsLine.quantity = 2;
    CTaskGoods setLine;
    setLine.kind = CTaskGoods::kSetLine;
    setLine.set.AddBox(member, 4);
    setLine.quantity = 3;  // 12 pieces: 6 cartons
    CTaskGoods openLine;
    openLine.kind = CTaskGoods::kGoodsLine;
    openLine.goods = openGoods;
    openLine.quantity = 50;
    doc.goodsLines.Add(goodsLine);
    doc.goodsLines.Add(setLine);
    doc.goodsLines.Add(openLine);
    // The flags line up with the goods lines; only the third line, the open quantity, is excused
    // from being loaded in full.
    doc.openFlags.Add(0);
    doc.openFlags.Add(0);
    doc.openFlags.Add(1);

    CLoadResult full = MakeResult("full");
    AddBlock(full, fixedGoods, 2, 1, 1);
    AddBlock(full, member, 6, 1, 1);
    CLoadResult short1 = MakeResult("short");
    AddBlock(short1, fixedGoods, 2, 1, 1);
    AddBlock(short1, member, 5, 1, 1);
    AddBlock(short1, openGoods, 50, 1, 1);
    // The full container has both fixed cartons and all six member cartons. The short one has only
    // five member cartons, so it falls short even though it carries all the open goods.
    EXPECT_TRUE(AllFixedGoodsLoaded(doc, GetLoadedGoods(full)));
    EXPECT_FALSE(AllFixedGoodsLoaded(doc, GetLoadedGoods(short1)));

    doc.results.Add(full);
    doc.results.Add(short1);
    CRecordingPage page;
    ASSERT_TRUE(CMBLFReportSource().BuildReport(doc, page));
    const std::string warning = FormatHtmlResource(HtmlTemplateId::kOpenQuantityWarning);
    // The pieces are head, block, table, separator, block, warning, table and tail; the warning
    // comes just before the table of the container that falls short.
    ASSERT_EQ(page.pieces.size(), 8u);
    EXPECT_EQ(page.pieces[2], BuildGoodsTableHtml(GetLoadedGoods(full)));
    EXPECT_EQ(page.pieces[5], warning);
    EXPECT_EQ(page.pieces[6], BuildGoodsTableHtml(GetLoadedGoods(short1)));

    CMBLFDoc noFixed;
    noFixed.goodsLines.Add(openLine);
    noFixed.openFlags.Add(1);
    EXPECT_TRUE(AllFixedGoodsLoaded(noFixed, CGoodsQtyArray()));
}

template <class Doc>
void AddTwoResults(Doc& doc)
{
    doc.results.Add(MakeResult("first"));
    doc.results.Add(MakeResult("second"));
    AddBlock(doc.results[0], MakeGoods("A"), 1, 1, 1);
    AddBlock(doc.results[1], MakeGoods("B"), 2, 1, 1);
}

TEST(ReportSourceTest, OrderOfPiecesPerKind)
{
    const std::string head = GetReportHead(std::string());
    const std::string tail = GetReportTail();
    const std::string separator = LoadHtmlResource(HtmlTemplateId::kSeparator);

    CMBMCDoc mbmc;
    AddTwoResults(mbmc);
    const CResultArray& r = mbmc.results;
    // Expected pieces are built with the same builders the sources call.
    const auto block = [&](int i) { return BuildContainerHtml(r[i]); };
    const auto table = [&](int i) { return BuildGoodsTableHtml(GetLoadedGoods(r[i])); };
    const auto volumeTable = [&](int i) { return BuildVolumeGoodsTableHtml(GetLoadedGoods(r[i]), r[i]); };
    const auto subtitle = [](std::int32_t i) { return FormatHtmlResource(HtmlTemplateId::kContainerSubtitle, {i}); };

    CVolRatioDoc vlrt;
    AddTwoResults(vlrt);
    CSBMCDoc sbmc;
    AddTwoResults(sbmc);
    CMBLFDoc mblf;
    AddTwoResults(mblf);

    struct Case
    {
        const char* kind;
        CReportSource& source;
        CLoadTaskDoc& doc;
        std::vector<std::string> pieces;
    };
    CMBMCReportSource mbmcSource;
    CVolRatioReportSource vlrtSource;
    CSBMCReportSource sbmcSource;
    CMBLFReportSource mblfSource;
    CReportSource base;
    // The many-goods report opens with a summary and numbers each container from 1. The other
    // kinds write a block and a table per container with a separator between them. The base source
    // writes nothing yet still reports success.
    const Case cases[] = {
        {"many goods", mbmcSource, mbmc,
         {head, BuildSummaryHtml(r), separator, subtitle(1), block(0), table(0), separator, subtitle(2), block(1),
          table(1), tail}},
        {"volume ratio", vlrtSource, vlrt, {head, block(0), volumeTable(0), separator, block(1), volumeTable(1), tail}},
        {"single goods", sbmcSource, sbmc, {head, block(0), table(0), separator, block(1), table(1), tail}},
        {"open quantity", mblfSource, mblf, {head, block(0), table(0), separator, block(1), table(1), tail}},
        {"base", base, mbmc, {}},
    };
    for (const Case& c : cases)
    {
        CRecordingPage page;
        EXPECT_TRUE(c.source.BuildReport(c.doc, page)) << c.kind;
        EXPECT_EQ(page.pieces, c.pieces) << c.kind;
    }
    EXPECT_NE(BuildSummaryHtml(r).find(">A<"), std::string::npos);
    EXPECT_NE(BuildSummaryHtml(r).find(">B<"), std::string::npos);
}

TEST(ReportSourceTest, WithoutResultsHeadAndTailOnly)
{
    const std::string head = GetReportHead(std::string());
    const std::string tail = GetReportTail();
    CMBMCDoc mbmc;
    CRecordingPage page;
    ASSERT_TRUE(CMBMCReportSource().BuildReport(mbmc, page));
    ASSERT_EQ(page.pieces.size(), 3u);
    // With no results, the many-goods report still writes a summary of zeros, with five rows and
    // the goods table head.
    ExpectInOrder(page.pieces[1], {">0<", ">0<", "0.00", "0.00", "0.00", "共装上货物(PCS)", ">0<", "</P></TABLE>"});
    EXPECT_EQ(CountOf(page.pieces[1], "<TR>"), 6u);  // five summary rows and the table head

    CSBMCDoc sbmc;
    // The same page is reused, and opening it again cleared its pieces, so only the head and tail
    // remain.
    ASSERT_TRUE(CSBMCReportSource().BuildReport(sbmc, page));
    EXPECT_EQ(page.pieces, (std::vector<std::string>{head, tail}));
}

TEST(ReportSourceTest, FailuresAreReported)
{
    CSBMCDoc doc;
    AddTwoResults(doc);
    CRecordingPage closed;
    closed.openSucceeds = false;
    EXPECT_FALSE(CSBMCReportSource().BuildReport(doc, closed));
    // A failed opening leads to no writes at all.
    EXPECT_TRUE(closed.pieces.empty());

    CRecordingPage failing;
    failing.failingWrite = 2;
    EXPECT_FALSE(CSBMCReportSource().BuildReport(doc, failing));
    EXPECT_EQ(failing.pieces.size(), 2u);  // nothing after the failed write

    CTempHtmlPage missing("/nonexistent-merovane-folder");
    // A page in a folder that does not exist and a page on a device that refuses writes both make
    // the report fail.
    EXPECT_FALSE(CMBMCReportSource().BuildReport(doc, missing));
    CTempHtmlPage full("/dev", "full");
    EXPECT_FALSE(CVolRatioReportSource().BuildReport(doc, full));
}

TEST(ReportSourceTest, PageFileHoldsEscapedDataOnly)
{
    CTempFolder folder;
    CSBMCDoc doc;
    doc.results.Add(MakeResult("<script>alert(1)</script>"));
    AddBlock(doc.results[0], MakeGoods("<b>A&B</b> \"x\""), 1, 1, 1);
    CTempHtmlPage page(folder.Path());
    ASSERT_TRUE(CSBMCReportSource().BuildReport(doc, page));
    const std::vector<std::uint8_t> bytes = ReadBytes(folder.File("PVTH.htm"));
    const std::string text(bytes.begin(), bytes.end());
    // Names taken from the data are written with HTML escapes, so none of their tags reaches the
    // file.
    EXPECT_NE(text.find("&lt;b&gt;A&amp;B&lt;/b&gt; &quot;x&quot;"), std::string::npos);
    EXPECT_NE(text.find("&lt;script&gt;"), std::string::npos);
    EXPECT_EQ(text.find("<b>"), std::string::npos);
    EXPECT_EQ(text.find("<script"), std::string::npos);
    // The file declares the gb2312 charset that its text is written in.
    EXPECT_NE(text.find("charset=gb2312"), std::string::npos);
    EXPECT_NE(text.find("\xBC\xAF\xD7\xB0\xCF\xE4"), std::string::npos);  // the block's label in CP936
}
}  // namespace
