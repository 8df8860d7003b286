#pragma once

#include "app/ContainerPage.h"

class CSBMCDoc;

// The container page of a single-goods task: its container types, without count limits.
class CSBMCContainerPage : public CContainerPage
{
public:
    explicit CSBMCContainerPage(CSBMCDoc& document);
};
