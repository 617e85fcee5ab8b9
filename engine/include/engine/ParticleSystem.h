// Particle effects described by a property-list file (sparks, smoke, trails, bursts).
//
// Everything random here comes from the cosmetic stream (services().cosmeticRandom), never from
// the game's: an effect may look different from run to run without changing a game's outcome.
// A system runs only while it is on stage and draws all of its particles in one call.
#pragma once

#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Renderer.h"

namespace engine {

/// Colour with float channels 0..1 (particles fade smoothly through values a byte cannot hold).
struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
};

/// What a description file sets; the system may be adjusted through it after loading.
struct ParticleConfig {
    enum class Mode { Gravity = 0, Radius = 1 };

    int maxParticles = 100;
    float duration = -1;  // seconds; -1 runs until stopped
    Mode mode = Mode::Gravity;
    float angle = 90, angleVariance = 0;  // degrees, counter-clockwise from +x
    float speed = 0, speedVariance = 0;
    float life = 1, lifeVariance = 0;
    float startSize = 16, startSizeVariance = 0;
    float endSize = -1, endSizeVariance = 0;     // -1: keeps its start size
    float startSpin = 0, startSpinVariance = 0;  // degrees, clockwise
    float endSpin = 0, endSpinVariance = 0;
    Color4F startColor, startColorVariance{0, 0, 0, 0};
    Color4F endColor, endColorVariance{0, 0, 0, 0};
    Vec2 gravity;
    float radialAccel = 0, radialAccelVariance = 0;
    float tangentialAccel = 0, tangentialAccelVariance = 0;
    Vec2 sourceVariance;                             // half-extent of the box particles start in
    float startRadius = 0, startRadiusVariance = 0;  // radius mode
    float endRadius = 0, endRadiusVariance = 0;
    float rotatePerSecond = 0, rotatePerSecondVariance = 0;  // degrees
    float emissionRate = 0;  // particles per second; 0: maxParticles / life
    bool additive = false;
    std::string textureFile;
};

class ParticleSystem : public Node {
  public:
    /// Where live particles are kept when the emitter moves.
    enum class PositionType {
        Free,      // in the scene: they stay where they were emitted (trails)
        Relative,  // in the emitter's parent: they follow the parent, not the emitter
        Grouped,   // in the emitter: they move with it
    };

    /// One live particle. `pos` is relative to where the emitter was when it was born.
    struct Particle {
        Vec2 pos;
        Vec2 origin;  // emitter origin at birth (scene / parent / emitter space by position type)
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0;
        float rotation = 0, deltaRotation = 0;
        float timeToLive = 0;
        Vec2 dir;  // gravity mode: velocity
        float radialAccel = 0, tangentialAccel = 0;
        float angle = 0, degreesPerSecond = 0, radius = 0,
              deltaRadius = 0;  // radius mode (radians)
    };

    /// Loads a description file (found through services().files); null (logged) when it is
    /// missing or malformed. A file is read and parsed once per run (kept under its full path
    /// until `clearCache`).
    static ParticleSystem* create(const std::string& plistFile);
    /// Forgets every parsed description file (memory is short, or files changed on disk).
    static void clearCache();
    /// Builds a system from description text; `name` is used in log lines and to find its picture.
    static ParticleSystem* createWithText(const std::string& plistText, const std::string& name);
    /// Builds a system from a ready configuration.
    static ParticleSystem* createWithConfig(const ParticleConfig& config);
    /// Parses description text into `out`; false (logged) when it is malformed.
    static bool parseConfig(const std::string& plistText, const std::string& name,
                            ParticleConfig& out);

    ParticleSystem();
    ~ParticleSystem() override;
    std::string getClassName() const override { return "ParticleSystem"; }
    bool initWithConfig(const ParticleConfig& config, const std::string& sourceName);

    /// The configuration in use (changes apply to particles emitted afterwards).
    const ParticleConfig& config() const { return config_; }
    ParticleConfig& config() { return config_; }
    /// Changes the particle capacity (live particles beyond it are dropped).
    void setTotalParticles(int n);
    int getTotalParticles() const { return config_.maxParticles; }
    void setDuration(float seconds) { config_.duration = seconds; }
    float getDuration() const { return config_.duration; }
    void setEmissionRate(float perSecond) { config_.emissionRate = perSecond; }
    /// Particles per second actually used.
    float getEmissionRate() const;
    void setBlendAdditive(bool additive) { config_.additive = additive; }
    bool isBlendAdditive() const { return config_.additive; }

    /// Draws particles with `tex` (its whole picture, or the pixel rectangle `rect` when given);
    /// null falls back to a soft round dot.
    void setTexture(Texture* tex);
    void setTextureWithRect(Texture* tex, const Rect& rectPixels);
    Texture* getTexture() const { return texture_.get(); }

    void setPositionType(PositionType t) { positionType_ = t; }
    PositionType getPositionType() const { return positionType_; }
    /// Removes the system from its parent once a finite run has emitted and lost every particle.
    void setAutoRemoveOnFinish(bool v) { autoRemove_ = v; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }

    /// Stops emitting; live particles play out.
    void stopSystem();
    /// Drops every particle and starts emitting from the beginning.
    void resetSystem();
    /// True while emitting.
    bool isActive() const { return active_; }
    /// Number of live particles.
    int getParticleCount() const { return static_cast<int>(particles_.size()); }
    /// Live particles, in no particular order.
    const std::vector<Particle>& particles() const { return particles_; }
    /// Where a live particle is, in this node's space.
    Vec2 particlePosition(const Particle& p) const;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void draw(Renderer& r, const DrawState& s) override;
    bool hasContent() const override { return true; }

  private:
    Random& random();
    float spread();  // uniform in [-1, 1)
    void addParticle();
    Vec2 currentOrigin() const;

    ParticleConfig config_;
    std::vector<Particle> particles_;
    PositionType positionType_ = PositionType::Free;
    bool active_ = true;
    bool autoRemove_ = false;
    float elapsed_ = 0;
    float emitCounter_ = 0;
    RefPtr<Texture> texture_;
    Rect textureRect_;  // pixels; empty: the whole picture
    Random fallbackRandom_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
