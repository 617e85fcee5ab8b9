// The end of a battle: the game-over menu, the settlement that banks the carrots, adds the
// experience and counts the final score, then one level-up panel per level gained and one
// new-monster panel per handbook entry; the settlement's OK goes back to the hub.
#include "battle/BattleSettlement.h"

#include "battle/GameDefeatNewEnemyUI.h"
#include "battle/GameJieSuan.h"
#include "battle/GameLayer.h"
#include "battle/GameOverMenuUI.h"
#include "battle/GameUserLvUp.h"
#include "battle/SettlementRules.h"
#include "data/UserContent.h"
#include "roster/EnemyNofityUI.h"
#include "roster/EnemyTujianUI.h"
#include "ui/TaskViewUI.h"

using namespace engine;

// Leads the player from the settlement panel through its rewards and back to the hub. Opening the
// panel fixes the experience; once it has slid in, the sums are banked and the first follow-up
// panel is scheduled. The callbacks set here make each closing panel take itself off its count and
// open the next, levels before monsters, so they must be set before the first one closes. OK cuts
// this short at any moment: it banks if needed, grants what is still counted and removes every
// panel.
void BattleSettlement::link() {
    pGameUserLvUp.closed = [this] { removeUserLvUpView(); };
    pGameDefeatNewEnemy.closed = [this] { removeNewEnemyView(); };
}

std::vector<int> BattleSettlement::clearBonuses() const {
    std::vector<int> bonuses;
    bonuses.reserve(battle_.fight().monsters().size());
    // An empty slot still adds a 0, so a bonus keeps the same position in the list as its monster
    // has in the line.
    for (const auto& m : battle_.fight().monsters()) bonuses.push_back(m ? m->clearBonus : 0);
    return bonuses;
}

int BattleSettlement::jiesuanEmax() const {
    return SettlementRules::monsterBonus(clearBonuses(), battle_.fight().monstersDefeated());
}

int BattleSettlement::jiesuanLvp() const {
    const UserContent* uc = UserContent::usercontent();
    return SettlementRules::levelBonus(uc->battleScore, uc->LV);
}

void BattleSettlement::initGameMenuView() { pGameOverMenu.open(); }

void BattleSettlement::initJiesuanView() {
    if (pGameJieSuan) return;
    const UserContent* uc = UserContent::usercontent();
    // Must be set before the panel opens: initView() shows this value and bankSettlement() later
    // adds the same one to the player.
    exp_ = SettlementRules::experienceGain(uc->battleScore);
    pGameJieSuan.open(
        [this, uc](GameJieSuan* p) {
            p->onEnemyCache = [this] { initEkaSubUI(); };
            p->onTaskButton = [this] { initTaskView(1); };
            p->initView(uc->battleScore, exp_, uc->battleCarrots);
            p->onOK = [this] {
                // OK may come before the panel has slid in or before the follow-ups have
                // all shown: what they give is given now, without them.
                bankSettlement();
                // Has to follow the banking, which is what sets levelUps_; in the other order the
                // levels gained would go unrewarded.
                grantUnshownRewards();
                if (pGameJieSuan) pGameJieSuan->storeBest();
                removeJiesuanView();
                battle_.gotoPropsMenu();
            };
        },
        [this] { JiesuanViewBack(); });
}

void BattleSettlement::JiesuanViewBack() {
    GameJieSuan* panel = pGameJieSuan;
    if (!panel || panel->isClosing()) return;
    pGameJieSuan.back();
    bankSettlement();
    panel->countFinalScore(jiesuanEmax());
    panel->showStripRewards(clearBonuses(), battle_.fight().monstersDefeated());
    // The wait grows by 0.15 s per defeated monster, so six of them hold the first follow-up back
    // 0.9 s. The key lets removeJiesuanView() cancel it.
    battle_.scheduleOnce(
        [this](float) {
            if (levelUps_ >= 1)
                initUserLvUpView(levelUps_);
            else if (battle_.fight().monstersRevealed() > 0)
                initNewEnemyView(battle_.fight().monstersRevealed());
        },
        0.15f * static_cast<float>(battle_.fight().monstersDefeated()), "settlementFollowUps");
}

