#pragma once

#include <cstdint>

#include <wx/bitmap.h>
#include <wx/window.h>

#include "presentation/PlanDrawing.h"
#include "presentation/ui/PlanViewScene.h"

class wxCommandEvent;
class wxMouseEvent;
class wxMouseCaptureLostEvent;
class wxPaintEvent;
class wxSizeEvent;

// Shows one loaded container of the plan page in 3-D. A paint renders the scene into the
// offscreen image's client-sized corner only when what it shows changed (the loaded boxes, the
// draw state, the view, the size); otherwise it draws the picture it kept. A drag with the left
// button turns the view when the button is released; ten commands pick fixed views; two export
// the picture. The page sets the scene's loaded container and the draw state, then refreshes.
class CPlan3DWnd : public wxWindow
{
public:
    static constexpr int kWindowId = 123;
    static constexpr int kContextMenuId = 166;

    CPlan3DWnd() = default;
    // Fails, with no window, when the screen-sized image cannot be made.
    bool Create(wxWindow* parent, wxWindowID id = kWindowId, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxBORDER_SUNKEN);

    CPlanViewScene& GetScene() { return m_scene; }
    CPlanDrawState& GetDrawState() { return m_state; }
    bool IsDragging() const { return m_bDragging; }

private:
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnViewDirection(wxCommandEvent& event);
    void OnSavePicture(wxCommandEvent& event);
    void OnCopyToClipboard(wxCommandEvent& event);
    void EndDrag();

    // What a picture was drawn from.
    struct PictureSource
    {
        std::uint64_t loadChanges = 0;
        CPlanDrawState state;
        double azimuth = 0;
        double elevation = 0;
        bool cornerHighlight = false;
        wxSize size;
        wxUint32 background = 0;
        bool operator==(const PictureSource&) const = default;
    };
    PictureSource CurrentSource() const;

    CPlanViewScene m_scene;
    CPlanDrawState m_state;
    // The last picture and its source: the toolkit repaints the window whenever the slider
    // beside it moves, and a full container takes long to draw, so a paint with nothing changed
    // shows the picture again.
    wxBitmap m_picture;
    PictureSource m_pictureSource;
    bool m_bDragging = false;
    wxPoint m_dragStart;
};
