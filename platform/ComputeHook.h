#pragma once

#include <cstdint>

// A computation that runs on a worker thread while the user-interface thread waits behind the
// computing dialog. The dialog polls the state; it starts the worker on its first tick and
// closes once the state reads done.
class CComputeJob
{
public:
    enum State : std::uint8_t
    {
        idle = 1,     // constructed, no worker yet
        running = 2,  // the worker has been started
        done = 3,     // the computation has returned (or failed); its results are visible
    };

    virtual ~CComputeJob() = default;

    // Read with acquire order, so everything the worker wrote is visible once this reads done.
    virtual State GetState() const = 0;
    // Starts the one worker; does nothing once a worker has been started.
    virtual void Start() = 0;
    // Starts the worker when no one has, then blocks until it has finished.
    virtual void Wait() = 0;
};

// Runs a job behind the computing dialog. The application installs the dialog; tests install a
// scripted hook, so no test needs a display.
class CComputeHook
{
public:
    virtual ~CComputeHook() = default;
    // Returns once the job reads done.
    virtual void Run(CComputeJob& job) = 0;
};

// Installs a hook (nullptr removes it) and returns the one it replaces. The caller keeps ownership.
CComputeHook* SetComputeHook(CComputeHook* hook);

// Runs the job through the installed hook; without one, starts it and waits for it.
void RunComputeJob(CComputeJob& job);
