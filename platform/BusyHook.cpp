/*
 * Keeps one global busy hook. Each scope captures it when constructed, so a hook swapped mid-scope
 * still gets the matching End.
 */
#include "platform/BusyHook.h"

namespace
{
CBusyHook* g_hook = nullptr;
}  // namespace

CBusyHook* SetBusyHook(CBusyHook* hook)
{
    CBusyHook* previous = g_hook;
    g_hook = hook;
    return previous;
}

CBusyScope::CBusyScope() : m_hook(g_hook)
{
    if (m_hook != nullptr)
        m_hook->Begin();
}

CBusyScope::~CBusyScope()
{
    if (m_hook != nullptr)
        m_hook->End();
}
