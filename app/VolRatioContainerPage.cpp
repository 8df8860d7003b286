#include "app/VolRatioContainerPage.h"

#include "tasks/VLRTDoc.h"

namespace
{
constexpr int kAlreadyChosenId = 63156;
}

CVolRatioContainerPage::CVolRatioContainerPage(CVolRatioDoc& document)
    : CContainerPage(document, document.containers, {kAlreadyChosenId, MessageIcon::warning})
{
}
