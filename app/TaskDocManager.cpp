/*
 * Extends the framework's document manager so that every way of opening a task file goes through
 * OpenDocumentFile. That routine refuses a file that is already open and picks the template by the
 * file's kind. CreateTaskDocument then builds the new or loaded document, shows its frames, runs
 * each task view's initial update and retitles the main frame. New task names come from
 * MakeNewDocumentName while m_namingNewTask is set, numbered by one counter across all kinds.
 * After each change the recent-file history is copied into every registered file menu, and it is
 * stored in the config under a fixed group.
 */
#include "app/TaskDocManager.h"

#include <algorithm>

#include <wx/config.h>
#include <wx/mdi.h>

#include "app/LoadTaskView.h"
#include "app/MenuBuilder.h"
#include "app/MenuCommands.h"
#include "app/TaskDocTemplate.h"
#include "app/TaskDocument.h"
#include "app/TaskViews.h"
#include "platform/MessageHook.h"
#include "platform/StringTable.h"
#include "tasks/TaskFileOpen.h"
#include "tasks/TaskKinds.h"
#include "tasks/TaskMessages.h"

namespace
{
constexpr int kFrameTitleId = 128;
constexpr const char* kNewTaskName = "装柜方案";
constexpr const char* kRecentFilesGroup = "/Recent File List";

struct CKindTemplate
{
    const char* documentName;
    int menuId;
};
// In the order of GetTaskKinds.
constexpr CKindTemplate kKindTemplates[] = {
    {"多货多柜", MenuId::kManyGoods},
    {"单货多柜", MenuId::kSingleGoods},
    {"体积配比", MenuId::kVolumeRatio},
    {"数量不定", MenuId::kOpenQuantity},
};
}  // namespace

CTaskDocManager::CTaskDocManager() : wxDocManager(0, true)
{
    // Each recent-file command id is bound here; OnRecentFile turns the id back into a history
    // index.
    for (int i = 0; i < MenuCommand::kRecentFileCount; ++i)
        Bind(wxEVT_MENU, &CTaskDocManager::OnRecentFile, this, MenuCommandId(MenuCommand::kRecentFile1 + i));
    // Task windows are tabs: there is nothing to arrange, and the commands show so.
    for (int command : {MenuCommand::kArrangeIcons, MenuCommand::kCascade, MenuCommand::kTileHorizontal,
                        MenuCommand::kTileVertical})
    {
        // The empty handler keeps the command from going further, and the update handler greys it.
        Bind(wxEVT_MENU, [](wxCommandEvent&) {}, MenuCommandId(command));
        Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& event) { event.Enable(false); }, MenuCommandId(command));
    }
}

void CTaskDocManager::RegisterTemplates()
{
    static_assert(std::size(kKindTemplates) == 4);
    // The loop stops at the shorter of the two lists. Each template registers itself with this
    // manager through the wxDocTemplate constructor, so the pointer is not kept here.
    for (std::size_t i = 0; i < GetTaskKinds().size() && i < std::size(kKindTemplates); ++i)
        new CTaskDocTemplate(this, static_cast<int>(i), kKindTemplates[i].documentName, kKindTemplates[i].menuId);
}

std::vector<CTaskDocTemplate*> CTaskDocManager::GetTaskTemplates() const
{
    std::vector<CTaskDocTemplate*> templates;
    for (wxDocTemplate* docTemplate : GetTemplatesVector())
    {
        if (auto taskTemplate = dynamic_cast<CTaskDocTemplate*>(docTemplate))
            templates.push_back(taskTemplate);
    }
    return templates;
}

CTaskDocTemplate* CTaskDocManager::FindKindTemplate(int kindIndex) const
{
    for (CTaskDocTemplate* taskTemplate : GetTaskTemplates())
    {
        if (taskTemplate->GetKindIndex() == kindIndex)
            return taskTemplate;
    }
    return nullptr;
}

wxDocument* CTaskDocManager::NewTask(int kindIndex)
{
    CTaskDocTemplate* taskTemplate = FindKindTemplate(kindIndex);
    // An unknown kind index gives nullptr instead of a document.
    return taskTemplate ? CreateTaskDocument(*taskTemplate, wxString(), wxDOC_NEW) : nullptr;
}

