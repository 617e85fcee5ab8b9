// Particle descriptions of the game's effects, written as property lists the engine's
// particle system reads. Sizes and speeds are in points of the 320 x 480 design screen,
// angles in degrees (0 = right, 90 = up), y grows upward.
#pragma once

#include <string>
#include <vector>

namespace particles {

struct Rgba {
    float r, g, b, a;
};

struct Emitter {
    std::string file;         ///< path in the resource root, e.g. "AddHp.plist"
    std::string description;  ///< what the player sees
    int maxParticles;
    float duration;  ///< seconds of emission; -1 = for ever
    float angle, angleVariance;
    float speed, speedVariance;
    float lifespan, lifespanVariance;
    float startSize, startSizeVariance, finishSize, finishSizeVariance;
    float rotationStart, rotationStartVariance, rotationEnd, rotationEndVariance;
    Rgba startColor, startColorVariance, finishColor, finishColorVariance;
    float gravityX, gravityY;
    float radialAccel, radialAccelVariance, tangentialAccel, tangentialAccelVariance;
    float sourceVarianceX, sourceVarianceY;
    float emissionRate;  ///< particles per second
    bool additive;
    std::string texture;  ///< picture name found through the "hd" search path
};

/// Every particle effect the game loads.
const std::vector<Emitter>& emitters();

/// The property-list text of one emitter.
std::string plist(const Emitter& e);

}  // namespace particles
