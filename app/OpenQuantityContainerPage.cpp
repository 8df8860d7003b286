/*
 * Makes the open-quantity task's container page over its container types, with a count limit of 1
 * per type.
 */
#include "app/OpenQuantityContainerPage.h"

#include "tasks/MBLFDoc.h"

namespace
{
constexpr int kAlreadyChosenId = 63144;
constexpr int kInitialLimit = 1;
}  // namespace

CMBLFContainerPage::CMBLFContainerPage() : CContainerPage({kAlreadyChosenId, MessageIcon::none}, kInitialLimit)
{
}

bool CMBLFContainerPage::Create(wxWindow* parent, CMBLFDoc& task, CTaskDocView* view)
{
    return CreatePage(parent, task, task.containerTypes, view);
}
