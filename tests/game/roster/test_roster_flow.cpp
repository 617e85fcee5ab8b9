// The pet roster headless through the hub's real panels: summon with carrot coins, put the
// pet into the team and fight with it; the money rules, the slot offers, a level-up across a
// restart, a damaged team slot and the handbook.
#include <sqlite3.h>

#include <cmath>

#include "../hub/HubFixture.h"
#include "app/Scenes.h"
#include "battle/GameLayer.h"
#include "engine/Director.h"
#include "engine/Report.h"
#include "hub/ShopLuoboUI.h"
#include "roster/CardPager.h"
#include "roster/EnemyNofityUI.h"
#include "roster/EnemySelectScrollView.h"
#include "roster/EnemyTujianUI.h"
#include "roster/EnemykaUI.h"
#include "roster/PetTeam.h"
#include "roster/PrtCWGH.h"
#include "roster/PrtCallViewUI.h"
#include "roster/PrtGHKaUI.h"
#include "roster/PrtGHSelectScrollView.h"
#include "roster/PrtGHXuanzeUI.h"
#include "roster/PrtKaUI.h"
#include "roster/PrtSelectScrollView.h"
#include "roster/PrtShopMenuCallSubUI.h"
#include "roster/PrtShopMenuUI.h"
#include "roster/PrtZHUI.h"

