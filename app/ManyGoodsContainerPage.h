#pragma once

#include "app/ContainerPage.h"

class CContainerLimitArray;
class CMBMCDoc;
class wxGridEvent;

// The container page of a many-goods task. Each container type carries a count limit: none (a
// ticked "没有限制") or the most containers of that type a plan may use, typed in the next column.
class CMBMCContainerPage : public CContainerPage
{
public:
    enum Column
    {
        kNumberColumn,
        kNameColumn,
        kDescriptionColumn,
        kNoLimitColumn,
        kLimitColumn,
        kColumnCount
    };

    CMBMCContainerPage();
    // Builds the page in parent (the view's page area) for the task; view hears of changes.
    bool Create(wxWindow* parent, CMBMCDoc& task, CTaskDocView* view);

    void RefreshTaskGrid() override;

protected:
    // A click in the task grid; on a "没有限制" cell the grid has toggled the tick already.
    virtual void OnGridClick(wxGridEvent& event);
    // An edit the task grid has stored.
    virtual void OnGridEndEdit(wxGridEvent& event);

private:
    // The limit cell of a row: empty and read-only without a limit, else an editable count.
    void ShowLimit(int row, int limit);

    CContainerLimitArray* m_types = nullptr;
};
