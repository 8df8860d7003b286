#pragma once

#include "app/ContainerPage.h"

class CVolRatioDoc;

// The container page of a volume-ratio task: its container types, without count limits.
class CVolRatioContainerPage : public CContainerPage
{
public:
    explicit CVolRatioContainerPage(CVolRatioDoc& document);
};
