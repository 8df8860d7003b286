#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "presentation/Colour.h"
#include "presentation/PlanDrawing.h"
#include "presentation/PlanScene.h"

// Pictures of a plan view made again offscreen at a size of their own, so they do not depend on
// what the window shows: the view's camera, loaded container, corner highlighting and box list,
// drawn as the state says on a background of the given colour.

// The picture, or nothing when its image cannot be made (a side out of range, too little memory).
std::unique_ptr<CPlanScene> MakePlanPicture(const CPlanScene& view, const CPlanDrawState& state, int width,
                                            int height, COLORREF background);

// The image format a file name asks for by its extension, in any case: PNG, BMP, JPG or JPEG;
// -1 for any other extension or none.
int PictureFormatOfPath(const std::string& path);

// Whether a picture of the size fits in the memory that is free, with room to spare: drawing
// and writing hold the pixels several times over. Zero available memory means unknown (fits).
bool PictureFitsInMemory(int width, int height, std::uint64_t availableBytes);
// The memory the system has free for a new picture now; 0 when unknown.
std::uint64_t AvailableMemoryBytes();

// Writes the picture to the path in the format of its extension; false (nothing written) for an
// unknown extension or an image that cannot be made, false when writing failed.
bool SavePlanPicture(const CPlanScene& view, const CPlanDrawState& state, int width, int height,
                     COLORREF background, const std::string& path);
