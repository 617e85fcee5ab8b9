// Catching a monster in a real battle: which monsters are offered, the ball, the diamonds, the
// new pet in the profile and in the save, the carried-off monster and the notice; too few
// diamonds; a monster the creature list no longer knows.
#include <sqlite3.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "FlowFixture.h"
#include "battle/BuzhuoTishi.h"
#include "battle/GameQiuUI.h"
#include "data/SettingKeys.h"
#include "data/UserContent.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/Layer.h"
#include "hub/ShopZuanshiUI.h"

namespace {

using Rows = std::vector<std::pair<int, int>>;  // lv, isShow

class Capture : public FlowFixture {
  protected:
    UserContent* uc = UserContent::usercontent();

    /// A battle whose player has reached `reached` monsters before and holds `diamonds`; the
    /// monster before `index` has just fallen, so that one has entered.
    void meet(int index, int reached, int diamonds) {
        launchBattle();
        // Both values must be in place before the monster falls, because whether a capture is
        // offered is decided as the next monster enters.
        uc->tujian = reached;
        uc->Diamond = diamonds;
        // One place before the wanted monster, so that the fall below brings it in the ordinary
        // way. With index 1 the battle is put at monster 0.
        layer->fight().placeAt({.monsterIndex = index - 1});
        layer->monsterFalls(GameLayer::KillKind::Bullet);
        game.advance(0.6);
        // A failed ASSERT leaves only this helper; the test that called it carries on.
        ASSERT_EQ(layer->fight().monsterIndex(), index);
    }
    // True only if both the button and its price are visible, so a false result can also mean that
    // just one of them is hidden.
    bool buttonShown() const {
        return layer->pGameMenuUI->pBuzhuo->isVisible() &&
               layer->pGameMenuUI->priceLabel->isVisible();
    }
    // Goes through a real tap on the button, unlike the tests that call captureButton() directly
    // to get past a hidden one.
    void pressCapture() { tapNode(layer->pGameMenuUI->pBuzhuo.get()); }

