#pragma once

#include <cstdint>

#include "Element/LoadResult.h"
#include "Element/PlacedBlock.h"
#include "Element/Placement.h"
#include "presentation/Colour.h"
#include "presentation/GLDibRenderer.h"

// The angle constant of every 3-D view. Slightly above the true value: cos(kPlanPi / 2) is a
// small negative number, so the eye of the top and bottom views truncates to one millimetre
// off the target and the view direction is never parallel to the up vector.
inline constexpr double kPlanPi = 3.141592657;

// One loaded container in 3-D: back wall, side wall and floor in the container's colour, their
// outline, the two top corner-fitting zones, and the blocks as shaded boxes with a line at every
// box boundary. Boxes inside a corner zone are red. The camera circles the container's centre at
// an azimuth and elevation; an orthographic projection fits the container's outline.
//
// Plan coordinates (mm; x along the length, y across, z up) map to GL x = plan y, GL y = plan z,
// GL z = plan x. The scene draws nothing but the clear colour without a loaded container or
// when the container has a size that is not positive.
class CPlanScene : public CGLDibRenderer
{
public:
    CPlanScene() = default;
    // Camera, viewport, clear colour and the scene's settings; never the image.
    CPlanScene(const CPlanScene& other);

    // Every call counts as a change, also one with the address of the container before: a window
    // that keeps its last picture draws again.
    void SetLoadResult(const CLoadResult* loaded)
    {
        m_pLoadResult = loaded;
        ++m_loadChanges;
    }
    std::uint64_t GetLoadChanges() const { return m_loadChanges; }
    const CLoadResult* GetLoadResult() const { return m_pLoadResult; }
    void SetCornerHighlight(bool on) { m_bCornerHighlight = on; }
    bool GetCornerHighlight() const { return m_bCornerHighlight; }
    void SetAzimuth(double radians) { m_azimuth = radians; }
    double GetAzimuth() const { return m_azimuth; }
    void SetElevation(double radians) { m_elevation = radians; }
    double GetElevation() const { return m_elevation; }
    // What the last fraction drawing drew: its first boxes in loading order, as parts of the
    // blocks, and how many boxes the plan holds.
    const CPlacedBlockArray& GetFractionParts() const { return m_fractionParts; }
    std::uint64_t GetFractionBoxTotal() const { return m_fractionBoxTotal; }

    // Clears the image, sets the camera and fits the projection to the container.
    void BeginScene() override;

    // Walls, floor, outline and corner zones.
    void DrawContainer();
    // One block; when some of its boxes touch a corner zone, cut at the zones' planes so that
    // only the boxes inside are red.
    void DrawBlock(const CPlacedBlock& block);
    // As DrawBlock with white, double-width box lines.
    void DrawCurrentBlock(const CPlacedBlock& block);
    // The container and every block; the block count.
    int DrawAll();
    // The container, blocks 0 .. step - 1 and block step highlighted. A step at or past the
    // block count draws the whole plan; a negative step the container only.
    void DrawSteps(int step);
    // The container and the first trunc(count x fraction) single boxes in loading order, drawn
    // in whole blocks, layers and rows; the fraction is held to 0 .. 1 (not a number counts as
    // 0). The number of boxes drawn (at most the int range).
    int DrawFraction(double fraction);

    CPlacement GetCornerZoneNear() const;
    CPlacement GetCornerZoneFar() const;
    void GetGridLineColour(const CPlacedBlock& block, std::uint8_t& red, std::uint8_t& green,
                           std::uint8_t& blue) const;
    // A red wire box around a region.
    void DrawRegionBox(const CPlacement& region);

private:
    // How the box lines of a block are drawn.
    struct LineStyle
    {
        int widthDivisor;
        bool white;
    };
    static constexpr LineStyle kBlockLines{600, false};
    static constexpr LineStyle kCurrentBlockLines{300, true};

    bool CanDraw() const { return m_bSceneReady && m_pLoadResult != nullptr; }
    // Whether any pixel of the block, its lines of this width included, falls inside the image.
    // A band of a large picture sees a small part of the scene: the blocks outside it are not
    // sent to the rasteriser at all.
    bool ReachesImage(const CPlacedBlock& block, int lineWidth) const;
    int LineWidthOf(const LineStyle& style) const;
    bool TouchesCornerZone(const CPlacedBlock& block) const;
    // Draws, in order, the blocks that forEachBlock hands to the function it is given.
    template <typename ForEachBlock>
    void DrawBlocksWith(const LineStyle& style, ForEachBlock forEachBlock);
    void DrawBlockWith(const CPlacedBlock& block, const LineStyle& style);
    void DrawBoxOfBlock(const CPlacedBlock& block, bool flagged, const LineStyle& style);

    const CLoadResult* m_pLoadResult = nullptr;
    std::uint64_t m_loadChanges = 0;
    bool m_bCornerHighlight = true;
    CPlacedBlockArray m_fractionParts;
    std::uint64_t m_fractionBoxTotal = 0;
    double m_azimuth = kPlanPi / 4;
    double m_elevation = kPlanPi / 8;
    bool m_bSceneReady = false;  // BeginScene found a container it can draw
    double m_viewRadius = 0;     // half the diagonal of the view volume, from BeginScene
    double m_toWindow[16] = {};  // projection x model-view (column-major), from BeginScene
};
