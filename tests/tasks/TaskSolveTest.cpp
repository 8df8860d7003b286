#include <stdexcept>
#include <gtest/gtest.h>

#include "ScriptedTaskDoc.h"
#include "platform/StringTable.h"
#include "support/TaskFixtures.h"
#include "support/ScriptedComputeHook.h"
#include "support/ScriptedMessageHook.h"
#include "tasks/IniFile.h"
#include "tasks/MBLFDoc.h"
#include "tasks/MBMCDoc.h"
#include "tasks/SBMCDoc.h"
#include "tasks/TaskKinds.h"
#include "tasks/VLRTDoc.h"

namespace
{
std::vector<int> MessageIds(const CScriptedMessageHook& hook)
{
    std::vector<int> ids;
    for (const MessageRequest& request : hook.GetRequests())
        ids.push_back(request.stringId);
    return ids;
}

const CBoxData& Goods()
{
    static const CBoxData goods = MakeFullGoods("箱", 100, 100, 100);
    return goods;
}

CResultArray OldResults()
{
    static const CContainerData container = MakeContainer("旧", 1000, 1000, 1000);
    CResultArray results;
    results.Add(MakeResult(container,
                           {Block(Goods(), 1, 1, 1, 500, 0, 0), Block(Goods(), 1, 1, 1, 0, 0, 0)}));
    return results;
}

// Two loaded containers whose blocks are out of loading order.
int ComputeScrambledResults(CScriptedTaskDoc& work)
{
    const CContainerData container = MakeContainer("新", 12000, 2350, 2380);
    work.results.Add(MakeResult(container, {Block(Goods(), 1, 1, 1, 1000, 0, 0), Block(Goods(), 1, 1, 1, 0, 500, 0),
                                            Block(Goods(), 1, 1, 1, 0, 0, 300), Block(Goods(), 1, 1, 1, 0, 0, 0),
                                            Block(Goods(), 1, 1, 1, 0, 500, 300)}));
    work.results.Add(MakeResult(container, {Block(Goods(), 2, 1, 1, 900.75, 0, 0), Block(Goods(), 1, 1, 1, 100.5, 0, 0)}));
    work.results.Add(MakeResult(container, {}));
    return 1;
}

std::vector<CPoint3D> Positions(const CLoadResult& result)
{
    std::vector<CPoint3D> positions;
    for (const CPlacedBlock& block : result.placedBlocks)
        positions.push_back(block.position);
    return positions;
}

template <typename Doc>
class CExposed : public Doc
{
public:
    using Doc::AfterResultsTaken;
    using Doc::CopyInputsTo;
    using Doc::CreateEmpty;
};
}  // namespace

TEST(TaskSolve, NoToTheRefreshQuestionChangesNothing)
{
    CScriptedTaskDoc doc;
    doc.results = OldResults();
    doc.script = ComputeScrambledResults;
    CCountingView view;
    doc.AddView(&view);
    CScriptedMessageHook messages({IDNO});
    CScriptedComputeHook dialog;

    doc.OnSolve();

    ASSERT_EQ(messages.GetRequests().size(), 1u);
    EXPECT_EQ(messages.GetRequests()[0].stringId, TaskMessage::kRefreshResults);
    EXPECT_EQ(messages.GetRequests()[0].buttons, MessageButtons::yesNo);
    EXPECT_EQ(messages.GetRequests()[0].icon, MessageIcon::question);
    EXPECT_EQ(dialog.GetRunCount(), 0);
    EXPECT_EQ(doc.trace->calls, 0);
    ExpectSameResults(OldResults(), doc.results);  // not even re-sorted
    EXPECT_EQ(view.refreshes, 0);
    EXPECT_FALSE(doc.IsModified());
}

TEST(TaskSolve, WithResultsAndNoGoodsTheQuestionComesFirst)
{
    CScriptedTaskDoc doc;
    doc.results = OldResults();
    doc.hasGoods = false;
    CScriptedMessageHook messages({IDYES});
    CScriptedComputeHook dialog;
    doc.Solve();
    EXPECT_EQ(MessageIds(messages), (std::vector<int>{TaskMessage::kRefreshResults, TaskMessage::kNoGoods}));
    EXPECT_EQ(dialog.GetRunCount(), 0);
    ExpectSameResults(OldResults(), doc.results);
}

