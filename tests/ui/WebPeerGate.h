#pragma once

// Holds a web engine process halfway through connecting back to its web view, so that a test
// can close the view while the connection is under way, and counts the connections that reach
// wx's callback afterwards.
//
// wx accepts the connections of its WebKit extension on a worker thread (which checks the peer
// with g_credentials_is_same_user), then hands each to the web view's callback on the main loop
// (which makes a D-Bus proxy with g_dbus_proxy_new_sync and stores it into the view). The test
// executable defines both functions: they pass every call on, and while the gate is armed the
// first check waits for Release and every proxy made is counted.
namespace WebPeerGate
{
void Arm();
// A peer check waits at the gate.
bool IsHolding();
// Lets a waiting check go on; the gate stays armed for counting.
void Release();
// Proxies made for accepted connections since Arm.
int ConnectionsDelivered();
void Disarm();
}  // namespace WebPeerGate
