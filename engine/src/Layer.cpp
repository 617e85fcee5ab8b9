/*
 * Provides window-sized container nodes: a layer that can receive touches, two layers that paint a
 * flat colour or a gradient, and a scene. A layer's touch settings may change at any time, but the
 * dispatcher is told only while the layer is running; entering and leaving the stage register and
 * unregister it. The registered_ flag records whether the dispatcher currently holds the layer,
 * and the destructor relies on it too.
 */
#include "engine/Layer.h"

#include "engine/Director.h"
#include "engine/Renderer.h"

namespace engine {

Layer::Layer() {
    ignoreAnchor_ = true;
    anchor_ = {0.5f, 0.5f};
}

Layer::~Layer() {
    // The dispatcher was handed this very pointer, so a layer that dies while registered has to
    // withdraw it.
    if (registered_) Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
}

bool Layer::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Layer::setTouchEnabled(bool enabled) {
    if (touchEnabled_ == enabled) return;
    touchEnabled_ = enabled;
    // Off stage only the flag is stored; onEnter reads it later.
    if (!running_) return;
    if (enabled)
        registerWithTouchDispatcher();
    else
        unregisterWithTouchDispatcher();
}

void Layer::setTouchPriority(int p) {
    if (touchPriority_ == p) return;
    touchPriority_ = p;
    // The dispatcher receives the priority at registration, so a new one takes effect by
    // registering again. An unregistered layer just keeps the number for next time.
    if (registered_) {
        unregisterWithTouchDispatcher();
        registerWithTouchDispatcher();
    }
}

void Layer::registerWithTouchDispatcher() {
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, touchPriority_,
                                                                       swallows_);
    registered_ = true;
}

void Layer::unregisterWithTouchDispatcher() {
    Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    registered_ = false;
}

void Layer::onEnter() {
    if (touchEnabled_) registerWithTouchDispatcher();
    Node::onEnter();
}

void Layer::onExit() {
    if (registered_) unregisterWithTouchDispatcher();
    Node::onExit();
}

LayerColor* LayerColor::create(const Color4B& c, float w, float h) {
    return createWith<LayerColor>(&LayerColor::initWithColor, c, w, h);
}

bool LayerColor::initWithColor(const Color4B& c, float w, float h) {
    Layer::init();
    // With both sizes zero the window size from Layer::init stays; one positive size is enough to
    // replace both.
    if (w > 0 || h > 0) setContentSize({w, h});
    // The alpha goes into the node's opacity, so later opacity changes act on it.
    color_ = {c.r, c.g, c.b};
    opacity_ = c.a;
    return true;
}

void LayerColor::draw(Renderer& r, const DrawState& s) {
    r.fillRect({0, 0, contentSize_.width, contentSize_.height}, s.transform,
               Color4B(s.color, s.opacity));
}

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end, const Vec2& along) {
    return createWith<LayerGradient>(&LayerGradient::initWithColor, start, end, along);
}

bool LayerGradient::initWithColor(const Color4B& start, const Color4B& end, const Vec2& along) {
    Layer::init();
    start_ = start;
    end_ = end;
    along_ = along;
    return true;
}

void LayerGradient::draw(Renderer& r, const DrawState& s) {
    // Colour at each corner from its projection on the gradient direction.
    const float w = contentSize_.width, h = contentSize_.height;
    Vec2 dir = along_;
    float len = dir.length();
    // Without a direction the gradient runs from the start colour at y = h to the end colour at y
    // = 0.
    if (len == 0)
        dir = {0, -1};
    else
        dir = dir * (1 / len);
    const Vec2 corners[4] = {{0, 0}, {w, 0}, {0, h}, {w, h}};
    const Vec2 centre{w / 2, h / 2};
    // Half the rectangle's extent along dir, which maps the farthest corners to exactly 0 and 1.
    // For 100 x 50 and dir (0, -1) it is 25, so corner (0, 0) projects to 25 and gets f = 1. An
    // empty rectangle gives 0, hence the test before dividing.
    const float half = (std::abs(dir.x) * w + std::abs(dir.y) * h) / 2;
    Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        const Vec2 rel = corners[i] - centre;
        float f = half > 0 ? ((rel.x * dir.x + rel.y * dir.y) / half + 1) / 2 : 0;
        auto mix = [f](uint8_t a, uint8_t b) {
            // NOLINTNEXTLINE(bugprone-incorrect-roundings): a mix of two colour values is >= 0
            return static_cast<uint8_t>(a + (static_cast<float>(b) - a) * f + 0.5f);
        };
        Color4B c{mix(start_.r, end_.r), mix(start_.g, end_.g), mix(start_.b, end_.b),
                  mix(start_.a, end_.a)};
        // The node's tint and opacity scale the mixed colour; 128 * 128 / 255 truncates to 64.
        c.r = static_cast<uint8_t>(c.r * s.color.r / 255);
        c.g = static_cast<uint8_t>(c.g * s.color.g / 255);
        c.b = static_cast<uint8_t>(c.b * s.color.b / 255);
        c.a = static_cast<uint8_t>(c.a * s.opacity / 255);
        v[i].pos = s.transform.apply(corners[i]);
        v[i].color = c;
    }
    const int idx[6] = {0, 1, 2, 2, 1, 3};
    r.drawTriangles(nullptr, v, 4, idx, 6, BlendMode::Alpha);
}

bool Scene::init() {
    ignoreAnchor_ = true;
    anchor_ = {0.5f, 0.5f};
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace engine
