/*
 * Chooses between a fraction drawing, the whole plan and a step drawing for the scene.
 */
#include "presentation/PlanDrawing.h"

#include "presentation/PlanScene.h"

void DrawPlanByState(CPlanScene& scene, const CPlanDrawState& state)
{
    if (state.mode != CPlanDrawState::kSteps)
    {
        scene.DrawFraction(state.fraction);
        return;
    }
    const CLoadResult* loaded = scene.GetLoadResult();
    // Any mode other than kSteps draws a fraction.
    if (state.step < 0 || !loaded || state.step >= loaded->GetBlockCount())
        scene.DrawAll();
    else
        scene.DrawSteps(state.step);
}
