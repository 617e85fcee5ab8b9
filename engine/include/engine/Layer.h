// Layers (full-screen nodes that may take touches), colour and gradient layers, and scenes.
#pragma once

#include "engine/Node.h"
#include "engine/Touch.h"

namespace engine {

class Layer : public Node, public TouchDelegate {
  public:
    ENGINE_CREATE_FUNC(Layer)
    Layer();
    ~Layer() override;
    /// Layers fill the design size and ignore their anchor point.
    bool init() override;

    /// Starts or stops taking touches (registers with the dispatcher while on stage).
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    /// Priority the layer registers at (lower runs first).
    void setTouchPriority(int p);
    int getTouchPriority() const { return touchPriority_; }
    /// Whether a claimed touch is hidden from lower-priority handlers (default true).
    void setSwallowsTouches(bool s) { swallows_ = s; }
    bool isSwallowsTouches() const { return swallows_; }
    /// Single-touch mode is the only one; kept for callers that set it.
    void setTouchMode(int) {}
    /// Called for the device's back key (Escape on the desktop) while keypad input is enabled.
    virtual void keyBackClicked() {}
    /// Lets the running scene's layer hear the back key.
    void setKeypadEnabled(bool on) { keypadEnabled_ = on; }
    bool isKeypadEnabled() const { return keypadEnabled_; }
    /// Adds this layer to the dispatcher; override to register differently.
    virtual void registerWithTouchDispatcher();
    virtual void unregisterWithTouchDispatcher();

    void onEnter() override;
    void onExit() override;

  private:
    bool touchEnabled_ = false;
    bool keypadEnabled_ = false;
    bool registered_ = false;
    int touchPriority_ = 0;
    bool swallows_ = true;
};

/// A layer filled with one colour.
class LayerColor : public Layer {
  public:
    std::string getClassName() const override { return "LayerColor"; }
    /// Autoreleased colour layer of the given size (the design size when w/h are 0).
    static LayerColor* create(const Color4B& c, float w = 0, float h = 0);
    bool initWithColor(const Color4B& c, float w, float h);
    void draw(Renderer& r, const DrawState& s) override;
    bool hasContent() const override { return true; }
};

/// A layer filled with a two-colour gradient along a direction vector.
class LayerGradient : public Layer {
  public:
    std::string getClassName() const override { return "LayerGradient"; }
    /// Autoreleased gradient from `start` to `end` along `along` (default: top to bottom).
    static LayerGradient* create(const Color4B& start, const Color4B& end,
                                 const Vec2& along = {0, -1});
    bool initWithColor(const Color4B& start, const Color4B& end, const Vec2& along);
    void setStartColor(const Color3B& c) { assign(start_, Color4B(c, start_.a)); }
    void setEndColor(const Color3B& c) { assign(end_, Color4B(c, end_.a)); }
    Color3B getStartColor() const { return {start_.r, start_.g, start_.b}; }
    Color3B getEndColor() const { return {end_.r, end_.g, end_.b}; }
    void setStartOpacity(uint8_t o) { assign(start_.a, o); }
    void setEndOpacity(uint8_t o) { assign(end_.a, o); }
    void setVector(const Vec2& v) { assign(along_, v); }
    const Vec2& getVector() const { return along_; }
    void draw(Renderer& r, const DrawState& s) override;
    bool hasContent() const override { return true; }

  private:
    Color4B start_, end_;
    Vec2 along_{0, -1};
};

/// The root of what the director runs.
class Scene : public Node {
  public:
    ENGINE_CREATE_FUNC(Scene)
    bool init() override;
};

}  // namespace engine
