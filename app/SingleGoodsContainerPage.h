#pragma once

#include "app/ContainerPage.h"

class CSBMCDoc;

// The container page of a single-goods task: its container types, without count limits.
class CSBMCContainerPage : public CContainerPage
{
public:
    CSBMCContainerPage();
    // Builds the page in parent (the view's page area) for the task; view hears of changes.
    bool Create(wxWindow* parent, CSBMCDoc& task, CTaskDocView* view);
};
