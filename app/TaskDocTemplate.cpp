/*
 * Ties one task kind, by its index into GetTaskKinds, to the framework's template machinery.
 * DoCreateDocument wraps a fresh task of that kind in a CTaskDocument. CreateView builds the task
 * frame inside the manager's main frame around the kind's view. OpenTaskDocument loads a file into
 * a document before any view exists. The manager's main frame must be set before any view can be
 * made.
 */
#include "app/TaskDocTemplate.h"

#include <memory>

#include "app/LoadTaskFrame.h"
#include "app/LoadTaskView.h"
#include "app/TaskDocManager.h"
#include "app/TaskDocument.h"
#include "app/TaskViews.h"
#include "catalogue/CatalogueHeld.h"
#include "platform/StringTable.h"
#include "tasks/TaskKinds.h"

namespace
{
constexpr const char* kFileTypeDescription = "装柜方案 (*.pvf)";
}  // namespace

// No class info is passed for documents or views, so DoCreateDocument and CreateView supply both.
CTaskDocTemplate::CTaskDocTemplate(wxDocManager* manager, int kindIndex, const char* documentName, int menuId)
    : wxDocTemplate(manager, wxString::FromUTF8(kFileTypeDescription), wxASCII_STR("*.pvf"), wxString(), wxASCII_STR("pvf"),
                    wxString::FromUTF8(documentName), wxString::FromUTF8(documentName), nullptr, nullptr,
                    wxTEMPLATE_VISIBLE),
      m_kindIndex(kindIndex),
      m_menuId(menuId)
{
}

std::string CTaskDocTemplate::GetDescription() const
{
    // m_kindIndex must index GetTaskKinds.
    return LoadResString(GetTaskKinds()[static_cast<std::size_t>(m_kindIndex)].descriptionId);
}

wxDocument* CTaskDocTemplate::DoCreateDocument()
{
    return new CTaskDocument(GetTaskKinds()[static_cast<std::size_t>(m_kindIndex)].create());
}

wxView* CTaskDocTemplate::CreateView(wxDocument* document, long flags)
{
    auto* manager = dynamic_cast<CTaskDocManager*>(GetDocumentManager());
    wxMDIParentFrame* parent = manager ? manager->GetMainFrame() : nullptr;
    // Without a CTaskDocManager or its main frame no window can be made, and the view fails.
    if (parent == nullptr)
        return nullptr;
    // The view is owned here until it has its windows and its document, so a failure frees it on
    // return.
    std::unique_ptr<CLoadTaskView> view(CreateTaskView(m_kindIndex));
    auto* frame = new CLoadTaskFrame(document, view.get(), parent, document->GetUserReadableName());
    frame->SetTaskMenu(m_menuId);
    // The window's pages read the catalogue's lists: one wait and one word for all of them when
    // another program holds it.
    const CCatalogueRead catalogueRead(theDatabase);
    if (!view->CreateWindows(frame) || !view->OnCreate(document, flags))
    {
        // The document never had the view: leaving it must not close the document.
        frame->SetView(nullptr);
        // Both sides drop their links before the frame is destroyed and the view is freed by its
        // owner.
        view->SetDocChildFrame(nullptr);
        view->SetFrame(nullptr);
        frame->Destroy();
        return nullptr;
    }
    // Only on success does the document take the view, and ownership passes on with release.
    view->SetDocument(document);
    return view.release();
}

wxDocument* CTaskDocTemplate::OpenTaskDocument(const wxString& path)
{
    wxDocument* document = DoCreateDocument();
    if (document == nullptr)
        return nullptr;
    document->SetFilename(path);
    document->SetDocumentTemplate(this);
    document->SetDocumentName(GetDocumentName());
    // These are the steps the framework's own open would take, done by hand so the document is
    // listed and has a command processor before it loads.
    GetDocumentManager()->AddDocument(document);
    document->SetCommandProcessor(document->OnCreateCommandProcessor());
    // OnCreate makes the view only after the file has loaded.
    if (!document->OnOpenDocument(path) || !document->OnCreate(path, 0))
    {
        // Without a view this deletes the document.
        document->DeleteAllViews();
        return nullptr;
    }
    return document;
}
