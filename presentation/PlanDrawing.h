#pragma once

class CPlanScene;

// What the plan window shows of its loaded container: the whole plan, the plan up to a loading
// step with that step highlighted, or a share of the boxes in loading order.
struct CPlanDrawState
{
    enum Mode
    {
        kSteps = 1,     // the whole plan (step < 0 or past the last block) or up to the step
        kFraction = 2,  // the first boxes in loading order
    };
    int mode = kSteps;
    int step = -1;          // block index of the step; -1 the whole plan
    double fraction = 1.0;  // 0 .. 1, in fraction mode

    bool operator==(const CPlanDrawState&) const = default;
};

// Draws the scene as the state says. Call between BeginScene and EndScene.
void DrawPlanByState(CPlanScene& scene, const CPlanDrawState& state);
