#pragma once

#include <string>
#include <vector>

#include <wx/grid.h>
#include <wx/modalhook.h>
#include <wx/testing.h>

#include "catalogue/ui/ContainerDlg.h"
#include "catalogue/ui/GoodsDlg.h"
#include "support/ScriptedMessageHook.h"

// Answers a details dialog of goods or containers as a user who names the record and presses a
// button; notes the dialog's parent.
template <typename Dialog>
class CAnswerDetailsDlg : public wxExpectModalBase<Dialog, CAnswerDetailsDlg<Dialog>>
{
public:
    CAnswerDetailsDlg(std::string name, int button, wxWindow** parentSeen = nullptr)
        : m_name(std::move(name)), m_button(button), m_parentSeen(parentSeen)
    {
    }

protected:
    int OnInvoked(Dialog* dialog) const override
    {
        if (m_parentSeen)
            *m_parentSeen = dialog->GetParent();
        dialog->GetRecord()->NAME = m_name;
        return m_button;
    }

private:
    std::string m_name;
    int m_button;
    wxWindow** m_parentSeen;
};
using CAnswerGoodsDlg = CAnswerDetailsDlg<CGoodsDlg>;
using CAnswerContainerDlg = CAnswerDetailsDlg<CContainerDlg>;

// Counts the modal dialogs that would have opened, and cancels each.
class CCountDialogs : public wxModalDialogHook
{
public:
    CCountDialogs() { Register(); }
    ~CCountDialogs() override { Unregister(); }
    int count = 0;

protected:
    int Enter(wxDialog*) override
    {
        ++count;
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

// What the grid does when the user clicks or double clicks a cell: the event through the grid's
// own handlers, rising to its parent.
inline void SendGridEvent(wxGrid& grid, wxEventType type, int row, int col)
{
    wxGridEvent event(grid.GetId(), type, &grid, row, col);
    grid.ProcessWindowEvent(event);
}

inline std::vector<int> MessageIds(const CScriptedMessageHook& hook)
{
    std::vector<int> ids;
    for (const MessageRequest& request : hook.GetRequests())
        ids.push_back(request.stringId);
    return ids;
}
