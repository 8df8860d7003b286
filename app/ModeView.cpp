/*
 * The view of a task window: a tree of sections beside a page area holding four pages (goods,
 * containers, report and plan), one shown at a time. OnCreate relies on CreateKindWindows having
 * set the tree and the goods and container pages, as SetKindWindows does, and then adds the report
 * and plan pages, all hidden. OnInitialUpdate fills everything and opens the goods page. The
 * tree's selection and ShowPage keep each other in step, with m_selectingQuietly keeping a
 * selection made by code from showing a page again. Printing covers either the plan shown on the
 * plan page or every result of the task.
 */
#include "app/ModeView.h"

#include "app/ContainerPage.h"
#include "app/GoodsPage.h"
#include "app/PlanPage.h"
#include "app/PlanPrintCopy.h"
#include "app/ReportPage.h"
#include "app/TaskChangeEvents.h"
#include "app/TaskDocument.h"
#include "app/TaskTreeCtrl.h"
#include "platform/StringTable.h"
#include "presentation/ReportSource.h"

namespace
{
constexpr int kGoodsTitleId = 63047;
constexpr int kContainersTitleId = 63072;
constexpr int kReportTitleId = 63084;
constexpr int kPlanTitleId = 63081;
}  // namespace

// A change event refills only the tree section it concerns, not the whole tree.
CModeView::CModeView(std::unique_ptr<CReportSource> reportSource) : m_reportSource(std::move(reportSource))
{
    Bind(EVT_TASK_GOODS_CHANGED, [this](wxCommandEvent&) { FillGoodsSection(); });
    Bind(EVT_TASK_CONTAINERS_CHANGED, [this](wxCommandEvent&) { FillContainerSection(); });
}

CModeView::~CModeView() = default;

bool CModeView::OnCreate(wxDocument* document, long flags)
{
    if (!CLoadTaskView::OnCreate(document, flags))
        return false;
    // The template joins the view to its document only after this.
    auto taskDocument = dynamic_cast<CTaskDocument*>(document);
    // A document that is not a CTaskDocument leaves m_task null, and view creation then fails.
    m_task = taskDocument != nullptr ? taskDocument->GetTask() : nullptr;
    CLoadTaskDoc* task = m_task;
    if (task == nullptr || GetPanel() == nullptr || !CreateKindWindows(*task) || m_tree == nullptr)
        return false;
    m_goodsPage->Hide();
    m_containerPage->Hide();
    m_reportPage = MakePage<CReportPage>(GetPageArea(), m_reportSource.get());
    m_planPage = MakePage<CPlanPage>(GetPageArea());
    if (m_reportPage == nullptr || m_planPage == nullptr)
        return false;
    m_reportPage->Hide();
    m_planPage->Hide();
    m_tree->Bind(wxEVT_TREE_SEL_CHANGED, &CModeView::OnTreeSelChanged, this);
    // Made after the page area, seen before it: Tab goes from the tree into the page.
    m_tree->MoveBeforeInTabOrder(GetPageArea());
    // The tree takes its place before the toolkit first shows it (at its default size its scroll
    // bars would not fit).
    GetPanel()->SendSizeEvent();
    return true;
}

void CModeView::SetKindWindows(CTaskTreeCtrl* tree, CGoodsPage* goodsPage, CContainerPage* containerPage)
{
    m_tree = tree;
    m_goodsPage = goodsPage;
    m_containerPage = containerPage;
}

void CModeView::OnInitialUpdate()
{
    CLoadTaskView::OnInitialUpdate();
    RefreshAll();
    // Placed after RefreshAll has filled the goods page.
    m_goodsPage->PlaceSplitBar();
    ShowPage(kGoodsPage);
    SelectPageItem(kGoodsPage);
    // A new window starts with the keyboard in its tree, where the pages are chosen.
    m_tree->SetFocus();
}

wxWindow* CModeView::GetPageWnd(int pageId)
{
    switch (pageId)
    {
    case kGoodsPage:
        return m_goodsPage;
    case kContainersPage:
        return m_containerPage;
    case kReportPage:
        return m_reportPage;
    case kPlanPage:
        return m_planPage;
    default:
        return nullptr;
    }
}

wxString CModeView::GetPageTitle(int pageId)
{
    switch (pageId)
    {
    case kGoodsPage:
        return wxString::FromUTF8(LoadResString(kGoodsTitleId));
    case kContainersPage:
        return wxString::FromUTF8(LoadResString(kContainersTitleId));
    case kReportPage:
        return wxString::FromUTF8(LoadResString(kReportTitleId));
    case kPlanPage:
        return wxString::FromUTF8(LoadResString(kPlanTitleId));
    default:
        return wxString();
    }
}

void CModeView::RefreshAll()
{
    CLoadTaskDoc* task = GetTask();
    if (task == nullptr || m_tree == nullptr)
        return;
    // The results the plan page showed may be gone.
    m_planPage->ClearResult();
    FillGoodsSection();
    FillContainerSection();
    m_tree->FillReportSection(task->GetResults());
    FillPlanSection();
    // With results, the report is refreshed and shown; without them the page shown before stays.
    if (task->GetResults().GetSize() > 0)
    {
        m_reportPage->Refresh(*task);
        ShowPage(kReportPage);
    }
    // The tree is moved to the section of whatever page is now current, quietly, so no page is
    // shown again.
    SelectPageItem(GetCurrentPage());
}

