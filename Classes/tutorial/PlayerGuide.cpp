/*
 * Lays the tutorial overlay over a host node: darkness around a window, corner pieces and a text
 * panel. `ShowRectPoint` builds it for the profile's current step, and a touch inside the window
 * runs `advance`, which writes the next step to the profile and then closes, redraws or removes
 * the overlay. The profile's `teachMode` and `teachStep` are the only record of progress; the
 * guide itself keeps just the window and the nodes drawn for it.
 */
#include "tutorial/PlayerGuide.h"

#include <algorithm>

#include "app/PanelHost.h"
#include "data/UserContent.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Report.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "tutorial/GuideRules.h"
#include "ui/TeachViewUI.h"

using namespace engine;

void PlayerGuide::registerReport() {
    // The values are read when the report is made; `window` stays null unless a guide with an open
    // window is found.
    registerReportSection("tutorial", [] {
        const UserContent* uc = UserContent::usercontent();
        Json::Value r(Json::objectValue);
        r["Teaching"] = uc->Teaching;
        r["teachMode"] = uc->teachMode;
        r["teachStep"] = uc->teachStep;
        r["window"] = Json::Value();
        if (const PlayerGuide* g = shown(); g && g->window()) {
            const Rect& w = *g->window();
            r["window"]["x"] = w.getMinX();
            r["window"]["y"] = w.getMinY();
            r["window"]["w"] = w.size.width;
            r["window"]["h"] = w.size.height;
        }
        return r;
    });
}

bool PlayerGuide::init() {
    if (!Layer::init()) return false;
    screen_ = Director::getInstance()->getWinSize();
    setTouchPriority(kTouchPriority);
    setTouchEnabled(true);
    return true;
}

PlayerGuide* PlayerGuide::find(const Node* host) {
    return host ? dynamic_cast<PlayerGuide*>(host->getChildByTag(kTag)) : nullptr;
}

// Repeated calls give the same guide, since the tag lookup comes first; a host therefore gets one
// overlay at most from here.
PlayerGuide* PlayerGuide::on(Node* host) {
    if (!host) return nullptr;
    if (PlayerGuide* g = find(host)) return g;
    PlayerGuide* g = create();
    if (g) host->addChild(g, kZOrder, kTag);
    return g;
}

PlayerGuide* PlayerGuide::shown() {
    Scene* s = Director::getInstance()->getRunningScene();
    if (!s) return nullptr;
    // Looks only at direct children of the scene, so a guide hosted deeper is not found.
    for (Node* layer : s->getChildren())
        if (PlayerGuide* g = find(layer)) return g;
    return nullptr;
}

// The text panel is a child of the guide, not of `layer_`, and has to be removed separately.
void PlayerGuide::removeLayer() {
    window_.reset();
    if (layer_) layer_->removeFromParent(true);
    layer_ = nullptr;
    panels::removePanel(text_);
}

// The step is taken from the profile, so `teachStep` must be set before the call. `stage` should
// equal `teachMode`, because `advance` looks up the touch by the latter.
void PlayerGuide::ShowRectPoint(int stage) {
    removeLayer();
    const UserContent* uc = UserContent::usercontent();
    window_ = GuideRules::window(stage, uc->teachStep, screen_);
    if (!window_) return;
    const bool whole = GuideRules::wholeScreen(stage, uc->teachStep);
    const bool clear = GuideRules::transparent(stage, uc->teachStep);
    layer_ = Node::create();
    addChild(layer_, 0);
    drawDark(*window_, whole, clear ? 0 : kDarkOpacity);
    if (!whole) drawCorners(*window_, clear ? 0 : kCornerOpacity);
    showText(*window_, whole);
}

void PlayerGuide::drawDark(const Rect& hole, bool whole, uint8_t opacity) {
    const Color4B dark(0, 0, 0, opacity);
    auto strip = [&](float x, float y, float w, float h) {
        if (w <= 0 || h <= 0) return;
        LayerColor* c = LayerColor::create(dark, w, h);
        if (!c) return;
        c->setPosition(x, y);
        layer_->addChild(c, 0);
    };
    const float W = screen_.width, H = screen_.height;
    if (whole) {
        strip(0, 0, W, H);
        return;
    }
    // Four strips around the hole: the same picture as a cut-out canvas, and nothing to
    // redraw into a texture when the window moves.
    const float x0 = std::clamp(hole.getMinX(), 0.0f, W), x1 = std::clamp(hole.getMaxX(), 0.0f, W);
    // Clamping keeps the strips on the screen when the hole reaches past its edge. On 480x320 with
    // a hole at (100, 50) of 80x60 they measure 480x50 below, 480x210 above, 100x60 left and
    // 300x60 right, without overlaps that would look darker.
    const float y0 = std::clamp(hole.getMinY(), 0.0f, H), y1 = std::clamp(hole.getMaxY(), 0.0f, H);
    strip(0, 0, W, y0);
    strip(0, y1, W, H - y1);
    strip(0, y0, x0, y1 - y0);
    strip(x1, y0, W - x1, y1 - y0);
}

