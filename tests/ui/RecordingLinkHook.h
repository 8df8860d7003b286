#pragma once

#include <string>
#include <vector>

#include "controls/UiResources.h"

// Takes the place of the link hook while it lives and records every address it is asked to open.
class CRecordingLinkHook : public CLinkHook
{
public:
    CRecordingLinkHook() : m_previous(SetLinkHook(this)) {}
    ~CRecordingLinkHook() override { SetLinkHook(m_previous); }
    bool Open(const std::string& address) override
    {
        opened.push_back(address);
        return true;
    }
    std::vector<std::string> opened;

private:
    CLinkHook* m_previous;
};
