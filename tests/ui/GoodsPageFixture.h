#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/event.h>

#include "TopFrameTest.h"
#include "app/GoodsPage.h"
#include "Element/TaskGoods.h"
#include "app/TaskChangeEvents.h"
#include "support/TempFolder.h"

class CGridCtrl;
#include "tasks/LoadTaskDoc.h"

// The four kinds of goods page.
enum class PageKind
{
    volumeRatio,
    manyGoods,
    openQuantity,
    singleGoods,
};
const char* NameOf(PageKind kind);
// The kind as a parameterised test names it ("VolumeRatio").
std::string KindName(const testing::TestParamInfo<PageKind>& info);

// A view of the task as the pages see it: it counts the goods notices it receives.
class CViewProbe : public wxEvtHandler, public CTaskDocView
{
public:
    CViewProbe()
    {
        Bind(EVT_TASK_GOODS_CHANGED, [this](wxCommandEvent&) { ++goodsNotices; });
    }
    void RefreshAll() override {}
    void ShowPage(int) override {}
    int goodsNotices = 0;
};

// A goods page of one kind on a new task, in a large top frame, over a temporary catalogue of
// three goods (甲, 乙, 丙, listed in the catalogue's order) and one set (套装, members 甲 and 乙, 乙 the base).
class GoodsPageFixture : public TopFrameTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Makes the page and its task, with two probe views, and lays the page out.
    void MakePage(PageKind kind);

    // Selects the catalogue record (row index + 1) on the given tab and chooses it.
    void ChooseGoods(int record);
    void ChooseSet(int record);
    // Selects the whole row that shows the task line; -1 clears the task grid's selection.
    void SelectLine(int line);
    // Runs the event loop until queued events have been handled.
    static void DrainQueue();

    // The task's goods lines (every kind but single goods).
    CTaskGoodsArray& Lines();
    std::vector<std::string> LineNames();
    // The ratio or open-quantity flag of each line; empty for the many-goods task.
    std::vector<double> LineValues();
    void SetLineValues(const std::vector<double>& values);
    // Appends task lines of the catalogue's goods (by index) with the per-line defaults.
    void AddLines(const std::vector<int>& records);

    // Clicks the middle of a cell with the mouse and waits for the grid's focus to get there.
    void ClickGridCell(CGridCtrl& grid, int row, int col);
    // Edits a task-grid cell through its in-place editor as pasted text, then ends the edit.
    void EditCell(int row, int col, const std::string& text);

    CTempFolder folder;
    PageKind kind = PageKind::manyGoods;
    std::unique_ptr<CLoadTaskDoc> task;
    CGoodsPage* page = nullptr;
    CViewProbe views[2];
};
