#include "SceneFixtures.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

CBoxData MakeGoods(const std::string& name, double length, double width, double height, COLORREF colour)
{
    CBoxData goods;
    goods.NAME = name;
    goods.LOAD_LENGTH = goods.REAL_LENGTH = length;
    goods.LOAD_WIDTH = goods.REAL_WIDTH = width;
    goods.LOAD_HEIGHT = goods.REAL_HEIGHT = height;
    goods.COLOR = colour;
    goods.ID.Create();
    return goods;
}

CLoadResult MakeLoaded(double length, double width, double height, COLORREF colour, double cornerL, double cornerW,
                       double cornerH)
{
    CLoadResult loaded;
    loaded.container.REAL_L = length;
    loaded.container.REAL_W = width;
    loaded.container.REAL_H = height;
    loaded.container.COLOR = colour;
    loaded.container.CONNER_L = cornerL;
    loaded.container.CONNER_W = cornerW;
    loaded.container.CONNER_H = cornerH;
    return loaded;
}

void AddBlock(CLoadResult& loaded, const CBoxData& goods, int orientation, int nx, int ny, int nz, double x, double y,
              double z)
{
    loaded.placedBlocks.Add(CPlacedBlock(goods, static_cast<std::uint8_t>(orientation), nx, ny, nz, CPoint3D(x, y, z)));
}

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
        gluProject(p.y, p.z, p.x, modelview, projection, viewport, &wx, &wy, &wz);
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
