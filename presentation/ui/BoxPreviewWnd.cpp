/*
 * Shows one carton that the scene renders off-screen. A size change grows the scene's image when
 * the window outgrows it and asks for a repaint. Each paint renders the scene into a bitmap and
 * draws it, stretched to the client area when the sizes differ. Create makes the scene's image
 * before the window exists and binds the handlers last, so no handler runs on a scene without an
 * image.
 */
#include "presentation/ui/BoxPreviewWnd.h"

#include <wx/dcclient.h>
#include <wx/settings.h>

#include "presentation/ui/DibWxImage.h"

bool CBoxPreviewWnd::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
{
    if (!m_scene.Create(100, 100))
        return false;
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (!wxWindow::Create(parent, id, pos, size, wxCLIP_CHILDREN | wxCLIP_SIBLINGS))
        return false;
    Bind(wxEVT_PAINT, &CBoxPreviewWnd::OnPaint, this);
    Bind(wxEVT_SIZE, &CBoxPreviewWnd::OnSize, this);
    return true;
}

void CBoxPreviewWnd::Render()
{
    if (m_scene.GetGoods() == nullptr || !m_scene.HasImage())
        return;
    // The whole image is drawn and then stretched over the client area, so an image larger
    // than the window still shows the whole carton.
    m_scene.SetViewport(CRect{0, 0, m_scene.GetImageWidth(), m_scene.GetImageHeight()});
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    m_scene.SetClearColor(face.Red(), face.Green(), face.Blue(), 255);
    if (!m_scene.MakeCurrent())
        return;
    m_scene.BeginScene();
    m_scene.DrawBox();
    m_scene.EndScene();
    m_scene.ReleaseCurrent();
    CDibImage dib;
    if (!m_scene.GetImage(dib))
        return;
    const wxImage image = DibToWxImage(dib);
    if (image.IsOk())
        m_picture = wxBitmap(image);
}

void CBoxPreviewWnd::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    // Rendering inside the paint picks up the current face colour and goods. When rendering fails,
    // the previous picture is drawn.
    Render();
    if (!m_picture.IsOk())
        return;
    const wxSize client = GetClientSize();
    if (client.x <= 0 || client.y <= 0)
        return;
    if (client == m_picture.GetSize())
    {
        dc.DrawBitmap(m_picture, 0, 0);
        return;
    }
    const wxImage stretched = m_picture.ConvertToImage().Scale(client.x, client.y, wxIMAGE_QUALITY_NEAREST);
    dc.DrawBitmap(wxBitmap(stretched), 0, 0);
}

void CBoxPreviewWnd::OnSize(wxSizeEvent& event)
{
    event.Skip();
    const wxSize client = GetClientSize();
    // The image only grows: a smaller window keeps the larger image, and the paint scales it down.
    if (client.x > 0 && client.y > 0 &&
        (client.x > m_scene.GetImageWidth() || client.y > m_scene.GetImageHeight()))
        m_scene.Resize(client.x, client.y);
    Refresh(false);
}