void CModeView::ResultsReplaced()
{
    m_reportPage->ShowBlank();
}

void CModeView::ShowPage(int pageId)
{
    const int before = GetCurrentPage();
    CLoadTaskView::ShowPage(pageId);
    // The tree names the page shown, also one a command shows (an Excel import shows the goods).
    // A page shown again (a new layout) leaves the tree alone.
    if (m_tree == nullptr || pageId == before || pageId != GetCurrentPage())
        return;
    const CTaskTreeNode* selected = m_tree->GetNode(m_tree->GetSelection());
    // A node already inside the page's section, such as one goods line on the goods page, stays
    // selected.
    if (selected == nullptr || PageOfNode(*selected) != pageId)
        SelectPageItem(pageId);
}

int CModeView::PageOfNode(const CTaskTreeNode& node)
{
    switch (node.GetType())
    {
    case kGoodsRootNode:
    case kGoodsNode:
        return kGoodsPage;
    case kContainerRootNode:
    case kContainerNode:
        return kContainersPage;
    case kReportNode:
        return kReportPage;
    case kPlanRootNode:
    case kPlanNode:
    case kPlanStepNode:
        return kPlanPage;
    default:
        return kNoPage;
    }
}

void CModeView::SelectPageItem(int pageId)
{
    // Indexed by page id; ids outside kNoPage + 1 to kPlanPage are refused before the table is
    // read.
    static constexpr int kSectionOfPage[] = {0, kGoodsRootNode, kContainerRootNode, kReportNode, kPlanRootNode};
    if (pageId <= kNoPage || pageId > kPlanPage)
        return;
    const wxTreeItemId item = m_tree->FindRoot(kSectionOfPage[pageId]);
    if (!item.IsOk())
        return;
    // The flag makes OnTreeSelChanged ignore this selection, and is cleared once SelectItem
    // returns.
    m_selectingQuietly = true;
    m_tree->SelectItem(item);
    m_selectingQuietly = false;
}

void CModeView::OnTreeSelChanged(wxTreeEvent& event)
{
    const CTaskTreeNode* node = m_tree->GetNode(event.GetItem());
    if (m_selectingQuietly || node == nullptr)
        return;
    switch (node->GetType())
    {
    case kGoodsRootNode:
    case kGoodsNode:
        ShowPage(kGoodsPage);
        break;
    case kContainerRootNode:
    case kContainerNode:
        ShowPage(kContainersPage);
        break;
    case kReportNode:
        ShowPage(kReportPage);
        break;
    case kPlanRootNode:
        // The plan root shows the first result, with step -1.
        ShowPlan(0, -1);
        break;
    case kPlanNode:
        ShowPlan(static_cast<const CPlanNode*>(node)->GetResultIndex(), -1);
        break;
    case kPlanStepNode:
    {
        auto step = static_cast<const CPlanStepNode*>(node);
        ShowPlan(step->GetResultIndex(), step->GetStep());
        break;
    }
    default:
        break;
    }
}

void CModeView::ShowPlan(int index, int step)
{
    ShowPage(kPlanPage);
    const CResultArray& results = GetTask()->GetResults();
    // The plan page is shown even when the index fits no result, as with a task not yet solved; it
    // is then left as it was.
    if (index < 0 || index >= results.GetSize())
        return;
    const CLoadResult& loaded = results[index];
    // Steps from -1 to the block count minus 1 are accepted; with 5 blocks, -1 to 4.
    if (step < -1 || step >= loaded.GetBlockCount())
        return;
    m_planPage->ShowResult(loaded, step);
}

const CLoadResult* CModeView::GetPrintableResult() const
{
    if (GetCurrentPage() != kPlanPage || m_planPage == nullptr)
        return nullptr;
    return m_planPage->GetShownResult();
}

void CModeView::OnUpdatePrint(wxUpdateUIEvent& event)
{
    event.Enable(GetPrintableResult() != nullptr);
}

std::vector<const CLoadResult*> CModeView::GetPrintedResults() const
{
    std::vector<const CLoadResult*> printed;
    // When everything is printed, every result of the task goes in, whichever page is shown.
    if (IsPrintingEverything())
    {
        if (m_task != nullptr)
            for (const CLoadResult& loaded : m_task->GetResults())
                printed.push_back(&loaded);
    }
    else if (const CLoadResult* shown = GetPrintableResult())
        printed.push_back(shown);
    return printed;
}

bool CModeView::OnPreparePrinting(CPrintInfo& info)
{
    // Every loaded container's pages for the print switch, one container after the other.
    info.minPage = 1;
    // No printable result gives zero pages, and false then stops the printing.
    info.maxPage = CPlanPrintCopy::CountPages(GetPrintedResults());
    return info.maxPage > 0;
}

void CModeView::OnPrint(wxDC& dc, const CPrintInfo& info)
{
    // Each page builds its own print copy from the results as they are now.
    CPlanPrintCopy(GetPrintedResults()).PrintPage(dc, info);
}

std::unique_ptr<CLoadTaskView::CPrintCopy> CModeView::CopyForPrinting()
{
    return std::make_unique<CPlanPrintCopy>(GetPrintedResults());
}

bool CModeView::FitsPage(const CPrintInfo& page) const
{
    return PageHoldsLegibleRows(page);
}