TEST(TaskSolve, MissingInputsAreWarningsAndNothingIsComputed)
{
    const struct
    {
        bool goods, containers;
        int message;
    } cases[] = {{false, true, TaskMessage::kNoGoods},
                 {false, false, TaskMessage::kNoGoods},
                 {true, false, TaskMessage::kNoContainer}};
    for (const auto& c : cases)
    {
        CScriptedTaskDoc doc;
        doc.hasGoods = c.goods;
        doc.hasContainers = c.containers;
        CCountingView view;
        doc.AddView(&view);
        CScriptedMessageHook messages;
        CScriptedComputeHook dialog;
        doc.Solve();
        ASSERT_EQ(MessageIds(messages), std::vector<int>{c.message});
        EXPECT_EQ(messages.GetRequests()[0].icon, MessageIcon::warning);
        EXPECT_EQ(dialog.GetRunCount(), 0);
        EXPECT_EQ(doc.trace->calls, 0);
        EXPECT_EQ(view.refreshes, 0);
        EXPECT_FALSE(doc.IsModified());
    }
}

TEST(TaskSolve, NewResultsReplaceTheOldOnesInLoadingOrderAndViewsRefreshOnce)
{
    CScriptedTaskDoc doc;
    doc.results = OldResults();
    doc.script = ComputeScrambledResults;
    CCountingView first, second;
    doc.AddView(&first);
    doc.AddView(&second);
    doc.AddView(&first);  // subscribing twice still refreshes once
    CScriptedMessageHook messages({IDYES});
    CScriptedComputeHook dialog;

    doc.Solve();

    EXPECT_EQ(MessageIds(messages), std::vector<int>{TaskMessage::kRefreshResults});
    ASSERT_EQ(doc.results.GetSize(), 3);
    EXPECT_EQ(Positions(doc.results[0]), (std::vector<CPoint3D>{{0, 0, 0}, {0, 500, 0}, {0, 0, 300}, {0, 500, 300},
                                                                {1000, 0, 0}}));
    EXPECT_EQ(Positions(doc.results[1]), (std::vector<CPoint3D>{{100.5, 0, 0}, {900.75, 0, 0}}));
    EXPECT_EQ(doc.results[1].placedBlocks[1].nx, 2u);
    EXPECT_EQ(doc.results[2].GetBlockCount(), 0);
    EXPECT_EQ(first.refreshes, 1);
    EXPECT_EQ(second.refreshes, 1);
    EXPECT_TRUE(doc.IsModified());
}

TEST(TaskSolve, ComputesOnceOnAPrivateCopyOnAWorkerThread)
{
    CScriptedTaskDoc doc;
    doc.input = 42;
    doc.script = [](CScriptedTaskDoc& work) {
        // The copy holds the inputs and no results.
        EXPECT_EQ(work.results.GetSize(), 0);
        work.results.Add(MakeResult(MakeContainer(std::to_string(work.input), 1000, 1000, 1000),
                                    {Block(Goods(), 1, 1, 1, 0, 0, 0)}));
        return 0;
    };
    CScriptedMessageHook messages;
    CScriptedComputeHook dialog;

    doc.Solve();

    EXPECT_TRUE(messages.GetRequests().empty());
    ASSERT_EQ(dialog.GetRunCount(), 1);
    EXPECT_EQ(dialog.GetStatesBefore()[0], CComputeJob::idle);
    EXPECT_EQ(dialog.GetStatesAfter()[0], CComputeJob::done);
    ASSERT_EQ(doc.trace->calls, 1);
    EXPECT_NE(doc.trace->threads[0], std::this_thread::get_id());
    EXPECT_NE(doc.trace->documents[0], &doc);
    ASSERT_EQ(doc.results.GetSize(), 1);
    EXPECT_EQ(doc.results[0].container.NAME, "42");
}

