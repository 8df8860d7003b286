#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/TaskPage.h"
#include "controls/BitmapImageList.h"

class CBoxData;
class CBoxList;
class CGoodsGrid;
class CGoodsSet;
class CGoodsSetGrid;
class CGoodsSetList;
class CGridCtrl;
class CLoadTaskDoc;
class CPageTabCtrl;
class CSplitBar;
class wxGridEvent;

// The goods page of a task window: the catalogue's goods (and sets) in tabs above, the task's
// goods in a grid below, a split bar between them. Buttons, a context menu and the grids' events
// reach the kind's operations; the page writes edited records back into the catalogue and adds
// task records to it. Each kind of task derives one page that fills the task grid and works on
// its document. Every change of the task marks it modified; a change of its goods also tells
// every view of the task, once the event loop runs.
class CGoodsPage : public CTaskPage
{
public:
    enum
    {
        kTabsId = 1123,
        kGoodsGridId = 110,
        kSetGridId = 112,
        kTaskGridId = 120,
        kSelectId = 1120,
        kUnselectId = 1121,
        kModifyId = 1122,
        kImportId = 1124,
        kNewId = 1136,
        kDeleteId = 1137,
        kPropertiesId = 1138,
        kMoveUpId = 1139,
        kMoveDownId = 1140,
        kMenuId = 171,
        kUnselectCommand = 32833,
        kModifyCommand = 32834,
        kImportCommand = 32835,
    };
    // Tab data of the two catalogue tabs.
    enum Tab
    {
        kGoodsTab = 0,
        kSetTab = 1,
    };

    CGoodsSetGrid* GetSetGrid() const { return m_setGrid; }
    CGoodsGrid* GetGoodsGrid() const { return m_goodsGrid; }
    CGridCtrl* GetTaskGrid() const { return m_taskGrid; }
    CPageTabCtrl* GetTabs() const { return m_tabs; }
    CSplitBar* GetSplitBar() const { return m_splitBar; }
    CLoadTaskDoc* GetDocument() const { return m_task; }

    // Puts the split bar at its first place, half the screen's height down, as the view does
    // once it has made the page.
    void PlaceSplitBar();

    // The kind's operations on the task; the base does nothing.
    virtual void RefreshTaskGrid() {}
    virtual void Select() {}
    virtual void Unselect() {}
    virtual void Modify() {}
    virtual void ImportToDatabase() {}
    virtual void MoveUp() {}
    virtual void MoveDown() {}

protected:
    CGoodsPage();

    // Builds the page in parent (the view's page area) for the task, with the set tab when
    // withSetTab; false, with no window, when one of its windows cannot be made.
    bool CreatePage(wxWindow* parent, CLoadTaskDoc& task, bool withSetTab);

    // After the grid took an edited cell's text; the base does nothing.
    virtual void OnEndEdit(int /*row*/, int /*col*/) {}
    void OnActivatePage() override { RefreshTaskGrid(); }

    // The task's goods changed: marks the task modified and tells every view of it.
    void NotifyGoodsChanged();
    // A change the views need not hear of (a move, an edited cell).
    void MarkModified();

    // Offer to write an edited record back into the catalogue record with its identifier; true
    // when the catalogue was updated.
    bool UpdateGoodsInDatabase(CBoxList& list, const CBoxData& goods);
    bool UpdateSetInDatabase(CGoodsSetList& list, const CGoodsSet& set);
    // Add a task record to the catalogue unless a record there has exactly its name. The record
    // keeps its identifiers unless newIdentifiers is set or the catalogue already holds its
    // identifier; the task's own record never changes.
    void ImportGoods(const CBoxData& goods, bool newIdentifiers);
    void ImportSet(const CGoodsSet& set, bool newIdentifiers);
    // After a change of the catalogue: the catalogue grid's reload command, queued as a user would
    // choose it, when the shared list must be read again (else the change moved its row already).
    void ReloadGoodsGrid();
    void ReloadSetGrid();

    // The selected row of the task grid when it shows a data row, else -1.
    int SelectedTaskRow() const;
    // Whether the commands on the task grid's line have one to act on; the menu offers them only then.
    virtual bool HasChosenLine() { return SelectedTaskRow() >= 0; }
    // Whether 修改 and 导入数据库 have a record to act on; the menu offers them only then.
    virtual bool HasRecordToChange() { return HasChosenLine(); }
    // The catalogue record selected on the current tab: its index in the grid's list, or -1.
    int SelectedCatalogueRecord(Tab& tab) const;

    // The task grid's shape: rows (the header included), columns, one fixed row and column.
    void ShapeTaskGrid(int rows, const std::vector<int>& headerIds);
    // The columns fitted, the last one widened, cells selected singly, rows of fixed height.
    void FinishTaskGrid(bool listMode);
    // A read-only cell with the given text and the grey of cells the user may not edit.
    void SetReadOnlyText(int row, int col, const std::string& text);
    // The colour cell: read-only, white text on the goods' colour, grey for a set (no goods).
    void SetColourCell(int row, int col, const CBoxData* goods);

    // The details dialog on a copy of the task's record; on OK the copy replaces it, show
    // refills the task grid, the views are told and the catalogue is offered the change.
    void ModifyGoods(CBoxData& goods, const std::function<void()>& show);
    void ModifySet(CGoodsSet& set, const std::function<void()>& show);

    CBitmapImageList m_gridImages;

private:
    // The buttons' width and the heights of the rows above the bar and below the task grid.
    struct CButtonRows
    {
        int buttonWidth;
        int upper;
        int lower;
    };
    CButtonRows MeasureButtons();
    void LayOut();
    // The tab control's least height that shows its strip and a row of the catalogue grid.
    int LeastTabsHeight();
    void PostToCatalogueGrid(int goodsCommand, int setCommand);
    void OnTaskGridRightClick(wxGridEvent& event);

    CLoadTaskDoc* m_task = nullptr;
    CPageTabCtrl* m_tabs = nullptr;
    CGoodsGrid* m_goodsGrid = nullptr;
    CGoodsSetGrid* m_setGrid = nullptr;
    CGridCtrl* m_taskGrid = nullptr;
    CSplitBar* m_splitBar = nullptr;
    int m_laidOutHeight = 0;  // the page's height at the last layout or placing of the bar
    CBitmapImageList m_tabImages;
};
