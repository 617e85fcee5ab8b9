/*
 * Reads particle effects from property-list text and runs them as scene nodes. A description is
 * parsed into a ParticleConfig, cached by resolved path when it comes from a file, then copied
 * into the new system, which picks its texture in initWithConfig. While the node is entered,
 * update ages and moves the live particles, emits new ones and may remove the node when the effect
 * is over; draw turns the survivors into one batch of textured quads. Both depend on the position
 * type, which decides the space a particle's origin is stored in at birth and converted back from
 * when drawn.
 */
#include "engine/ParticleSystem.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <unordered_map>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/TextureCache.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr int kMaxParticlesCap = 10000;  // a broken file must not ask for gigabytes
constexpr const char* kDotKey = "engine/particle-dot";

float radians(float deg) { return deg * kPi / 180.0f; }

/// Values of a property-list dict: numbers and strings, kept as their text.
struct PlistValue {
    enum class Kind { Number, String };
    Kind kind;
    std::string text;
};

// Accepts the text only when the whole of it is one finite number, with blanks allowed around it.
// " 12 " gives 12, while "12px", an empty text and "1e999" give nullopt.
std::optional<double> toNumber(const std::string& text) {
    const char* begin = text.c_str();
    while (*begin == ' ' || *begin == '\t' || *begin == '\n' || *begin == '\r') ++begin;
    if (!*begin) return std::nullopt;
    char* end = nullptr;
    // strtod sets errno on overflow or underflow but does not reset it on success, so a stale
    // ERANGE from an earlier call would reject a good number.
    errno = 0;
    const double v = std::strtod(begin, &end);
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
    if (*end || errno == ERANGE || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Fills out from the top-level dict, found either inside a plist root or as the root itself.
// Returns false on malformed structure, and out may then already hold the pairs read before the
// error. A repeated key keeps its last value.
bool readDict(const std::string& text, const std::string& name,
              std::map<std::string, PlistValue>& out) {
    tinyxml2::XMLDocument doc;
    if (doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
        log("ParticleSystem: %s is not readable XML (%s)", name.c_str(), doc.ErrorStr());
        return false;
    }
    const tinyxml2::XMLElement* dict = nullptr;
    if (const auto* plist = doc.FirstChildElement("plist"))
        dict = plist->FirstChildElement("dict");
    else
        dict = doc.FirstChildElement("dict");
    if (!dict) {
        log("ParticleSystem: %s has no property-list dict", name.c_str());
        return false;
    }
    // Keys and values are siblings in the XML, so each round consumes two elements: e is the key,
    // v its value, and setting e to v at the end lets the loop step move on to the next key.
    for (const auto* e = dict->FirstChildElement(); e; e = e->NextSiblingElement()) {
        if (std::string(e->Name()) != "key") {
            log("ParticleSystem: %s: <%s> where a <key> belongs", name.c_str(), e->Name());
            return false;
        }
        const std::string key = e->GetText() ? e->GetText() : "";
        const auto* v = e->NextSiblingElement();
        if (!v) {
            log("ParticleSystem: %s: key %s has no value", name.c_str(), key.c_str());
            return false;
        }
        const std::string kind = v->Name();
        // GetText returns null for an element without text, which std::string must not be built
        // from. An empty number is stored as an empty text and rejected later, when a Reader asks
        // for it as a number.
        const std::string value = v->GetText() ? v->GetText() : "";
        if (kind == "real" || kind == "integer")
            out[key] = {PlistValue::Kind::Number, value};
        else if (kind == "string")
            out[key] = {PlistValue::Kind::String, value};
        else if (kind == "true")
            out[key] = {PlistValue::Kind::Number, "1"};
        else if (kind == "false")
            out[key] = {PlistValue::Kind::Number, "0"};
        // Nested dicts, arrays and data (embedded pictures) are not used by this engine.
        e = v;
    }
    return true;
}

/// Reads the keys of a dict into numbers; remembers the first key that holds no number.
class Reader {
  public:
    Reader(const std::map<std::string, PlistValue>& d) : d_(d) {}
    void number(const char* key, float& out) {
        auto it = d_.find(key);
        // A missing key is no error: out keeps the value it came in with, which is how the
        // defaults of ParticleConfig survive a short file.
        if (it == d_.end()) return;
        auto v = toNumber(it->second.text);
        if (!v) {
            if (bad_.empty()) bad_ = key;
            return;
        }
        out = static_cast<float>(*v);
    }
    bool has(const char* key) const { return d_.count(key) != 0; }
    std::string string(const char* key) const {
        auto it = d_.find(key);
        return it == d_.end() ? std::string() : it->second.text;
    }
    // Builds four key names from the prefix, so "startColor" reads startColorRed, startColorGreen,
    // startColorBlue and startColorAlpha. A channel that is absent keeps its default.
    void color(const char* prefix, Color4F& out) {
        const std::string p = prefix;
        number((p + "Red").c_str(), out.r);
        number((p + "Green").c_str(), out.g);
        number((p + "Blue").c_str(), out.b);
        number((p + "Alpha").c_str(), out.a);
    }
    const std::string& bad() const { return bad_; }

  private:
    const std::map<std::string, PlistValue>& d_;
    std::string bad_;
};

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

/// A 32 x 32 white disc fading out towards its rim, for systems without a picture.
Texture* softDot() {
    TextureCache* cache = TextureCache::getInstance();
    if (Texture* t = cache->textureForKey(kDotKey)) return t;
    Image img;
    img.width = img.height = 32;
    img.rgba.resize(size_t{32} * 32 * 4);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // Measures from the pixel's centre to the disc's centre, in units of the radius. Pixel
            // (16, 16) lies about 0.044 away, so f is 0.956 and its alpha 233; the corner pixels
            // lie beyond 1 and are clamped to alpha 0.
            const float dx = (x + 0.5f - 16) / 16, dy = (y + 0.5f - 16) / 16;
            const float f = clamp01(1 - std::sqrt(dx * dx + dy * dy));
            uint8_t* p = &img.rgba[(static_cast<size_t>(y) * 32 + x) * 4];
            // Only alpha varies. Keeping the colour white up to the rim avoids a dark fringe when
            // the texture is filtered or blended.
            p[0] = p[1] = p[2] = 255;
            // NOLINTNEXTLINE(bugprone-incorrect-roundings): f * f is never negative
            p[3] = static_cast<uint8_t>(f * f * 255 + 0.5f);
        }
    }
    return cache->addImage(img, kDotKey);
}

