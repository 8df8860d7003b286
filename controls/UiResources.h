#pragma once

#include <string>

#include <wx/animate.h>
#include <wx/bitmap.h>
#include <wx/icon.h>

// Pictures and sounds compiled in from res/bin. A missing or unreadable resource gives an
// invalid object, never a message: the windows go on without it.

wxBitmap LoadResBitmap(int id);
wxIcon LoadResIcon(int id);
// False when the animation is missing or unreadable.
bool LoadResAnimation(int id, wxAnimation& animation);

// Sounds go through a hook so tests can count them; the default plays the compiled-in WAV
// without waiting. No sound device is not an error.
class CSoundHook
{
public:
    virtual ~CSoundHook() = default;
    virtual void Play(int resourceId) = 0;
};

// Installs a hook (nullptr restores the default player) and returns the one it replaces.
CSoundHook* SetSoundHook(CSoundHook* hook);
void PlayResSound(int resourceId);
// A sound file outside the program; a missing file plays nothing.
void PlaySoundFile(const std::string& path);

// Addresses open through a hook so tests can see them; the default hands the address to the
// desktop's web browser. True when it was opened.
class CLinkHook
{
public:
    virtual ~CLinkHook() = default;
    virtual bool Open(const std::string& address) = 0;
};

// Installs a hook (nullptr restores the default) and returns the one it replaces.
CLinkHook* SetLinkHook(CLinkHook* hook);
bool OpenLink(const std::string& address);

// The warning beep goes through a hook so tests can count it; the default rings the bell.
class CBeepHook
{
public:
    virtual ~CBeepHook() = default;
    virtual void Beep() = 0;
};

// Installs a hook (nullptr restores the default) and returns the one it replaces.
CBeepHook* SetBeepHook(CBeepHook* hook);
void Beep();