wxDocument* CTaskDocManager::OpenDocumentFile(const wxString& name)
{
    // The path is made canonical so that the same file spelled two ways is found as already open.
    const std::string path = GetCanonicalPath(CleanTaskFileName(name.utf8_string()));
    std::vector<CLoadTaskDoc*> openTasks;
    for (wxDocument* document : GetDocumentsVector())
    {
        if (auto taskDocument = dynamic_cast<CTaskDocument*>(document))
            openTasks.push_back(taskDocument->GetTask());
    }
    // An open task is reported and its existing document returned; if no document is found to hold
    // it, the open carries on as usual.
    if (CLoadTaskDoc* open = FindOpenTask(path, openTasks))
    {
        ShowMessage(TaskMessage::kAlreadyOpen, MessageButtons::ok, MessageIcon::information);
        for (wxDocument* document : GetDocumentsVector())
        {
            if (auto taskDocument = dynamic_cast<CTaskDocument*>(document); taskDocument && taskDocument->GetTask() == open)
                return document;
        }
    }
    const int kind = CheckTaskFileKind(path);
    if (kind < 0)
        return nullptr;
    CTaskDocTemplate* taskTemplate = FindKindTemplate(kind);
    // Flags 0 take the loading branch of CreateTaskDocument.
    return taskTemplate ? CreateTaskDocument(*taskTemplate, wxString::FromUTF8(path), 0) : nullptr;
}

wxDocument* CTaskDocManager::CreateDocument(const wxString& path, long flags)
{
    // Framework opens without wxDOC_NEW are sent to OpenDocumentFile, so they also get the
    // duplicate check and the kind lookup; new documents and empty paths keep the framework's
    // route.
    if (!path.empty() && !(flags & wxDOC_NEW))
        return OpenDocumentFile(path);
    return wxDocManager::CreateDocument(path, flags);
}

wxDocument* CTaskDocManager::CreateTaskDocument(CTaskDocTemplate& taskTemplate, const wxString& path, long flags)
{
    const bool isNew = (flags & wxDOC_NEW) != 0;
    wxDocument* document;
    if (isNew)
    {
        document = taskTemplate.CreateDocument(path, flags);
        if (document == nullptr)
            return nullptr;
        document->SetDocumentName(taskTemplate.GetDocumentName());
        // The flag is set only around OnNewDocument, so only names asked for during it take the
        // task numbering.
        m_namingNewTask = true;
        const bool ready = document->OnNewDocument();
        m_namingNewTask = false;
        if (!ready)
        {
            document->DeleteAllViews();
            return nullptr;
        }
    }
    else
    {
        // A file that fails to load makes no window: the shown task keeps its menus, commands
        // and title.
        document = taskTemplate.OpenTaskDocument(path);
        if (document == nullptr)
            return nullptr;
        // Only files that loaded join the recent list.
        AddFileToHistory(path);
    }
    // Views from both branches are shown and given their initial update before the document is
    // activated.
    for (wxView* view : document->GetViewsVector())
    {
        if (wxWindow* frame = view->GetFrame())
            frame->Show();
        if (auto taskView = dynamic_cast<CLoadTaskView*>(view))
            InitialUpdateTaskView(*taskView);
    }
    document->Activate();
    UpdateFrameTitle();
    return document;
}

wxString CTaskDocManager::MakeNewDocumentName()
{
    if (!m_namingNewTask)
        return wxDocManager::MakeNewDocumentName();
    // Pre-increment means the first new task gets 1 and the next 2, across all kinds; the counter
    // is only ever increased.
    return wxString::FromUTF8(kNewTaskName) + wxString::Format(wxASCII_STR("%d"), ++m_newTaskCount);
}

void CTaskDocManager::ActivateView(wxView* view, bool activate)
{
    wxDocManager::ActivateView(view, activate);
    // Retitling after the base call lets the title follow the view that has just become active.
    UpdateFrameTitle();
}