TEST(TaskSolve, WithoutADialogHookTheComputationStillRunsToTheEnd)
{
    CScriptedTaskDoc doc;
    doc.script = ComputeScrambledResults;
    CScriptedMessageHook messages;
    doc.Solve();
    EXPECT_EQ(doc.trace->calls, 1);
    EXPECT_EQ(doc.results.GetSize(), 3);
}

TEST(TaskSolve, AFailedComputationKeepsTheOldResultsAndSaysSo)
{
    const std::function<int(CScriptedTaskDoc&)> failures[] = {
        [](CScriptedTaskDoc& work) -> int {
            ComputeScrambledResults(work);
            throw std::runtime_error("out of luck");
        },
        [](CScriptedTaskDoc&) -> int { throw 7; },
    };
    for (const auto& failure : failures)
    {
        CScriptedTaskDoc doc;
        doc.results = OldResults();
        doc.script = failure;
        CCountingView view;
        doc.AddView(&view);
        CScriptedMessageHook messages({IDYES});
        CScriptedComputeHook dialog;

        doc.Solve();

        EXPECT_EQ(MessageIds(messages), (std::vector<int>{TaskMessage::kRefreshResults, TaskMessage::kComputeFailed}));
        EXPECT_EQ(messages.GetRequests()[1].icon, MessageIcon::error);
        EXPECT_FALSE(LoadResString(TaskMessage::kComputeFailed).empty());
        EXPECT_EQ(dialog.GetStatesAfter().at(0), CComputeJob::done);
        ExpectSameResults(OldResults(), doc.results);
        EXPECT_EQ(view.refreshes, 0);
        EXPECT_FALSE(doc.IsModified());
    }
}

TEST(TaskSolve, RemovedViewsAreNotRefreshed)
{
    CScriptedTaskDoc doc;
    CCountingView kept, removed;
    doc.AddView(&kept);
    doc.AddView(&removed);
    doc.RemoveView(&removed);
    CScriptedMessageHook messages;
    CScriptedComputeHook dialog;
    doc.Solve();
    EXPECT_EQ(kept.refreshes, 1);
    EXPECT_EQ(removed.refreshes, 0);
}

// The real kinds: their checks, in their order.
TEST(TaskKindSolve, ChecksOfEveryKind)
{
    const CBoxData goods = MakeFullGoods("货", 100, 100, 100);
    const CContainerData container = MakeContainer("柜", 1000, 1000, 1000);

    CMBMCDoc mbmcEmpty, mbmcNoType;
    mbmcNoType.goodsLines.Add(GoodsLine(goods, 1, 0));
    CSBMCDoc sbmcNone, sbmcGoodsNoContainer, sbmcSetNoContainer;
    sbmcNone.containers.Add(container);
    sbmcGoodsNoContainer.mode = CSBMCDoc::kModeGoods;
    sbmcSetNoContainer.mode = CSBMCDoc::kModeSet;
    CVolRatioDoc vlrtEmpty, vlrtNoContainer;
    vlrtEmpty.containers.Add(container);
    vlrtNoContainer.goodsLines.Add(GoodsLine(goods, 1, 0));
    vlrtNoContainer.ratios.Add(1);
    CMBLFDoc mblfEmpty, mblfNoType;
    mblfEmpty.containerTypes.Add(Limit(container, 1));
    mblfNoType.goodsLines.Add(GoodsLine(goods, 1, 0));
    mblfNoType.openFlags.Add(0);

    const struct
    {
        const char* name;
        CLoadTaskDoc* doc;
        int message;
    } cases[] = {
        {"MBMC no goods", &mbmcEmpty, TaskMessage::kNoGoods},
        {"MBMC no container type", &mbmcNoType, TaskMessage::kNoContainer},
        {"SBMC mode 0", &sbmcNone, TaskMessage::kNoGoodsOrSet},
        {"SBMC goods, no container", &sbmcGoodsNoContainer, TaskMessage::kNoContainer},
        {"SBMC set, no container", &sbmcSetNoContainer, TaskMessage::kNoContainer},
        {"VLRT no goods", &vlrtEmpty, TaskMessage::kNoGoods},
        {"VLRT no container", &vlrtNoContainer, TaskMessage::kNoContainer},
        {"MBLF no goods", &mblfEmpty, TaskMessage::kNoGoods},
        {"MBLF no container type", &mblfNoType, TaskMessage::kNoContainer},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (bool withResults : {false, true})
        {
            c.doc->GetResults() = withResults ? OldResults() : CResultArray();
            CScriptedMessageHook messages({IDYES});
            CScriptedComputeHook dialog;
            c.doc->Solve();
            std::vector<int> expected;
            if (withResults)
                expected.push_back(TaskMessage::kRefreshResults);
            expected.push_back(c.message);
            EXPECT_EQ(MessageIds(messages), expected);
            EXPECT_EQ(messages.GetRequests().back().icon, MessageIcon::warning);
            EXPECT_EQ(dialog.GetRunCount(), 0);
            EXPECT_EQ(c.doc->GetResults().GetSize(), withResults ? 1 : 0);
        }
    }
}

