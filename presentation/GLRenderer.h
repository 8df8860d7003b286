#pragma once

#include <cstdint>

#include "presentation/Rect.h"

struct osmesa_context;

// A point of the camera, in whole scene units (millimetres).
struct CGLPoint
{
    bool operator==(const CGLPoint&) const = default;

    int x = 0;
    int y = 0;
    int z = 0;
};

// What every offscreen 3-D renderer holds: its rendering context and the buffer the context
// draws into, the camera, the viewport and the clear colour. A context is current only between
// MakeCurrent and ReleaseCurrent of one drawing, so any number of renderers coexist on a thread.
class CGLRenderer
{
public:
    CGLRenderer() = default;
    // Takes the camera, viewport and clear colour only; the copy makes its own context.
    CGLRenderer(const CGLRenderer& other);
    CGLRenderer& operator=(const CGLRenderer&) = delete;
    virtual ~CGLRenderer();

    // Releases the rendering context; TRUE.
    virtual bool Destroy();
    // Viewport, clear, and the camera on the model-view matrix.
    virtual void BeginScene();
    // Waits until the drawing is in the buffer.
    virtual void EndScene();

    void SetEye(int x, int y, int z) { m_eye = {x, y, z}; }
    void SetTarget(int x, int y, int z) { m_target = {x, y, z}; }
    void SetUp(int x, int y, int z) { m_up = {x, y, z}; }
    const CGLPoint& GetEye() const { return m_eye; }
    const CGLPoint& GetTarget() const { return m_target; }
    const CGLPoint& GetUp() const { return m_up; }
    void SetViewport(const CRect& viewport) { m_viewport = viewport; }
    const CRect& GetViewport() const { return m_viewport; }
    void SetClearColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha);

    // Makes the context current on its buffer; FALSE without one.
    bool MakeCurrent();
    // Finishes the drawing and leaves no context current.
    void ReleaseCurrent();
    // Whether this renderer's context is the current one.
    bool IsCurrent() const;

    // Switch the matrix mode and return the one before.
    int SetModelviewMode();
    int SetProjectionMode();
    int GetMatrixMode() const;
    int SetMatrixMode(int mode);

protected:
    // Sets the viewport and clears colour and depth to the clear colour.
    void ClearViewport() const;
    // Looks from the eye at the target and fits an orthographic projection to the box
    // (0 .. a) x (0 .. b) x (0 .. c) as the camera sees it, widened by the factor, depth -10 h to
    // 10 h; the matrix mode stays GL_PROJECTION and the depth test is on. FALSE, with the
    // projection left unfitted, when the box shows no outline (the eye on the target). viewRadius,
    // when given, receives half the diagonal of the view volume.
    bool FitProjectionToBox(int a, int b, int c, int h, double widen, double* viewRadius = nullptr) const;

    bool HasContext() const { return m_context != nullptr; }
    // Gives the renderer a context that draws into the buffer (BGRA, rows bottom-up).
    void AttachContext(osmesa_context* context, std::uint8_t* buffer, int width, int height);
    const std::uint8_t* GetDrawBuffer() const { return m_buffer; }

    CGLPoint m_eye{0, 0, 1};
    CGLPoint m_target{0, 0, 0};
    CGLPoint m_up{0, 1, 0};
    CRect m_viewport;
    std::uint8_t m_clearColor[4] = {255, 255, 255, 255};

private:
    osmesa_context* m_context = nullptr;
    std::uint8_t* m_buffer = nullptr;
    int m_bufferWidth = 0;
    int m_bufferHeight = 0;
};

// Truncation toward zero that stays defined for any double: NaN gives 0, far values are held
// to the int range. Scene sizes in millimetres go through it before they reach GL.
int TruncToInt(double value);

// With the current context's matrices and viewport, the width and height of the projected box
// (0 .. a) x (0 .. b) x (0 .. c), in the units of an orthographic projection of the given size.
void ComputeProjectedExtent(double& width, double& height, int a, int b, int c, double orthoWidth, double orthoHeight);
