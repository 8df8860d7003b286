#pragma once

#include <cstdint>

#include "Element/BoxData.h"
#include "presentation/GLDibRenderer.h"

// One carton of a goods type in its REAL size and an orientation, seen from a fixed oblique
// viewpoint: three face shades of the goods' colour, black edges, and the three edges at the
// corner nearest the viewer in red (length), green (width) and blue (height).
//
// GL x is the carton's size across, GL y upward, GL z along the length, as in the plan scene.
// Without goods, with an orientation outside 0 .. 5 or a size below 1 mm the scene draws nothing
// but the clear colour.
class CBoxPreviewScene : public CGLDibRenderer
{
public:
    // The goods are not owned: the host keeps them alive while the scene may draw.
    void SetGoods(const CBoxData* goods) { m_pGoods = goods; }
    const CBoxData* GetGoods() const { return m_pGoods; }
    void SetOrientation(std::uint8_t orientation) { m_orientation = orientation; }
    std::uint8_t GetOrientation() const { return m_orientation; }

    // Clears the image and fits camera and projection to the carton.
    void BeginScene() override;
    // The carton's faces, edges and the three coloured corner edges.
    void DrawBox();

private:
    const CBoxData* m_pGoods = nullptr;
    std::uint8_t m_orientation = 0;
    // Set by BeginScene: the carton's whole-millimetre sizes across, upward and along, and
    // whether it can be drawn.
    int m_across = 0;
    int m_up = 0;
    int m_along = 0;
    bool m_bSceneReady = false;
};
