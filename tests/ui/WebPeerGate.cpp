/*
 * Interposes two GIO functions by defining them in the test executable and passing each call on to
 * the next definition the dynamic linker finds. The interposers and the control functions share
 * one set of flags under g_mutex. Arm resets them, the first peer check after Arm parks until
 * Release or Disarm, and each proxy creation is counted while armed.
 */
#include "WebPeerGate.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

#include <dlfcn.h>

namespace
{
std::mutex g_mutex;
std::condition_variable g_released;
bool g_armed = false;
bool g_holding = false;
bool g_open = false;
int g_delivered = 0;

// RTLD_NEXT skips this executable's own definition, so the call reaches the library's function
// instead of recursing.
template <class Function>
Function Next(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}
}  // namespace

namespace WebPeerGate
{
void Arm()
{
    std::lock_guard lock(g_mutex);
    g_armed = true;
    g_holding = false;
    g_open = false;
    g_delivered = 0;
}

bool IsHolding()
{
    std::lock_guard lock(g_mutex);
    return g_holding;
}

void Release()
{
    {
        std::lock_guard lock(g_mutex);
        g_open = true;
    }
    g_released.notify_all();
}

int ConnectionsDelivered()
{
    std::lock_guard lock(g_mutex);
    return g_delivered;
}

void Disarm()
{
    {
        std::lock_guard lock(g_mutex);
        g_armed = false;
    }
    // Releasing after clearing g_armed lets a check still parked at the gate return.
    Release();
}
}  // namespace WebPeerGate

// The GIO prototypes, without GIO's headers: only pointers and ints cross.
extern "C" int g_credentials_is_same_user(void* credentials, void* otherCredentials, void** error)
{
    {
        std::unique_lock lock(g_mutex);
        // g_holding stays true after the wait, so only the first check after each Arm is held;
        // later ones pass straight through.
        if (g_armed && !g_holding && !g_open)
        {
            g_holding = true;
            // A test that never releases cannot hang the worker for good.
            g_released.wait_for(lock, std::chrono::seconds(30), [] { return g_open; });
        }
    }
    using Check = int (*)(void*, void*, void**);
    static const Check next = Next<Check>("g_credentials_is_same_user");
    return next(credentials, otherCredentials, error);
}

extern "C" void* g_dbus_proxy_new_sync(void* connection, int flags, void* info, const char* name, const char* objectPath,
                                       const char* interfaceName, void* cancellable, void** error)
{
    {
        std::lock_guard lock(g_mutex);
        if (g_armed)
            ++g_delivered;
    }
    using Make = void* (*)(void*, int, void*, const char*, const char*, const char*, void*, void**);
    static const Make next = Next<Make>("g_dbus_proxy_new_sync");
    return next(connection, flags, info, name, objectPath, interfaceName, cancellable, error);
}
