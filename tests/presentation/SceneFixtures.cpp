/*
 * Renders a drawing callback into an offscreen image and projects plan points to the pixels they
 * land on, using the GL matrices that are current after drawing. PixelAt reads that image with y
 * counted from the top.
 */
#include "SceneFixtures.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

bool RenderScene(CGLDibRenderer& scene, int width, int height, const std::function<void()>& draw,
                 const std::vector<CPlanPoint>& points, CDibImage& image, std::vector<std::pair<int, int>>& pixels)
{
    if (!scene.Create(width, height) || !scene.MakeCurrent())
        return false;
    scene.BeginScene();
    draw();
    GLdouble modelview[16];
    GLdouble projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    pixels.clear();
    for (const CPlanPoint& p : points)
    {
        GLdouble wx = 0, wy = 0, wz = 0;
        // Plan y, z and x go to GL x, y and z.
        gluProject(p.y, p.z, p.x, modelview, projection, viewport, &wx, &wy, &wz);
        // GL window y counts up from the bottom, so with height 100 a wy of 0.5 gives row 99 from
        // the top.
        pixels.emplace_back(static_cast<int>(std::floor(wx)), height - 1 - static_cast<int>(std::floor(wy)));
    }
    const bool clean = glGetError() == GL_NO_ERROR;
    scene.EndScene();
    scene.ReleaseCurrent();
    return scene.GetImage(image) && clean;
}

COLORREF PixelAt(const CDibImage& image, int x, int yFromTop)
{
    const RGBQUAD c = image.GetPixelColour(x, image.GetHeight() - 1 - yFromTop);
    return MakeColour(c.rgbRed, c.rgbGreen, c.rgbBlue);
}
