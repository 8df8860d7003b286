#include "app/SingleGoodsContainerPage.h"

#include "tasks/SBMCDoc.h"

namespace
{
constexpr int kAlreadyChosenId = 63140;
}

CSBMCContainerPage::CSBMCContainerPage(CSBMCDoc& document)
    : CContainerPage(document, document.containers, {kAlreadyChosenId, MessageIcon::warning})
{
}
