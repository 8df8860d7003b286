#pragma once

#include "platform/BusyHook.h"

// The busy cursor over every window of the program. The shell installs it.
class CBusyCursorHook : public CBusyHook
{
public:
    void Begin() override;
    void End() override;
};