// Keeps the trailing slash so that a file name can be appended directly: "fx/smoke.plist" gives
// "fx/", and a path without a slash gives an empty string.
std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

// Resets c to its defaults once the XML has been read, then overwrites what the dict provides.
// When it returns false c may be half filled, so callers must drop it.
bool ParticleSystem::parseConfig(const std::string& text, const std::string& name,
                                 ParticleConfig& c) {
    std::map<std::string, PlistValue> dict;
    if (!readDict(text, name, dict)) return false;
    Reader r(dict);
    c = ParticleConfig{};
    // Read as a float because Reader deals in floats; it becomes an int only after the range
    // checks below.
    float maxParticles = static_cast<float>(c.maxParticles);
    float emitterType = 0;
    r.number("maxParticles", maxParticles);
    r.number("duration", c.duration);
    r.number("emitterType", emitterType);
    r.number("angle", c.angle);
    r.number("angleVariance", c.angleVariance);
    r.number("speed", c.speed);
    r.number("speedVariance", c.speedVariance);
    r.number("particleLifespan", c.life);
    r.number("particleLifespanVariance", c.lifeVariance);
    r.number("startParticleSize", c.startSize);
    r.number("startParticleSizeVariance", c.startSizeVariance);
    r.number("finishParticleSize", c.endSize);
    r.number("finishParticleSizeVariance", c.endSizeVariance);
    r.number("rotationStart", c.startSpin);
    r.number("rotationStartVariance", c.startSpinVariance);
    r.number("rotationEnd", c.endSpin);
    r.number("rotationEndVariance", c.endSpinVariance);
    r.color("startColor", c.startColor);
    r.color("startColorVariance", c.startColorVariance);
    r.color("finishColor", c.endColor);
    r.color("finishColorVariance", c.endColorVariance);
    r.number("gravityx", c.gravity.x);
    r.number("gravityy", c.gravity.y);
    r.number("radialAcceleration", c.radialAccel);
    r.number("radialAccelVariance", c.radialAccelVariance);
    r.number("tangentialAcceleration", c.tangentialAccel);
    r.number("tangentialAccelVariance", c.tangentialAccelVariance);
    r.number("sourcePositionVariancex", c.sourceVariance.x);
    r.number("sourcePositionVariancey", c.sourceVariance.y);
    // The larger radius is where a particle starts and the smaller one where it ends, so with the
    // usual values particles in radius mode spiral inwards.
    r.number("maxRadius", c.startRadius);
    r.number("maxRadiusVariance", c.startRadiusVariance);
    r.number("minRadius", c.endRadius);
    r.number("minRadiusVariance", c.endRadiusVariance);
    r.number("rotatePerSecond", c.rotatePerSecond);
    r.number("rotatePerSecondVariance", c.rotatePerSecondVariance);
    r.number("emissionRate", c.emissionRate);
    float additive = 0;
    // The engine's own key takes precedence over the blend function. It may be a number or a
    // true/false element, since readDict stores those as "1" and "0".
    if (r.has("blendAdditive")) {
        r.number("blendAdditive", additive);
    } else {
        // Files from particle editors say it as a blend function: destination factor 1 (one).
        float dst = 0;
        r.number("blendFuncDestination", dst);
        additive = dst == 1 ? 1 : 0;
    }
    if (!r.bad().empty()) {
        log("ParticleSystem: %s: %s holds no number", name.c_str(), r.bad().c_str());
        return false;
    }
    if (maxParticles < 0) {
        log("ParticleSystem: %s: negative maxParticles", name.c_str());
        return false;
    }
    // The cap has to come before the cast to int, because converting a float too large for an int
    // is undefined behaviour.
    if (maxParticles > kMaxParticlesCap) {
        log("ParticleSystem: %s: maxParticles %g capped at %d", name.c_str(), maxParticles,
            kMaxParticlesCap);
        maxParticles = kMaxParticlesCap;
    }
    c.maxParticles = static_cast<int>(maxParticles);
    // An absent emitterType reads as 0 and leaves the default mode in place, as does an unknown
    // value, which is logged but does not fail the file.
    if (emitterType == 1) {
        c.mode = ParticleConfig::Mode::Radius;
    } else if (emitterType != 0) {
        log("ParticleSystem: %s: unknown emitterType %g, using gravity", name.c_str(), emitterType);
    }
    c.additive = additive != 0;
    c.textureFile = r.string("textureFileName");
    return true;
}