TEST(TaskKindSolve, EveryKindCopiesItsInputsAndNoResults)
{
    const CBoxData a = MakeFullGoods("甲", 100, 200, 300);
    const CBoxData b = MakeFullGoods("乙", 400, 500, 600);
    const CContainerData container = MakeContainer("柜", 1000, 1000, 1000);
    CTaskGoodsArray lines;
    lines.Add(GoodsLine(a, 5, 1));
    lines.Add(SetLine(MakeSet("套", {{a, 1}, {b, 2}}), 2, 3));
    CContainerLimitArray types;
    types.Add(Limit(container, 4));
    CContainerArray containers;
    containers.Add(container);

    CExposed<CMBMCDoc> mbmc;
    mbmc.goodsLines = lines;
    mbmc.containerTypes = types;
    mbmc.results = OldResults();
    auto mbmcCopy = mbmc.CreateEmpty();
    mbmc.CopyInputsTo(*mbmcCopy);
    const CMBMCDoc& mbmcWork = static_cast<const CMBMCDoc&>(*mbmcCopy);
    ExpectSameLines(lines, mbmcWork.goodsLines);
    ExpectSameLimits(types, mbmcWork.containerTypes);
    EXPECT_EQ(mbmcWork.results.GetSize(), 0);

    for (std::int32_t mode : {CSBMCDoc::kModeGoods, CSBMCDoc::kModeSet})
    {
        CExposed<CSBMCDoc> sbmc;
        sbmc.mode = mode;
        sbmc.goods = a;
        sbmc.set = MakeSet("套", {{b, 2}});
        sbmc.containers = containers;
        sbmc.results = OldResults();
        auto copy = sbmc.CreateEmpty();
        sbmc.CopyInputsTo(*copy);
        const CSBMCDoc& work = static_cast<const CSBMCDoc&>(*copy);
        EXPECT_EQ(work.mode, mode);
        if (mode == CSBMCDoc::kModeGoods)
        {
            EXPECT_TRUE(work.goods == a);
        }
        else
        {
            ExpectSameSet(sbmc.set, work.set);
        }
        ExpectSameContainers(containers, work.containers);
        EXPECT_EQ(work.results.GetSize(), 0);
    }

    CExposed<CVolRatioDoc> vlrt;
    vlrt.goodsLines = lines;
    vlrt.ratios.Add(2);
    vlrt.ratios.Add(0.5);
    vlrt.containers = containers;
    vlrt.results = OldResults();
    auto vlrtCopy = vlrt.CreateEmpty();
    vlrt.CopyInputsTo(*vlrtCopy);
    const CVolRatioDoc& vlrtWork = static_cast<const CVolRatioDoc&>(*vlrtCopy);
    ExpectSameLines(lines, vlrtWork.goodsLines);
    ASSERT_EQ(vlrtWork.ratios.GetSize(), 2);
    EXPECT_EQ(vlrtWork.ratios[1], 0.5);
    ExpectSameContainers(containers, vlrtWork.containers);
    EXPECT_EQ(vlrtWork.results.GetSize(), 0);

    CExposed<CMBLFDoc> mblf;
    mblf.goodsLines = lines;
    mblf.openFlags.Add(1);
    mblf.openFlags.Add(0);
    mblf.containerTypes = types;
    mblf.results = OldResults();
    auto mblfCopy = mblf.CreateEmpty();
    mblf.CopyInputsTo(*mblfCopy);
    const CMBLFDoc& mblfWork = static_cast<const CMBLFDoc&>(*mblfCopy);
    ExpectSameLines(lines, mblfWork.goodsLines);
    ASSERT_EQ(mblfWork.openFlags.GetSize(), 2);
    EXPECT_EQ(mblfWork.openFlags[0], 1);
    EXPECT_EQ(mblfWork.openFlags[1], 0);
    ExpectSameLimits(types, mblfWork.containerTypes);
    EXPECT_EQ(mblfWork.results.GetSize(), 0);
}