void BattleSettlement::bankSettlement() {
    if (banked_) return;
    banked_ = true;
    UserContent* uc = UserContent::usercontent();
    // The carrots become carrot coins once; the battle's count is spent with it.
    uc->GameGold = SettlementRules::carrotCoinsAfter(uc->GameGold, uc->battleCarrots);
    uc->store(&UserContent::GameGold);
    uc->battleCarrots = 0;
    // An open game-over menu adds the experience itself and returns the levels gained. Without it
    // the same sum is worked out and stored here, so levelUps_ is set either way.
    if (pGameOverMenu) {
        levelUps_ = pGameOverMenu->addExp(exp_);
    } else {
        const SettlementRules::ExpResult r = SettlementRules::addExp(uc->LV, uc->EXP, exp_);
        uc->LV = r.level;
        uc->EXP = r.exp;
        uc->store(&UserContent::EXP);
        uc->store(&UserContent::LV);
        levelUps_ = r.levelsGained;
    }
    GameJieSuan::EMaxNumber = jiesuanEmax();
}

void BattleSettlement::grantUnshownRewards() {
    // The panel on screen counts among the remaining until it has closed.
    int levels = levelUps_ - (pGameUserLvUp && pGameUserLvUp->rewardGiven ? 1 : 0);
    int monsters = battle_.fight().monstersRevealed() -
                   (pGameDefeatNewEnemy && pGameDefeatNewEnemy->rewardGiven ? 1 : 0);
    for (; levels > 0; --levels) GameUserLvUp::takeReward();
    for (; monsters > 0; --monsters) GameDefeatNewEnemyUI::takeReward();
    // Both counts are emptied so that a follow-up panel closing after this finds nothing left to
    // open or grant.
    levelUps_ = 0;
    battle_.fight().revealedShown(battle_.fight().monstersRevealed());
}

void BattleSettlement::initEkaSubUI() {
    pEnemyTujianUI.open([this](EnemyTujianUI* p) {
        p->onMonster = [this](int index) { TinitEkaSubUI(index, 1); };
        p->initView(1);
    });
}

void BattleSettlement::TinitEkaSubUI(int index, int kind) {
    pEnemyNofityUI.open([index, kind](EnemyNofityUI* p) { p->initView(index, kind); });
}

void BattleSettlement::initTaskView(int code) {
    pTaskViewUI.open([code](TaskViewUI* p) { p->initView(code); });
}

void BattleSettlement::removeTaskViewBack() { pTaskViewUI.close(); }

void BattleSettlement::removeJiesuanView() {
    // Cancelled first, or a follow-up still waiting would open its panel after the settlement is
    // gone.
    battle_.unschedule("settlementFollowUps");
    pEnemyNofityUI.remove();
    pEnemyTujianUI.remove();
    pGameUserLvUp.remove();
    pGameDefeatNewEnemy.remove();
    pGameJieSuan.remove();
    pGameOverMenu.remove();
}

void BattleSettlement::initUserLvUpView(int n) {
    pGameUserLvUp.open([this, n](GameUserLvUp* p) {
        // The level has already been raised by the banking, so the count leads back to the oldest
        // one: at level 10 with n = 3 the panels show 8, 9 and 10.
        p->initView(UserContent::usercontent()->LV - n + 1);
        p->onTaken = [this] {
            if (pGameJieSuan) pGameJieSuan->setTiliImage();
            pGameUserLvUp.close();
        };
    });
}

void BattleSettlement::removeUserLvUpView() {
    pGameUserLvUp.remove();
    levelUps_ -= 1;
    if (levelUps_ > 0)
        initUserLvUpView(levelUps_);
    else if (battle_.fight().monstersRevealed() > 0)
        initNewEnemyView(battle_.fight().monstersRevealed());
}

void BattleSettlement::initNewEnemyView(int n) {
    pGameDefeatNewEnemy.open([this, n](GameDefeatNewEnemyUI* p) {
        // Works back from the handbook's progress in the same way: with tujian at 12 and n = 2 the
        // panels get 10, then 11.
        p->initView(UserContent::usercontent()->tujian - n);
        p->onOK = [this] { pGameDefeatNewEnemy.close(); };
        p->onShare = [](int id) {
            if (GameLayer* g = GameLayer::GameLayerInstance) g->initShare(1, id);
        };
    });
}

void BattleSettlement::removeNewEnemyView() {
    pGameDefeatNewEnemy.remove();
    battle_.fight().revealedShown(1);
    if (battle_.fight().monstersRevealed() > 0)
        initNewEnemyView(battle_.fight().monstersRevealed());
}