namespace {

// Descriptions read from files, parsed, under their full paths: every bullet's trail is made from
// the same file, and reading and parsing it was most of what making one cost. Files that could
// not be read or parsed are not kept, so one fixed later is read then.
std::unordered_map<std::string, ParticleConfig>& parsedDescriptions() {
    // Built on first use, which avoids depending on the initialisation order of globals in other
    // source files.
    static std::unordered_map<std::string, ParticleConfig> descriptions;
    return descriptions;
}

}  // namespace

// Systems already running are not affected, since they hold their own copy of the configuration.
// The next create for a path reads its file again, so this is how edited files get picked up.
void ParticleSystem::clearCache() { parsedDescriptions().clear(); }

// Returns null when the file cannot be resolved, read or parsed. The cache is keyed by the
// resolved path, so two spellings that resolve to the same file share one entry.
ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    const std::string path = resolveResourcePath(plistFile);
    auto& descriptions = parsedDescriptions();
    // An unresolved path skips both the lookup and the read, and so ends in the same "cannot read"
    // branch as a failed read.
    auto it = path.empty() ? descriptions.end() : descriptions.find(path);
    if (it == descriptions.end()) {
        std::optional<std::string> text;
        if (!path.empty()) text = Files::readFile(path);
        if (!text) {
            log("ParticleSystem: cannot read %s", plistFile.c_str());
            return nullptr;
        }
        ParticleConfig c;
        if (!parseConfig(*text, plistFile, c)) return nullptr;
        it = descriptions.emplace(path, std::move(c)).first;
    }
    // A copy: the system owns its configuration, and making it may add to the cache.
    const ParticleConfig config = it->second;
    return createWith<ParticleSystem>(&ParticleSystem::initWithConfig, config, plistFile);
}

