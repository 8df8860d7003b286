#pragma once

#include <functional>
#include <memory>
#include <string>

#include <wx/bitmap.h>
#include <wx/control.h>
#include <wx/menu.h>

// A flat, custom-drawn push button that lights up while the pointer is over it. It can carry an
// image beside its caption, act as a check box, open a drop-down menu or a web address, play
// sounds and show a tooltip. A click does the button's own work first and then sends
// wxEVT_BUTTON with the button's id, so the parent handles it as usual.
class CIconButton : public wxControl
{
public:
    enum StateColour
    {
        hoverBackground,
        hoverText,
        normalBackground,
        normalText,
        focusBackground,
        focusText,
        stateColourCount
    };

    enum Sound
    {
        hoverSound,
        clickSound
    };

    CIconButton(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, bool checkbox = false, bool isDefault = false);
    ~CIconButton() override;

    // Setters return 0 on success and the codes noted below otherwise.
    int SetTrackAlways(bool always = true);
    // Ids of compiled-in pictures; a normal id of 0 means none, -2 a grey copy of the hover
    // picture. 1 when a picture cannot be read.
    int SetIconsById(int hoverId, int normalId, bool repaint = true);
    int SetIcons(const wxBitmap& hover, const wxBitmap& normal, bool repaint = true);
    // Pictures drawn through a mask of their transparent colour: 1 when a picture is missing, 2
    // when its mask cannot be made.
    int SetBitmaps(const wxBitmap& hover, const wxColour& hoverTransparent, const wxBitmap& normal,
                   const wxColour& normalTransparent, bool repaint = true);
    int SetFlatLook(bool flat, bool repaint = true);
    // 0 image left of the caption, 1 above, 2 right, 3 placed like no caption; 4 for others.
    int SetImageAlign(int align, bool repaint = true);
    // 0: (1, 1); 1: (0, 2); 6 for others.
    int SetPressOffset(int style, bool repaint = true);
    int SetCheck(bool checked, bool repaint = true);
    bool GetCheck() const { return m_checked; }
    int ResetStateColours(bool repaint = true);
    // 3 for a bad index.
    int SetStateColour(int index, const wxColour& colour, bool repaint = true);
    int GetStateColour(int index, wxColour& colour) const;
    // Adds shade to red, green and blue, less when a channel would leave 0..255; 3 for a bad
    // index, 5 for a shade outside -255..255.
    int ShadeStateColour(int index, int shade, bool repaint = true);
    // A stock cursor id; 0 removes it, 1 when the id is not a cursor.
    int SetHoverCursor(int stockCursor);
    int SetHoverBorder(bool border, bool repaint = true);
    int SetFlatFocus(bool focus, bool repaint = true);
    int SetTipText(const std::string& text, bool activate = true);
    int SetTipTextById(int stringId, bool activate = true);
    int ShowTip(bool activate);
    // Balloon tips do not exist here; the flag is kept for callers that set it.
    int UseBalloonTip(bool balloon);
    bool IsDefaultButton() const { return m_isDefault; }
    int UseParentBackground(bool use, bool repaint = true);
    // At most 260 characters are kept; an empty address clears it. Opened as a web address only.
    int SetWebAddress(const std::string& address);
    const std::string& GetWebAddress() const { return m_webAddress; }
    // The button owns the menu; chosen commands go to owner (the parent when null) as wxEVT_MENU.
    int SetDropMenu(wxMenu* menu, wxWindow* owner = nullptr);
    // Called with the menu just before it opens.
    int SetMenuNotify(std::function<void(wxMenu*)> notify);
    int FitToImage(bool repaint = true);
    // A compiled-in sound ("#<id>") or a file name; empty clears.
    int SetSound(const std::string& name, Sound which);

    bool IsHovered() const { return m_hover; }
    bool IsPressed() const { return m_mouseDown && m_mouseInside; }

    // A grey copy: every pixel that is not black becomes trunc(0.299 R + 0.587 G + 0.114 B).
    static wxImage MakeGrayImage(const wxImage& image);

protected:
    virtual void PaintBackground(wxDC& dc, wxRect& rect);
    virtual void PaintBorder(wxDC& dc, const wxRect& rect);
    virtual void PaintImage(wxDC& dc, const wxRect& image);
    virtual void PaintCaption(wxDC& dc, const wxRect& caption);

    wxSize DoGetBestClientSize() const override;
    void DoEnable(bool enable) override;
    bool AcceptsFocusFromKeyboard() const override { return IsEnabled(); }

private:
    void OnPaint(wxPaintEvent& event);
    void OnMouseEnterOrMove(wxMouseEvent& event);
    void OnMouseLeave(wxMouseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnActivate(wxActivateEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnSysColourChanged(wxSysColourChangedEvent& event);

    void StartHover();
    void EndHover();
    void Click();
    void OpenDropMenu();
    void PlaySound(Sound which);
    void Repaint(bool repaint);
    const wxBitmap* ChooseImage() const;
    // Splits the client area into the image's and the caption's rectangles.
    void PlaceImage(const wxSize& imageSize, const wxRect& client, wxRect& image, wxRect& caption) const;

    bool m_grayOut = true;
    int m_marginX = 3;
    int m_marginY = 3;
    wxPoint m_pressOffset{1, 1};
    bool m_flat = true;
    bool m_hover = false;
    bool m_useParentBackground = false;
    bool m_isDefault = false;
    bool m_checkbox = false;
    int m_imageAlign = 0;
    bool m_hoverBorder = true;
    bool m_flatFocus = false;
    wxColour m_colours[stateColourCount];
    bool m_trackAlways = true;
    bool m_checked = false;
    bool m_mouseDown = false;
    bool m_mouseInside = false;
    bool m_menuOpen = false;
    bool m_balloonTip = false;
    std::string m_tipText;
    std::string m_webAddress;
    wxBitmap m_hoverImage;
    wxBitmap m_normalImage;
    std::unique_ptr<wxMenu> m_dropMenu;
    wxWindow* m_menuOwner = nullptr;
    std::function<void(wxMenu*)> m_menuNotify;
    std::string m_sounds[2];
    wxWindow* m_topLevel = nullptr;
};
