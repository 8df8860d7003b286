#pragma once

#include <wx/treebase.h>

#include "Element/Guid.h"

class wxWindow;

// What a task tree item stands for. The types are the task window's own numbers: its pages
// switch on them.
enum TaskTreeNodeType
{
    kTaskTreeNode = 1000,
    kGoodsRootNode = 1001,
    kGoodsNode = 1003,
    kContainerRootNode = 1004,
    kContainerNode = 1005,
    kPlanRootNode = 1006,
    kPlanNode = 1007,
    kPlanStepNode = 1008,
    kReportNode = 1009,
};

// The record each task tree item carries; the tree deletes it with its item.
class CTaskTreeNode : public wxTreeItemData
{
public:
    CTaskTreeNode(int type, wxWindow* owner) : m_type(type), m_owner(owner) { ++s_liveCount; }
    ~CTaskTreeNode() override { --s_liveCount; }
    CTaskTreeNode(const CTaskTreeNode&) = delete;
    CTaskTreeNode& operator=(const CTaskTreeNode&) = delete;

    int GetType() const { return m_type; }
    // The window the node reports to: the tree's parent, the task view.
    wxWindow* GetOwner() const { return m_owner; }

    // values[0]: the result index of a loaded container, the step index of a loading step;
    // values[1]: the result index of a loading step. The others stay 0.
    int values[4] = {0, 0, 0, 0};
    // ids[0]: the container's identifier on a container node of the many-goods and open-quantity
    // kinds; all others stay zero.
    CGuid ids[2];

    // Nodes alive in this process: a closed tree must leave none behind.
    static int GetLiveCount() { return s_liveCount; }

private:
    int m_type;
    wxWindow* m_owner;
    static inline int s_liveCount = 0;
};

// One class per item kind, so a node's kind shows where it is made.
class CGoodsRootNode : public CTaskTreeNode
{
public:
    static constexpr int kType = kGoodsRootNode;
    explicit CGoodsRootNode(wxWindow* owner) : CTaskTreeNode(kGoodsRootNode, owner) {}
};

class CGoodsNode : public CTaskTreeNode
{
public:
    explicit CGoodsNode(wxWindow* owner) : CTaskTreeNode(kGoodsNode, owner) {}
};

class CContainerRootNode : public CTaskTreeNode
{
public:
    static constexpr int kType = kContainerRootNode;
    explicit CContainerRootNode(wxWindow* owner) : CTaskTreeNode(kContainerRootNode, owner) {}
};

class CContainerNode : public CTaskTreeNode
{
public:
    CContainerNode(wxWindow* owner, const CGuid& containerId) : CTaskTreeNode(kContainerNode, owner)
    {
        ids[0] = containerId;
    }
};

class CPlanRootNode : public CTaskTreeNode
{
public:
    static constexpr int kType = kPlanRootNode;
    explicit CPlanRootNode(wxWindow* owner) : CTaskTreeNode(kPlanRootNode, owner) {}
};

class CPlanNode : public CTaskTreeNode
{
public:
    CPlanNode(wxWindow* owner, int resultIndex) : CTaskTreeNode(kPlanNode, owner) { values[0] = resultIndex; }
    int GetResultIndex() const { return values[0]; }
};

class CPlanStepNode : public CTaskTreeNode
{
public:
    CPlanStepNode(wxWindow* owner, int step, int resultIndex) : CTaskTreeNode(kPlanStepNode, owner)
    {
        values[0] = step;
        values[1] = resultIndex;
    }
    int GetStep() const { return values[0]; }
    int GetResultIndex() const { return values[1]; }
};

class CReportNode : public CTaskTreeNode
{
public:
    explicit CReportNode(wxWindow* owner) : CTaskTreeNode(kReportNode, owner) {}
};
