#include "hub/ShopRules.h"

#include "data/Enemy.h"
#include "data/SQLEngine.h"
#include "data/UserContent.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/Settings.h"

bool ShopRules::storeTogether(const std::vector<std::pair<std::string, int>>& columns) {
    SQLEngine* sql = SQLEngine::sharedSQL();
    if (!sql->OpenSQLWithFileName("MyZorb.db")) return false;
    bool done = sql->beginTransaction();
    UserContent* uc = UserContent::usercontent();
    for (const auto& [column, value] : columns)
        if (done) done = uc->setMyDate(column, value);
    if (done)
        done = sql->commitTransaction();
    else
        sql->rollbackTransaction();
    sql->CloseSQL();
    if (!done) engine::log("shop: purchase not saved; nothing changes");
    return done;
}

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
    if (!storeTogether(columns)) return Buy::NotSaved;
    uc->Life = life;
    uc->Diamond = diamonds;
    return Buy::Done;
}

ShopRules::Buy ShopRules::buyCarrots(int k) {
    if (k < 0 || k >= static_cast<int>(kCarrotOffers.size())) return Buy::NoSuchOffer;
    const Offer offer = kCarrotOffers[static_cast<size_t>(k)];
    UserContent* uc = UserContent::usercontent();
    if (uc->Diamond < offer.price) return Buy::ShortOfDiamonds;
    const int carrots = uc->GameGold + offer.amount;
    const int diamonds = uc->Diamond - offer.price;
    if (!storeTogether({{"GameGold", carrots}, {"Diamond", diamonds}})) return Buy::NotSaved;
    uc->GameGold = carrots;
    uc->Diamond = diamonds;
    return Buy::Done;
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
    s->setBool(kFirstRechargeKey, false);
    s->flush();
    UserContent* uc = UserContent::usercontent();
    uc->Props0 += 3;
    uc->Props1 += 3;
    uc->Props7 += 3;
    if (!storeTogether({{"Props0", uc->Props0}, {"Props1", uc->Props1}, {"Props7", uc->Props7}}))
        engine::log("shop: first-purchase props not saved");
    for (auto& pet : uc->petList) {
        if (!pet || pet->id != kBonusPetId) continue;
        if (pet->isShow) {
            pet->lv += 1;
            pet->setHPNumber();
            pet->setAttackNumber();
            uc->setMyPetDate("lv", pet->lv, kBonusPetId, 1);
        } else {
            pet->isShow = true;
            uc->setMyPetDate("isShow", 1, kBonusPetId, 1);
        }
        break;
    }
    return true;
}
