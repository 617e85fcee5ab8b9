// The battle's tips, end-of-battle notice and message box (they slide back out when they
// close), and the effects that start where a buff burst has played.
#include "app/GameServices.h"
#include "battle/GameBZView.h"
#include "battle/GameLayer.h"
#include "battle/JieshuView.h"
#include "data/UserContent.h"
#include "engine/ParticleSystem.h"
#include "engine/Services.h"
#include "engine/Settings.h"
#include "engine/TextureCache.h"
#include "hub/ShopZuanshiUI.h"
#include "ui/TishiNotify.h"

using namespace engine;

namespace {

// The first tip from a random pick on that has been shown fewer than three times; -1 when the
// pick and every tip after it are used up.
int pickTip() {
    Settings* s = services().settings;
    const int n = static_cast<int>(GameBZView::kTips.size());
    for (int i = GameServices::roll(n); i < n; ++i)
        if (!s || s->getInt(GameBZView::kTips[i], 0) < GameBZView::kMaxShown) return i;
    return -1;
}

}  // namespace

void GameLayer::initGameBZ(std::function<void()> then) {
    if (pGameBZView) return;
    const int tip = pickTip();
    if (tip < 0) {
        if (then) then();
        return;
    }
    pGameBZView.setup.file = std::string(GameBZView::kTips[tip]) + ".ccbi";
    GameBZView* panel = pGameBZView.open([&then](GameBZView* p) { p->onDone = std::move(then); });
    if (!panel) {
        // A tip that cannot be shown must not hold the battle up.
        if (then) then();
        return;
    }
    if (Settings* s = services().settings) {
        s->setInt(GameBZView::kTips[tip], s->getInt(GameBZView::kTips[tip], 0) + 1);
        s->flush();
    }
}
void GameLayer::GameBZBack() { pGameBZView.back(); }
void GameLayer::removeActionGameBZ() { pGameBZView.close(); }
void GameLayer::removeGameBZ() { pGameBZView.remove(); }

void GameLayer::TishiUI(int kind) {
    if (pJieshuView) return;
    pJieshuView.setup.file = JieshuView::fileForKind(kind);
    pJieshuView.open([kind](JieshuView* p) { p->initView(kind); });
}
void GameLayer::tishiBack() { pJieshuView.back(); }
void GameLayer::removeActionTishi() { pJieshuView.close(); }
void GameLayer::removeTishi() { pJieshuView.remove(); }

void GameLayer::initTishiNotify(const std::string& title, const std::string& line) {
    pTishiNotify.closed = [this] {
        pTishiNotify.remove();
        // A revive offer held its count while the notice was up.
        if (revive_.pGameOverTime) reviveShopClosed();
    };
    pTishiNotify.open([&](TishiNotify* p) { p->initView(title, line); });
}

void GameLayer::openDiamondShop() {
    pShopZuanshiUI.closed = [this] {
        pShopZuanshiUI.remove();
        // A revive offer held its count while the shop was up.
        if (revive_.pGameOverTime) reviveShopClosed();
    };
    pShopZuanshiUI.open([this](ShopZuanshiUI* p) {
        p->waitHost = this;
        p->initView(ShopZuanshiUI::kBattle);
    });
}
void GameLayer::removeActionShopZuanshi() { pShopZuanshiUI.close(); }
void GameLayer::removeShopZuanshi() { pShopZuanshiUI.remove(); }

namespace {

// Attack up sparkles orange, defence up glows blue; both rise like the heal.
void recolour(ParticleSystem* p, Color4F start, Color4F end, const char* texture) {
    ParticleConfig& c = p->config();
    c.startColor = start;
    c.endColor = end;
    if (Texture* t = TextureCache::getInstance()->addImage(texture)) p->setTexture(t);
}

}  // namespace

void GameLayer::startTiiEffect(int kind, const Vec2& point) {
    if (kind < 1 || kind > 3) return;
    ParticleSystem* p = ParticleSystem::create("AddHp.plist");
    if (!p) return;
    if (kind == 2)
        recolour(p, {1.0f, 0.6f, 0.2f, 1.0f}, {1.0f, 0.25f, 0.1f, 0.0f}, "zidanlizi222.png");
    if (kind == 3)
        recolour(p, {0.45f, 0.75f, 1.0f, 1.0f}, {0.85f, 0.95f, 1.0f, 0.0f}, "particleTexture.png");
    p->setPosition(point);
    p->setAutoRemoveOnFinish(true);
    addChild(p, 12);
    if (kind == 1) UserContent::usercontent()->ShowKaVideo(16);
}
