/*
 * Holds the settings of the game's particle effects as a constant table and turns one effect at a
 * time into the text of an XML property list. A caller walks the table from emitters() and passes
 * an entry to plist(), which builds the whole document in memory and returns it. Nothing is
 * written to disk here, and the entry's file name does not appear in the text, so pairing the two
 * is up to the caller. The table is the only shared state and is never changed, so calls may come
 * in any order.
 */
#include "Particles.h"

#include <cmath>
#include <cstdio>

namespace particles {

// Returns a reference to one table that is built on the first call and lives until the program
// exits, so callers need not copy it. C++ guarantees that this first build happens once, even if
// several threads call together.
const std::vector<Emitter>& emitters() {
    // Designated initialisers must follow the order in which Emitter declares its fields. The
    // numbers in an entry depend on each other. A timed burst emits about maxParticles within its
    // duration: 240 a second for 0.1 s is 24. An endless one, with duration -1, replaces particles
    // about as fast as they die: 30 alive for 0.25 s each needs 120 a second. Change one of these
    // values and the others need another look. Each finishColor has alpha 0 with no variance, so
    // particles fade out fully instead of popping away.
    static const std::vector<Emitter> table = {
        {
            .file = "AddHp.plist",
            .description = "HP potion heals the front pet: green sparkles rising and turning pink "
                           "as they fade",
            .maxParticles = 40,
            .duration = 0.6f,
            .angle = 90,
            .angleVariance = 25,
            .speed = 50,
            .speedVariance = 20,
            .lifespan = 0.9f,
            .lifespanVariance = 0.3f,
            .startSize = 14,
            .startSizeVariance = 6,
            .finishSize = 4,
            .finishSizeVariance = 2,
            .rotationStart = 0,
            .rotationStartVariance = 180,
            .rotationEnd = 0,
            .rotationEndVariance = 180,
            .startColor = {0.45f, 1.0f, 0.55f, 1.0f},
            .startColorVariance = {0.4f, 0.0f, 0.3f, 0.0f},
            .finishColor = {1.0f, 0.55f, 0.8f, 0.0f},
            .finishColorVariance = {0.0f, 0.1f, 0.1f, 0.0f},
            .gravityX = 0,
            .gravityY = 40,
            .radialAccel = 0,
            .radialAccelVariance = 0,
            .tangentialAccel = 0,
            .tangentialAccelVariance = 0,
            .sourceVarianceX = 24,
            .sourceVarianceY = 10,
            .emissionRate = 66,
            .additive = true,
            .texture = "particle_sparkle.png",
        },
        {
            .file = "BINGKUAISUILIE.plist",
            .description = "ice on a tile shatters: one burst of pale blue shards tumbling down",
            .maxParticles = 24,
            .duration = 0.1f,
            .angle = 90,
            .angleVariance = 180,
            .speed = 110,
            .speedVariance = 40,
            .lifespan = 0.6f,
            .lifespanVariance = 0.2f,
            .startSize = 14,
            .startSizeVariance = 6,
            .finishSize = 6,
            .finishSizeVariance = 3,
            .rotationStart = 0,
            .rotationStartVariance = 180,
            .rotationEnd = 0,
            .rotationEndVariance = 360,
            .startColor = {0.78f, 0.93f, 1.0f, 1.0f},
            .startColorVariance = {0.1f, 0.05f, 0.0f, 0.0f},
            .finishColor = {0.55f, 0.8f, 1.0f, 0.0f},
            .finishColorVariance = {0.0f, 0.0f, 0.0f, 0.0f},
            .gravityX = 0,
            .gravityY = -320,
            .radialAccel = 0,
            .radialAccelVariance = 0,
            .tangentialAccel = 0,
            .tangentialAccelVariance = 0,
            .sourceVarianceX = 14,
            .sourceVarianceY = 14,
            .emissionRate = 240,
            .additive = false,
            .texture = "particle_shard.png",
        },
        {
            .file = "hd/zidanlizi.plist",
            .description =
                "trail of a flying bullet: small warm glowing motes left behind, for ever",
            .maxParticles = 30,
            .duration = -1,
            .angle = 0,
            .angleVariance = 180,
            .speed = 8,
            .speedVariance = 4,
            .lifespan = 0.25f,
            .lifespanVariance = 0.08f,
            .startSize = 12,
            .startSizeVariance = 3,
            .finishSize = 2,
            .finishSizeVariance = 1,
            .rotationStart = 0,
            .rotationStartVariance = 0,
            .rotationEnd = 0,
            .rotationEndVariance = 0,
            .startColor = {1.0f, 0.9f, 0.5f, 0.9f},
            .startColorVariance = {0.0f, 0.1f, 0.2f, 0.1f},
            .finishColor = {1.0f, 0.45f, 0.15f, 0.0f},
            .finishColorVariance = {0.0f, 0.1f, 0.0f, 0.0f},
            .gravityX = 0,
            .gravityY = 0,
            .radialAccel = 0,
            .radialAccelVariance = 0,
            .tangentialAccel = 0,
            .tangentialAccelVariance = 0,
            .sourceVarianceX = 2,
            .sourceVarianceY = 2,
            .emissionRate = 120,
            .additive = true,
            .texture = "particle_glow.png",
        },
        {
            .file = "zidangration.plist",
            .description =
                "glow around the tile-attack picture on the hub: golden stars swirling, for ever",
            // Shown at scale 0.5, so sizes and distances are twice what appears on screen.
            .maxParticles = 40,
            .duration = -1,
            .angle = 90,
            .angleVariance = 180,
            .speed = 30,
            .speedVariance = 10,
            .lifespan = 1.2f,
            .lifespanVariance = 0.4f,
            .startSize = 28,
            .startSizeVariance = 8,
            .finishSize = 8,
            .finishSizeVariance = 4,
            .rotationStart = 0,
            .rotationStartVariance = 90,
            .rotationEnd = 180,
            .rotationEndVariance = 90,
            .startColor = {1.0f, 0.85f, 0.35f, 0.9f},
            .startColorVariance = {0.0f, 0.1f, 0.1f, 0.1f},
            .finishColor = {1.0f, 0.5f, 0.1f, 0.0f},
            .finishColorVariance = {0.0f, 0.1f, 0.0f, 0.0f},
            .gravityX = 0,
            .gravityY = 20,
            .radialAccel = -20,
            .radialAccelVariance = 5,
            .tangentialAccel = 40,
            .tangentialAccelVariance = 10,
            .sourceVarianceX = 30,
            .sourceVarianceY = 30,
            .emissionRate = 33,
            .additive = true,
            .texture = "particle_star.png",
        },
    };
    return table;
}

namespace {

// %g keeps six significant digits and drops trailing zeros, which hides the rounding of float:
// 0.45f prints as 0.45 and 40 as 40. Even a long result such as -1.17549e-38 fits the buffer
// easily. The decimal sign follows the C locale, which is "C" with a point unless the program
// calls setlocale.
std::string number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

}  // namespace

// Builds the text by appending, so the order of the calls below is the order of the keys in the
// result. The same emitter gives the same text each time.
std::string plist(const Emitter& e) {
    // The plist and dict elements opened here are closed by the last append of the function.
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    // The helpers capture out by reference and append a key together with its value, which keeps
    // the two adjacent as a property list dict requires.
    auto real = [&](const char* key, float v) {
        out += std::string("    <key>") + key + "</key>\n    <real>" + number(v) + "</real>\n";
    };
    auto integer = [&](const char* key, int v) {
        out += std::string("    <key>") + key + "</key>\n    <integer>" + std::to_string(v) +
               "</integer>\n";
    };
    // Spreads one colour over four real entries. For the AddHp start colour, prefix "startColor"
    // gives startColorRed 0.45, startColorGreen 1, startColorBlue 0.55 and startColorAlpha 1. The
    // joined string is a temporary, but it lives until the call to real returns, so its c_str()
    // stays valid long enough.
    auto colour = [&](const std::string& prefix, const Rgba& c) {
        real((prefix + "Red").c_str(), c.r);
        real((prefix + "Green").c_str(), c.g);
        real((prefix + "Blue").c_str(), c.b);
        real((prefix + "Alpha").c_str(), c.a);
    };
    integer("maxParticles", e.maxParticles);
    // The -1 of an endless effect goes out unchanged as a real.
    real("duration", e.duration);
    // The same constant for each effect, not a value from the table.
    integer("emitterType", 0);
    real("angle", e.angle);
    real("angleVariance", e.angleVariance);
    real("speed", e.speed);
    real("speedVariance", e.speedVariance);
    // From here on several keys differ from the field names, so renaming a field must not change
    // the key text.
    real("particleLifespan", e.lifespan);
    real("particleLifespanVariance", e.lifespanVariance);
    real("startParticleSize", e.startSize);
    real("startParticleSizeVariance", e.startSizeVariance);
    real("finishParticleSize", e.finishSize);
    real("finishParticleSizeVariance", e.finishSizeVariance);
    real("rotationStart", e.rotationStart);
    real("rotationStartVariance", e.rotationStartVariance);
    real("rotationEnd", e.rotationEnd);
    real("rotationEndVariance", e.rotationEndVariance);
    colour("startColor", e.startColor);
    colour("startColorVariance", e.startColorVariance);
    colour("finishColor", e.finishColor);
    colour("finishColorVariance", e.finishColorVariance);
    // The axis letter is lower case in the key although the field has a capital; property list
    // keys are case-sensitive.
    real("gravityx", e.gravityX);
    real("gravityy", e.gravityY);
    // The value's key spells out "Acceleration" while its variance key shortens it to "Accel". The
    // tangential pair does the same, so neither key can be derived from the other.
    real("radialAcceleration", e.radialAccel);
    real("radialAccelVariance", e.radialAccelVariance);
    real("tangentialAcceleration", e.tangentialAccel);
    real("tangentialAccelVariance", e.tangentialAccelVariance);
    real("sourcePositionVariancex", e.sourceVarianceX);
    real("sourcePositionVariancey", e.sourceVarianceY);
    real("emissionRate", e.emissionRate);
    // The flag is written as integer 1 or 0, not as a property list true or false element.
    integer("blendAdditive", e.additive ? 1 : 0);
    // Added by hand because the helpers only write numbers. The name goes in without XML escaping,
    // so it must not contain & or <; the names in the table are plain.
    out += "    <key>textureFileName</key>\n    <string>" + e.texture + "</string>\n";
    out += "</dict>\n</plist>\n";
    return out;
}

}  // namespace particles
