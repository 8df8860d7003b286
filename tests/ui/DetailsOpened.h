#pragma once

#include <string>
#include <vector>

#include <wx/dialog.h>
#include <wx/modalhook.h>

#include "catalogue/ui/ContainerDlg.h"
#include "catalogue/ui/GoodsDlg.h"
#include "platform/MessageHook.h"
#include "support/ScriptedMessageHook.h"

// Notes the record each details dialog opened on ("?" for another dialog), and cancels it.
class CDetailsOpened : public wxModalDialogHook
{
public:
    CDetailsOpened() { Register(); }
    ~CDetailsOpened() override { Unregister(); }
    std::vector<std::string> names;

protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* goods = dynamic_cast<CGoodsDlg*>(dialog))
            names.push_back(goods->GetRecord()->NAME);
        else if (auto* container = dynamic_cast<CContainerDlg*>(dialog))
            names.push_back(container->GetRecord()->NAME);
        else
            names.push_back("?");
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

// Whether a message the hook was asked to show holds the name.
inline bool Mentions(const CScriptedMessageHook& hook, const std::string& name)
{
    for (const MessageRequest& request : hook.GetRequests())
        if (request.text.find(name) != std::string::npos)
            return true;
    return false;
}
