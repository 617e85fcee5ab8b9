/*
 * Fills an offer panel from a table of prop texts and a price, then settles it by the button
 * released. A purchase takes the diamonds, sets the prop's flag on the shared profile and ends the
 * offer; refusing ends it without touching the profile. initView must run before buy, which relies
 * on the kind and price it stores.
 */
#include "battle/GamePropsNotify.h"

#include "battle/BattleRules.h"
#include "battle/GameLayerMenuUI.h"
#include "data/UserContent.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/Sprite.h"

using namespace engine;

namespace {

struct PropText {
    const char* name;
    const char* line1;
    const char* line2;
    const char* picture;
};

const PropText kProps[8] = {
    {"超级炸弹", "在开局时获得一个超级炸弹！", "使用可以造成大范围的爆炸!", "fangkuai6.png"},
    {"彩色炸弹", "在开局时获得一个彩色炸弹！", "使用可以随机消除一种颜色!", "fangkuai7.png"},
    {"加血", "宠物血量低于50%时会出现该道具!", "使用后恢复宠物的生命值50%!", "daoju4.png"},
    {"神之庇佑", "前六次消除会出现神之庇佑!", "使用后可帮助宠物抵挡一次攻击!", "daoju5.png"},
    {"冲刺", "游戏开始前，宠物获得冲刺！", "秒杀若干怪物!", "daoju6.png"},
    {"冲刺", "", "", ""},
    {"元素之力", "前六次消除会出现元素之力!", "10秒内提升方块攻击力!", "fangkuai8.png"},
    {"刷子", "在开局时使用一个刷子道具！", "刷子能统一每一列方块的颜色！", "daoju9.png"},
};

}  // namespace

const char* GamePropsNotify::fileForKind(int kind) {
    return kind == 5 ? "UIchongcidaoju.ccbi" : "UIkaishidaoju.ccbi";
}

void GamePropsNotify::initView(int k) {
    // Keeps the table index in range: kind 9, say, is logged and shown as kind 5.
    if (k < 0 || k > 7) {
        log("GamePropsNotify: no prop kind %d", k);
        k = 5;
    }
    kind = k;
    price = BattleRules::offerPrice(kind);
    const PropText& t = kProps[kind];
    if (pName) pName->setString(t.name);
    if (pText1) pText1->setString(t.line1);
    if (pText2) pText2->setString(t.line2);
    if (pImage && *t.picture) pImage->setDisplayFrameWithName(t.picture);
    if (price > 0)
        priceLabel = battleui::digitsInPlaceOf(pNumber.get(), "Numbermoney.png", 12, 15,
                                               std::to_string(price));
    else if (pNumber)
        pNumber->setVisible(false);
}

void GamePropsNotify::buy() {
    UserContent* uc = UserContent::usercontent();
    // Holding exactly the price is enough: 10 diamonds pay for an offer of 10 and leave 0. The
    // early return keeps both callbacks set, so the player can try again.
    if (uc->Diamond < price) {
        // Nothing is taken; the offer stays open behind the notice.
        if (onNeedDiamonds) onNeedDiamonds(price);
        return;
    }
    if (price > 0) {
        uc->Diamond -= price;
        uc->setMyDate("Diamond", uc->Diamond);
    }
    // The free introduction gives the sprint itself, not the bundle it shares a number with.
    uc->battleProps[static_cast<std::size_t>(kind == 5 ? 4 : kind)] = true;
    finish();
}

void GamePropsNotify::finish() {
    // Clearing the member before the call makes a repeated or nested finish do nothing, so the
    // battle isn't started twice.
    std::function<void()> done = std::move(onDone);
    onDone = nullptr;
    if (done) done();
}

bool GamePropsNotify::onTouchBegan(Touch* touch) {
    pressFirst({pOKButton.get(), pExitView.get()}, touch);
    return true;
}

void GamePropsNotify::onTouchEnded(Touch* touch) {
    Node* button = releasedButton(touch);
    if (!button) return;
    if (button == pOKButton.get())
        buy();
    else
        finish();
}
