#pragma once

#include "platform/MessageHook.h"

// Shows messages as modal message boxes over the active top-level window (or the application's
// main window), with the request's buttons, icon and default button. The shell installs it.
class CMessageBoxHook : public CMessageHook
{
public:
    int Show(const MessageRequest& request) override;
};