// Parses on each call and bypasses the description cache. The name appears in log messages, and
// its folder part is also where a picture is looked for first.
ParticleSystem* ParticleSystem::createWithText(const std::string& text, const std::string& name) {
    ParticleConfig c;
    if (!parseConfig(text, name, c)) return nullptr;
    return createWith<ParticleSystem>(&ParticleSystem::initWithConfig, c, name);
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config) {
    return createWith<ParticleSystem>(&ParticleSystem::initWithConfig, config, std::string());
}

ParticleSystem::ParticleSystem() = default;
ParticleSystem::~ParticleSystem() = default;

bool ParticleSystem::initWithConfig(const ParticleConfig& config, const std::string& sourceName) {
    config_ = config;
    // parseConfig has already limited values from text, but createWithConfig passes the caller's
    // values straight through. Here a negative count becomes 0 rather than an error.
    config_.maxParticles = std::clamp(config_.maxParticles, 0, kMaxParticlesCap);
    particles_.reserve(static_cast<size_t>(config_.maxParticles));
    // Emitted particles are placed relative to the node's origin, so its anchor plays no part.
    anchor_ = {0.5f, 0.5f};
    contentSize_ = {};
    Texture* tex = nullptr;
    if (!config_.textureFile.empty()) {
        // A picture named next to its description wins over one found elsewhere.
        const std::string beside = folderOf(sourceName) + config_.textureFile;
        TextureCache* cache = TextureCache::getInstance();
        if (beside != config_.textureFile && !resolveResourcePath(beside).empty())
            tex = cache->addImage(beside);
        if (!tex) tex = cache->addImage(config_.textureFile);
        if (!tex)
            log("ParticleSystem: %s: picture %s not found, drawing soft dots", sourceName.c_str(),
                config_.textureFile.c_str());
    }
    // Called even with null, because setTextureWithRect then substitutes the soft dot.
    setTexture(tex);
    return true;
}

// Lowering the limit below the live count drops particles from the end of the list at once.
// Raising it adds none here; update fills the room at the emission rate.
void ParticleSystem::setTotalParticles(int n) {
    config_.maxParticles = std::clamp(n, 0, kMaxParticlesCap);
    if (particles_.size() > static_cast<size_t>(config_.maxParticles)) {
        particles_.resize(static_cast<size_t>(config_.maxParticles));
        markChanged();
    }
}

// Without an explicit rate, particles come at the pace that fills the system in one average life:
// 200 particles living 4 seconds give 50 per second. A life of zero or less would break the
// division, so the maximum itself serves as the rate per second.
float ParticleSystem::getEmissionRate() const {
    if (config_.emissionRate > 0) return config_.emissionRate;
    const float maxP = static_cast<float>(config_.maxParticles);
    return config_.life > 0 ? maxP / config_.life : maxP;
}

void ParticleSystem::setTexture(Texture* tex) { setTextureWithRect(tex, Rect{}); }

