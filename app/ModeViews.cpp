/*
 * Gives each of the four task views its kind: the report source handed to CModeView, the tree and
 * the two pages it makes, and the members of its task that fill the tree's sections.
 * CreateKindWindows runs MakeKindWindows, which casts the task to the kind's document, makes the
 * goods and container pages in the page area and the tree in the panel, and hands all three to
 * SetKindWindows. The Fill methods then read m_kindTask and write through m_kindTree, so they need
 * a CreateKindWindows that returned true.
 */
#include "app/ModeViews.h"


#include "app/ManyGoodsContainerPage.h"
#include "app/ManyGoodsGoodsPage.h"
#include "app/OpenQuantityContainerPage.h"
#include "app/OpenQuantityGoodsPage.h"
#include "app/SingleGoodsContainerPage.h"
#include "app/SingleGoodsGoodsPage.h"
#include "app/TaskTrees.h"
#include "app/VolRatioContainerPage.h"
#include "app/VolRatioGoodsPage.h"
#include "presentation/ReportSource.h"
#include "tasks/MBLFDoc.h"
#include "tasks/MBMCDoc.h"
#include "tasks/SBMCDoc.h"
#include "tasks/VLRTDoc.h"

namespace
{
// Makes the kind's tree and pages for a task of the kind; false (nothing kept) otherwise.
// handOver receives the tree and the two pages.
template <class GoodsPage, class ContainerPage, class Doc, class Tree, class HandOver>
bool MakeKindWindows(CModeView& view, CLoadTaskDoc& task, Doc*& kindTask, Tree*& kindTree, HandOver handOver)
{
    // The cast comes first, so a task of another kind returns false before any window is made,
    // leaving kindTask null.
    kindTask = dynamic_cast<Doc*>(&task);
    if (kindTask == nullptr)
        return false;
    auto goodsPage = new GoodsPage;
    if (!goodsPage->Create(view.GetPageArea(), *kindTask))
    {
        delete goodsPage;
        return false;
    }
    auto containerPage = new ContainerPage;
    // The container page also gets the view, which hears of the page's changes.
    if (!containerPage->Create(view.GetPageArea(), *kindTask, &view))
    {
        delete containerPage;
        return false;
    }
    // The tree is made last, only once both pages exist, so a failed page leaves kindTree
    // untouched.
    kindTree = new Tree(view.GetPanel());
    // SetKindWindows is protected in CModeView, so this free function cannot call it; the caller's
    // lambda does it instead.
    handOver(kindTree, goodsPage, containerPage);
    return true;
}
}  // namespace


// The kind's report source goes to the base constructor, which keeps it in a unique_ptr.
CMBMCView::CMBMCView() : CModeView(std::make_unique<CMBMCReportSource>()) {}

bool CMBMCView::CreateKindWindows(CLoadTaskDoc& task)
{
    // Doc and Tree are deduced from m_kindTask and m_kindTree; only the two page types are named.
    return MakeKindWindows<CMBMCGoodsPage, CMBMCContainerPage>(*this, task, m_kindTask, m_kindTree,
                                        
        [this](CTaskTreeCtrl* tree, CGoodsPage* goods, CContainerPage* containers) { SetKindWindows(tree, goods, containers); });
}

void CMBMCView::FillGoodsSection()
{
    m_kindTree->FillGoodsSection(m_kindTask->goodsLines);
}

void CMBMCView::FillContainerSection()
{
    m_kindTree->FillContainerSection(m_kindTask->containerTypes);
}

void CMBMCView::FillPlanSection()
{
    m_kindTree->FillPlanSection(m_kindTask->results);
}

CSBMCView::CSBMCView() : CModeView(std::make_unique<CSBMCReportSource>()) {}

bool CSBMCView::CreateKindWindows(CLoadTaskDoc& task)
{
    return MakeKindWindows<CSBMCGoodsPage, CSBMCContainerPage>(*this, task, m_kindTask, m_kindTree,
                                        
        [this](CTaskTreeCtrl* tree, CGoodsPage* goods, CContainerPage* containers) { SetKindWindows(tree, goods, containers); });
}

void CSBMCView::FillGoodsSection()
{
    // A single-goods task fills its goods section from its mode, its one goods and its set, not
    // from goods lines.
    m_kindTree->FillGoodsSection(m_kindTask->mode, m_kindTask->goods, m_kindTask->set);
}

void CSBMCView::FillContainerSection()
{
    // Single-goods and volume-ratio tasks keep container records, while the many-goods and
    // open-quantity tasks keep container types.
    m_kindTree->FillContainerSection(m_kindTask->containers);
}

void CSBMCView::FillPlanSection()
{
    m_kindTree->FillPlanSection(m_kindTask->results);
}

CVolRatioView::CVolRatioView() : CModeView(std::make_unique<CVolRatioReportSource>()) {}

bool CVolRatioView::CreateKindWindows(CLoadTaskDoc& task)
{
    return MakeKindWindows<CVolRatioGoodsPage, CVolRatioContainerPage>(*this, task, m_kindTask, m_kindTree,
                                        
        [this](CTaskTreeCtrl* tree, CGoodsPage* goods, CContainerPage* containers) { SetKindWindows(tree, goods, containers); });
}

void CVolRatioView::FillGoodsSection()
{
    m_kindTree->FillGoodsSection(m_kindTask->goodsLines);
}

void CVolRatioView::FillContainerSection()
{
    m_kindTree->FillContainerSection(m_kindTask->containers);
}

void CVolRatioView::FillPlanSection()
{
    m_kindTree->FillPlanSection(m_kindTask->results);
}

CMBLFView::CMBLFView() : CModeView(std::make_unique<CMBLFReportSource>()) {}

bool CMBLFView::CreateKindWindows(CLoadTaskDoc& task)
{
    return MakeKindWindows<CMBLFGoodsPage, CMBLFContainerPage>(*this, task, m_kindTask, m_kindTree,
                                        
        [this](CTaskTreeCtrl* tree, CGoodsPage* goods, CContainerPage* containers) { SetKindWindows(tree, goods, containers); });
}

void CMBLFView::FillGoodsSection()
{
    m_kindTree->FillGoodsSection(m_kindTask->goodsLines);
}

void CMBLFView::FillContainerSection()
{
    m_kindTree->FillContainerSection(m_kindTask->containerTypes);
}

void CMBLFView::FillPlanSection()
{
    m_kindTree->FillPlanSection(m_kindTask->results);
}
