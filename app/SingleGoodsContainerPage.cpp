/*
 * Wires the single-goods task's containers into the shared container page, giving the base a fixed
 * id and a warning icon.
 */
#include "app/SingleGoodsContainerPage.h"

#include "tasks/SBMCDoc.h"

namespace
{
constexpr int kAlreadyChosenId = 63140;
}  // namespace

CSBMCContainerPage::CSBMCContainerPage() : CContainerPage({kAlreadyChosenId, MessageIcon::warning})
{
}

bool CSBMCContainerPage::Create(wxWindow* parent, CSBMCDoc& task, CTaskDocView* view)
{
    return CreatePage(parent, task, task.containers, view);
}