TEST(TaskKindSolve, EveryKindRunsOneComputationAndRefreshesItsViews)
{
    const CBoxData goods = MakeFullGoods("货", 100, 100, 100);
    const CContainerData container = MakeContainer("柜", 1000, 1000, 1000);
    CMBMCDoc mbmc;
    mbmc.goodsLines.Add(GoodsLine(goods, 1, 0));
    mbmc.containerTypes.Add(Limit(container, 1));
    CSBMCDoc sbmc;
    sbmc.mode = CSBMCDoc::kModeGoods;
    sbmc.goods = goods;
    sbmc.containers.Add(container);
    CVolRatioDoc vlrt;
    vlrt.goodsLines.Add(GoodsLine(goods, 1, 0));
    vlrt.ratios.Add(1);
    vlrt.containers.Add(container);
    CMBLFDoc mblf;
    mblf.goodsLines.Add(GoodsLine(goods, 1, 0));
    mblf.openFlags.Add(1);
    mblf.containerTypes.Add(Limit(container, 1));

    for (CLoadTaskDoc* doc : std::initializer_list<CLoadTaskDoc*>{&mbmc, &sbmc, &vlrt, &mblf})
    {
        SCOPED_TRACE(doc->GetTag());
        CCountingView view;
        doc->AddView(&view);
        CScriptedMessageHook messages;
        CScriptedComputeHook dialog;
        doc->OnSolve();
        EXPECT_EQ(dialog.GetRunCount(), 1);
        EXPECT_EQ(view.refreshes, 1);
        EXPECT_TRUE(doc->IsModified());
        doc->RemoveView(&view);
    }
}