void CTaskDocManager::UpdateFrameTitle()
{
    // Before SetMainFrame there is no frame to retitle.
    if (m_mainFrame == nullptr)
        return;
    wxString title = wxString::FromUTF8(LoadResString(kFrameTitleId));
    wxView* view = GetCurrentView();
    if (view != nullptr && view->GetDocument() != nullptr)
        title += wxASCII_STR(" - ") + view->GetDocument()->GetUserReadableName();
    m_mainFrame->SetTitle(title);
}

wxFileHistory* CTaskDocManager::OnCreateFileHistory()
{
    // The history's menu ids start at kRecentFile1, matching the ids bound in the constructor.
    return new wxFileHistory(MenuCommand::kRecentFileCount, MenuCommandId(MenuCommand::kRecentFile1));
}

void CTaskDocManager::AddFileToHistory(const wxString& file)
{
    wxDocManager::AddFileToHistory(file);
    ShowRecentFilesInMenus();
}

void CTaskDocManager::RemoveFileFromHistory(size_t i)
{
    wxDocManager::RemoveFileFromHistory(i);
    ShowRecentFilesInMenus();
}

std::vector<wxString> CTaskDocManager::GetRecentFiles() const
{
    std::vector<wxString> files;
    for (size_t i = 0; i < GetHistoryFilesCount(); ++i)
        files.push_back(GetHistoryFile(i));
    return files;
}

void CTaskDocManager::LoadRecentFiles(const wxConfigBase& config)
{
    // Oldest first, so the newest ends on top.
    for (int i = MenuCommand::kRecentFileCount; i >= 1; --i)
    {
        wxString file;
        // Adding from the highest key down to File1 leaves File1 on top, because each addition
        // goes first in the history; missing or empty entries are skipped.
        if (config.Read(wxString::Format(wxASCII_STR("%s/File%d"), wxASCII_STR(kRecentFilesGroup), i), &file) && !file.empty())
            wxDocManager::AddFileToHistory(file);
    }
    ShowRecentFilesInMenus();
}

void CTaskDocManager::SaveRecentFiles(wxConfigBase& config) const
{
    const std::vector<wxString> files = GetRecentFiles();
    for (int i = 1; i <= MenuCommand::kRecentFileCount; ++i)
    {
        const wxString key = wxString::Format(wxASCII_STR("%s/File%d"), wxASCII_STR(kRecentFilesGroup), i);
        // With two files, File1 and File2 are written and every higher key is deleted, so stale
        // entries do not come back on the next load; false keeps the group even when it becomes
        // empty.
        if (static_cast<size_t>(i) <= files.size())
            config.Write(key, files[static_cast<size_t>(i - 1)]);
        else
            config.DeleteEntry(key, false);
    }
}

void CTaskDocManager::AddFileMenu(wxMenu* menu)
{
    // A null menu is ignored; a new menu is filled at once.
    if (menu == nullptr)
        return;
    m_fileMenus.push_back(menu);
    ShowRecentFiles(*menu, GetRecentFiles());
}

void CTaskDocManager::RemoveFileMenu(wxMenu* menu)
{
    // The erase-remove pattern drops every occurrence of the menu.
    m_fileMenus.erase(std::remove(m_fileMenus.begin(), m_fileMenus.end(), menu), m_fileMenus.end());
}

void CTaskDocManager::ShowRecentFilesInMenus()
{
    const std::vector<wxString> files = GetRecentFiles();
    for (wxMenu* menu : m_fileMenus)
        ShowRecentFiles(*menu, files);
}

void CTaskDocManager::OnRecentFile(wxCommandEvent& event)
{
    const size_t index = static_cast<size_t>(event.GetId() - MenuCommandId(MenuCommand::kRecentFile1));
    // An id past the current history length is ignored.
    if (index >= GetHistoryFilesCount())
        return;
    // A file that fails to open drops out of the list; an already open file returns its document
    // and stays.
    if (OpenDocumentFile(GetHistoryFile(index)) == nullptr)
        RemoveFileFromHistory(index);
}
