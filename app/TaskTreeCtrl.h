#pragma once

#include <string>

#include <wx/treectrl.h>

#include "app/TaskTreeNode.h"
#include "controls/BitmapImageList.h"
#include "platform/StringTable.h"

class CContainerArray;
class CContainerLimitArray;
class CResultArray;
class CTaskGoodsArray;

// The left side of a task window: up to four top-level sections (goods, containers, report,
// loading plans with their steps), each refilled on its own when that part of the task changes.
// A refill keeps the section's root item, so the sections keep their places.
class CTaskTreeCtrl : public wxTreeCtrl
{
public:
    static constexpr int kDefaultId = 114;
    // Image indices, in the order the pictures are added.
    enum Image
    {
        kImageGoods = 0,
        kImageContainer = 1,
        kImageGoodsSet = 2,
        kImageReport = 3,
        kImageUnused = 4,
        kImagePlan = 5,
        kImageStep = 6,
    };

    explicit CTaskTreeCtrl(wxWindow* parent, wxWindowID id = kDefaultId);

    // The first top-level item whose node has this type; an invalid id when there is none.
    wxTreeItemId FindRoot(int nodeType) const;
    // The node an item carries, or nullptr.
    CTaskTreeNode* GetNode(const wxTreeItemId& item) const;
    // Deletes the item's descendants (and their nodes); with withItem the item as well.
    void DeleteSubtree(const wxTreeItemId& item, bool withItem);
    // The window every node reports to.
    wxWindow* GetOwnerWnd() const { return GetParent(); }

    // Container types with count limits (many-goods and open-quantity kinds).
    void FillContainerSection(const CContainerLimitArray& containerTypes);
    // One item per loaded container ("集装箱 n"), one child per placed block ("第 k 步"); the
    // section exists only while there are results.
    void FillPlanSection(const CResultArray& results);
    // The report item exists only while there are results.
    void FillReportSection(const CResultArray& results);

protected:
    // Finds the section root or appends it; either way it comes back without children.
    template <class RootNode>
    wxTreeItemId PrepareSectionRoot(int textId, int image)
    {
        wxTreeItemId root = FindRoot(RootNode::kType);
        if (root.IsOk())
            DeleteSubtree(root, false);
        else
            root = AppendNode(GetRootItem(), LoadResString(textId), image, new RootNode(GetOwnerWnd()));
        return root;
    }
    wxTreeItemId AppendNode(const wxTreeItemId& parent, const std::string& text, int image, CTaskTreeNode* node);

    // Shared by the kinds' fillers.
    void FillGoodsLines(const CTaskGoodsArray& goodsLines);
    void FillContainerRecords(const CContainerArray& containers);
    // withNames adds " (container name)" to each loaded container's text.
    void FillPlanItems(const CResultArray& results, bool withNames);

private:
    CBitmapImageList m_images;
};
