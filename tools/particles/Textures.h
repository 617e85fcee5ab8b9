// The small white pictures the particle effects tint: drawn with Cairo, 64 x 64 pixels.
#pragma once

#include <string>
#include <vector>

namespace particles {

struct Texture {
    std::string name;  ///< file name below hd/
    std::string description;
    void (*draw)(void* cairoContext, int size);
};

/// Every texture an emitter names.
const std::vector<Texture>& textures();

/// Draws `t` and writes it as a PNG at `path`; false (with a message) on failure.
bool writeTexture(const Texture& t, const std::string& path);

}  // namespace particles
