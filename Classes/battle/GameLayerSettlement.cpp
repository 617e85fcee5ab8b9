// The end of a battle: the game-over menu, the settlement that banks the carrots, adds the
// experience and counts the final score, then one level-up panel per level gained and one
// new-monster panel per handbook entry; the settlement's OK goes back to the hub.
#include "battle/GameDefeatNewEnemyUI.h"
#include "battle/GameJieSuan.h"
#include "battle/GameLayer.h"
#include "battle/GameOverMenuUI.h"
#include "battle/GameUserLvUp.h"
#include "battle/SettlementRules.h"
#include "data/UserContent.h"
#include "roster/EnemyNofityUI.h"
#include "roster/EnemyTujianUI.h"

using namespace engine;

void GameLayer::linkSettlement() {
    openGameOverMenu = [this] { initGameMenuView(); };
    openSettlement = [this] { initJiesuanView(); };
    // The follow-up panels go on with the next one when they close.
    pGameUserLvUp.closed = [this] { removeUserLvUpView(); };
    pGameDefeatNewEnemy.closed = [this] { removeNewEnemyView(); };
    settlementBonus = [this] { return jiesuanEmax() + jiesuanLvp(); };
}

int GameLayer::jiesuanEmax() const {
    std::vector<int> bonuses;
    bonuses.reserve(monsterFighters.size());
    // A missing monster still gets an entry of 0, so the list keeps its order and monstersDefeated
    // keeps matching it.
    for (const auto& m : monsterFighters) bonuses.push_back(m ? m->clearBonus : 0);
    return SettlementRules::monsterBonus(bonuses, monstersDefeated);
}

int GameLayer::jiesuanLvp() const {
    const UserContent* uc = UserContent::usercontent();
    return SettlementRules::levelBonus(uc->battleScore, uc->LV);
}

void GameLayer::initGameMenuView() { pGameOverMenu.open(); }

void GameLayer::initJiesuanView() {
    if (pGameJieSuan) return;
    const UserContent* uc = UserContent::usercontent();
    settlementExp = SettlementRules::experienceGain(uc->battleScore);
    pGameJieSuan.open(
        [this, uc](GameJieSuan* p) {
            p->onEnemyCache = [this] { initEkaSubUI(); };
            p->onTaskButton = [this] { initTaskView(1); };
            p->initView(uc->battleScore, settlementExp, uc->battleCarrots);
            p->onOK = [this] {
                // OK may come before the panel has slid in or before the follow-ups have
                // all shown: what they give is given now, without them.
                bankSettlement();
                grantUnshownRewards();
                if (pGameJieSuan) pGameJieSuan->storeBest();
                removeJiesuanView();
                gotoPropsMenu();
            };
        },
        [this] { JiesuanViewBack(); });
}

void GameLayer::JiesuanViewBack() {
    GameJieSuan* panel = pGameJieSuan;
    if (!panel || panel->isClosing()) return;
    pGameJieSuan.back();
    bankSettlement();
    panel->countFinalScore(jiesuanEmax());
    std::vector<int> bonuses;
    for (const auto& m : monsterFighters) bonuses.push_back(m ? m->clearBonus : 0);
    panel->showStripRewards(bonuses, monstersDefeated);
    scheduleOnce(
        [this](float) {
            if (levelUps >= 1)
                initUserLvUpView(levelUps);
            else if (monstersRevealed > 0)
                initNewEnemyView(monstersRevealed);
        },
        0.15f * static_cast<float>(monstersDefeated), "settlementFollowUps");
}

void GameLayer::bankSettlement() {
    if (settlementBanked) return;
    settlementBanked = true;
    UserContent* uc = UserContent::usercontent();
    // The carrots become carrot coins once; the battle's count is spent with it.
    uc->GameGold = SettlementRules::carrotCoinsAfter(uc->GameGold, uc->battleCarrots);
    uc->store(&UserContent::GameGold);
    uc->battleCarrots = 0;
    if (pGameOverMenu) {
        levelUps = pGameOverMenu->addExp(settlementExp);
    } else {
        const SettlementRules::ExpResult r =
            SettlementRules::addExp(uc->LV, uc->EXP, settlementExp);
        uc->LV = r.level;
        uc->EXP = r.exp;
        uc->store(&UserContent::EXP);
        uc->store(&UserContent::LV);
        levelUps = r.levelsGained;
    }
    GameJieSuan::EMaxNumber = jiesuanEmax();
}

void GameLayer::grantUnshownRewards() {
    // The panel on screen counts among the remaining until it has closed.
    int levels = levelUps - (pGameUserLvUp && pGameUserLvUp->rewardGiven ? 1 : 0);
    int monsters =
        monstersRevealed - (pGameDefeatNewEnemy && pGameDefeatNewEnemy->rewardGiven ? 1 : 0);
    for (; levels > 0; --levels) GameUserLvUp::takeReward();
    for (; monsters > 0; --monsters) GameDefeatNewEnemyUI::takeReward();
    levelUps = 0;
    monstersRevealed = 0;
}

void GameLayer::initEkaSubUI() {
    pEnemyTujianUI.open([this](EnemyTujianUI* p) {
        p->onMonster = [this](int index) { TinitEkaSubUI(index, 1); };
        p->initView(1);
    });
}

void GameLayer::TinitEkaSubUI(int index, int kind) {
    pEnemyNofityUI.open([index, kind](EnemyNofityUI* p) { p->initView(index, kind); });
}

void GameLayer::removeJiesuanView() {
    unschedule("settlementFollowUps");
    pEnemyNofityUI.remove();
    pEnemyTujianUI.remove();
    pGameUserLvUp.remove();
    pGameDefeatNewEnemy.remove();
    pGameJieSuan.remove();
    pGameOverMenu.remove();
}

void GameLayer::initUserLvUpView(int n) {
    pGameUserLvUp.open([this, n](GameUserLvUp* p) {
        p->initView(UserContent::usercontent()->LV - n + 1);
        p->onTaken = [this] {
            if (pGameJieSuan) pGameJieSuan->setTiliImage();
            pGameUserLvUp.close();
        };
    });
}

void GameLayer::removeUserLvUpView() {
    pGameUserLvUp.remove();
    levelUps -= 1;
    if (levelUps > 0)
        initUserLvUpView(levelUps);
    else if (monstersRevealed > 0)
        initNewEnemyView(monstersRevealed);
}

void GameLayer::initNewEnemyView(int n) {
    pGameDefeatNewEnemy.open([this, n](GameDefeatNewEnemyUI* p) {
        p->initView(UserContent::usercontent()->tujian - n);
        p->onOK = [this] { pGameDefeatNewEnemy.close(); };
    });
}

void GameLayer::removeNewEnemyView() {
    pGameDefeatNewEnemy.remove();
    monstersRevealed -= 1;
    if (monstersRevealed > 0) initNewEnemyView(monstersRevealed);
}
