#include "presentation/PlanScene.h"

#include <GL/gl.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "presentation/BoxShare.h"
#include "presentation/FaceShading.h"
#include "presentation/FirstBoxes.h"
#include "presentation/ZoneSplit.h"

namespace
{
constexpr COLORREF kRed = MakeColour(255, 0, 0);

// A block that touches a corner zone, or a fraction, of at most this many boxes is drawn box by
// box, as it always was: long box lines and chains of short ones rasterise a few edge pixels
// apart, so ordinary plans keep their pictures exactly. Larger ones are drawn in parts, so the
// work stays bounded whatever a block holds.
constexpr std::uint64_t kBoxByBoxLimit = 1u << 14;

// Calls visit(i, j, k) for every box of the block, i outermost.
template <typename Visit>
void ForEachBox(const CPlacedBlock& block, Visit visit)
{
    for (std::uint32_t i = 0; i < block.nx; ++i)
        for (std::uint32_t j = 0; j < block.ny; ++j)
            for (std::uint32_t k = 0; k < block.nz; ++k)
                visit(i, j, k);
}

void SetColour(COLORREF colour)
{
    glColor3ub(GetRed(colour), GetGreen(colour), GetBlue(colour));
}

// GL vertex from plan coordinates.
void PlanVertex(double planX, double planY, double planZ)
{
    glVertex3f(static_cast<float>(planY), static_cast<float>(planZ), static_cast<float>(planX));
}

// A box in plan coordinates drawn as the line loops of its six faces.
void DrawWireBox(double x0, double y0, double z0, double x1, double y1, double z1)
{
    const double xs[2] = {x0, x1};
    const double ys[2] = {y0, y1};
    const double zs[2] = {z0, z1};
    for (double x : xs)
    {
        glBegin(GL_LINE_LOOP);
        PlanVertex(x, y0, z0);
        PlanVertex(x, y1, z0);
        PlanVertex(x, y1, z1);
        PlanVertex(x, y0, z1);
        glEnd();
    }
    for (double y : ys)
    {
        glBegin(GL_LINE_LOOP);
        PlanVertex(x0, y, z0);
        PlanVertex(x1, y, z0);
        PlanVertex(x1, y, z1);
        PlanVertex(x0, y, z1);
        glEnd();
    }
    for (double z : zs)
    {
        glBegin(GL_LINE_LOOP);
        PlanVertex(x0, y0, z);
        PlanVertex(x1, y0, z);
        PlanVertex(x1, y1, z);
        PlanVertex(x0, y1, z);
        glEnd();
    }
}

// A rectangle as a strip of four GL vertices.
void QuadStrip(const float a[3], const float b[3], const float c[3], const float d[3])
{
    glBegin(GL_QUAD_STRIP);
    glVertex3fv(a);
    glVertex3fv(b);
    glVertex3fv(c);
    glVertex3fv(d);
    glEnd();
}

void Line(float x0, float y0, float z0, float x1, float y1, float z1)
{
    glVertex3f(x0, y0, z0);
    glVertex3f(x1, y1, z1);
}

// Line indices first .. last - 1, for a range-for.
struct IndexRange
{
    struct Iterator
    {
        std::uint32_t i;
        std::uint32_t operator*() const { return i; }
        Iterator& operator++()
        {
            ++i;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return i != other.i; }
    };
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    Iterator begin() const { return {first}; }
    Iterator end() const { return {last}; }
};

// The lines 0 .. count at origin + pitch x index that lie within radius of centre along their
// axis. Lines at one place (a pitch of 0) are drawn once: the others would change no pixel.
IndexRange VisibleLines(double origin, double pitch, std::uint32_t count, double centre, double radius)
{
    // Indices stay 32-bit: a block of 2^32 - 1 boxes (never loaded from a file) loses its last line.
    const std::uint64_t lines = std::min<std::uint64_t>(std::uint64_t(count) + 1, 0xFFFFFFFFu);
    if (pitch == 0)
        return std::abs(origin - centre) <= radius ? IndexRange{0, 1} : IndexRange{};
    double from = (centre - radius - origin) / pitch;
    double to = (centre + radius - origin) / pitch;
    if (from > to)
        std::swap(from, to);
    // One line of slack on each side keeps rounding from dropping a line at the edge.
    const double first = std::max(0.0, std::floor(from) - 1);
    const double last = std::min(static_cast<double>(lines), std::ceil(to) + 2);
    if (!(first < last))
        return {};
    return {static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(last)};
}

// The current projection times the model-view matrix, column-major: scene coordinates to
// normalised device coordinates.
void StoreWindowTransform(double matrix[16])
{
    GLdouble modelview[16];
    GLdouble projection[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
        {
            double sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += projection[k * 4 + row] * modelview[column * 4 + k];
            matrix[column * 4 + row] = sum;
        }
}

// One block's geometry in GL coordinates: the near corner, the box pitch and count along each
// GL axis, and the far faces.
struct BlockGeometry
{
    double gx0, gy0, gz0;    // near corner: plan y, z, x
    double ux, uy, uz;       // box pitch along GL x, y, z
    std::uint32_t nx, ny, nz;  // box counts along GL x, y, z
    double gx1, gy1, gz1;    // far faces

    float X(std::uint32_t j) const { return static_cast<float>(gx0 + ux * j); }
    float Y(std::uint32_t k) const { return static_cast<float>(gy0 + uy * k); }
    float Z(std::uint32_t i) const { return static_cast<float>(gz0 + uz * i); }
};
}  // namespace

CPlanScene::CPlanScene(const CPlanScene& other)
    : CGLDibRenderer(other),
      m_pLoadResult(other.m_pLoadResult),
      m_loadChanges(other.m_loadChanges),
      m_bCornerHighlight(other.m_bCornerHighlight),
      m_fractionParts(other.m_fractionParts),
      m_fractionBoxTotal(other.m_fractionBoxTotal),
      m_azimuth(other.m_azimuth),
      m_elevation(other.m_elevation)
{
}

void CPlanScene::BeginScene()
{
    m_bSceneReady = false;
    if (!IsCurrent())
        return;
    ClearViewport();
    const CRect& viewport = GetViewport();
    if (m_pLoadResult == nullptr || viewport.Width() <= 0 || viewport.Height() <= 0)
        return;

    const CContainerData& container = m_pLoadResult->container;
    const int length = TruncToInt(container.REAL_L);
    const int width = TruncToInt(container.REAL_W);
    const int height = TruncToInt(container.REAL_H);
    // A container without volume has nothing to show.
    if (length <= 0 || width <= 0 || height <= 0)
        return;
    const int h = std::max({length, width, height});

    SetTarget(width / 2, height / 2, length / 2);
    SetEye(TruncToInt(m_target.x + h * std::cos(m_elevation) * std::cos(m_azimuth)),
           TruncToInt(m_target.y + h * std::sin(m_elevation)),
           TruncToInt(m_target.z + h * std::cos(m_elevation) * std::sin(m_azimuth)));
    SetUp(0, 1, 0);
    // A container too small to turn the camera round (eye on the target) has no outline.
    m_bSceneReady = FitProjectionToBox(width, height, length, h, 1.05, &m_viewRadius);
    if (m_bSceneReady)
        StoreWindowTransform(m_toWindow);
}

bool CPlanScene::ReachesImage(const CPlacedBlock& block, int lineWidth) const
{
    // The block's corners in window pixels (an orthographic projection keeps w at 1), a
    // millimetre wider on every side: the drawing truncates its coordinates to whole millimetres.
    const double gx[2] = {block.position.y - 1, block.GetLoadFarY() + 1};
    const double gy[2] = {block.position.z - 1, block.GetLoadFarZ() + 1};
    const double gz[2] = {block.position.x - 1, block.GetLoadFarX() + 1};
    const CRect& viewport = GetViewport();
    double left = HUGE_VAL, right = -HUGE_VAL, bottom = HUGE_VAL, top = -HUGE_VAL;
    for (double x : gx)
        for (double y : gy)
            for (double z : gz)
            {
                const double* m = m_toWindow;
                const double ndcX = m[0] * x + m[4] * y + m[8] * z + m[12];
                const double ndcY = m[1] * x + m[5] * y + m[9] * z + m[13];
                const double windowX = viewport.left + (ndcX + 1) / 2 * viewport.Width();
                const double windowY = viewport.top + (ndcY + 1) / 2 * viewport.Height();
                left = std::min(left, windowX);
                right = std::max(right, windowX);
                bottom = std::min(bottom, windowY);
                top = std::max(top, windowY);
            }
    // Coordinates beyond what a double holds are left to the drawing, as they always were.
    if (!std::isfinite(left) || !std::isfinite(right) || !std::isfinite(bottom) || !std::isfinite(top))
        return true;
    // A wide line reaches half its width past its ends and sides; a pixel more for rounding.
    const double margin = lineWidth + 2;
    return right + margin >= 0 && left - margin <= GetImageWidth() && top + margin >= 0 &&
           bottom - margin <= GetImageHeight();
}

int CPlanScene::LineWidthOf(const LineStyle& style) const
{
    // Thin lines round to no width in small pictures: keep at least one pixel.
    const CRect& viewport = GetViewport();
    return std::max(1, std::min(viewport.Width(), viewport.Height()) / style.widthDivisor);
}

void CPlanScene::DrawContainer()
{
    if (!CanDraw())
        return;
    const CContainerData& container = m_pLoadResult->container;
    const double L = container.REAL_L;
    const double W = container.REAL_W;
    const double H = container.REAL_H;

    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Each wall faces the inside; seen from outside it shows only its corner points, so a wall
    // between the camera and the load never hides the load.
    glPolygonMode(GL_FRONT, GL_FILL);
    glPolygonMode(GL_BACK, GL_POINT);
    glPolygonOffset(0, 1000);
    SetColour(container.COLOR);
    // Vertices in GL coordinates: x across, y up, z along the length.
    auto vertex = [](double gx, double gy, double gz) {
        glVertex3f(static_cast<float>(gx), static_cast<float>(gy), static_cast<float>(gz));
    };
    auto walls = [&](GLenum mode) {
        glBegin(mode);
        vertex(0, 0, 0);
        vertex(W, 0, 0);
        vertex(W, H, 0);
        vertex(0, H, 0);
        if (mode == GL_LINE_LOOP)
        {
            glEnd();
            glBegin(mode);
        }
        vertex(0, 0, 0);
        vertex(0, H, 0);
        vertex(0, H, L);
        vertex(0, 0, L);
        if (mode == GL_LINE_LOOP)
        {
            glEnd();
            glBegin(mode);
        }
        vertex(0, 0, 0);
        vertex(0, 0, L);
        vertex(W, 0, L);
        vertex(W, 0, 0);
        glEnd();
    };
    walls(GL_QUADS);

    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_POLYGON_OFFSET_LINE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glPolygonOffset(0, -100);
    glLineWidth(3);
    glColor3ub(0, 0, 0);
    walls(GL_LINE_LOOP);

    // The corner-fitting zones under the ceiling at the back wall.
    glLineWidth(1);
    const CPlacement zones[2] = {GetCornerZoneNear(), GetCornerZoneFar()};
    for (const CPlacement& zone : zones)
    {
        DrawWireBox(zone.origin.x, zone.origin.y, zone.origin.z, zone.origin.x + zone.L, zone.origin.y + zone.W,
                    zone.origin.z + zone.H);
    }

    glDisable(GL_POLYGON_OFFSET_LINE);
    glLineWidth(1);
    glPopAttrib();
}

CPlacement CPlanScene::GetCornerZoneNear() const
{
    if (m_pLoadResult == nullptr)
        return CPlacement{};
    const CContainerData& c = m_pLoadResult->container;
    return CPlacement(c.CONNER_L, c.CONNER_W, c.CONNER_H, 0, 0, c.REAL_H - c.CONNER_H, 0);
}

CPlacement CPlanScene::GetCornerZoneFar() const
{
    if (m_pLoadResult == nullptr)
        return CPlacement{};
    const CContainerData& c = m_pLoadResult->container;
    return CPlacement(c.CONNER_L, c.CONNER_W, c.CONNER_H, 0, c.REAL_W - c.CONNER_W, c.REAL_H - c.CONNER_H, 0);
}

void CPlanScene::GetGridLineColour(const CPlacedBlock&, std::uint8_t& red, std::uint8_t& green,
                                   std::uint8_t& blue) const
{
    red = green = blue = 20;
}

bool CPlanScene::TouchesCornerZone(const CPlacedBlock& block) const
{
    return block.Intersects(GetCornerZoneNear()) || block.Intersects(GetCornerZoneFar());
}

void CPlanScene::DrawBlock(const CPlacedBlock& block)
{
    if (CanDraw())
        DrawBlocksWith(kBlockLines, [&](const auto& draw) { draw(block); });
}

void CPlanScene::DrawCurrentBlock(const CPlacedBlock& block)
{
    if (CanDraw())
        DrawBlocksWith(kCurrentBlockLines, [&](const auto& draw) { draw(block); });
}

template <typename ForEachBlock>
void CPlanScene::DrawBlocksWith(const LineStyle& style, ForEachBlock forEachBlock)
{
    // The state is set once for all the blocks: changing it for each box (thousands in a full
    // container) is what costs the software renderer the most. A polygon offset and a polygon
    // mode touch faces only, never GL_LINES, so faces and lines share one state.
    glPushAttrib(GL_ENABLE_BIT | GL_POLYGON_BIT | GL_LINE_BIT | GL_CURRENT_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glPolygonOffset(0, 1000);
    glLineWidth(static_cast<GLfloat>(LineWidthOf(style)));
    forEachBlock([&](const CPlacedBlock& block) { DrawBlockWith(block, style); });
    glPopAttrib();
}

void CPlanScene::DrawBlockWith(const CPlacedBlock& block, const LineStyle& style)
{
    if (block.nx == 0 || block.ny == 0 || block.nz == 0 || !IsValidOrientation(block.orient) ||
        !ReachesImage(block, LineWidthOf(style)))
        return;
    const bool flagged = m_bCornerHighlight && TouchesCornerZone(block);
    if (!flagged || (block.nx == 1 && block.ny == 1 && block.nz == 1))
    {
        DrawBoxOfBlock(block, flagged, style);
        return;
    }
    if (block.GetBoxCount() <= kBoxByBoxLimit)
    {
        // Box by box: only the boxes inside a zone turn red.
        const CPlacedBlock& whole = block;
        CPlacedBlock box = block;
        box.nx = box.ny = box.nz = 1;
        ForEachBox(block, [&](std::uint32_t i, std::uint32_t j, std::uint32_t k) {
            box.position = CPoint3D(whole.position.x + i * whole.GetLoadUnitX(), whole.position.y + j * whole.GetLoadUnitY(),
                                    whole.position.z + k * whole.GetLoadUnitZ());
            DrawBlockWith(box, style);
        });
        return;
    }
    // Cut at the zones' planes: the same boxes turn red, in work that does not grow with the box
    // count.
    for (const CZonePart& part : SplitAtZones(block, GetCornerZoneNear(), GetCornerZoneFar()))
        DrawBoxOfBlock(part.block, part.inZone, style);
}

void CPlanScene::DrawBoxOfBlock(const CPlacedBlock& block, bool flagged, const LineStyle& style)
{
    const COLORREF colour = block.GetGoods().COLOR;
    const COLORREF endShade = flagged ? kRed : GetEndFaceShade(block.orient, colour);
    const COLORREF sideShade = flagged ? kRed : GetSideFaceShade(block.orient, colour);
    const COLORREF topShade = flagged ? kRed : GetTopFaceShade(block.orient, colour);

    // GL x is plan y, GL y is plan z, GL z is plan x. Unit sizes are truncated before they are
    // multiplied, far faces after the block size is added.
    const CPoint3D& p = block.position;
    BlockGeometry g{};
    g.gx0 = TruncToInt(p.y);
    g.gy0 = TruncToInt(p.z);
    g.gz0 = TruncToInt(p.x);
    g.ux = TruncToInt(block.GetLoadUnitY());
    g.uy = TruncToInt(block.GetLoadUnitZ());
    g.uz = TruncToInt(block.GetLoadUnitX());
    g.nx = block.ny;
    g.ny = block.nz;
    g.nz = block.nx;
    g.gx1 = TruncToInt(p.y + block.GetLoadSizeY());
    g.gy1 = TruncToInt(p.z + block.GetLoadSizeZ());
    g.gz1 = TruncToInt(p.x + block.GetLoadSizeX());
    const float x0 = g.X(0), xn = g.X(g.nx);
    const float y0 = g.Y(0), yn = g.Y(g.ny);
    const float z0 = g.Z(0), zn = g.Z(g.nz);
    const float ends[2] = {static_cast<float>(g.gz1), static_cast<float>(g.gz0)};
    const float tops[2] = {static_cast<float>(g.gy1), static_cast<float>(g.gy0)};
    const float sides[2] = {static_cast<float>(g.gx1), static_cast<float>(g.gx0)};

    SetColour(endShade);
    for (float z : ends)
    {
        const float a[3] = {x0, y0, z}, b[3] = {xn, y0, z}, c[3] = {x0, yn, z}, d[3] = {xn, yn, z};
        QuadStrip(a, b, c, d);
    }
    SetColour(topShade);
    for (float y : tops)
    {
        const float a[3] = {x0, y, z0}, b[3] = {xn, y, z0}, c[3] = {x0, y, zn}, d[3] = {xn, y, zn};
        QuadStrip(a, b, c, d);
    }
    SetColour(sideShade);
    for (float x : sides)
    {
        const float a[3] = {x, y0, z0}, b[3] = {x, yn, z0}, c[3] = {x, y0, zn}, d[3] = {x, yn, zn};
        QuadStrip(a, b, c, d);
    }

    if (style.white)
        glColor3ub(255, 255, 255);
    else
    {
        std::uint8_t red = 0, green = 0, blue = 0;
        GetGridLineColour(block, red, green, blue);
        glColor3ub(red, green, blue);
    }

    // Only the box lines that can reach the picture: any point farther from the eye than the
    // view volume's half diagonal lies outside it, so a block far larger than the container
    // costs no more lines than the view can hold.
    const IndexRange across = VisibleLines(g.gx0, g.ux, g.nx, m_eye.x, m_viewRadius);
    const IndexRange up = VisibleLines(g.gy0, g.uy, g.ny, m_eye.y, m_viewRadius);
    const IndexRange along = VisibleLines(g.gz0, g.uz, g.nz, m_eye.z, m_viewRadius);
    glBegin(GL_LINES);
    for (float z : ends)
    {
        for (std::uint32_t j : across)
            Line(g.X(j), y0, z, g.X(j), yn, z);
        for (std::uint32_t k : up)
            Line(x0, g.Y(k), z, xn, g.Y(k), z);
    }
    for (float y : tops)
    {
        for (std::uint32_t j : across)
            Line(g.X(j), y, z0, g.X(j), y, zn);
        for (std::uint32_t i : along)
            Line(x0, y, g.Z(i), xn, y, g.Z(i));
    }
    for (float x : sides)
    {
        for (std::uint32_t k : up)
            Line(x, g.Y(k), z0, x, g.Y(k), zn);
        for (std::uint32_t i : along)
            Line(x, y0, g.Z(i), x, yn, g.Z(i));
    }
    glEnd();
}

int CPlanScene::DrawAll()
{
    if (!CanDraw())
        return 0;
    DrawContainer();
    DrawBlocksWith(kBlockLines, [&](const auto& draw) {
        for (const CPlacedBlock& block : m_pLoadResult->placedBlocks)
            draw(block);
    });
    return m_pLoadResult->GetBlockCount();
}

void CPlanScene::DrawSteps(int step)
{
    if (!CanDraw())
        return;
    DrawContainer();
    const CPlacedBlockArray& blocks = m_pLoadResult->placedBlocks;
    const int before = std::min(step, blocks.GetSize());
    DrawBlocksWith(kBlockLines, [&](const auto& draw) {
        for (int i = 0; i < before; ++i)
            draw(blocks[i]);
    });
    if (step >= 0 && step < blocks.GetSize())
        DrawCurrentBlock(blocks[step]);
}

int CPlanScene::DrawFraction(double fraction)
{
    if (!(fraction >= 0))
        fraction = 0;
    if (fraction > 1)
        fraction = 1;

    m_fractionParts.SetSize(0);
    m_fractionBoxTotal = 0;
    if (m_pLoadResult == nullptr)
        return 0;
    const CPlacedBlockArray& blocks = m_pLoadResult->placedBlocks;
    m_fractionBoxTotal = CountDrawableBoxes(blocks);
    const std::uint64_t count = BoxesInShare(fraction, m_fractionBoxTotal);
    TakeFirstBoxes(blocks, count, m_fractionParts);
    if (!CanDraw())
        return 0;

    DrawContainer();
    DrawBlocksWith(kBlockLines, [&](const auto& draw) {
        for (const CPlacedBlock& part : m_fractionParts)
        {
            if (count > kBoxByBoxLimit)
            {
                draw(part);
                continue;
            }
            CPlacedBlock box = part;
            box.nx = box.ny = box.nz = 1;
            ForEachBox(part, [&](std::uint32_t i, std::uint32_t j, std::uint32_t k) {
                box.position = CPoint3D(part.position.x + i * part.GetLoadUnitX(),
                                        part.position.y + j * part.GetLoadUnitY(),
                                        part.position.z + k * part.GetLoadUnitZ());
                draw(box);
            });
        }
    });
    return static_cast<int>(std::min<std::uint64_t>(count, INT_MAX));
}

void CPlanScene::DrawRegionBox(const CPlacement& region)
{
    if (!CanDraw())
        return;
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    const int previousMode = SetModelviewMode();
    glPushMatrix();
    glTranslatef(static_cast<float>(region.origin.y), static_cast<float>(region.origin.z),
                 static_cast<float>(region.origin.x));
    glLineWidth(1);
    glColor3ub(255, 0, 0);
    DrawWireBox(0, 0, 0, region.L, region.W, region.H);
    glPopMatrix();
    SetMatrixMode(previousMode);
    glPopAttrib();
}
