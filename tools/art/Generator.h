// The picture generator: paints the manifest, writes loose pictures and packs the sprite sheets.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "Manifest.h"

namespace art {

struct GenerateOptions {
    std::string resourceDir;   ///< pictures land in <resourceDir>/hd/
    std::string overridesDir;  ///< optional: <overridesDir>/<name> replaces the painted picture
    int threads = 0;           ///< 0 = one per core, at most 8
};

/// A frame placed in a sheet (pixels).
struct PackedFrame {
    size_t entry = 0;
    int x = 0, y = 0;
};

/// Shelf packing with `padding` pixels between frames, never rotated; returns the sheet size.
void packShelves(const std::vector<ArtEntry>& entries, std::vector<PackedFrame>& frames,
                 int padding, int& width, int& height);

/// Sprite-sheet description in the engine's XML property-list form.
std::string sheetPlist(const std::vector<ArtEntry>& entries, const std::vector<PackedFrame>& frames,
                       const std::string& textureFile, int width, int height);

/// Paints every entry and writes the results; false when any picture could not be made or written.
bool generate(const std::vector<ArtEntry>& entries, const GenerateOptions& options);

/// Writes one PNG that shows every picture of the manifest found under resourceDir (loose or in its
/// sheet), each in a grid cell with its name; `filter` keeps only names containing it (a leading
/// '^': starting with it) or that sheet's frames; `zoom` enlarges the cells (and small pictures
/// with them); `captions` replaces a picture's name under it by a text (UTF-8, drawn in the CJK
/// face). False on write failure.
bool writeContactSheet(const std::vector<ArtEntry>& entries, const std::string& resourceDir,
                       const std::string& outPng, const std::string& filter, double zoom,
                       const std::map<std::string, std::string>& captions = {});

}  // namespace art