namespace {

using namespace hubtest;

// Both helpers read the hub's panel pointers afresh on each call and give null without a hub or
// while the panel is closed. Tests call them again after a tap instead of keeping a pointer that
// closing the panel would leave behind.
PrtShopMenuUI* petShop() { return hub() ? hub()->pPrtShopMenuUI.get() : nullptr; }
PrtZHUI* summonPanel() { return hub() ? hub()->pPrtZHUI.get() : nullptr; }

// Needs the hub entered first, as the start panel belongs to it. A failed ASSERT returns from this
// helper only, so the calling test goes on and its own checks must catch a missing shop.
void openPetShop(GameHarness& game) {
    ASSERT_NE(startPanel(), nullptr);
    ASSERT_TRUE(startPanel()->pPetShop->isVisible()) << "the pet shop's button is live";
    tapNode(game, startPanel()->pPetShop.get());
    ASSERT_NE(petShop(), nullptr);
}

/// Runs SQL on the save of the running game, from outside it.
void execOnSave(GameHarness&, const std::string& sql) {
    // This second connection changes the file, not what the running game has already loaded.
    // Callers bring the game into step afterwards, with getMyEnemyContent(0) for pet rows or by
    // setting the member by hand for profile values.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(SQLEngine::pathFor("MyZorb.db").c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK)
        << (err ? err : "") << " in " << sql;
    // err is still null when the statement succeeded; sqlite3_free takes null as a no-op.
    sqlite3_free(err);
    sqlite3_close(db);
}

/// The owned pets as the save holds them: "PrtID/lv/isShow" in row order.
std::string savedPets(GameHarness&) {
    sqlite3* db = nullptr;
    std::string out;
    // Read-only, so that looking at the save cannot alter or create it. If opening or preparing
    // fails, the result stays the empty string, the same as for a save with no owned pets.
    if (sqlite3_open_v2(SQLEngine::pathFor("MyZorb.db").c_str(), &db, SQLITE_OPEN_READONLY,
                        nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        // The inner query sorts the rows before group_concat joins them. With no owned pet the
        // aggregate still returns one row, holding NULL, so the text is tested before it becomes a
        // string. The filter makes the third figure of an entry 1: pet 3 at level 2 reads "3/2/1".
        if (sqlite3_prepare_v2(db,
                               "select group_concat(PrtID||'/'||lv||'/'||isShow, ' ') from "
                               "(select * from MyPrtDate where isShow=1 order by ID)",
                               -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0))
            out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        // Finalized before the close, because sqlite3_close refuses a connection that still has a
        // statement. The close itself also runs after a failed open, which can leave a handle to
        // release.
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}

/// A summon's card has been shown (its two animations played).
void untilRevealed(GameHarness& game) {
    // The limit of 300 frames ends the wait if the animation never finishes, and the loop also
    // stops if the panel goes away. The two asserts below tell these cases apart.
    for (int i = 0; i < 300 && summonPanel() && summonPanel()->animating; ++i) game.frame();
    ASSERT_NE(summonPanel(), nullptr);
    ASSERT_FALSE(summonPanel()->animating);
}

// The 6000 coins are the price of exactly one carrot summon: the first leaves 0 and the second
// cannot be paid. The draw is random, so the test takes the pet from the panel's index and derives
// its later expectations from that.
TEST(RosterFlow, AFreshSaveSummonsWithCarrotCoinsPlacesThePetAndFightsWithIt) {
    GameHarness game;
    enterHub(game, {{"GameGold", 6000}, {"Life", 30}});
    UserContent* uc = UserContent::usercontent();
    // 0 is an open, empty slot and -1 a locked one, so a new profile has one place for a pet.
    ASSERT_EQ(PetTeam::saved(), (RosterRules::Slots{0, -1, -1})) << "a new profile's slots";
    openPetShop(game);
    EXPECT_EQ(ui::shownNumber(petShop()->carrotPrice), 6000);
    EXPECT_EQ(ui::shownNumber(petShop()->diamondPrice), 80);
    ASSERT_NE(petShop()->wall, nullptr);
    EXPECT_EQ(petShop()->wall->cards.size(), uc->petList.size()) << "one card per listed pet";

    // The short wait looks at the panel while its animation still runs. The price and the pet are
    // checked in that state, which shows that they are stored at the tap and not when the card is
    // revealed.
    tapNode(game, petShop()->pPrtNewlb.get(), 0.1);
    ASSERT_NE(summonPanel(), nullptr);
    EXPECT_TRUE(summonPanel()->animating) << "the card is called up first";
    const int index = summonPanel()->index;
    ASSERT_GE(index, 0);
    // This pointer is read up to the battle at the end, so the entry must stay in petList through
    // the scene change.
    const Enemy* pet = uc->petList[static_cast<size_t>(index)].get();
    EXPECT_TRUE(pet->isShow);
    EXPECT_NE(pet->id, RosterRules::kCalendarPet);
    EXPECT_EQ(saved(game, "GameGold"), 0) << "paid";
    // A new pet is stored at level 1 and owned, for example "5/1/1" for pet 5.
    EXPECT_EQ(savedPets(game), std::to_string(pet->id) + "/1/1") << "and given, together";
    untilRevealed(game);
    EXPECT_EQ(summonPanel()->outcome, PrtZHUI::Outcome::NewPet);
    EXPECT_TRUE(summonPanel()->pxinchongwu->isVisible());
    EXPECT_FALSE(summonPanel()->pchongwushengji->isVisible());
    EXPECT_TRUE(petShop()->wall->cardOf(index)->lvLabel->isVisible()) << "its card in colour";

    // Summon again without the price changes nothing and opens the carrot shop.
    tapNode(game, summonPanel()->pOKButton.get());
    // An unchanged index means no second draw was made: the price is tested before a pet is
    // picked.
    EXPECT_EQ(summonPanel()->index, index);
    EXPECT_EQ(saved(game, "GameGold"), 0);
    ASSERT_NE(hub()->pShopLuoboUI, nullptr);
    tapNode(game, hub()->pShopLuoboUI->pExitButton.get());
    EXPECT_EQ(hub()->pShopLuoboUI.get(), nullptr);
    tapNode(game, summonPanel()->pButtonjixue.get());
    EXPECT_EQ(summonPanel(), nullptr);

    // Slot 1 -> the chooser -> the one owned pet.
    tapNode(game, petShop()->pPrtButton[0].get());
    PrtGHXuanzeUI* chooser = hub()->pPrtGHXuanzeUI;
    ASSERT_NE(chooser, nullptr);
    ASSERT_EQ(chooser->list->cards.size(), 1u) << "owned pets only; no empty card for one pet";
    tapNode(game, chooser->list->cards[0]);
    EXPECT_EQ(hub()->pPrtGHXuanzeUI.get(), nullptr) << "chosen: the chooser closes";
    // Slots are counted from 1 in the comments here but from 0 in the code and the save, so slot 1
    // is pPrtButton[0] and Prt0ID.
    EXPECT_EQ(saved(game, "Prt0ID"), pet->id);
    EXPECT_TRUE(petShop()->pPrtPoint[0]->isVisible()) << "the shop's slot shows the pet";
    tapNode(game, petShop()->pExitView.get());
    ASSERT_EQ(petShop(), nullptr);

    Json::Value pets = engine::reportSections().at("pets")();
    ASSERT_EQ(pets.size(), 1u);
    EXPECT_EQ(pets[0]["PrtID"].asInt(), pet->id);
    EXPECT_EQ(pets[0]["lv"].asInt(), 1);
    // The report's ID is the place in petList counted from one, so index 4 is reported as 5. It is
    // not the pet's own id, which is PrtID.
    EXPECT_EQ(pets[0]["ID"].asInt(), index + 1);

    openPropsShop(game);
    tapNode(game, propsShop()->pStart.get(), 3.0);
    ASSERT_EQ(game.sceneName(), "GameLayer");
    // A battle that finds no owned pet in the team returns to the hub within a second, as a later
    // test shows. Four more seconds in GameLayer therefore prove that this team was accepted.
    game.advance(4.0);
    ASSERT_EQ(game.sceneName(), "GameLayer") << "a battle with a pet is fought, not left";
    GameLayer* battle = GameLayer::GameLayerInstance;
    ASSERT_NE(battle, nullptr);
    ASSERT_EQ(battle->fight().pets().size(), 1u);
    // petTeam holds pet ids by slot, so the id chosen in the shop has to arrive here unchanged.
    EXPECT_EQ(battle->petTeam[0], pet->id);
}

// Both balances are one short of their price, 5999 for 6000 coins and 79 for 80 diamonds, so a
// comparison that is off by one would let a summon through.
TEST(RosterFlow, TooLittleMoneyForASummonOpensNothingAndChangesNothing) {
    GameHarness game;
    enterHub(game, {{"GameGold", 5999}, {"Diamond", 79}});
    openPetShop(game);
    // Taken before the taps, so the comparison at the end also notices a pet that was given
    // without payment.
    const std::string pets = savedPets(game);
    tapNode(game, petShop()->pPrtNewlb.get());
    tapNode(game, petShop()->pPrtNewZS.get());
    EXPECT_EQ(summonPanel(), nullptr);
    EXPECT_EQ(saved(game, "GameGold"), 5999);
    EXPECT_EQ(saved(game, "Diamond"), 79);
    EXPECT_EQ(savedPets(game), pets);
}

TEST(RosterFlow, TheTutorialTopsUpCarrotCoinsAndItsSummonStepGivesTheFirstPet) {
    GameHarness game;
    enterHub(game, {{"GameGold", 100}});
    UserContent* uc = UserContent::usercontent();
    uc->Teaching = 6;  // the hub's entry sequence has set 7; the tutorial's tour runs at 6
    // Set after enterHub, whose entry sequence writes its own tutorial state, and before the shop
    // and its summon button are used.
    uc->teachMode = 4;
    uc->teachStep = 2;
    openPetShop(game);
    tapNode(game, petShop()->pPrtNewlb.get(), 0.1);
    ASSERT_NE(summonPanel(), nullptr);
    // This step gives the first pet of the list without a draw, so the index can be stated
    // outright. The choice is also recorded in summonIndex.
    EXPECT_EQ(summonPanel()->index, 0);
    EXPECT_EQ(uc->summonIndex, 0);
    // The tutorial sets the balance to 6688 and does not add to it: 688 coins remain. Added to the
    // 100 already there, it would have left 788.
    EXPECT_EQ(saved(game, "GameGold"), 6688 - 6000);
}

TEST(RosterFlow, ALevelUpBySummonIsKeptAcrossARestart) {
    // Declared outside the inner block so that the directory outlives both games. The block ends
    // the first game before the second one opens the same save.
    TempDir keep;
    int attack = 0, hp = 0;
    {
        GameHarness game;
        game.useDataDir(keep.path());
        enterHub(game, {{"GameGold", 6000}});
        // Pet 3, owned, and the calendar's pet are all a summon can find.
        execOnSave(game,
                   "delete from MyPrtDate where PrtID not in (3, 39);"
                   "update MyPrtDate set isShow=1 where PrtID=3");
        UserContent* uc = UserContent::usercontent();
        // Reloads the pet list from the rows just changed. The reference to the pet is taken
        // afterwards, as it has to point into the reloaded list.
        uc->getMyEnemyContent(0);
        ASSERT_EQ(uc->petList.size(), 2u);
        const Enemy& pet = *uc->petList[0];
        // Worked out before the summon, because pet refers to the live entry and its attack and hp
        // rise with the level. Read afterwards, these sums would expect one level too many.
        attack = pet.attack + pet.attackPerLevel;
        hp = pet.hp + pet.hpPerLevel;
        openPetShop(game);
        tapNode(game, petShop()->pPrtNewlb.get(), 0.1);
        ASSERT_NE(summonPanel(), nullptr);
        untilRevealed(game);
        // The calendar's pet is passed over by the draw, so pet 3 is the one possible result,
        // whatever rarity is rolled. Being owned already, it gains a level instead of counting as
        // new.
        EXPECT_EQ(summonPanel()->outcome, PrtZHUI::Outcome::LevelUp);
        EXPECT_TRUE(summonPanel()->pchongwushengji->isVisible());
        EXPECT_TRUE(summonPanel()->hpUpLabel->isVisible()) << "the increase is shown";
        EXPECT_EQ(game.audio.playedEffects().count("sound_effect_petsj.mp3"), 1u);
        EXPECT_EQ(pet.lv, 2);
        EXPECT_EQ(pet.attack, attack);
        EXPECT_EQ(ui::shownNumber(petShop()->wall->cardOf(0)->lvLabel), 2);
    }
    // Started by hand and not with enterHub, which takes profile values to begin with. This run
    // has to begin with what the first one left in the save.
    GameHarness again;
    again.useDataDir(keep.path());
    again.launch();
    again.advance(0.3);
    again.tap(ui::worldCentre(MainMenuUI::MainMenuUIinstance->startButton));
    again.advance(0.6);
    ASSERT_EQ(again.sceneName(), "PropsMenu");
    // Looked up by id again, since the pet list of the first game is gone.
    const Enemy* pet = PetTeam::ownedPet(3);
    ASSERT_NE(pet, nullptr);
    EXPECT_EQ(pet->lv, 2);
    EXPECT_EQ(pet->attack, attack);
    // Attack and hp both equal the level 1 values plus one step, so loading a pet at level 2
    // neither loses the increase nor applies it twice.
    EXPECT_EQ(pet->hp, hp);
    EXPECT_EQ(UserContent::usercontent()->GameGold, 0);
    EXPECT_EQ(savedPets(again), "3/2/1");
}

TEST(RosterFlow, ASummonTheSaveRefusesTakesNoPriceAndGivesNoPet) {
    GameHarness game;
    enterHub(game, {{"GameGold", 7000}});
    UserContent* uc = UserContent::usercontent();
    const std::string pets = savedPets(game);
    // A pet row that is not there: the price's update has run when the pet's finds nothing.
    UserContent::PetRowStore missing{static_cast<int>(uc->petList.size()) + 5, 1, true};
    // The pairs carry the new balance, not the price: 1000 is what 7000 leaves after paying 6000.
    // When the pet's row fails, the price's update is undone in the save, and the member in memory
    // keeps 7000 too.
    EXPECT_FALSE(uc->storeTogether({{"GameGold", 1000}}, &missing));
    EXPECT_EQ(saved(game, "GameGold"), 7000);
    EXPECT_EQ(uc->GameGold, 7000);
    EXPECT_EQ(savedPets(game), pets);
    // The fields are the place in petList, the level and whether the pet is owned. The same call
    // with a row that exists succeeds, so the refusal above came from the missing row and not from
    // the balance.
    UserContent::PetRowStore first{0, 1, true};
    EXPECT_TRUE(uc->storeTogether({{"GameGold", 1000}}, &first));
    EXPECT_EQ(saved(game, "GameGold"), 1000);
    EXPECT_EQ(uc->GameGold, 1000);
    EXPECT_EQ(savedPets(game), std::to_string(uc->petList[0]->id) + "/1/1");
}

// 760 diamonds pay for both slots, 300 and 450, and leave 10, too few for the offer made a third
// time at the end.
TEST(RosterFlow, SlotsOpenInOrderForDiamondsAndNotWithoutThem) {
    GameHarness game;
    enterHub(game, {{"Diamond", 760}});
    openPetShop(game);
    tapNode(game, petShop()->pPrtButton[2].get());
    EXPECT_EQ(hub()->pPrtCallViewUI.get(), nullptr) << "the third slot waits for the second";
    tapNode(game, petShop()->pPrtButton[1].get());
    ASSERT_NE(hub()->pPrtCallViewUI.get(), nullptr);
    EXPECT_EQ(ui::shownNumber(hub()->pPrtCallViewUI->priceLabel), 300);
    tapNode(game, hub()->pPrtCallViewUI->pPrtOpenButton.get());
    EXPECT_EQ(hub()->pPrtCallViewUI.get(), nullptr);
    // Opening a slot turns its value from -1 to 0. It is then empty and ready for a pet, and the
    // next slot can be offered.
    EXPECT_EQ(saved(game, "Prt1ID"), 0);
    EXPECT_EQ(saved(game, "Diamond"), 460);

    tapNode(game, petShop()->pPrtButton[2].get());
    ASSERT_NE(hub()->pPrtCallViewUI.get(), nullptr);
    EXPECT_EQ(ui::shownNumber(hub()->pPrtCallViewUI->priceLabel), 450);
    tapNode(game, hub()->pPrtCallViewUI->pPrtOpenButton.get());
    EXPECT_EQ(saved(game, "Prt2ID"), 0);
    EXPECT_EQ(saved(game, "Diamond"), 10);

    // Short of diamonds: the offer closes and nothing changes.
    execOnSave(game, "update MyDate set Prt2ID=-1");
    // The statement above reached the file alone. The member has to be locked as well, and
    // setPetImage makes the shop's slots follow it before the tap.
    UserContent::usercontent()->Prt2ID = -1;
    petShop()->setPetImage();
    tapNode(game, petShop()->pPrtButton[2].get());
    ASSERT_NE(hub()->pPrtCallViewUI.get(), nullptr);
    tapNode(game, hub()->pPrtCallViewUI->pPrtOpenButton.get());
    // The offer is made whatever the balance; the money is tested when its button is pressed. With
    // 10 diamonds against 450 it closes and the slot stays locked.
    EXPECT_EQ(hub()->pPrtCallViewUI.get(), nullptr);
    EXPECT_EQ(saved(game, "Prt2ID"), -1);
    EXPECT_EQ(saved(game, "Diamond"), 10);
}

TEST(RosterFlow, TheEditorMovesAPetAndTheChooserOffersTheEmptyCardOnlyForTwoPlaced) {
    GameHarness game;
    // Prt1ID at 0 opens the second slot and leaves it empty, so a pet can be moved between two
    // open slots.
    enterHub(game, {{"Prt1ID", 0}});
    execOnSave(game, "update MyPrtDate set isShow=1 where PrtID in (2, 5)");
    UserContent* uc = UserContent::usercontent();
    // Brings the two pets just marked as owned into the running game's list, which was loaded
    // before the change.
    uc->getMyEnemyContent(0);
    openPetShop(game);
    // Pet 2's card -> its details -> change -> slot 1.
    auto indexOf = [uc](int id) {
        // The wall finds its cards by place in petList while the test knows its pets by id, so
        // this turns one into the other. It gives -1 for a pet that is not listed.
        for (size_t i = 0; i < uc->petList.size(); ++i)
            if (uc->petList[i]->id == id) return static_cast<int>(i);
        return -1;
    };
    tapNode(game, petShop()->wall->cardOf(indexOf(2)), 0.8);
    ASSERT_NE(hub()->pPrtCallSubUI.get(), nullptr);
    tapNode(game, hub()->pPrtCallSubUI->pPrtGH.get());
    ASSERT_NE(hub()->pPrtCWGH.get(), nullptr);
    tapNode(game, hub()->pPrtCWGH->pPetButton[0].get());
    EXPECT_EQ(saved(game, "Prt0ID"), 2);
    // Placing the pet closes the editor but leaves the details panel under it open, so the next
    // step can tap its change button straight away.
    EXPECT_EQ(hub()->pPrtCWGH.get(), nullptr);
    // Again, into the empty slot 2: slot 1 is left empty.
    tapNode(game, hub()->pPrtCallSubUI->pPrtGH.get());
    tapNode(game, hub()->pPrtCWGH->pPetButton[1].get());
    // The team goes from {2, 0, -1} to {0, 2, -1}: the pet's old slot receives what the tapped
    // slot held, here nothing. A pet is never in two slots.
    EXPECT_EQ(saved(game, "Prt0ID"), 0);
    EXPECT_EQ(saved(game, "Prt1ID"), 2);
    EXPECT_FALSE(petShop()->pPrtPoint[0]->isVisible()) << "the shop shows it at once";
    EXPECT_TRUE(petShop()->pPrtPoint[1]->isVisible());
    tapNode(game, hub()->pPrtCallSubUI->pPrtCallUIExit.get());

    auto chooseIn = [&](int slot, int id) {
        tapNode(game, petShop()->pPrtButton[static_cast<size_t>(slot)].get());
        PrtGHXuanzeUI* chooser = hub()->pPrtGHXuanzeUI;
        // A fatal check in a lambda leaves just the lambda, so the saved slot tested after each
        // call is what shows whether the choice went through.
        ASSERT_NE(chooser, nullptr);
        for (PrtGHKaUI* card : chooser->list->cards)
            if (card->cardId() == id) {
                tapNode(game, card);
                // Leaves the loop at once, because choosing closes the chooser and the cards being
                // walked through go with it.
                return;
            }
        ADD_FAILURE() << "no card of " << id;
    };
    tapNode(game, petShop()->pPrtButton[0].get());
    ASSERT_NE(hub()->pPrtGHXuanzeUI.get(), nullptr);
    // The two cards are the owned pets 2 and 5. Pet 2 is listed although it already stands in slot
    // 2, since choosing it would move it.
    EXPECT_EQ(hub()->pPrtGHXuanzeUI->list->cards.size(), 2u) << "one pet placed: no empty card";
    tapNode(game, hub()->pPrtGHXuanzeUI->pPrtExit.get());
    chooseIn(0, 5);
    EXPECT_EQ(saved(game, "Prt0ID"), 5);
    tapNode(game, petShop()->pPrtButton[0].get());
    ASSERT_NE(hub()->pPrtGHXuanzeUI.get(), nullptr);
    ASSERT_EQ(hub()->pPrtGHXuanzeUI->list->cards.size(), 3u) << "two placed: the empty card";
    // The empty card comes last and carries id 0, the value an open, empty slot has in the save.
    // That is why chooseIn(0, 0) below picks it.
    EXPECT_EQ(hub()->pPrtGHXuanzeUI->list->cards.back()->cardId(), 0);
    tapNode(game, hub()->pPrtGHXuanzeUI->pPrtExit.get());
    chooseIn(0, 0);
    EXPECT_EQ(saved(game, "Prt0ID"), 0);
    // The team is now {0, 2, -1}. With one pet placed the chooser no longer offers the empty card,
    // so it cannot clear the team completely.
    EXPECT_EQ(saved(game, "Prt1ID"), 2) << "the last pet of the team stays";
}

// Pets 25 and 7 are not owned by this profile, though the save names both in its slots. The shop,
// the start button and the battle are tried in turn, and each has to see an empty team.
TEST(RosterFlow, ASlotNamingAPetNotOwnedShowsEmptyAndNoBattleIsPaidForIt) {
    GameHarness game;
    enterHub(game, {{"Prt0ID", 25}, {"Prt1ID", 7}, {"Life", 30}});
    UserContent::usercontent()->teachMode = 0;  // the first run's tutorial battle is behind
    openPetShop(game);
    EXPECT_FALSE(petShop()->pPrtPoint[0]->isVisible());
    EXPECT_FALSE(petShop()->pPrtPoint[1]->isVisible()) << "pet 7 is listed but not owned";
    tapNode(game, petShop()->pExitView.get());
    openPropsShop(game);
    tapNode(game, propsShop()->pStart.get(), 1.0);
    EXPECT_NE(hub()->pTishiNotify.get(), nullptr) << "an empty team, whatever the save says";
    // The notice comes before the cost is taken, so the lives are still those the test began with.
    EXPECT_EQ(saved(game, "Life"), 30);

    // Started anyway, the battle fights no pet that is not owned and goes back.
    engine::Director::getInstance()->replaceScene(scenes::make(scenes::Kind::HubBattle));
    // The scene change goes around the start button's test of the team, so the battle has to make
    // its own and be back in the hub within this second.
    game.advance(1.0);
    EXPECT_EQ(game.sceneName(), "PropsMenu");
}

TEST(RosterFlow, TheHandbookOpensFromTheHubAndAMetMonstersCardFromIt) {
    GameHarness game;
    // With tujian at 2 the cards at 0 and 1 are uncovered and the one at 5 is covered.
    enterHub(game, {{"tujian", 2}});
    ASSERT_TRUE(startPanel()->pTujian->isVisible());
    tapNode(game, startPanel()->pTujian.get());
    EnemyTujianUI* book = hub()->pEnemyTujianUI;
    ASSERT_NE(book, nullptr);
    UserContent* uc = UserContent::usercontent();
    ASSERT_EQ(book->list->cards.size(), uc->enemyList.size());
    // Three cards to a page, rounded up: 7 monsters give (7 + 2) / 3 = 3 pages and 6 give 8 / 3 =
    // 2.
    EXPECT_EQ(book->list->pageCount(), static_cast<int>((uc->enemyList.size() + 2) / 3));
    EXPECT_FALSE(book->list->cardOf(0)->pisNotShow->isVisible());
    EXPECT_TRUE(book->list->cardOf(5)->pisNotShow->isVisible()) << "not met yet";

    // A drag past 50 points turns the page; a shorter one springs back.
    auto drag = [&game](engine::Vec2 from, float dx) {
        // Plays one finger by hand through the dispatcher, with a frame after the press and after
        // the move so that the list sees them as separate steps.
        engine::Touch t;
        t.location = t.previous = t.start = from;
        engine::TouchDispatcher* d = engine::Director::getInstance()->getTouchDispatcher();
        d->touchBegan(t);
        game.frame();
        // The old place is kept before the new one is set, so the move is seen as dx points and
        // not as zero.
        t.previous = t.location;
        t.location = from + engine::Vec2(dx, 0);
        d->touchMoved(t);
        game.frame();
        d->touchEnded(t);
        // Gives the page time to settle, since page() is read right after the drag.
        game.advance(0.4);
    };
    const engine::Vec2 mid = ui::worldCentre(book->list);
    // 40 points are under the limit and keep page 0. Then -80 goes on to page 1 and +80 comes
    // back: dragging left moves forward.
    drag(mid, -40);
    EXPECT_EQ(book->list->page(), 0);
    drag(mid, -80);
    EXPECT_EQ(book->list->page(), 1);
    drag(mid, 80);
    EXPECT_EQ(book->list->page(), 0);

    tapNode(game, book->list->cardOf(5), 0.8);
    EXPECT_EQ(hub()->pEnemyNofityUI.get(), nullptr) << "a covered card opens nothing";
    tapNode(game, book->list->cardOf(1), 0.8);
    ASSERT_NE(hub()->pEnemyNofityUI.get(), nullptr);
    // The list's places and enemyList run in parallel, so card 1 must show the name and text of
    // entry 1.
    EXPECT_EQ(hub()->pEnemyNofityUI->pPrtName->getString(), uc->enemyList[1]->name);
    EXPECT_EQ(hub()->pEnemyNofityUI->pPetInfo->getString(), uc->enemyList[1]->monsterInfo);
    tapNode(game, hub()->pEnemyNofityUI->pExitView.get());
    EXPECT_EQ(hub()->pEnemyNofityUI.get(), nullptr);
    tapNode(game, book->pExitView.get());
    EXPECT_EQ(hub()->pEnemyTujianUI.get(), nullptr);
}

}  // namespace

namespace {

using namespace hubtest;
using namespace engine;

// The cards of the pet wall and of the slot chooser: the medal and the pet keep their
// proportions, the pet stands inside its medal and every text stays on the card, for the
// starters' 60-point pictures and the larger ones of pets caught as monsters.
TEST(RosterCards, PicturesKeepTheirShapeAndEverythingStaysOnTheCard) {
    GameHarness game;
    enterHub(game, {});
    UserContent* uc = UserContent::usercontent();
    // Owned in memory only, nothing is saved. Cards of pets not owned hide some of their texts,
    // and within() passes over hidden nodes, so those texts would go unchecked.
    for (auto& pet : uc->petList) pet->isShow = true;
    auto same = [](const Sprite* s) {
        ASSERT_NE(s, nullptr);
        // Compared without sign, because a picture that is mirrored has a negative scale on one
        // axis and still keeps its proportions.
        EXPECT_FLOAT_EQ(std::fabs(s->getScaleX()), std::fabs(s->getScaleY()))
            << s->getName() << " is drawn out of shape";
    };
    auto within = [](const Node* n, const Rect& outer) {
        // Missing and hidden nodes pass. Boxes are in the parent's coordinates, so the node and
        // the outer box have to share a parent, or the outer box has to be the parent's own area.
        if (!n || !n->isVisible()) return;
        const Rect b = n->getBoundingBox();
        // Half a point of slack absorbs rounding: on a card 100 wide a right edge at 100.4 passes
        // and one at 100.6 fails.
        EXPECT_TRUE(b.getMinX() >= outer.getMinX() - 0.5f &&
                    b.getMaxX() <= outer.getMaxX() + 0.5f &&
                    b.getMinY() >= outer.getMinY() - 0.5f && b.getMaxY() <= outer.getMaxY() + 0.5f)
            << n->getName() << " " << b.getMinX() << "," << b.getMinY() << " " << b.size.width
            << "x" << b.size.height;
    };
    for (const int id : {1, 31}) {
        int index = -1;
        for (size_t i = 0; i < uc->petList.size() && index < 0; ++i)
            if (uc->petList[i]->id == id) index = static_cast<int>(i);
        ASSERT_GE(index, 0);
        // Adds the pet's id to failures raised inside the two lambdas, which would otherwise not
        // tell which pass they belong to.
        SCOPED_TRACE("pet " + std::to_string(id));

        // The cast gives null if the layout built another class than the one asked for, and the
        // assert stops the test before initView.
        auto* chooser = dynamic_cast<PrtGHKaUI*>(
            panels::loadPanel(hub(), "UICWXZKa.ccbi", "PrtGHKaUI", loaderFor<PrtGHKaUI>()));
        ASSERT_NE(chooser, nullptr);
        chooser->initView(index);
        // The card's own area begins at 0,0, which is the space its children's boxes are measured
        // in.
        const Rect card(0, 0, chooser->getContentSize().width, chooser->getContentSize().height);
        same(chooser->pPrtMedal.get());
        same(chooser->pPrtYingzi.get());
        within(chooser->pPrtMedal.get(), card);
        within(chooser->pPrtYingzi.get(), chooser->pPrtMedal->getBoundingBox());
        const Node* texts[] = {
            chooser->pPrtName.get(), chooser->lvLabel,     chooser->attackLabel, chooser->hpLabel,
            chooser->plvImage.get(), chooser->pttf0.get(), chooser->pttf1.get()};
        for (const Node* n : texts) within(n, card);

        auto* wall = dynamic_cast<PrtKaUI*>(
            panels::loadPanel(hub(), "UICWKa.ccbi", "PrtKaUI", loaderFor<PrtKaUI>()));
        ASSERT_NE(wall, nullptr);
        wall->initView(index);
        same(wall->pPrtMedal.get());
        same(wall->pPrtYingzi.get());
        within(wall->pPrtYingzi.get(), wall->pPrtMedal->getBoundingBox());
        // Stricter than for the chooser: on the wall the name has to lie on the medal, not just
        // somewhere on the card.
        within(wall->pPrtName.get(), wall->pPrtMedal->getBoundingBox());
    }
}

}  // namespace
