/*
 * Builds and refills the task tree's sections. Each filler gets its section root from
 * PrepareSectionRoot, which reuses the top-level item with that node type after clearing its
 * children, or appends a new one. It then appends one item per entry, each carrying a newly
 * allocated node that the tree owns and deletes with its item. FindRoot and GetNode read those
 * nodes back, and the plan and report sections are removed outright when there are no results.
 */
#include "app/TaskTreeCtrl.h"

#include <vector>

#include "Element/ContainerData.h"
#include "Element/ContainerLimit.h"
#include "Element/LoadResult.h"
#include "Element/TaskGoods.h"

namespace
{
wxString FromUtf8(const std::string& text)
{
    return wxString::FromUTF8(text.c_str());
}

// The string table's "%d" texts with their number put in.
std::string FormatNumbered(int textId, int number)
{
    // Only the first %d is replaced, and a text without one comes back as loaded; with number 3, a
    // text ending in %d ends in 3.
    std::string text = LoadResString(textId);
    const auto at = text.find("%d");
    if (at != std::string::npos)
        text.replace(at, 2, std::to_string(number));
    return text;
}
}  // namespace

CTaskTreeCtrl::CTaskTreeCtrl(wxWindow* parent, wxWindowID id)
    : wxTreeCtrl(parent, id, wxDefaultPosition, wxDefaultSize,
                 wxTR_HIDE_ROOT | wxTR_LINES_AT_ROOT | wxTR_HAS_BUTTONS | wxBORDER_SUNKEN)
{
    // The order of this list fixes the Image indices: moving an id shifts which picture every
    // kImage value shows.
    for (int bitmapId : {151, 153, 152, 161, 156, 157, 159})
        m_images.AddBitmap(bitmapId);
    SetImageList(&m_images);
    // The sections hang below a hidden root.
    AddRoot(wxString());
}

wxTreeItemId CTaskTreeCtrl::FindRoot(int nodeType) const
{
    wxTreeItemIdValue cookie;
    // Only top-level items are searched, and the first match wins.
    for (wxTreeItemId item = GetFirstChild(GetRootItem(), cookie); item.IsOk(); item = GetNextChild(GetRootItem(), cookie))
    {
        const CTaskTreeNode* node = GetNode(item);
        // Items without data, such as the hidden root, give nullptr and are skipped.
        if (node != nullptr && node->GetType() == nodeType)
            return item;
    }
    return wxTreeItemId();
}

CTaskTreeNode* CTaskTreeCtrl::GetNode(const wxTreeItemId& item) const
{
    // The cast holds because every item with data is appended through AppendNode with a
    // CTaskTreeNode.
    return item.IsOk() ? static_cast<CTaskTreeNode*>(GetItemData(item)) : nullptr;
}

void CTaskTreeCtrl::DeleteSubtree(const wxTreeItemId& item, bool withItem)
{
    if (!item.IsOk())
        return;
    // wx deletes each node with its item.
    if (withItem)
        Delete(item);
    else
        DeleteChildren(item);
}

wxTreeItemId CTaskTreeCtrl::AppendNode(const wxTreeItemId& parent, const std::string& text, int image,
                                       CTaskTreeNode* node)
{
    return AppendItem(parent, FromUtf8(text), image, image, node);
}

void CTaskTreeCtrl::FillGoodsLines(const CTaskGoodsArray& goodsLines)
{
    const wxTreeItemId root = PrepareSectionRoot<CGoodsRootNode>(63047, kImageGoods);
    for (int i = 0; i < goodsLines.GetSize(); ++i)
    {
        const CTaskGoods& line = goodsLines[i];
        // Set lines get the set picture; every other kind gets the plain goods picture.
        const int image = line.kind == CTaskGoods::kSetLine ? kImageGoodsSet : kImageGoods;
        AppendNode(root, line.GetName(), image, new CGoodsNode(GetOwnerWnd()));
    }
}

void CTaskTreeCtrl::FillContainerSection(const CContainerLimitArray& containerTypes)
{
    const wxTreeItemId root = PrepareSectionRoot<CContainerRootNode>(63072, kImageContainer);
    for (int i = 0; i < containerTypes.GetSize(); ++i)
    {
        const CContainerData& container = containerTypes[i].container;
        // The node keeps the container's ID, so the type it stands for can be looked up.
        AppendNode(root, container.NAME, kImageContainer, new CContainerNode(GetOwnerWnd(), container.ID));
    }
}

void CTaskTreeCtrl::FillContainerRecords(const CContainerArray& containers)
{
    const wxTreeItemId root = PrepareSectionRoot<CContainerRootNode>(63072, kImageContainer);
    // Uses the same root type as FillContainerSection, so either one replaces what the other
    // listed; these nodes keep a default CGuid.
    for (int i = 0; i < containers.GetSize(); ++i)
        AppendNode(root, containers[i].NAME, kImageContainer, new CContainerNode(GetOwnerWnd(), CGuid()));
}

void CTaskTreeCtrl::FillPlanSection(const CResultArray& results)
{
    FillPlanItems(results, false);
}

void CTaskTreeCtrl::FillPlanItems(const CResultArray& results, bool withNames)
{
    // With no results the section goes, root included; the next non-empty fill appends it again
    // after the other top-level items.
    if (results.GetSize() == 0)
    {
        DeleteSubtree(FindRoot(kPlanRootNode), true);
        return;
    }
    const wxTreeItemId root = PrepareSectionRoot<CPlanRootNode>(63081, kImagePlan);
    for (int i = 0; i < results.GetSize(); ++i)
    {
        const CLoadResult& loaded = results[i];
        // Shown numbers start at 1 while the node keeps the zero-based index: the second result
        // shows 2, and its CPlanNode holds 1.
        std::string text = FormatNumbered(63082, i + 1);
        if (withNames)
            text += " (" + loaded.container.NAME + ")";
        const wxTreeItemId plan = AppendNode(root, text, kImagePlan, new CPlanNode(GetOwnerWnd(), i));
        // For a first result with three blocks, steps 1 to 3 carry (step, result) values (0,0),
        // (1,0) and (2,0).
        for (int k = 0; k < loaded.GetBlockCount(); ++k)
            AppendNode(plan, FormatNumbered(63083, k + 1), kImageStep, new CPlanStepNode(GetOwnerWnd(), k, i));
    }
}

void CTaskTreeCtrl::FillReportSection(const CResultArray& results)
{
    // With results, an existing report item is only cleared and keeps its place; a missing one is
    // appended after the other sections.
    const wxTreeItemId report = FindRoot(kReportNode);
    if (results.GetSize() == 0)
        DeleteSubtree(report, true);
    else if (report.IsOk())
        DeleteSubtree(report, false);
    else
        AppendNode(GetRootItem(), LoadResString(63084), kImageReport, new CReportNode(GetOwnerWnd()));
}
