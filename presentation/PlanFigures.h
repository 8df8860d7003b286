#pragma once

#include <string>

#include "Element/LoadResult.h"

// The figures the plan page shows beside its 3-D picture, as complete HTML documents. Texts from
// data are escaped; numbers have two decimals.

// The figures of a loaded container in a template laid out like the report's container block:
// name, goods volume (m³), volume ratio (%), net and gross weight (kg), value, the three
// remaining sizes (mm), then the corner warning row when boxes may meet the top corner fittings.
std::string FormatContainerFigures(int templateId, const CLoadResult& loaded);

// The whole loaded container.
std::string FormatPlanSummary(const CLoadResult& loaded);

// Loading step `step` (0-based): its goods, orientation, box size, counts, the boxes of the step
// and of all steps up to it. A step outside the blocks gives the whole-container figures.
std::string FormatLoadingStep(const CLoadResult& loaded, int step);

// The first `fraction` (0 to 1) of the container's boxes: how many and the percentage.
std::string FormatBoxesLoaded(const CLoadResult& loaded, double fraction);
