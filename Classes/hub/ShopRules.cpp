#include "hub/ShopRules.h"

#include "app/GameState.h"
#include "data/Enemy.h"
#include "data/UserContent.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/Settings.h"

ShopRules::Buy ShopRules::buyStamina(int k) {
    if (k < 0 || k >= static_cast<int>(kStaminaOffers.size())) return Buy::NoSuchOffer;
    const Offer offer = kStaminaOffers[static_cast<size_t>(k)];
    UserContent* uc = UserContent::usercontent();
    if (uc->Diamond < offer.price) return Buy::ShortOfDiamonds;
    const int life = uc->Life + offer.amount;
    const int diamonds = uc->Diamond - offer.price;
    std::vector<std::pair<std::string, int>> columns = {{"Life", life}, {"Diamond", diamonds}};
    // Above 4 the countdown has nothing to count to; the stored value says so for the next
    // start, while the one in memory runs on until the hub's clock looks at it.
    if (life > 4) columns.emplace_back("tiliTime", 0);
    const int countdown = uc->tiliTime;
    if (!uc->storeTogether(columns)) return Buy::NotSaved;
    uc->tiliTime = countdown;
    return Buy::Done;
}

ShopRules::Buy ShopRules::buyCarrots(int k) {
    if (k < 0 || k >= static_cast<int>(kCarrotOffers.size())) return Buy::NoSuchOffer;
    const Offer offer = kCarrotOffers[static_cast<size_t>(k)];
    UserContent* uc = UserContent::usercontent();
    if (uc->Diamond < offer.price) return Buy::ShortOfDiamonds;
    const int carrots = uc->GameGold + offer.amount;
    const int diamonds = uc->Diamond - offer.price;
    return uc->storeTogether({{"GameGold", carrots}, {"Diamond", diamonds}}) ? Buy::Done
                                                                             : Buy::NotSaved;
}

int ShopRules::grantDiamondProduct(int k) {
    if (k < 0 || k >= static_cast<int>(kDiamondProducts.size())) return 0;
    UserContent* uc = UserContent::usercontent();
    const int n = kDiamondProducts[static_cast<size_t>(k)];
    uc->Diamond += n;
    // Paid with real money: the diamonds stay in this run even when the save refuses them.
    if (!uc->setMyDate("Diamond", uc->Diamond))
        engine::log("shop: %d bought diamonds not saved", n);
    return n;
}

bool ShopRules::giveFirstRechargeReward() {
    engine::Settings* s = engine::services().settings;
    if (!s || !s->getBool(kFirstRechargeKey, true)) return false;
    UserContent* uc = UserContent::usercontent();
    Enemy* pet = nullptr;
    UserContent::PetRowStore row;
    for (size_t i = 0; i < uc->petList.size(); ++i) {
        Enemy* p = uc->petList[i].get();
        if (!p || p->id != kBonusPetId) continue;
        pet = p;
        row.index = static_cast<int>(i);
        row.owned = true;
        row.lv = p->isShow ? p->lv + 1 : p->lv;
        break;
    }
    // The props and the pet land together; a bonus the save refused stays due for the next
    // purchase.
    if (!uc->storeTogether(
            {{"Props0", uc->Props0 + 3}, {"Props1", uc->Props1 + 3}, {"Props7", uc->Props7 + 3}},
            pet ? &row : nullptr)) {
        engine::log("shop: first-purchase bonus not saved; it stays due");
        return false;
    }
    s->setBool(kFirstRechargeKey, false);
    s->flush();
    if (pet) {
        if (pet->isShow) {
            pet->lv = row.lv;
            pet->setHPNumber();
            pet->setAttackNumber();
        }
        pet->isShow = true;
    }
    return true;
}

namespace {

void noteOdd(int code, const char* why) {
    Json::Value odd(Json::objectValue);
    odd["code"] = code;
    odd["why"] = why;
    GameState::current.purchases.odd.append(odd);
}

}  // namespace

bool ShopRules::hostAnswered(int code) {
    UserContent* uc = UserContent::usercontent();
    PurchaseRecord& record = GameState::current.purchases;
    const bool success = code >= 0 && code <= 4;
    if (uc->purchasePending) {
        if (!success && code != -1) noteOdd(code, "not a result code: failed");
        uc->goumaiCallBackByJava(code);
        return false;
    }
    if (record.overdueProduct < 0) {
        // A second answer, or one with no purchase asked for: it must not pay anything.
        noteOdd(code, "no purchase waiting");
        return false;
    }
    const int product = record.overdueProduct;
    record.overdueProduct = -1;
    if (!success) {
        noteOdd(code, "late answer: failed");
        return false;
    }
    // The host took the money after the shop had stopped waiting: the diamonds are still due.
    giveFirstRechargeReward();
    const int n = grantDiamondProduct(product);
    record.lateGranted += 1;
    record.succeeded += 1;
    noteOdd(code, "late answer: granted");
    engine::log("shop: late answer for product %d, %d diamonds", product, n);
    return n > 0;
}
