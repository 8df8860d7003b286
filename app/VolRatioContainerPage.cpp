/*
 * Makes the volume-ratio task's container page from the shared container page, with a warning
 * message and the task's container list.
 */
#include "app/VolRatioContainerPage.h"

#include "tasks/VLRTDoc.h"

namespace
{
constexpr int kAlreadyChosenId = 63156;
}  // namespace

CVolRatioContainerPage::CVolRatioContainerPage() : CContainerPage({kAlreadyChosenId, MessageIcon::warning})
{
}

bool CVolRatioContainerPage::Create(wxWindow* parent, CVolRatioDoc& task, CTaskDocView* view)
{
    return CreatePage(parent, task, task.containers, view);
}