// The many-goods follow-up: 63216 exactly when some goods has fewer boxes loaded than asked.
TEST(TaskKindSolve, ManyGoodsWarnsExactlyWhenBoxesAreLeftOver)
{
    CBoxData a = MakeFullGoods("甲", 100, 100, 100);
    CBoxData b = MakeFullGoods("乙", 100, 100, 100);
    const CBoxData stranger = MakeFullGoods("丙", 100, 100, 100);
    a.PCS_COUNT = 1;
    b.PCS_COUNT = 1;
    const CGoodsSet pair = MakeSet("对", {{a, 2}, {b, 1}});
    const CContainerData box = MakeContainer("柜", 1000, 1000, 1000);

    struct Case
    {
        const char* name;
        std::vector<CTaskGoods> lines;
        std::vector<std::vector<CPlacedBlock>> results;
        bool warns;
    };
    const Case cases[] = {
        {"all loaded", {GoodsLine(a, 10, 0)}, {{Block(a, 2, 5, 1, 0, 0, 0)}}, false},
        {"one box short", {GoodsLine(a, 10, 0)}, {{Block(a, 3, 3, 1, 0, 0, 0)}}, true},
        {"extra boxes", {GoodsLine(a, 10, 0)}, {{Block(a, 3, 4, 1, 0, 0, 0)}}, false},
        {"extra of one goods does not cover another", {GoodsLine(a, 10, 0), GoodsLine(b, 5, 0)},
         {{Block(a, 20, 1, 1, 0, 0, 0), Block(b, 4, 1, 1, 0, 0, 0)}}, true},
        {"one goods on two lines, over two containers", {GoodsLine(a, 6, 0), GoodsLine(a, 4, 1)},
         {{Block(a, 3, 1, 1, 0, 0, 0)}, {Block(a, 7, 1, 1, 0, 0, 0)}}, false},
        {"one goods on two lines, one short", {GoodsLine(a, 6, 0), GoodsLine(a, 4, 1)},
         {{Block(a, 9, 1, 1, 0, 0, 0)}}, true},
        {"a goods line and a set sharing the goods", {GoodsLine(a, 2, 0), SetLine(pair, 3, 0)},
         {{Block(a, 8, 1, 1, 0, 0, 0), Block(b, 3, 1, 1, 0, 0, 0)}}, false},
        {"a goods line and a set sharing the goods, short", {GoodsLine(a, 2, 0), SetLine(pair, 3, 0)},
         {{Block(a, 7, 1, 1, 0, 0, 0), Block(b, 3, 1, 1, 0, 0, 0)}}, true},
        {"quantity 0", {GoodsLine(a, 0, 0)}, {}, false},
        {"negative quantity", {GoodsLine(a, -5, 0), SetLine(pair, -1, 0)}, {}, false},
        {"nothing loaded", {GoodsLine(a, 1, 0)}, {{}}, true},
        {"goods not asked for are ignored", {GoodsLine(a, 1, 0)},
         {{Block(stranger, 5, 1, 1, 0, 0, 0), Block(a, 1, 1, 1, 0, 0, 0)}}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CExposed<CMBMCDoc> doc;
        for (const CTaskGoods& line : c.lines)
            doc.goodsLines.Add(line);
        for (const auto& blocks : c.results)
            doc.results.Add(MakeResult(box, blocks));
        CScriptedMessageHook messages;
        doc.AfterResultsTaken();
        if (c.warns)
        {
            ASSERT_EQ(MessageIds(messages), std::vector<int>{TaskMessage::kGoodsLeftOver});
            EXPECT_EQ(messages.GetRequests()[0].buttons, MessageButtons::ok);
            EXPECT_EQ(messages.GetRequests()[0].icon, MessageIcon::none);
        }
        else
        {
            EXPECT_TRUE(messages.GetRequests().empty());
        }
        EXPECT_EQ(doc.results.GetSize(), static_cast<int>(c.results.size()));  // the results stay
    }
}

namespace
{
// A task of one kind holding the lines (for the single-goods kind the first line's goods or set),
// one container type and the old results.
std::unique_ptr<CLoadTaskDoc> MakeTask(const char* tag, const std::vector<CTaskGoods>& lines,
                                       const std::vector<std::int32_t>& openFlags = {})
{
    std::unique_ptr<CLoadTaskDoc> made = GetTaskKinds()[static_cast<std::size_t>(FindTaskKind(tag))].create();
    const CContainerData container = MakeContainer("柜", 5900, 2350, 2390);
    if (auto* doc = dynamic_cast<CMBMCDoc*>(made.get()))
    {
        for (const CTaskGoods& line : lines)
            doc->goodsLines.Add(line);
        doc->containerTypes.Add(Limit(container, -1));
    }
    else if (auto* doc = dynamic_cast<CSBMCDoc*>(made.get()))
    {
        doc->mode = lines[0].kind == CTaskGoods::kGoodsLine ? CSBMCDoc::kModeGoods : CSBMCDoc::kModeSet;
        doc->goods = lines[0].goods;
        doc->set = lines[0].set;
        doc->containers.Add(container);
    }
    else if (auto* doc = dynamic_cast<CVolRatioDoc*>(made.get()))
    {
        for (const CTaskGoods& line : lines)
        {
            doc->goodsLines.Add(line);
            doc->ratios.Add(1);
        }
        doc->containers.Add(container);
    }
    else if (auto* doc = dynamic_cast<CMBLFDoc*>(made.get()))
    {
        for (std::size_t i = 0; i < lines.size(); ++i)
        {
            doc->goodsLines.Add(lines[i]);
            doc->openFlags.Add(i < openFlags.size() ? openFlags[i] : 0);
        }
        doc->containerTypes.Add(Limit(container, -1));
    }
    made->GetResults() = OldResults();
    return made;
}

// The task as it comes back from its file.
std::unique_ptr<CLoadTaskDoc> ThroughAFile(CLoadTaskDoc& task)
{
    CTempFolder folder;
    const std::string path = folder.File("task.pvf");
    task.SaveFile(path);
    std::unique_ptr<CLoadTaskDoc> loaded = GetTaskKinds()[static_cast<std::size_t>(FindTaskKind(task.GetTag()))].create();
    loaded->LoadFile(path);
    return loaded;
}

// The computation level config.ini starts with, for the tests' lifetime.
class CComputeLevelOne
{
public:
    CComputeLevelOne() { theConfig.SetValue("Algorithm", "ComputeLevel", "1", true); }
    ~CComputeLevelOne() { theConfig.DeleteKey("Algorithm", "ComputeLevel"); }
};

CBoxData WithSize(CBoxData goods, double CBoxData::*size, double value)
{
    goods.*size = value;
    return goods;
}
}  // namespace

// Lines a task file may hold although no page lets them be made: the Solve stops before it
// computes, names the line, and the old results stay.
TEST(TaskKindSolve, ALineThatCannotBeLoadedStopsTheSolveNamingIt)
{
    const CBoxData a = MakeFullGoods("甲", 100, 100, 100);
    const CBoxData b = MakeFullGoods("乙", 100, 100, 100);
    const CBoxData flat = WithSize(b, &CBoxData::REAL_HEIGHT, 0);
    const CBoxData hollow = WithSize(b, &CBoxData::LOAD_WIDTH, -5);
    const CGoodsSet badSet = MakeSet("套", {{a, 1}, {flat, 2}});
    struct Case
    {
        const char* name;
        std::unique_ptr<CLoadTaskDoc> task;
        int message;
        std::string text;
    };
    Case cases[] = {
        {"many goods, zero count", MakeTask("MBMC", {GoodsLine(a, 5), GoodsLine(b, 0)}), TaskMessage::kCountNotPositive,
         "第 2 行“乙”的数量不是正数，不能求解。"},
        {"many goods, negative set count", MakeTask("MBMC", {SetLine(MakeSet("对", {{a, 1}}), -1)}),
         TaskMessage::kCountNotPositive, "第 1 行“对”的数量不是正数，不能求解。"},
        {"many goods, zero size", MakeTask("MBMC", {GoodsLine(flat, 5), GoodsLine(b, 5)}), TaskMessage::kSizeNotPositive,
         "第 1 行“乙”的尺寸不是正数，不能求解。"},
        {"many goods, a set member's size", MakeTask("MBMC", {GoodsLine(a, 5), SetLine(badSet, 2)}),
         TaskMessage::kSizeNotPositive, "第 2 行“套”的尺寸不是正数，不能求解。"},
        {"single goods, negative load size", MakeTask("SBMC", {GoodsLine(hollow, 1)}), TaskMessage::kSizeNotPositive,
         "第 1 行“乙”的尺寸不是正数，不能求解。"},
        {"single goods, a set member's size", MakeTask("SBMC", {SetLine(badSet, 1)}), TaskMessage::kSizeNotPositive,
         "第 1 行“套”的尺寸不是正数，不能求解。"},
        {"volume ratio, zero size", MakeTask("VLRT", {GoodsLine(a, 0), GoodsLine(flat, 0)}),
         TaskMessage::kSizeNotPositive, "第 2 行“乙”的尺寸不是正数，不能求解。"},
        {"open quantity, fixed line of zero count", MakeTask("MBLF", {GoodsLine(a, 0), GoodsLine(b, 0)}, {1, 0}),
         TaskMessage::kCountNotPositive, "第 2 行“乙”的数量不是正数，不能求解。"},
        {"open quantity, zero size", MakeTask("MBLF", {GoodsLine(a, 3), GoodsLine(flat, 0)}, {0, 1}),
         TaskMessage::kSizeNotPositive, "第 2 行“乙”的尺寸不是正数，不能求解。"},
    };
    for (Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<CLoadTaskDoc> task = ThroughAFile(*c.task);
        CCountingView view;
        task->AddView(&view);
        CScriptedMessageHook messages({IDYES});
        CScriptedComputeHook dialog;
        task->OnSolve();
        EXPECT_EQ(MessageIds(messages), (std::vector<int>{TaskMessage::kRefreshResults, c.message}));
        if (messages.GetRequests().size() == 2)
        {
            EXPECT_EQ(messages.GetRequests()[1].text, c.text);
            EXPECT_EQ(messages.GetRequests()[1].icon, MessageIcon::warning);
        }
        EXPECT_EQ(dialog.GetRunCount(), 0);
        ExpectSameResults(OldResults(), task->GetResults());
        EXPECT_EQ(view.refreshes, 0);
        EXPECT_FALSE(task->IsModified());
        task->RemoveView(&view);
    }
}

// Counts a kind does not load by are not checked: the volume-ratio kind loads by its ratios and
// an open line as much as fits.
TEST(TaskKindSolve, CountsTheKindDoesNotUseAreNotChecked)
{
    const CComputeLevelOne level;
    const CBoxData a = MakeFullGoods("甲", 500, 500, 500);
    std::unique_ptr<CLoadTaskDoc> tasks[] = {MakeTask("VLRT", {GoodsLine(a, 0)}), MakeTask("MBLF", {GoodsLine(a, 0)}, {1})};
    for (std::unique_ptr<CLoadTaskDoc>& task : tasks)
    {
        SCOPED_TRACE(task->GetTag());
        CScriptedMessageHook messages({IDYES});
        CScriptedComputeHook dialog;
        task->OnSolve();
        EXPECT_EQ(MessageIds(messages), std::vector<int>{TaskMessage::kRefreshResults});
        EXPECT_EQ(dialog.GetRunCount(), 1);
        ASSERT_EQ(task->GetResults().GetSize(), 1);
        EXPECT_GT(task->GetResults()[0].GetBoxCount(), 0);
    }
}

// A Solve that places no box says so: the many-goods kind with its own message, the others
// with one of their own; the empty plans are the results.
TEST(TaskKindSolve, ASolveThatPlacesNothingSaysSo)
{
    const CComputeLevelOne level;
    const CBoxData huge = MakeFullGoods("巨", 9000, 3000, 3000);
    struct Case
    {
        std::unique_ptr<CLoadTaskDoc> task;
        int message;
    };
    Case cases[] = {
        {MakeTask("MBMC", {GoodsLine(huge, 2)}), TaskMessage::kGoodsLeftOver},
        {MakeTask("SBMC", {GoodsLine(huge, 1)}), TaskMessage::kNothingLoaded},
        {MakeTask("VLRT", {GoodsLine(huge, 1)}), TaskMessage::kNothingLoaded},
        {MakeTask("MBLF", {GoodsLine(huge, 3)}, {0}), TaskMessage::kNothingLoaded},
        {MakeTask("MBLF", {GoodsLine(huge, 3)}, {1}), TaskMessage::kNothingLoaded},
    };
    for (Case& c : cases)
    {
        SCOPED_TRACE(c.task->GetTag());
        CCountingView view;
        c.task->AddView(&view);
        CScriptedMessageHook messages({IDYES});
        CScriptedComputeHook dialog;
        c.task->OnSolve();
        EXPECT_EQ(MessageIds(messages), (std::vector<int>{TaskMessage::kRefreshResults, c.message}));
        EXPECT_EQ(dialog.GetRunCount(), 1);
        for (const CLoadResult& result : c.task->GetResults())
            EXPECT_EQ(result.GetBoxCount(), 0);
        EXPECT_EQ(view.refreshes, 1);
        EXPECT_TRUE(c.task->IsModified());
        c.task->RemoveView(&view);
    }
}
