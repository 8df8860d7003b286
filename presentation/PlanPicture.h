#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "presentation/Colour.h"
#include "presentation/PlanDrawing.h"
#include "presentation/PlanScene.h"

// Pictures of a plan view made again offscreen at a size of their own, so they do not depend on
// what the window shows: the view's camera, loaded container, corner highlighting and box list,
// drawn as the state says on a background of the given colour.

// Told before each band of a picture is drawn: the band's number (from 1) and the number of
// bands. Returning false stops the picture.
using PictureProgress = std::function<bool(int band, int bands)>;

// The number of bands a picture of the size is drawn in (bandRows as for MakePlanPicture).
int PictureBandCount(int width, int height, int bandRows = 0);

// The picture as a 24-bit image. It is drawn in bands of rows, each band the scene seen through
// its part of the picture, so that beside the image only one band's buffers are held: a picture
// of the largest size costs little more than its own pixels. bandRows 0 sizes the bands by the
// width. FALSE, with no image, when a side is out of range, the memory is short or the progress
// stopped it.
bool MakePlanPicture(const CPlanScene& view, const CPlanDrawState& state, int width, int height,
                     COLORREF background, CDibImage& image, int bandRows = 0, const PictureProgress& progress = {});

// The image format a file name asks for by its extension, in any case: PNG, BMP, JPG or JPEG;
// -1 for any other extension or none.
int PictureFormatOfPath(const std::string& path);

// Whether a picture of the size fits in the memory that is free, with room to spare for the
// band being drawn and the writers. Zero available memory means unknown (fits).
bool PictureFitsInMemory(int width, int height, std::uint64_t availableBytes);
// The memory the system has free for a new picture now; 0 when unknown.
std::uint64_t AvailableMemoryBytes();

// Writes the image to the path in the format of its extension, through a temporary file beside
// it, so that a failed write leaves no half-written file and keeps a file that was there.
bool WritePictureFile(CDibImage& image, const std::string& path);

// The temporary file a picture is written to before it takes the path's place.
std::string PictureTempPath(const std::string& path);
// Writes the image into the temporary file of the path (PictureTempPath), in the path's format.
// Once stop is set the writing ends at its next block of bytes: false, and no temporary file
// is left, as on any failure. It may run on a thread of its own; the path is not touched. A
// failure the system gave a cause for (a folder that cannot be written, a full disk) puts its
// errno into error, when given; a stop leaves it 0.
bool WritePictureTempFile(CDibImage& image, const std::string& path, const std::atomic<bool>& stop,
                          int* error = nullptr);
// Puts the written temporary file in the path's place; false (and the temporary file removed,
// the cause's errno in error when given) when it cannot.
bool ReplaceWithPictureTempFile(const std::string& path, int* error = nullptr);

// Writes the picture to the path in the format of its extension; false (nothing written) for an
// unknown extension, an image that cannot be made or a progress that stopped it, false when
// writing failed.
bool SavePlanPicture(const CPlanScene& view, const CPlanDrawState& state, int width, int height,
                     COLORREF background, const std::string& path, const PictureProgress& progress = {});
