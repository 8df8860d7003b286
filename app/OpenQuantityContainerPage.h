#pragma once

#include "app/ContainerPage.h"

class CMBLFDoc;

// The container page of an open-quantity task. Each container type is computed on its own, so
// its count limit is set to 1 and never shown.
class CMBLFContainerPage : public CContainerPage
{
public:
    CMBLFContainerPage();
    // Builds the page in parent (the view's page area) for the task; view hears of changes.
    bool Create(wxWindow* parent, CMBLFDoc& task, CTaskDocView* view);
};
