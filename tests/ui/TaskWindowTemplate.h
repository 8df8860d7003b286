#pragma once

#include <functional>
#include <memory>
#include <utility>

#include <wx/docmdi.h>
#include <wx/docview.h>

#include "UiHarness.h"
#include "app/LoadTaskFrame.h"
#include "app/TaskDocument.h"
#include "tasks/LoadTaskDoc.h"

// A document template that makes a task window as the shell does: a new task of one kind, the
// frame around its view, the view's windows, then the view joined to the task. View is the
// view's own class, so that its own CreateWindows runs. `lastView` is the view made last.
template <class View>
class CTaskWindowTemplate : public wxDocTemplate
{
public:
    CTaskWindowTemplate(wxDocManager* manager, wxMDIParentFrame* mainFrame, const char* name,
                        std::function<std::unique_ptr<CLoadTaskDoc>()> makeTask, std::function<View*()> makeView)
        : wxDocTemplate(manager, wxString::FromUTF8(name), wxString::FromUTF8("*.pvf"), wxString(),
                        wxString::FromUTF8("pvf"), wxString::FromUTF8(name), wxString::FromUTF8(name), nullptr,
                        nullptr),
          m_mainFrame(mainFrame), m_makeTask(std::move(makeTask)), m_makeView(std::move(makeView))
    {
    }
    wxView* CreateView(wxDocument* document, long flags) override
    {
        View* view = m_makeView();
        auto frame = new CLoadTaskFrame(document, view, m_mainFrame, document->GetUserReadableName());
        if (!view->CreateWindows(frame) || !view->OnCreate(document, flags))
        {
            frame->SetView(nullptr);
            view->SetDocChildFrame(nullptr);
            view->SetFrame(nullptr);
            frame->Destroy();
            delete view;
            return nullptr;
        }
        view->SetDocument(document);
        frame->Show();
        lastView = view;
        return view;
    }
    View* lastView = nullptr;

protected:
    wxDocument* DoCreateDocument() override { return new CTaskDocument(m_makeTask()); }

private:
    wxMDIParentFrame* m_mainFrame;
    std::function<std::unique_ptr<CLoadTaskDoc>()> m_makeTask;
    std::function<View*()> m_makeView;
};

// Closes every task without asking, then the main frame, and deletes the manager, letting the
// windows go between the steps.
inline void CloseTaskWindows(wxDocManager* manager, wxFrame* mainFrame)
{
    manager->CloseDocuments(true);
    Settle(50);
    mainFrame->Destroy();
    Settle(50);
    delete manager;
}
