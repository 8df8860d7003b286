#pragma once

#include <wx/bitmap.h>
#include <wx/window.h>

#include "presentation/BoxPreviewScene.h"

// A small window that shows one carton of the goods being edited (see CBoxPreviewScene). The
// host sets the scene's goods and orientation, sizes the image to the window and refreshes the
// window whenever the orientation, the sizes or the colour change. Each paint renders anew and
// draws the image stretched over the client area; without goods the last picture stays.
class CBoxPreviewWnd : public wxWindow
{
public:
    CBoxPreviewWnd() = default;
    // Fails, with no window, when the first image (100 x 100) cannot be made.
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize);

    CBoxPreviewScene& GetScene() { return m_scene; }
    // The picture the window shows now (invalid before the first drawing).
    const wxBitmap& GetPicture() const { return m_picture; }

private:
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void Render();

    CBoxPreviewScene m_scene;
    wxBitmap m_picture;  // kept: the window has no surface of its own between paints
};
