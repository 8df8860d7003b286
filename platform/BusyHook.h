#pragma once

// Shows the user that a step of a command takes a while (the busy cursor). The application
// installs the toolkit's; without a hook nothing shows.
class CBusyHook
{
public:
    virtual ~CBusyHook() = default;
    virtual void Begin() = 0;
    virtual void End() = 0;
};

// Installs a hook (nullptr removes it) and returns the one it replaces. The caller keeps ownership.
CBusyHook* SetBusyHook(CBusyHook* hook);

// Busy from construction to destruction, through the hook installed at construction.
class CBusyScope
{
public:
    CBusyScope();
    ~CBusyScope();
    CBusyScope(const CBusyScope&) = delete;
    CBusyScope& operator=(const CBusyScope&) = delete;

private:
    CBusyHook* m_hook;
};
