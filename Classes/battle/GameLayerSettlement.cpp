// The end of a battle: the game-over menu, the settlement that banks the carrots, adds the
// experience and counts the final score, then one level-up panel per level gained and one
// new-monster panel per handbook entry; the settlement's OK goes back to the hub.
#include "app/PanelHost.h"
#include "battle/GameDefeatNewEnemyUI.h"
#include "battle/GameJieSuan.h"
#include "battle/GameLayer.h"
#include "battle/GameOverMenuUI.h"
#include "battle/GameUserLvUp.h"
#include "battle/SettlementRules.h"
#include "data/UserContent.h"

using namespace engine;

namespace {
const panels::PanelSetup kGameOverMenuSetup{
    .file = "UITY2.ccbi", .className = "GameOverMenuUI", .zOrder = 20};
const panels::PanelSetup kJiesuanSetup{.file = "UIjiesuan.ccbi",
                                       .className = "GameJieSuan",
                                       .zOrder = 20,
                                       .close = panels::CloseStyle::SlideOut};
const panels::PanelSetup kUserLvUpSetup{.file = "UIjueseshengji.ccbi",
                                        .className = "GameUserLvUp",
                                        .zOrder = 20,
                                        .tag = 20,
                                        .close = panels::CloseStyle::SlideOut};
const panels::PanelSetup kNewEnemySetup{.file = "UIjibaixingw.ccbi",
                                        .className = "GameDefeatNewEnemyUI",
                                        .zOrder = 20,
                                        .tag = 20,
                                        .close = panels::CloseStyle::SlideOut};
}  // namespace

void GameLayer::linkSettlement() {
    openGameOverMenu = [this] { initGameMenuView(); };
    openSettlement = [this] { initJiesuanView(); };
    settlementBonus = [this] { return jiesuanEmax() + jiesuanLvp(); };
}

int GameLayer::jiesuanEmax() const {
    std::vector<int> bonuses;
    bonuses.reserve(monsterFighters.size());
    for (const auto& m : monsterFighters) bonuses.push_back(m ? m->clearBonus : 0);
    return SettlementRules::monsterBonus(bonuses, monstersDefeated);
}

int GameLayer::jiesuanLvp() const {
    const UserContent* uc = UserContent::usercontent();
    return SettlementRules::levelBonus(uc->battleScore, uc->LV);
}

void GameLayer::initGameMenuView() {
    panels::openPanel(this, pGameOverMenu, kGameOverMenuSetup,
                      [](GameOverMenuUI* p) { p->initView(); });
}

void GameLayer::initJiesuanView() {
    if (pGameJieSuan) return;
    const UserContent* uc = UserContent::usercontent();
    settlementExp = SettlementRules::experienceGain(uc->battleScore);
    panels::openPanel(
        this, pGameJieSuan, kJiesuanSetup,
        [this, uc](GameJieSuan* p) {
            p->initView(uc->battleScore, settlementExp, uc->battleCarrots);
            p->onOK = [this] {
                removeJiesuanView();
                gotoPropsMenu();
            };
        },
        [this] { JiesuanViewBack(); });
}

void GameLayer::JiesuanViewBack() {
    GameJieSuan* panel = pGameJieSuan;
    if (!panel || panel->isClosing()) return;
    panels::backPanel(panel);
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

void GameLayer::removeJiesuanView() {
    unschedule("settlementFollowUps");
    panels::removePanel(pGameUserLvUp);
    panels::removePanel(pGameDefeatNewEnemy);
    panels::removePanel(pGameJieSuan);
    panels::removePanel(pGameOverMenu);
}

void GameLayer::initUserLvUpView(int n) {
    panels::openPanel(this, pGameUserLvUp, kUserLvUpSetup, [this, n](GameUserLvUp* p) {
        p->initView(UserContent::usercontent()->LV - n + 1);
        p->onTaken = [this] {
            if (pGameJieSuan) pGameJieSuan->setTiliImage();
            panels::closePanel(pGameUserLvUp, kUserLvUpSetup.close,
                               [this] { removeUserLvUpView(); });
        };
    });
}

void GameLayer::removeUserLvUpView() {
    panels::removePanel(pGameUserLvUp);
    levelUps -= 1;
    if (levelUps > 0)
        initUserLvUpView(levelUps);
    else if (monstersRevealed > 0)
        initNewEnemyView(monstersRevealed);
}

void GameLayer::initNewEnemyView(int n) {
    panels::openPanel(this, pGameDefeatNewEnemy, kNewEnemySetup,
                      [this, n](GameDefeatNewEnemyUI* p) {
                          p->initView(UserContent::usercontent()->tujian - n);
                          p->onOK = [this] {
                              panels::closePanel(pGameDefeatNewEnemy, kNewEnemySetup.close,
                                                 [this] { removeNewEnemyView(); });
                          };
                      });
}

void GameLayer::removeNewEnemyView() {
    panels::removePanel(pGameDefeatNewEnemy);
    monstersRevealed -= 1;
    if (monstersRevealed > 0) initNewEnemyView(monstersRevealed);
}