// The rectangle is in pixels of tex. It is dropped when tex is null, as it would not fit the soft
// dot that takes its place.
void ParticleSystem::setTextureWithRect(Texture* tex, const Rect& rectPixels) {
    texture_ = tex ? tex : softDot();
    textureRect_ = tex ? rectPixels : Rect{};
    markChanged();
}

// Ends emission but leaves live particles to finish their lives in update. Clearing the counter
// keeps a left-over fraction from being spent if emission starts again.
void ParticleSystem::stopSystem() {
    active_ = false;
    emitCounter_ = 0;
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    // Has to run before clear(), while it can still be seen that there was something on screen to
    // erase.
    if (!particles_.empty()) markChanged();
    particles_.clear();
}

// Uses the shared cosmetic generator when one is installed, which makes effects repeatable from
// its seed, and otherwise this system's own.
Random& ParticleSystem::random() {
    Random* r = services().cosmeticRandom;
    return r ? *r : fallbackRandom_;
}

// Maps a draw from 0..1 to -1..1, so a draw of 0.75 gives 0.5. A value written as base + variance
// * spread() thus varies by up to the variance on both sides.
float ParticleSystem::spread() { return random().uniform01() * 2 - 1; }

// Gives the node's origin in the space particles are anchored to: the world for Free, the parent
// for Relative, and the node itself for Grouped, where it is zero.
Vec2 ParticleSystem::currentOrigin() const {
    switch (positionType_) {
        case PositionType::Free:
            return convertToWorldSpace({0, 0});
        case PositionType::Relative:
            return nodeToParentTransform().apply({0, 0});
        case PositionType::Grouped:
            break;
    }
    return {0, 0};
}

// Converts a particle to node space by mapping its stored origin back through the node's present
// transform. With Free, an unrotated, unscaled node that emitted at world (100, 50) and moved to
// (120, 50) finds that origin at (-20, 0), so the particle stays behind. Grouped particles move
// with the node. draw does the same sum with a transform computed once, so the two must agree.
Vec2 ParticleSystem::particlePosition(const Particle& p) const {
    switch (positionType_) {
        case PositionType::Free:
            return nodeToWorldTransform().inverse().apply(p.origin) + p.pos;
        case PositionType::Relative:
            return nodeToParentTransform().inverse().apply(p.origin) + p.pos;
        case PositionType::Grouped:
            break;
    }
    return p.pos;
}

