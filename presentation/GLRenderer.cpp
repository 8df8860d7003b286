/*
 * Holds an OSMesa context and the buffer it draws into, plus the camera, viewport and clear colour
 * each drawing uses. A drawing makes the context current, BeginScene clears and loads the look-at
 * camera, FitProjectionToBox fits an orthographic projection by projecting once with a guess and
 * measuring the box through ComputeProjectedExtent, and ReleaseCurrent waits for the pixels and
 * unbinds. The buffer is only borrowed: AttachContext records it and Destroy forgets it without
 * freeing it.
 */
#include "presentation/GLRenderer.h"

#include <GL/osmesa.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <iterator>

// The context and buffer are not copied, so two renderers never release one context.
CGLRenderer::CGLRenderer(const CGLRenderer& other)
    : m_eye(other.m_eye), m_target(other.m_target), m_up(other.m_up), m_viewport(other.m_viewport)
{
    std::copy(std::begin(other.m_clearColor), std::end(other.m_clearColor), m_clearColor);
}

CGLRenderer::~CGLRenderer()
{
    // After a derived Destroy has run, m_context is already null and nothing is done.
    if (m_context != nullptr)
        CGLRenderer::Destroy();
}

bool CGLRenderer::Destroy()
{
    if (m_context != nullptr)
    {
        if (IsCurrent())
            ReleaseCurrent();
        OSMesaDestroyContext(m_context);
    }
    m_context = nullptr;
    // With the buffer cleared, MakeCurrent fails until the next AttachContext.
    m_buffer = nullptr;
    m_bufferWidth = 0;
    m_bufferHeight = 0;
    return true;
}

void CGLRenderer::AttachContext(osmesa_context* context, std::uint8_t* buffer, int width, int height)
{
    m_context = context;
    m_buffer = buffer;
    m_bufferWidth = width;
    m_bufferHeight = height;
}

void CGLRenderer::SetClearColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
{
    m_clearColor[0] = red;
    m_clearColor[1] = green;
    m_clearColor[2] = blue;
    m_clearColor[3] = alpha;
}

bool CGLRenderer::MakeCurrent()
{
    if (m_context == nullptr || m_buffer == nullptr)
        return false;
    // GL_UNSIGNED_BYTE gives one byte per channel, four per pixel, matching the BGRA buffer.
    return OSMesaMakeCurrent(m_context, m_buffer, GL_UNSIGNED_BYTE, m_bufferWidth, m_bufferHeight) == GL_TRUE;
}

void CGLRenderer::ReleaseCurrent()
{
    // The software rasteriser draws on threads of its own: wait before anyone reads the buffer.
    if (IsCurrent())
        glFinish();
    // Null arguments unbind whichever context is current on the thread, this one or another.
    OSMesaMakeCurrent(nullptr, nullptr, 0, 0, 0);
}

bool CGLRenderer::IsCurrent() const
{
    return m_context != nullptr && OSMesaGetCurrentContext() == m_context;
}

void CGLRenderer::ClearViewport() const
{
    // GL counts the viewport's y from the bottom of the buffer, so m_viewport.top acts as that
    // lower offset.
    glViewport(m_viewport.left, m_viewport.top, m_viewport.Width(), m_viewport.Height());
    glClearColor(m_clearColor[0] / 255.0f, m_clearColor[1] / 255.0f, m_clearColor[2] / 255.0f,
                 m_clearColor[3] / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void CGLRenderer::BeginScene()
{
    ClearViewport();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(m_eye.x, m_eye.y, m_eye.z, m_target.x, m_target.y, m_target.z, m_up.x, m_up.y, m_up.z);
}

bool CGLRenderer::FitProjectionToBox(int a, int b, int c, int h, double widen, double* viewRadius) const
{
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(m_eye.x, m_eye.y, m_eye.z, m_target.x, m_target.y, m_target.z, m_up.x, m_up.y, m_up.z);

    // A first projection to measure the box's outline, then one fitted to it.
    const double aspect = static_cast<double>(m_viewport.Width()) / m_viewport.Height();
    // Example: a 400 x 200 viewport gives aspect 2; with h 1000 the first projection is 1000 x
    // 500, depth -10000 to 10000.
    const double depth = 10.0 * h;
    double w0 = h;
    double h0 = h / aspect;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-w0 / 2, w0 / 2, -h0 / 2, h0 / 2, -depth, depth);
    double extentWidth = 0;
    double extentHeight = 0;
    ComputeProjectedExtent(extentWidth, extentHeight, a, b, c, w0, h0);
    // An outline of 600 x 400 has ratio 1.5, below 2, so its height limits: 800 x 400, and widen
    // 1.1 makes 880 x 440.
    if (aspect >= extentWidth / extentHeight)
    {
        h0 = extentHeight;
        w0 = h0 * aspect;
    }
    else
    {
        w0 = extentWidth;
        h0 = w0 / aspect;
    }
    w0 *= widen;
    h0 *= widen;
    // The negated test also rejects NaN, which fails every comparison.
    if (!(w0 > 0 && h0 > 0 && std::isfinite(w0) && std::isfinite(h0)))
        return false;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-w0 / 2, w0 / 2, -h0 / 2, h0 / 2, -depth, depth);
    if (viewRadius)
        *viewRadius = std::sqrt(w0 * w0 / 4 + h0 * h0 / 4 + depth * depth);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    return true;
}

void CGLRenderer::EndScene()
{
    glFinish();
}

int CGLRenderer::GetMatrixMode() const
{
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    return mode;
}

int CGLRenderer::SetMatrixMode(int mode)
{
    // Returning the previous mode lets a caller restore it.
    const int previous = GetMatrixMode();
    glMatrixMode(static_cast<GLenum>(mode));
    return previous;
}

int CGLRenderer::SetModelviewMode()
{
    return SetMatrixMode(GL_MODELVIEW);
}

int CGLRenderer::SetProjectionMode()
{
    return SetMatrixMode(GL_PROJECTION);
}

int TruncToInt(double value)
{
    if (!(value == value))
        return 0;
    // Only NaN fails value == value above; the clamp keeps the cast defined, so 3.0e9 gives
    // 2000000000 and -2.7 gives -2.
    return static_cast<int>(std::clamp(value, -2.0e9, 2.0e9));
}

void ComputeProjectedExtent(double& width, double& height, int a, int b, int c, double orthoWidth, double orthoHeight)
{
    GLdouble modelview[16];
    GLdouble projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);

    double minX = 999999999;
    double minY = 999999999;
    double maxX = 0;
    double maxY = 0;
    for (int i = 0; i <= 1; ++i)
    {
        for (int j = 0; j <= 1; ++j)
        {
            for (int k = 0; k <= 1; ++k)
            {
                GLdouble x = 0;
                GLdouble y = 0;
                GLdouble z = 0;
                // Each of the 8 corners goes to window coordinates; flipping y to count from the
                // top leaves the spans unchanged.
                gluProject(i * a, j * b, k * c, modelview, projection, viewport, &x, &y, &z);
                y = viewport[3] - y;
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    // Pixels become projection units: a 300 px span in a 400 px viewport under an orthographic
    // width of 1000 is 750 units.
    width = viewport[2] > 0 ? (maxX - minX) * orthoWidth / viewport[2] : 0;
    height = viewport[3] > 0 ? (maxY - minY) * orthoHeight / viewport[3] : 0;
}