    // Runs one query on a connection of its own, so it sees what has been written to the file and
    // not what the game holds in memory. bind fills in the parameters once before the first step,
    // and read is called once per row. The result tells whether the query could be prepared, not
    // whether any rows came.
    template <class Bind, class Read>
    bool inSave(const char* db, const std::string& sql, Bind&& bind, Read&& read) {
        sqlite3* h = nullptr;
        if (sqlite3_open_v2(db, &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return false;
        // Stays null if the query cannot be prepared; sqlite3_finalize accepts null and does
        // nothing.
        sqlite3_stmt* st = nullptr;
        bool ok = sqlite3_prepare_v2(h, sql.c_str(), -1, &st, nullptr) == SQLITE_OK;
        if (ok) {
            bind(st);
            while (sqlite3_step(st) == SQLITE_ROW) read(st);
        }
        // The statement must be finalized before the connection is closed, since sqlite3_close
        // refuses to close while a statement is still open.
        sqlite3_finalize(st);
        sqlite3_close(h);
        return ok;
    }
    // Returns the rows of one kind of pet in the order of their ID, so a test can compare the
    // whole list and see that a new row follows the old ones. It is empty if the kind has no row.
    Rows petRows(int prtId) {
        Rows rows;
        inSave((game.dir / "MyZorb.db").c_str(),
               "select lv, isShow from MyPrtDate where PrtID=? order by ID",
               [&](sqlite3_stmt* st) { sqlite3_bind_int(st, 1, prtId); },
               [&](sqlite3_stmt* st) {
                   rows.emplace_back(sqlite3_column_int(st, 0), sqlite3_column_int(st, 1));
               });
        return rows;
    }
    int petRowCount() {
        // No count can be -1, so a query that failed is not mistaken for an empty table.
        int n = -1;
        inSave((game.dir / "MyZorb.db").c_str(), "select count(*) from MyPrtDate",
               [](sqlite3_stmt*) {}, [&](sqlite3_stmt* st) { n = sqlite3_column_int(st, 0); });
        return n;
    }
    /// BaseHP and BaseAttack of a creature as the creature table defines them.
    std::pair<int, int> definition(int id) {
        std::pair<int, int> d{-1, -1};
        inSave((game.dir / "Zorb.db").c_str(), "select * from PrtTable where ID=?",
               [&](sqlite3_stmt* st) { sqlite3_bind_int(st, 1, id); },
               [&](sqlite3_stmt* st) {
                   // The query selects every column, so these numbers are positions counted from
                   // zero: the fourth and fifth columns. Changing the column order of the table
                   // would break this helper.
                   d = {sqlite3_column_int(st, 3), sqlite3_column_int(st, 4)};
               });
        return d;
    }
    // A missing node and one that is not an LabelTTF both give "?", so a comparison fails with a
    // readable message instead of a crash.
    std::string text(const engine::RefPtr<engine::Node>& n) const {
        auto* label = dynamic_cast<engine::LabelTTF*>(n.get());
        return label ? label->getString() : "?";
    }
};

TEST_F(Capture, TheFirstMonsterOfANewPlayerIsOfferedOnlyInABattleAfterOneThatGotPastIt) {
    launchBattle();
    EXPECT_EQ(uc->tujian, 0);
    EXPECT_FALSE(layer->captureOn);
    EXPECT_FALSE(buttonShown());
    uc->Diamond = 1000;
    layer->captureButton();  // even a press that reached it does nothing
    game.advance(1.0);
    EXPECT_FALSE(uc->battlePaused);
    EXPECT_EQ(layer->pGameQiu, nullptr);
    EXPECT_EQ(uc->Diamond, 1000);

    // The fall is what records the monster as reached: the saved tujian goes from 0 to 1, which is
    // what makes the offer possible in the next battle.
    layer->monsterFalls(GameLayer::KillKind::Bullet);
    EXPECT_EQ(stored("tujian"), 1);
    layer->gotoPropsMenu();
    game.advance(0.2);
    ASSERT_EQ(game.sceneName(), "PropsMenu");

    uc->Prt0ID = 1;  // a team of its own: only the development start brings one
    engine::Director::getInstance()->replaceScene(GameLayer::scene());
    game.advance(3.0);
    // Replacing the scene creates a new GameLayer, so the fixture's pointer has to be fetched
    // again before it is used.
    layer = GameLayer::GameLayerInstance;
    ASSERT_NE(layer, nullptr) << game.sceneName();
    ASSERT_EQ(layer->fight().monsterIndex(), 0);
    // The monster is offered when tujian is above its index, and here 1 is above 0. In the first
    // battle both were 0.
    EXPECT_TRUE(layer->captureOn);
    EXPECT_TRUE(buttonShown());
    EXPECT_EQ(layer->pGameMenuUI->pBuzhuo->getOpacity(), 255);

    // Caught now, it is the player's own in the next battle.
    pressCapture();
    // Long enough for the ball to finish its flight and for the notice to open.
    game.advance(4.0);
    ASSERT_NE(layer->pBuzhuoTishi, nullptr);
    tapNode(layer->pBuzhuoTishi->pQView.get());
    game.advance(0.5);
    layer->gotoPropsMenu();
    game.advance(0.2);
    engine::Director::getInstance()->replaceScene(GameLayer::scene());
    game.advance(3.0);
    layer = GameLayer::GameLayerInstance;
    ASSERT_NE(layer, nullptr) << game.sceneName();
    EXPECT_FALSE(layer->captureOn);
    EXPECT_FALSE(buttonShown());
    // Apart from being hidden, a button that is not on offer is dimmed to 150; when on offer it
    // had the full 255.
    EXPECT_EQ(layer->pGameMenuUI->pBuzhuo->getOpacity(), 150);
}

// A panel of the battle's notice level (the defeat notice, the diamond shop) opened over it.
class NoticeLevelPanel : public engine::Layer {
  public:
    ENGINE_CREATE_FUNC(NoticeLevelPanel)
    bool init() override {
        Layer::init();
        setTouchPriority(-11);
        setTouchEnabled(true);
        return true;
    }
    // Claims the touch and counts it, so the counter shows whether a touch got as far as this
    // panel.
    bool onTouchBegan(engine::Touch*) override {
        ++touches;
        return true;
    }
    int touches = 0;
};

TEST_F(Capture, TheFlyingBallTakesTouchesBeforeEveryNoticeOfTheBattle) {
    meet(1, 2, 1000);
    pressCapture();
    ASSERT_NE(layer->pGameQiu, nullptr);
    NoticeLevelPanel* notice = NoticeLevelPanel::create();
    // The panel lies at z-order 20, just under the 21 the ball has, and is added after the ball
    // has started.
    layer->addChild(notice, 20);
    game.frame();
    game.tap({160, 240});
    game.frame();
    // Zero means that the ball's layer took the tap first, so nothing beneath it could be pressed
    // during the flight.
    EXPECT_EQ(notice->touches, 0);
}

TEST_F(Capture, TheTutorialsCaptureLessonSavesItsProgressAndKeepsTheBattleHeld) {
    meet(1, 2, 1000);
    uc->Teaching = 5;
    uc->teachMode = 5;
    uc->teachStep = 6;
    int noticeIn = 0;
    // The hook only counts its calls. It refers to a local variable, so it must not be called
    // after this test has returned.
    layer->teachNoticeIn = [&] { ++noticeIn; };
    pressCapture();
    // Read straight after the press, while the ball is still flying: the progress is saved at the
    // start of the capture, not when the notice closes.
    EXPECT_EQ(stored("Teaching"), 6);
    EXPECT_EQ(uc->Teaching, 6) << "the profile moves with the save, so nothing reads a stale 5";
    game.advance(4.0);
    ASSERT_NE(layer->pBuzhuoTishi, nullptr);
    EXPECT_EQ(noticeIn, 1);
    tapNode(layer->pBuzhuoTishi->pQView.get());
    game.advance(0.5);
    EXPECT_EQ(layer->pBuzhuoTishi, nullptr);
    // After an ordinary capture the same tap lets the battle go on; in the lesson it closes the
    // notice but leaves the pause on.
    EXPECT_TRUE(uc->battlePaused) << "the lesson starts play itself";
}

TEST_F(Capture, OfferedOnlyForAMonsterReachedBeforeThatThePlayerDoesNotOwn) {
    meet(1, 2, 1000);
    const int id = layer->getEpetId();
    struct Case {
        const char* what;
        int reached;
        int petRow;  // -1 none, else the isShow of a pet row of the monster's kind
        bool caughtOne;
        bool offered;
    };
    // Each row changes one condition. For the monster at index 1, reached 2 is enough and reached
    // 1 is not. A pet row blocks the offer only if its isShow is set, and an earlier capture in
    // this battle blocks it even for a monster reached before.
    const Case cases[] = {
        {"reached before", 2, -1, false, true},
        {"reached only in this battle", 1, -1, false, false},
        {"owned", 2, 1, false, false},
        {"listed but not owned", 2, 0, false, true},
        {"one caught already", 2, -1, true, false},
    };
    for (const Case& c : cases) {
        uc->tujian = c.reached;
        if (c.petRow >= 0)
            uc->petList.push_back(
                Enemy::make(id, 1, 10, 1, 10, 1, 3, 0, 0, 1, "", "", "", 0, 0, c.petRow == 1));
        // Set again for each row, so that no case inherits the capture state of the one before.
        layer->captured = c.caughtOne;
        layer->fight().placeAt({.monsterIndex = 1});
        // Brings in the monster at the index just set and decides the offer anew, without a
        // monster having to fall.
        layer->ShowNextEPrt();
        EXPECT_EQ(layer->captureOn, c.offered) << c.what;
        EXPECT_EQ(buttonShown(), c.offered) << c.what;
        // Takes the added pet out again, so the next row starts with the original list.
        if (c.petRow >= 0) uc->petList.pop_back();
    }
    EXPECT_FALSE(game.settings.getBool(settingkeys::isFans, false))
        << "only from the fourth monster";
    // The index counts from zero, so 3 is the fourth monster.
    layer->fight().placeAt({.monsterIndex = 3});
    layer->ShowNextEPrt();
    EXPECT_TRUE(game.settings.getBool(settingkeys::isFans, false));
}

TEST_F(Capture, TooFewDiamondsTakeNothingAndOpenTheNoticeOfKindOne) {
    // One diamond short, the largest amount that must still be refused.
    meet(1, 2, GameLayer::kCapturePrice - 1);
    // meet() changes the diamonds in memory only, so the saved value is noted here and later
    // compared with itself rather than with the amount held.
    const int storedDiamonds = stored("Diamond");
    const std::size_t pets = uc->petList.size();
    pressCapture();
    EXPECT_TRUE(uc->battlePaused);
    EXPECT_FALSE(layer->isScheduled("AttackEToPet")) << "the battle holds";
    game.advance(0.5);
    EXPECT_EQ(layer->pGameQiu, nullptr);
    EXPECT_EQ(played("sound_effect_zhuaPet.mp3"), 0);
    ASSERT_NE(layer->pBuzhuoTishi, nullptr);
    BuzhuoTishi* notice = layer->pBuzhuoTishi;
    // The same z-order as the ball, above panels placed at 20.
    EXPECT_EQ(notice->getLocalZOrder(), 21);
    EXPECT_EQ(notice->kind, BuzhuoTishi::kTooFewDiamonds);
    EXPECT_EQ(text(notice->pString0), "钻石不足！需要300个钻石！");
    EXPECT_EQ(text(notice->pString1), "(点击确定，获得钻石)");
    // Monster 1 of the battle is looked up at index 1 of the creature list, so the notice has to
    // name the monster now standing there.
    EXPECT_EQ(text(notice->pPetName), uc->enemyList[1]->name);
    EXPECT_TRUE(notice->pExitPrtOpen->isVisible());
    EXPECT_EQ(uc->Diamond, GameLayer::kCapturePrice - 1);
    EXPECT_EQ(stored("Diamond"), storedDiamonds);
    EXPECT_EQ(uc->petList.size(), pets);

    // Its OK leads to the diamond shop and goes; the notice stays until it is closed.
    tapNode(notice->pQView.get());
    game.advance(0.5);
    ShopZuanshiUI* shop = layer->pShopZuanshiUI;
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->origin, ShopZuanshiUI::kBattle);
    EXPECT_FALSE(notice->pQView->isVisible());
    EXPECT_TRUE(uc->battlePaused) << "the battle holds while the shop is up";
    tapNode(shop->pExitButton.get());
    game.advance(0.5);
    EXPECT_EQ(layer->pShopZuanshiUI.get(), nullptr);
    // Still the same notice object, so closing the shop has neither removed nor rebuilt it. The
    // battle is released only when the notice itself is closed.
    ASSERT_EQ(layer->pBuzhuoTishi, notice);
    tapNode(notice->pExitPrtOpen.get());
    game.advance(0.5);
    EXPECT_EQ(layer->pBuzhuoTishi, nullptr);
    EXPECT_FALSE(uc->battlePaused);
    EXPECT_TRUE(layer->isScheduled("AttackEToPet"));
    EXPECT_TRUE(layer->captureOn) << "bought diamonds can still catch it";
}

TEST_F(Capture, EnoughDiamondsCatchTheMonsterAsANewPetOnceABattle) {
    // Five reached also covers the monsters that follow, at index 2 and 3. When those are not
    // offered later, the reason can only be that this battle has had its capture.
    meet(1, 5, 1000);
    const int id = layer->getEpetId();
    ASSERT_TRUE(petRows(id).empty()) << "a kind the save has no row for";
    const int rows = petRowCount();
    const int score = uc->battleScore, defeated = layer->fight().monstersDefeated();
    ASSERT_TRUE(layer->captureOn);
    pressCapture();
    EXPECT_EQ(played("sound_effect_zhuaPet.mp3"), 1);
    ASSERT_NE(layer->pGameQiu, nullptr);
    EXPECT_EQ(layer->pGameQiu->getLocalZOrder(), 21);
    // The price is taken and saved at the press, before the ball lands, so leaving the game during
    // the flight does not give the diamonds back.
    EXPECT_EQ(uc->Diamond, 1000 - GameLayer::kCapturePrice);
    EXPECT_EQ(stored("Diamond"), 1000 - GameLayer::kCapturePrice);
    // The new pet is added at the end of the list.
    const Enemy& pet = *uc->petList.back();
    EXPECT_EQ(pet.id, id);
    EXPECT_EQ(pet.lv, 1);
    EXPECT_TRUE(pet.isShow);
    // The level-1 values are the creature's own, worked back from the stronger battle monster.
    EXPECT_EQ(std::make_pair(pet.hp, pet.attack), definition(id));
    EXPECT_EQ(petRows(id), (Rows{{1, 1}}));
    // Exactly one more row in the whole table, so the capture has not added a row for any other
    // kind.
    EXPECT_EQ(petRowCount(), rows + 1);
    EXPECT_FALSE(layer->captureOn);
    EXPECT_FALSE(buttonShown());

    game.advance(1.0);
    EXPECT_EQ(layer->fight().monsterIndex(), 2) << "the next monster comes after the ball";
    // A caught monster counts as defeated just like one that fell, although it brings no score.
    EXPECT_EQ(layer->fight().monstersDefeated(), defeated + 1);
    EXPECT_FALSE(layer->captureOn) << "reached before, but this battle has had its capture";
    EXPECT_NE(layer->pGameQiu, nullptr);
    layer->keyBackClicked();  // the phone's back key while the ball flies
    EXPECT_EQ(layer->pGamePause, nullptr) << "a pause panel would resume the timers mid-capture";
    game.advance(2.5);
    EXPECT_EQ(layer->pGameQiu, nullptr);
    ASSERT_NE(layer->pBuzhuoTishi, nullptr);
    EXPECT_EQ(layer->pBuzhuoTishi->kind, BuzhuoTishi::kCaught);
    EXPECT_FALSE(layer->pBuzhuoTishi->pExitPrtOpen->isVisible());
    // Index 1 is the caught monster; the battle itself already stands at index 2.
    EXPECT_FALSE(layer->fight().monsters()[1]->body->isVisible()) << "carried off";
    EXPECT_TRUE(uc->battlePaused);
    tapNode(layer->pBuzhuoTishi->pQView.get());
    game.advance(0.5);
    EXPECT_EQ(layer->pBuzhuoTishi, nullptr);
    EXPECT_FALSE(uc->battlePaused);
    EXPECT_TRUE(layer->isScheduled("AttackEToPet"));
    EXPECT_EQ(uc->battleScore, score) << "a capture scores nothing";

    // Moves on to index 3, which was also reached before, to show that the limit lasts for the
    // rest of the battle and not just for the next monster.
    layer->monsterFalls(GameLayer::KillKind::Bullet);
    game.advance(0.6);
    EXPECT_FALSE(layer->captureOn);
    // Called directly because the button is hidden; the refusal has to come from the layer itself.
    layer->captureButton();
    game.advance(1.0);
    EXPECT_EQ(uc->Diamond, 1000 - GameLayer::kCapturePrice) << "one capture a battle";
    EXPECT_EQ(layer->pGameQiu, nullptr);
}

TEST_F(Capture, AKindWithAListedRowThePlayerNeverOwnedGetsASecondRow) {
    // Exactly the price, the smallest amount that is enough, which leaves 0 diamonds after the
    // capture.
    meet(20, 25, GameLayer::kCapturePrice);
    ASSERT_EQ(layer->getEpetId(), 31);
    // The save already lists this kind with isShow 0, which does not count as owned, so the
    // monster is still offered.
    ASSERT_EQ(petRows(31), (Rows{{1, 0}}));
    ASSERT_TRUE(layer->captureOn);
    pressCapture();
    EXPECT_EQ(uc->Diamond, 0);
    // The old row stays as it was and the caught pet gets its own, so code that reads this table
    // must expect several rows for one PrtID.
    EXPECT_EQ(petRows(31), (Rows{{1, 0}, {1, 1}}));
}

TEST_F(Capture, AMonsterMissingFromTheCreatureListCostsNothingButIsStillCarriedOff) {
    meet(1, 2, 1000);
    // The id is read before the entry goes, while the monster can still be matched to its
    // creature.
    const int id = layer->getEpetId();
    auto& list = uc->enemyList;
    // Removes every entry of this kind from the list in memory, after the monster has already
    // entered the battle.
    list.erase(
        std::remove_if(list.begin(), list.end(), [id](const auto& e) { return e->id == id; }),
        list.end());
    const std::size_t pets = uc->petList.size();
    const int rows = petRowCount(), storedDiamonds = stored("Diamond");
    pressCapture();
    // Without a creature to build the pet from, nothing is paid and no pet is added, in memory or
    // in the save.
    EXPECT_EQ(uc->Diamond, 1000);
    EXPECT_EQ(stored("Diamond"), storedDiamonds);
    EXPECT_EQ(uc->petList.size(), pets);
    EXPECT_EQ(petRowCount(), rows);
    EXPECT_NE(layer->pGameQiu, nullptr) << "the ball still flies";
    game.advance(1.0);
    EXPECT_EQ(layer->fight().monsterIndex(), 2);
    game.advance(2.5);
    ASSERT_NE(layer->pBuzhuoTishi, nullptr);
    // The notice is still the one for a catch, so its kind alone does not prove that a pet was
    // added.
    EXPECT_EQ(layer->pBuzhuoTishi->kind, BuzhuoTishi::kCaught);
}

}  // namespace
