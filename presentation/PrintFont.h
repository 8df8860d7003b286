#pragma once

#include <string>

#include "presentation/PageSurface.h"

// A font selected for a while: Restore (or the end of its scope) selects the font that was
// current before.
class CPrintFont
{
public:
    CPrintFont() = default;
    CPrintFont(const CPrintFont&) = delete;
    CPrintFont& operator=(const CPrintFont&) = delete;
    ~CPrintFont() { Restore(); }

    void Select(CPageSurface& surface, const std::string& face, int points, bool bold, bool italic, bool underline);
    void Restore();

private:
    CPageSurface* m_surface = nullptr;
    CPrintFontSpec m_previous;
};
