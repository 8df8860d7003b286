/*
 * Turns compiled-in binary resources into wx pictures, animations and sounds, and sends sounds,
 * links and the beep through file-level hook pointers; each setter returns the hook it replaced so
 * a caller can put it back. Load failures are silenced with wxLogNull and end as an invalid object
 * or false.
 */
#include "controls/UiResources.h"

#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/sound.h>
#include <wx/utils.h>

#include "platform/BinaryResource.h"

namespace
{
CSoundHook* g_soundHook = nullptr;
CLinkHook* g_linkHook = nullptr;
CBeepHook* g_beepHook = nullptr;

wxImage LoadResImage(int id)
{
    const BinaryResource resource = FindBinaryResource(id);
    if (!resource)
        return {};
    wxLogNull quiet;
    // The PNG handler is added only when absent, so repeated loads do not register it twice;
    // LoadFile then detects the format from the data (wxBITMAP_TYPE_ANY).
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    wxMemoryInputStream stream(resource.data, resource.size);
    wxImage image;
    image.LoadFile(stream, wxBITMAP_TYPE_ANY);
    return image;
}
}  // namespace

wxBitmap LoadResBitmap(int id)
{
    const wxImage image = LoadResImage(id);
    return image.IsOk() ? wxBitmap(image) : wxBitmap();
}

wxIcon LoadResIcon(int id)
{
    wxIcon icon;
    const wxBitmap bitmap = LoadResBitmap(id);
    if (bitmap.IsOk())
        icon.CopyFromBitmap(bitmap);
    return icon;
}

bool LoadResAnimation(int id, wxAnimation& animation)
{
    const BinaryResource resource = FindBinaryResource(id);
    if (!resource)
        return false;
    wxLogNull quiet;
    wxMemoryInputStream stream(resource.data, resource.size);
    return animation.Load(stream, wxANIMATION_TYPE_GIF);
}

CSoundHook* SetSoundHook(CSoundHook* hook)
{
    CSoundHook* previous = g_soundHook;
    g_soundHook = hook;
    return previous;
}

void PlayResSound(int resourceId)
{
    // An installed hook takes the call entirely; the resource is not even looked up.
    if (g_soundHook)
    {
        g_soundHook->Play(resourceId);
        return;
    }
    const BinaryResource resource = FindBinaryResource(resourceId);
    if (!resource)
        return;
    wxLogNull quiet;  // no sound device is not worth a message
    wxSound sound;
    if (sound.Create(resource.size, resource.data))
        sound.Play(wxSOUND_ASYNC);
}

void PlaySoundFile(const std::string& path)
{
    wxLogNull quiet;
    wxSound sound;
    if (sound.Create(wxString::FromUTF8(path)))
        sound.Play(wxSOUND_ASYNC);
}

CLinkHook* SetLinkHook(CLinkHook* hook)
{
    CLinkHook* previous = g_linkHook;
    g_linkHook = hook;
    return previous;
}

bool OpenLink(const std::string& address)
{
    // A hook's answer is returned as it is.
    if (g_linkHook)
        return g_linkHook->Open(address);
    wxLogNull quiet;  // the caller reports a failure its own way
    return wxLaunchDefaultBrowser(wxString::FromUTF8(address));
}

CBeepHook* SetBeepHook(CBeepHook* hook)
{
    CBeepHook* previous = g_beepHook;
    g_beepHook = hook;
    return previous;
}

void Beep()
{
    if (g_beepHook)
        g_beepHook->Beep();
    else
        wxBell();
}
