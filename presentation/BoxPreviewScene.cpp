#include "presentation/BoxPreviewScene.h"

#include <GL/gl.h>

#include <algorithm>

#include "presentation/FaceShading.h"

namespace
{
void SetColour(COLORREF colour)
{
    glColor3ub(GetRed(colour), GetGreen(colour), GetBlue(colour));
}

// The four corners of each face of the box (0 .. w) x (0 .. h) x (0 .. d), in GL coordinates.
struct Face
{
    int corners[4][3];
};

void Quad(const Face& face)
{
    for (const auto& corner : face.corners)
        glVertex3i(corner[0], corner[1], corner[2]);
}

void Line(int x0, int y0, int z0, int x1, int y1, int z1)
{
    glBegin(GL_LINES);
    glVertex3i(x0, y0, z0);
    glVertex3i(x1, y1, z1);
    glEnd();
}
}  // namespace

void CBoxPreviewScene::BeginScene()
{
    m_bSceneReady = false;
    if (!IsCurrent())
        return;
    ClearViewport();
    const CRect& viewport = GetViewport();
    if (m_pGoods == nullptr || !IsValidOrientation(m_orientation) || viewport.Width() <= 0 || viewport.Height() <= 0)
        return;
    m_across = TruncToInt(m_pGoods->GetRealHorz(m_orientation));
    m_up = TruncToInt(m_pGoods->GetRealVert(m_orientation));
    m_along = TruncToInt(m_pGoods->GetRealDeep(m_orientation));
    // A carton without volume has nothing to show.
    if (m_across <= 0 || m_up <= 0 || m_along <= 0)
        return;
    const int h = std::max({m_across, m_up, m_along});

    SetTarget(m_across / 2, m_up / 2, m_along / 2);
    SetEye(TruncToInt(m_target.x + static_cast<double>(h)), TruncToInt(m_target.y + 3.0 * h / 4),
           TruncToInt(m_target.z + 5.0 * h / 4));
    SetUp(0, 1, 0);
    m_bSceneReady = FitProjectionToBox(m_across, m_up, m_along, h, 1.3);
}

void CBoxPreviewScene::DrawBox()
{
    if (!m_bSceneReady || m_pGoods == nullptr)
        return;
    const int w = m_across;
    const int h = m_up;
    const int d = m_along;
    const Face ends[2] = {{{{0, 0, 0}, {w, 0, 0}, {w, h, 0}, {0, h, 0}}}, {{{0, 0, d}, {w, 0, d}, {w, h, d}, {0, h, d}}}};
    const Face sides[2] = {{{{0, 0, 0}, {0, h, 0}, {0, h, d}, {0, 0, d}}}, {{{w, 0, 0}, {w, h, 0}, {w, h, d}, {w, 0, d}}}};
    const Face tops[2] = {{{{0, 0, 0}, {w, 0, 0}, {w, 0, d}, {0, 0, d}}}, {{{0, h, 0}, {w, h, 0}, {w, h, d}, {0, h, d}}}};

    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glPolygonOffset(0, 500);
    const COLORREF colour = m_pGoods->COLOR;
    auto fill = [](COLORREF shade, const Face(&faces)[2]) {
        SetColour(shade);
        glBegin(GL_QUADS);
        for (const Face& face : faces)
            Quad(face);
        glEnd();
    };
    fill(GetEndFaceShade(m_orientation, colour), ends);
    fill(GetSideFaceShade(m_orientation, colour), sides);
    fill(GetTopFaceShade(m_orientation, colour), tops);

    glEnable(GL_POLYGON_OFFSET_LINE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glPolygonOffset(0, -100);
    glLineWidth(1);
    SetColour(MakeColour(0, 0, 0));
    for (const Face(*faces)[2] : {&ends, &sides, &tops})
    {
        for (const Face& face : *faces)
        {
            glBegin(GL_LINE_LOOP);
            Quad(face);
            glEnd();
        }
    }

    // The edges at the corner facing the viewer: along the length, across, upward. The offset
    // above does not move plain lines, so the black outline, pulled forward, would hide them;
    // from this viewpoint the corner is always in sight, so they are drawn over everything.
    glDisable(GL_DEPTH_TEST);
    SetColour(MakeColour(255, 0, 0));
    Line(w, 0, d, w, 0, 0);
    SetColour(MakeColour(0, 255, 0));
    Line(w, 0, d, 0, 0, d);
    SetColour(MakeColour(0, 0, 255));
    Line(w, 0, d, w, h, d);
    glLineWidth(1);
    glPopAttrib();
}
