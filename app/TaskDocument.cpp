/*
 * Wraps a CLoadTaskDoc in a framework document. The task owns the modified flag and the file
 * format, while this class supplies the save question, the save-as dialog and the menu commands
 * that run on the task. Without a task the commands pass on. The destructor detaches the task
 * views in its body, which runs before the m_task member is destroyed.
 */
#include "app/TaskDocument.h"

#include "app/LoadTaskView.h"
#include "app/MenuCommands.h"
#include "controls/CommandId.h"
#include "platform/ArchiveException.h"
#include "platform/FileQuestion.h"
#include "platform/MessageHook.h"
#include "tasks/ExcelExchange.h"
#include "tasks/MBLFDoc.h"
#include "tasks/MBMCDoc.h"
#include "tasks/TaskFileOpen.h"

namespace
{
constexpr int kSaveChangesQuestion = 63291;
constexpr int kSaveFailed = 63292;
constexpr const char* kTaskFileFilter = "装柜方案 (*.pvf)|*.pvf";
constexpr const char* kTaskFileExtension = "pvf";

// Only the kinds with a list of goods lines take goods from a workbook.
bool ImportsGoodsLines(const CLoadTaskDoc& task)
{
    // Goes by the task's dynamic type: only CMBMCDoc and CMBLFDoc tasks enable Excel import.
    return dynamic_cast<const CMBMCDoc*>(&task) != nullptr || dynamic_cast<const CMBLFDoc*>(&task) != nullptr;
}
}  // namespace

CTaskDocument::CTaskDocument()
{
    // The default constructor leaves m_task empty, so every bound command passes on until a task
    // is present.
    BindCommands();
}

CTaskDocument::CTaskDocument(std::unique_ptr<CLoadTaskDoc> task) : m_task(std::move(task))
{
    BindCommands();
}

CTaskDocument::~CTaskDocument()
{
    for (wxView* view : GetViewsVector())
    {
        if (auto taskView = dynamic_cast<CLoadTaskView*>(view))
            taskView->DetachTask();
    }
}

void CTaskDocument::BindCommands()
{
    // Solve and export are always enabled when there is a task; import is enabled only where
    // ImportsGoodsLines holds.
    BindTaskCommand(kSolveCommand, [](CLoadTaskDoc& task) { task.OnSolve(); }, [](const CLoadTaskDoc&) { return true; });
    BindTaskCommand(MenuCommand::kExcelExport, ExportExcel, [](const CLoadTaskDoc&) { return true; });
    BindTaskCommand(MenuCommand::kExcelImport, ImportExcel, ImportsGoodsLines);
}

// Without a task the command goes on to the frame, which shows it disabled.
void CTaskDocument::BindTaskCommand(int command, std::function<void(CLoadTaskDoc&)> run,
                                    std::function<bool(const CLoadTaskDoc&)> applies)
{
    // run and applies are copied into the handlers, so they live as long as the bindings.
    Bind(wxEVT_MENU, [this, run](wxCommandEvent& event) {
        if (m_task)
            run(*m_task);
        else
            event.Skip();
    }, CommandId(command));
    Bind(wxEVT_UPDATE_UI, [this, applies](wxUpdateUIEvent& event) {
        if (m_task)
            event.Enable(applies(*m_task));
        else
            event.Skip();
    }, CommandId(command));
}

bool CTaskDocument::IsModified() const
{
    // With a task its own flag decides; the base flag is used only without one.
    return m_task ? m_task->IsModified() : wxDocument::IsModified();
}

void CTaskDocument::Modify(bool modified)
{
    if (m_task)
        m_task->SetModifiedFlag(modified);
    // The base flag is set as well, so both flags agree.
    wxDocument::Modify(modified);
}

bool CTaskDocument::OnSaveModified()
{
    if (!IsModified())
        return true;
    // Yes returns whether the save succeeded, No clears the flag so the close goes ahead, and
    // Cancel or any other answer stops it.
    switch (ShowFormattedMessage(kSaveChangesQuestion, {GetUserReadableName().utf8_string()}, MessageButtons::yesNoCancel,
                                 MessageIcon::question))
    {
    case IDYES:
        return Save();
    case IDNO:
        Modify(false);
        return true;
    default:
        return false;
    }
}

bool CTaskDocument::SaveAs()
{
    FileQuestion question;
    question.kind = FileQuestionKind::save;
    question.filter = kTaskFileFilter;
    question.defaultExtension = kTaskFileExtension;
    question.overwritePrompt = true;
    question.initialName = GetUserReadableName().utf8_string();
    const std::optional<std::string> chosen = AskFileName(question);
    if (!chosen)
        return false;
    // The chosen name is made canonical, as in the manager's duplicate check, so the stored
    // filename matches later opens of the same file.
    const wxString path = wxString::FromUTF8(GetCanonicalPath(*chosen));
    // A failed save leaves the title, filename and history unchanged.
    if (!OnSaveDocument(path))
        return false;
    SetTitle(wxFileNameFromPath(path));
    SetFilename(path, true);
    if (wxDocManager* manager = GetDocumentManager())
    {
        manager->AddFileToHistory(path);
        // The main window's title names the active task: it takes the new name.
        if (wxView* current = manager->GetCurrentView(); current && current->GetDocument() == this)
            manager->ActivateView(current, true);
    }
    return true;
}

bool CTaskDocument::DoOpenDocument(const wxString& file)
{
    // The open fails without a task or when LoadTaskFile fails.
    return m_task && LoadTaskFile(*m_task, file.utf8_string());
}

bool CTaskDocument::DoSaveDocument(const wxString& file)
{
    if (!m_task)
        return false;
    try
    {
        m_task->SaveFile(file.utf8_string());
        return true;
    }
    catch (const CArchiveException& failure)
    {
        // The failure surfaces as a CArchiveException; the message names the file and the system
        // error.
        ShowMessage(FileMessage(kSaveFailed, file.utf8_string(), failure.GetSystemError()));
        return false;
    }
}