void ParticleSystem::addParticle() {
    const ParticleConfig& c = config_;
    Particle p;
    // The draw order below is fixed: the same cosmetic seed gives the same particles.
    const float life = std::max(0.0f, c.life + c.lifeVariance * spread());
    p.timeToLive = life;
    // Turns a total change into a change per second. A zero life would divide by zero; with inv at
    // 0 the deltas vanish, and the particle goes at the next update.
    const float inv = life > 0 ? 1 / life : 0;
    p.pos = {c.sourceVariance.x * spread(), c.sourceVariance.y * spread()};
    p.origin = currentOrigin();

    // Braced initialisers are evaluated left to right, unlike function arguments, so the random
    // draws happen in the order r, g, b, a. Moving them into a call's argument list could change
    // the sequence.
    Color4F start{clamp01(c.startColor.r + c.startColorVariance.r * spread()),
                  clamp01(c.startColor.g + c.startColorVariance.g * spread()),
                  clamp01(c.startColor.b + c.startColorVariance.b * spread()),
                  clamp01(c.startColor.a + c.startColorVariance.a * spread())};
    Color4F end{clamp01(c.endColor.r + c.endColorVariance.r * spread()),
                clamp01(c.endColor.g + c.endColorVariance.g * spread()),
                clamp01(c.endColor.b + c.endColorVariance.b * spread()),
                clamp01(c.endColor.a + c.endColorVariance.a * spread())};
    p.color = start;
    p.deltaColor = {(end.r - start.r) * inv, (end.g - start.g) * inv, (end.b - start.b) * inv,
                    (end.a - start.a) * inv};

    const float startSize = std::max(0.0f, c.startSize + c.startSizeVariance * spread());
    p.size = startSize;
    // An end size of -1 means the particle keeps its starting size. This path also skips a random
    // draw, so switching it shifts the values of everything drawn afterwards.
    if (c.endSize != -1) {
        const float endSize = std::max(0.0f, c.endSize + c.endSizeVariance * spread());
        p.deltaSize = (endSize - startSize) * inv;
    }
    const float startSpin = c.startSpin + c.startSpinVariance * spread();
    const float endSpin = c.endSpin + c.endSpinVariance * spread();
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) * inv;

    const float a = radians(c.angle + c.angleVariance * spread());
    if (c.mode == ParticleConfig::Mode::Gravity) {
        const float speed = c.speed + c.speedVariance * spread();
        p.dir = Vec2{std::cos(a), std::sin(a)} * speed;
        p.radialAccel = c.radialAccel + c.radialAccelVariance * spread();
        p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVariance * spread();
    } else {
        const float startRadius = c.startRadius + c.startRadiusVariance * spread();
        const float endRadius = c.endRadius + c.endRadiusVariance * spread();
        p.radius = startRadius;
        p.deltaRadius = (endRadius - startRadius) * inv;
        p.angle = a;
        // The field holds radians per second despite its name, matching p.angle, which is in
        // radians too.
        p.degreesPerSecond = radians(c.rotatePerSecond + c.rotatePerSecondVariance * spread());
        // Replaces the position drawn from sourceVariance, which has no effect in radius mode. The
        // formula must match the one in update, or the particle would jump on its first move.
        p.pos = {-std::cos(a) * startRadius, -std::sin(a) * startRadius};
    }
    particles_.push_back(p);
    markChanged();
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

void ParticleSystem::update(float dt) {
    // Live particles move every frame, and the last one going is a change too; an idle system
    // (stopped, or between bursts) leaves the screen as it was.
    if (!particles_.empty()) markChanged();
    // Age and move the particles already out, then emit: a particle is not moved in the frame
    // it is born, so its life is counted from its first frame on screen.
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // Removes in constant time by moving the last particle into the gap. The index stays
            // put so that the moved particle is aged in this frame too, and p must not be used
            // after pop_back. The order of the list, and so the drawing order, is not kept.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        if (config_.mode == ParticleConfig::Mode::Gravity) {
            Vec2 radial;
            const float len = p.pos.length();
            // A particle exactly on its origin has no outward direction; leaving the vector at
            // zero avoids a division by zero, and gravity alone acts on it.
            if (len > 0) radial = p.pos * (1 / len);
            // The radial direction turned by 90 degrees counter-clockwise, so positive values
            // swing particles that way round the origin.
            const Vec2 tangential = Vec2{-radial.y, radial.x} * p.tangentialAccel;
            const Vec2 acc = radial * p.radialAccel + tangential + config_.gravity;
            // The velocity is updated before the position, so this frame's acceleration already
            // counts in the move. Swapping the two lines would change the paths.
            p.dir += acc * dt;
            p.pos += p.dir * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            p.pos = {-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
        }
        // Colours are not clamped here, so rounding or a long last step can carry them slightly
        // out of range; draw clamps them before converting to bytes.
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }

    if (active_) {
        const float rate = getEmissionRate();
        const size_t cap = static_cast<size_t>(config_.maxParticles);
        if (rate > 0) {
            const float interval = 1 / rate;
            // Time is saved up between frames so that the rate holds at any frame rate. At 50 per
            // second the interval is 0.02, so a frame of 0.05 emits two particles and carries 0.01
            // over.
            if (particles_.size() < cap) emitCounter_ += dt;
            while (particles_.size() < cap && emitCounter_ >= interval) {
                addParticle();
                emitCounter_ -= interval;
            }
            // A full system does not save up a burst for when particles die.
            if (particles_.size() >= cap) emitCounter_ = std::min(emitCounter_, interval);
        }
        elapsed_ += dt;
        // A negative duration means the system emits until stopped. The check follows emission, so
        // a duration of 0 still gets one update's worth of particles out.
        if (config_.duration >= 0 && elapsed_ >= config_.duration) stopSystem();
    }

    // Waits for the last particle to die, so a stopped effect fades out instead of vanishing.
    if (!active_ && particles_.empty() && autoRemove_) {
        unscheduleUpdate();
        // The release pool keeps this node alive until the end of the frame.
        removeFromParent(true);
    }
}

