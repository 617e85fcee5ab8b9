#include "engine/Toast.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/Layer.h"
#include "engine/Node.h"

namespace engine {

namespace {

constexpr float kFontSize = 13;
constexpr float kPadX = 10, kPadY = 5;
constexpr float kGap = 4;  // between stacked strips
// Near the bottom, where the phone's own toasts appear, above the hub's bottom buttons' labels.
constexpr float kBottomFraction = 0.14f;
const Color4B kStrip{0, 0, 0, 190};

}  // namespace

Toasts& Toasts::instance() {
    static Toasts t;
    return t;
}

void Toasts::show(const std::string& utf8) {
    if (utf8.empty()) return;
    live_.push_back({utf8, 0, nullptr});
    while (live_.size() > kMaxShown) live_.pop_front();
    recent_.push_back(utf8);
    while (recent_.size() > kHistory) recent_.pop_front();
    Director::getInstance()->markDirty();
}

uint8_t Toasts::opacityAt(float age) {
    if (age <= kHoldSeconds) return 255;
    const float left = 1.0f - (age - kHoldSeconds) / kFadeSeconds;
    return static_cast<uint8_t>(std::clamp(left, 0.0f, 1.0f) * 255.0f);
}

void Toasts::update(float dt) {
    if (live_.empty()) return;
    for (Live& t : live_) t.age += dt;
    std::erase_if(live_, [](const Live& t) { return t.age >= kHoldSeconds + kFadeSeconds; });
    // Every step of a fade changes the picture, and the removal of the last toast too.
    Director::getInstance()->markDirty();
}

RefPtr<Node> Toasts::build(const std::string& text, const Size& design) {
    RefPtr<Node> root(Node::create());
    LabelTTF* label = LabelTTF::create(text, "Arial", kFontSize);
    if (!label) return root;
    const float maxText = design.width - 2 * (kPadX + kGap);
    if (label->getContentSize().width > maxText) {
        // A long text wraps inside the screen rather than running off both sides.
        label->setDimensions({maxText, 0});
    }
    const Size ls = label->getContentSize();
    const Size strip{ls.width + 2 * kPadX, ls.height + 2 * kPadY};
    LayerColor* back = LayerColor::create(kStrip, strip.width, strip.height);
    root->setContentSize(strip);
    root->setAnchorPoint({0.5f, 0.0f});
    root->addChild(back);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(strip.width / 2, strip.height / 2);
    root->addChild(label);
    root->setCascadeOpacityEnabled(true);
    back->setCascadeOpacityEnabled(true);
    return root;
}

void Toasts::draw(Renderer& r, const Size& design) {
    // Newest at the bottom, older ones pushed up above it.
    float y = design.height * kBottomFraction;
    for (auto it = live_.rbegin(); it != live_.rend(); ++it) {
        if (!it->node) it->node = build(it->text, design);
        Node* n = it->node.get();
        n->setPosition(design.width / 2, y);
        n->setOpacity(opacityAt(it->age));
        n->visit(r, DrawState{});
        y += n->getContentSize().height + kGap;
    }
}

std::vector<Toasts::Shown> Toasts::shown() const {
    std::vector<Shown> out;
    for (const Live& t : live_) out.push_back({t.text, t.age, opacityAt(t.age)});
    return out;
}

void Toasts::clear() {
    live_.clear();
    recent_.clear();
}

}  // namespace engine
