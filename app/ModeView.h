#pragma once

#include <memory>
#include <vector>

#include "app/LoadTaskView.h"

class CContainerPage;
class CGoodsPage;
class CLoadResult;
class CPlanPage;
class CReportPage;
class CReportSource;
class CTaskTreeCtrl;
class CTaskTreeNode;
class wxTreeEvent;
class wxTreeItemId;

// What the views of the four kinds of task share: the tree, the goods and containers pages of the
// kind, the plan and report pages and the kind's report source. A selection in the tree switches
// the page; the tree's sections are refilled when the task's goods, containers or results change;
// the loaded container shown on the plan page is what the print commands print (the print
// switch prints every loaded container); a job prints a copy of it taken as it starts.
class CModeView : public CLoadTaskView
{
public:
    ~CModeView() override;

    // Builds the tree and the pages for the document's task; false when the task is not of the
    // view's kind or a window cannot be made. The view's windows (CreateWindows) come first.
    bool OnCreate(wxDocument* document, long flags) override;
    // Fills the tree, places the split bars and shows the goods page, also for a task with results.
    void OnInitialUpdate() override;

    wxWindow* GetPageWnd(int pageId) override;
    wxString GetPageTitle(int pageId) override;
    // Shows the page and highlights its section in the tree, unless an item of it is selected.
    void ShowPage(int pageId) override;
    // Refills every section; with results, shows the new report. The plan page forgets what it
    // showed: it is brought up to date by the next selection in the tree.
    void RefreshAll() override;
    void ResultsReplaced() override;

    bool OnPreparePrinting(CPrintInfo& info) override;
    void OnPrint(wxDC& dc, const CPrintInfo& info) override;
    bool FitsPage(const CPrintInfo& page) const override;
    // Copies of the loaded containers the print commands print now.
    std::unique_ptr<CPrintCopy> CopyForPrinting() override;

    CTaskTreeCtrl* GetTree() const { return m_tree; }
    CGoodsPage* GetGoodsPage() const { return m_goodsPage; }
    CContainerPage* GetContainerPage() const { return m_containerPage; }
    CPlanPage* GetPlanPage() const { return m_planPage; }
    CReportPage* GetReportPage() const { return m_reportPage; }
    CLoadTaskDoc* GetTask() const { return m_task; }

protected:
    explicit CModeView(std::unique_ptr<CReportSource> reportSource);

    // The kind makes its tree (in the view's panel) and its goods and containers pages (in the
    // page area) for the task and hands them over with SetKindWindows; false when the task is not
    // of its kind or a page cannot be made.
    virtual bool CreateKindWindows(CLoadTaskDoc& task) = 0;
    void SetKindWindows(CTaskTreeCtrl* tree, CGoodsPage* goodsPage, CContainerPage* containerPage);
    // The kind's fillers of the goods, container and plan sections.
    virtual void FillGoodsSection() = 0;
    virtual void FillContainerSection() = 0;
    virtual void FillPlanSection() = 0;

    // A page made by its two-step creation; nullptr (and nothing left) when Create fails.
    template <class Page, class... Args>
    static Page* MakePage(Args&&... args)
    {
        auto page = new Page;
        if (page->Create(std::forward<Args>(args)...))
            return page;
        delete page;
        return nullptr;
    }

    void OnUpdatePrint(wxUpdateUIEvent& event) override;

private:
    // The page an item of the tree shows; kNoPage for none.
    static int PageOfNode(const CTaskTreeNode& node);
    void OnTreeSelChanged(wxTreeEvent& event);
    // The plan page with loaded container `index` up to `step` (-1: all of it); an index or step
    // outside the results shows the page and reads nothing.
    void ShowPlan(int index, int step);
    // The container the plan page shows, when it is current; else nullptr.
    const CLoadResult* GetPrintableResult() const;
    // What the print commands print now: every loaded container while the print switch prints,
    // else the one the plan page shows; none when it shows none.
    std::vector<const CLoadResult*> GetPrintedResults() const;
    // Selects the section item of the page without switching pages, so that the tree never
    // chooses an item of its own (the parent of a deleted one) once the loop runs.
    void SelectPageItem(int pageId);

    CLoadTaskDoc* m_task = nullptr;  // the task of the document the view was made for
    std::unique_ptr<CReportSource> m_reportSource;
    CTaskTreeCtrl* m_tree = nullptr;
    CGoodsPage* m_goodsPage = nullptr;
    CContainerPage* m_containerPage = nullptr;
    CPlanPage* m_planPage = nullptr;
    CReportPage* m_reportPage = nullptr;
    bool m_selectingQuietly = false;
};
