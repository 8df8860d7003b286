#include "presentation/PrintFont.h"

void CPrintFont::Select(CPageSurface& surface, const std::string& face, int points, bool bold, bool italic,
                        bool underline)
{
    Restore();
    m_previous = surface.SelectFont(CPrintFontSpec{face, points, bold, italic, underline});
    m_surface = &surface;
}

void CPrintFont::Restore()
{
    if (m_surface == nullptr)
        return;
    m_surface->SelectFont(m_previous);
    m_surface = nullptr;
}