void PlayerGuide::drawCorners(const Rect& box, uint8_t opacity) {
    // The picture is the top-left corner; the others are its mirror images.
    struct Corner {
        float x, y;
        bool flipX, flipY;
    };
    const Corner corners[] = {{box.getMinX(), box.getMaxY(), false, false},
                              {box.getMaxX(), box.getMaxY(), true, false},
                              {box.getMinX(), box.getMinY(), false, true},
                              {box.getMaxX(), box.getMinY(), true, true}};
    for (const Corner& c : corners) {
        Sprite* s = Sprite::createWithSpriteFrameName("jiao1.png");
        if (!s) return;
        s->setFlipX(c.flipX);
        s->setFlipY(c.flipY);
        // The anchor follows the mirroring, so each picture's outer corner sits on the box's
        // corner and the picture lies inside the window.
        s->setAnchorPoint(Vec2(c.flipX ? 1.0f : 0.0f, c.flipY ? 0.0f : 1.0f));
        s->setPosition(c.x, c.y);
        s->setOpacity(opacity);
        layer_->addChild(s, 1);
    }
}

void PlayerGuide::showText(const Rect& box, bool whole) {
    LayoutPanel* loaded =
        panels::loadPanel(this, "JIAOXUE.ccbi", "TeachViewUI", loaderFor<TeachViewUI>());
    text_ = dynamic_cast<TeachViewUI*>(loaded);
    if (!text_) {
        log("tutorial: the guide's text panel could not be built");
        return;
    }
    addChild(text_, 2);
    text_->initView();
    const bool silent = !text_->pTTF || text_->pTTF->getString().empty();
    if (text_->pBackImage) text_->pBackImage->setVisible(!silent);
    if (text_->renwuPoint) text_->renwuPoint->setVisible(!silent);
    // A whole-screen step passes no window: its rectangle would count as covered wherever the text
    // stood.
    const float lift = GuideRules::textLift(whole ? std::nullopt : std::optional<Rect>(box),
                                            screen_.height, textBand().first, textBand().second);
    // The panel comes to rest shifted by `lift`, so the point is shifted back beforehand: a window
    // middle at 200 with a lift of -130 gives 330 in the panel, which ends at 200 on the screen.
    if (!whole) text_->ShouAction(Vec2(box.getMidX(), box.getMidY() - lift));
    // Starts one panel height below its place at rest and slides up or down to `lift`.
    text_->setPosition(0, -text_->getContentSize().height);
    text_->runAction(EaseSineOut::create(MoveTo::create(0.2f, Vec2(0, lift))));
}

std::pair<float, float> PlayerGuide::textBand() const {
    // Starts inverted so that the first part found sets both ends; with neither part the final
    // `min` gives the empty band 0..0.
    float bottom = text_->getContentSize().height, top = 0;
    if (text_->pBackImage) {
        const Rect r = text_->pBackImage->getBoundingBox();
        bottom = std::min(bottom, r.getMinY());
        top = std::max(top, r.getMaxY());
    }
    if (text_->renwuPoint) {
        // The character stands on its point; its hat rises over the bubble.
        const float y = text_->renwuPoint->getPositionY();
        const SpriteFrame* f = SpriteFrameCache::getInstance()->getSpriteFrameByName("JXrenwu.png");
        bottom = std::min(bottom, y);
        top = std::max(top, y + (f ? f->getOriginalSize().height : 0));
    }
    return {std::min(bottom, top), top};
}

// Returning true keeps the touch from the controls below. That holds outside the window and also
// while there is none, so after a closing step the host stays blocked until the guide is pointed
// again or removed.
bool PlayerGuide::onTouchBegan(Touch* touch) {
    if (!window_ || !window_->containsPoint(touch->getLocation())) return true;
    return advance();
}

bool PlayerGuide::advance() {
    UserContent* uc = UserContent::usercontent();
    const int stage = uc->teachMode;
    const std::optional<GuideRules::Transition> t = GuideRules::transition(stage, uc->teachStep);
    if (!t) return true;
    // The profile is updated before anything is drawn, because `ShowRectPoint` below reads the new
    // step and stage.
    uc->teachStep = t->nextStep;
    if (t->teachMode) uc->teachMode = t->teachMode;
    // `Teaching` only rises, so replaying an earlier stage cannot lower it. It is the one value
    // stored here; if that fails, the raised value stays in memory and the tutorial goes on.
    if (t->teaching > uc->Teaching) {
        uc->Teaching = t->teaching;
        if (!uc->store(&UserContent::Teaching))
            log("tutorial: Teaching %d could not be saved", uc->Teaching);
    }
    if (t->close) removeLayer();
    if (t->pointNext) ShowRectPoint(uc->teachMode);
    const bool keep = !t->pass;
    // Keep this guide alive for the rest of the call: the follow-ups below may remove it.
    RefPtr<PlayerGuide> self(this);
    if (t->remove) {
        removeLayer();
        removeFromParent(true);
    }
    // Comes last, when the overlay is already gone. At (5, 7) the profile moves to stage 6, step
    // 0, the guide is removed, the fight starts, and false lets the touch through.
    if (t->startPlay && onStartPlay) onStartPlay();
    return keep;
}
