#pragma once

#include "app/ContainerPage.h"

class CVolRatioDoc;

// The container page of a volume-ratio task: its container types, without count limits.
class CVolRatioContainerPage : public CContainerPage
{
public:
    CVolRatioContainerPage();
    // Builds the page in parent (the view's page area) for the task; view hears of changes.
    bool Create(wxWindow* parent, CVolRatioDoc& task, CTaskDocView* view);
};