void ParticleSystem::draw(Renderer& r, const DrawState& s) {
    if (particles_.empty() || !texture_) return;
    const float tw = static_cast<float>(texture_->getPixelsWide());
    const float th = static_cast<float>(texture_->getPixelsHigh());
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    // A rectangle without width means the whole texture. Otherwise pixels become fractions: x from
    // 16 to 32 in a texture 64 wide gives u from 0.25 to 0.5.
    if (textureRect_.size.width > 0 && tw > 0 && th > 0) {
        u0 = textureRect_.getMinX() / tw;
        u1 = textureRect_.getMaxX() / tw;
        v0 = textureRect_.getMinY() / th;
        v1 = textureRect_.getMaxY() / th;
    }
    // One conversion for the whole frame instead of one per particle.
    AffineTransform toNode;
    if (positionType_ == PositionType::Free)
        toNode = nodeToWorldTransform().inverse();
    else if (positionType_ == PositionType::Relative)
        toNode = nodeToParentTransform().inverse();

    // The buffers are members, so clearing them keeps their memory and later frames need not
    // allocate again.
    vertices_.clear();
    indices_.clear();
    vertices_.reserve(particles_.size() * 4);
    indices_.reserve(particles_.size() * 6);
    for (const Particle& p : particles_) {
        const Vec2 centre =
            (positionType_ == PositionType::Grouped ? Vec2{} : toNode.apply(p.origin)) + p.pos;
        const float h = p.size / 2;
        const float rad = radians(p.rotation);
        // Clockwise rotation, as for nodes.
        const float cs = std::cos(rad), sn = std::sin(rad);
        // Rotates an offset from the particle's centre, then applies the draw state's transform.
        // At 90 degrees the offset (0, h) becomes (h, 0), so up turns to the right.
        auto corner = [&](float x, float y) {
            return s.transform.apply({centre.x + x * cs + y * sn, centre.y - x * sn + y * cs});
        };
        // NOLINTBEGIN(bugprone-incorrect-roundings): colour values are never negative
        const Color4B c{static_cast<uint8_t>(clamp01(p.color.r) * s.color.r + 0.5f),
                        static_cast<uint8_t>(clamp01(p.color.g) * s.color.g + 0.5f),
                        static_cast<uint8_t>(clamp01(p.color.b) * s.color.b + 0.5f),
                        static_cast<uint8_t>(clamp01(p.color.a) * s.opacity + 0.5f)};
        // NOLINTEND(bugprone-incorrect-roundings)
        const int base = static_cast<int>(vertices_.size());
        // The corners at -h take v1 and those at +h take v0, because y points up in the node while
        // v runs down the picture.
        vertices_.push_back({corner(-h, -h), u0, v1, c});
        vertices_.push_back({corner(h, -h), u1, v1, c});
        vertices_.push_back({corner(-h, h), u0, v0, c});
        vertices_.push_back({corner(h, h), u1, v0, c});
        // Two triangles share the diagonal between corners 1 and 2. base offsets them to this
        // particle's four vertices, so it must be taken before those are added.
        for (int k : {0, 1, 2, 2, 1, 3}) indices_.push_back(base + k);
    }
    r.drawTriangles(texture_.get(), vertices_.data(), static_cast<int>(vertices_.size()),
                    indices_.data(), static_cast<int>(indices_.size()),
                    config_.additive ? BlendMode::Additive : BlendMode::Alpha);
}

}  // namespace engine
