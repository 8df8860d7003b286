#pragma once

// The program's own menu and toolbar commands keep their numbers from the resource tables
// (32768 to 49150), but wx accepts menu item ids only below 32767. Each is mapped once, here, into
// a band of its own (16384 to 32766) that lies clear of wx's reserved ids and of the control ids.
// Controls (below 32768) keep their numbers. The framework's standard commands (57344 and up:
// new, open, save, print, exit, ...) are wx's stock ids instead and are not mapped here.

constexpr int commandResourceBase = 0x8000;
constexpr int commandResourceEnd = 0xBFFF;  // wx refuses 32767 itself
constexpr int commandWxBase = 0x4000;

// The wx id of a command given by its resource number; other ids pass unchanged.
constexpr int CommandId(int resourceId)
{
    return resourceId >= commandResourceBase && resourceId < commandResourceEnd ? resourceId - commandResourceBase + commandWxBase : resourceId;
}

// The resource number of a wx command id made by CommandId.
constexpr int CommandResourceId(int wxId)
{
    return wxId >= commandWxBase && wxId < commandResourceBase ? wxId - commandWxBase + commandResourceBase : wxId;
}

static_assert(CommandId(32793) == 16409 && CommandResourceId(CommandId(32793)) == 32793);
static_assert(CommandId(1115) == 1115 && CommandId(0xBFFE) == 0x7FFE && CommandId(0xBFFF) == 0xBFFF && CommandId(57600) == 57600);
