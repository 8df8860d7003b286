#include "app/OpenQuantityContainerPage.h"

#include "tasks/MBLFDoc.h"

namespace
{
constexpr int kAlreadyChosenId = 63144;
constexpr int kInitialLimit = 1;
}  // namespace

CMBLFContainerPage::CMBLFContainerPage(CMBLFDoc& document)
    : CContainerPage(document, document.containerTypes, kInitialLimit, {kAlreadyChosenId, MessageIcon::none})
{
}
