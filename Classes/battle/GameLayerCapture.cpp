// The monster that comes next and the capture: a monster the player has got past in an earlier
// battle and does not own can be caught for 300 diamonds, once a battle. The ball flies, the
// monster is carried off, the next one enters and a notice confirms the new pet.
#include "app/Seams.h"
#include "battle/BuzhuoTishi.h"
#include "battle/GameLayer.h"
#include "battle/GameLayerMenuUI.h"
#include "battle/GameQiuUI.h"
#include "board/GameBox.h"
#include "data/SettingKeys.h"
#include "data/UserContent.h"
#include "engine/Actions.h"
#include "engine/LabelAtlas.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/Settings.h"

using namespace engine;

namespace {

constexpr int kBallZ = 21;
constexpr int kCarriedZ = 22;
constexpr int kCaptureSound = 31;
constexpr float kBallSeconds = 0.9f;
constexpr const char* kTileMoverKey = "TIleMover";
constexpr const char* kCaptureKey = "buzhuoPetAction";

// A listed pet counts as owned only when its isShow is set; a row without it is passed over, so
// that monster can still be caught.
bool ownsPet(const UserContent& uc, int id) {
    for (const auto& p : uc.petList)
        if (p && p->id == id && p->isShow) return true;
    return false;
}

}  // namespace

void GameLayer::linkCapture() {
    pBuzhuoTishi.closed = [this] { removeBuzhuoNotify(); };
    setCaptureOffer();
    // A monster the player already owns shows its button greyed, should it be shown at all.
    const UserContent* uc = UserContent::usercontent();
    if (!uc->enemyList.empty() && uc->enemyList[0] && ownsPet(*uc, uc->enemyList[0]->id) &&
        pGameMenuUI && pGameMenuUI->pBuzhuo)
        pGameMenuUI->pBuzhuo->setOpacity(150);
}

bool GameLayer::captureAllowed(int index) const {
    const UserContent* uc = UserContent::usercontent();
    int id = 0;
    if (index >= 0 && index < static_cast<int>(fight_.monsters().size()) &&
        fight_.monsters()[index])
        id = fight_.monsters()[static_cast<size_t>(index)]->id;
    else if (index >= 0 && index < static_cast<int>(uc->enemyList.size()) && uc->enemyList[index])
        id = uc->enemyList[static_cast<size_t>(index)]->id;
    if (id <= 0 || ownsPet(*uc, id)) return false;
    // `tujian` counts the monsters reached so far: one at or past it was never got past.
    return !captured && index < uc->tujian;
}

void GameLayer::setCaptureOffer() {
    captureOn = captureAllowed(fight_.monsterIndex());
    if (!pGameMenuUI) return;
    if (Node* button = pGameMenuUI->pBuzhuo.get()) {
        button->setVisible(captureOn);
        if (captureOn) button->setOpacity(255);
    }
    if (pGameMenuUI->priceLabel) pGameMenuUI->priceLabel->setVisible(captureOn);
}

// ---- The next monster ------------------------------------------------------------------------

void GameLayer::ShowNextEPrt() {
    UserContent* uc = UserContent::usercontent();
    if (fight_.monsterIndex() > 2) {
        if (Settings* s = services().settings) {
            s->setBool(settingkeys::isFans, true);
            s->flush();
        }
    }
    setCaptureOffer();
    GamePet* m = currentMonster();
    if (!m) return;
    Sprite* body = m->body.get();
    body->stopAllActions();
    body->setVisible(true);
    body->setRotation(0);
    body->setPosition(fight_.anchors().monsterStand);
    body->setScale(0.5f);
    m->showBars(true);
    m->refreshBar();
    initPetCCEffect(body->getLocalZOrder(), body->getPosition());
    body->runAction(Sequence::create(
        Spawn::create(ScaleTo::create(0.5f, 1), JumpBy::create(0.5f, Vec2(), 20, 2)),
        CallFuncN::create([this](Node* n) {
            setPetEPoint(n);
            PetAction(n);
        })));
    scheduleOnce([this](float) { TIleMover(); }, 0.5f, kTileMoverKey);
    const bool closing = gameBox && gameBox->autoDetonate;
    if (!uc->battlePaused && !closing && !isTeachBattle()) AttackEToPet();
}

void GameLayer::TIleMover() {
    GameBox::BoxsetTileMover();
    if (isTeachBattle() && UserContent::usercontent()->teachStep == 8 && teachLessonsRunning)
        teachFinish();
}

// ---- Capture ---------------------------------------------------------------------------------

bool GameLayer::teachAtCaptureStep() const {
    const UserContent* uc = UserContent::usercontent();
    return uc->teachMode == kTeachPropsStage;
}

void GameLayer::pressCapture() {
    if (!captureOn || gameState != 5 || isTeachBattle() || leaving) return;
    // A ball in flight or an open notice blocks a second press, which would otherwise pay and
    // capture again.
    if (pGameQiu || pBuzhuoTishi || !currentMonster()) return;
    UserContent* uc = UserContent::usercontent();
    if (pGameMenuUI && pGameMenuUI->pBuzhuo) uc->setSpriteImage(pGameMenuUI->pBuzhuo.get());
    // The battle is held before the price is checked, because the refusal opens a notice as well.
    // The notice's handlers release it again.
    uc->battlePaused = true;
    GamePauseFunction();
    // A balance of exactly the price is enough.
    if (uc->Diamond < kCapturePrice) {
        initbuzhuoNotify(BuzhuoTishi::kTooFewDiamonds, getEpetId());
        return;
    }
    initBuzhuoQiu();
}

void GameLayer::initBuzhuoQiu() {
    if (pGameQiu) return;
    UserContent* uc = UserContent::usercontent();
    uc->ShowKaVideo(kCaptureSound);
    LayoutPanel* loaded = panels::loadPanel(this, "QIU.ccbi", "GameQiuUI", loaderFor<GameQiuUI>());
    if ((pGameQiu = dynamic_cast<GameQiuUI*>(loaded))) addChild(pGameQiu, kBallZ);
    // Without its picture the capture still happens; only the ball is missing.
    captured = true;
    capturedId = getEpetId();
    setCaptureOffer();
    const int index = fight_.monsterIndex();
    scheduleOnce(
        [this, index](float) {
            if (fight_.monsterIndex() == index) {
                buzhuoPetAction();
                return;
            }
            // A bullet already in flight felled it under the ball: nothing is left to carry.
            RemoveBuzhuoQiu();
            initbuzhuoNotify(BuzhuoTishi::kCaught, capturedId);
        },
        kBallSeconds, kCaptureKey);
    buzhuoPet();
    // The profile moves with the save: a later raise of the stage must see the capture.
    if (uc->Teaching == kTeachPropsStage) {
        uc->Teaching = kTeachPropsStage + 1;
        uc->store(&UserContent::Teaching);
    }
}

void GameLayer::buzhuoPet() {
    UserContent* uc = UserContent::usercontent();
    const int id = getEpetId();
    const Enemy* monster = nullptr;
    for (const auto& e : uc->enemyList)
        if (e && e->id == id) {
            monster = e.get();
            break;
        }
    if (!monster) {
        log("buzhuoPet: monster %d is not in the monster list; nothing taken", id);
        return;
    }
    uc->add(&UserContent::Diamond, -kCapturePrice);
    uc->petList.push_back(Enemy::capturedFrom(*monster));
    if (uc->petIdSlots.size() < uc->petList.size()) uc->petIdSlots.resize(uc->petList.size(), 0);
    uc->petIdSlots[uc->petList.size() - 1] = id;
    captureOn = false;
    // Always a new row, even beside a listed row of the same kind the player never owned.
    if (!uc->saveMyPetDate(id, 1, 1)) log("buzhuoPet: the pet row of %d could not be saved", id);
    uc->setJson_str("enemy", uc->petListString());
}

void GameLayer::buzhuoPetAction() {
    GamePet* caught = currentMonster();
    captured = true;
    captureOn = false;
    if (!caught) {
        RemoveBuzhuoQiu();
        return;
    }
    caught->refreshBar();
    cancelMonsterCharge();  // the charge ends with the monster that made it
    restartPetMeleeTimer();

    passMonster();
    // The last monster of the line ends the battle only once the notice is dealt with.
    if (currentMonster())
        ShowNextEPrt();
    else
        lineEndsAfterCapture = true;
    capturedId = caught->id;

    Sprite* body = caught->body.get();
    caught->showBars(false);
    body->stopAllActions();
    body->setLocalZOrder(kCarriedZ);
    body->setAnchorPoint(Vec2(0.5f, 0.5f));
    const float w = winSize.width > 0 ? winSize.width : 320;
    const float h = winSize.height > 0 ? winSize.height : 480;
    body->runAction(Sequence::create(
        Spawn::create(ScaleTo::create(1.2f, 0.5f), RotateBy::create(1.2f, 360),
                      EaseSineOut::create(JumpTo::create(1.2f, Vec2(w / 2, h / 2), 50, 1))),
        ScaleTo::create(0, 0), DelayTime::create(1.0f),
        CallFuncN::create([this](Node* n) { removeEpetAction(n); })));
}

void GameLayer::removeEpetAction(Node* body) {
    // The body is hidden, not taken off the layer.
    if (body) body->setVisible(false);
    RemoveBuzhuoQiu();
    initbuzhuoNotify(BuzhuoTishi::kCaught, capturedId);
}

void GameLayer::RemoveBuzhuoQiu() { panels::removePanel(pGameQiu); }

// ---- The notice -------------------------------------------------------------------------------

void GameLayer::initbuzhuoNotify(int kind, int id) {
    BuzhuoTishi* panel = pBuzhuoTishi.open(
        [&](BuzhuoTishi* p) {
            p->initView(kind, id);
            if (kind == BuzhuoTishi::kCaught) {
                p->onOK = [this] {
                    if (!teachAtCaptureStep()) {
                        UserContent::usercontent()->battlePaused = false;
                        GameReFunction();
                    }
                    removeActionbuzhuoNotifyUI();
                };
                return;
            }
            // The notice says why nothing was caught; its OK leads to more diamonds and goes,
            // the notice stays for its close button, which lets the battle go on.
            p->onOK = [this] {
                openDiamondShop();
                if (pBuzhuoTishi) pBuzhuoTishi->hideOK();
            };
            p->onClose = [this] {
                UserContent::usercontent()->battlePaused = false;
                GameReFunction();
                removeActionbuzhuoNotifyUI();
            };
        },
        [this] { buzhuoNotifyBack(); });
    if (panel) return;
    // A notice that cannot be shown must not leave the battle held.
    if (!teachAtCaptureStep()) UserContent::usercontent()->battlePaused = false;
    removeBuzhuoNotify();
}

void GameLayer::buzhuoNotifyBack() {
    pBuzhuoTishi.back();
    const UserContent* uc = UserContent::usercontent();
    if (uc->teachMode == kTeachPropsStage && uc->teachStep == 6) {
        if (teachNoticeIn)
            teachNoticeIn();
        else
            seams::unfilled("the capture lesson's guide (capture notice in)");
    }
}

void GameLayer::removeActionbuzhuoNotifyUI() { pBuzhuoTishi.close(); }

void GameLayer::removeBuzhuoNotify() {
    pBuzhuoTishi.remove();
    const UserContent* uc = UserContent::usercontent();
    if (uc->teachMode == kTeachPropsStage && uc->teachStep == 5) {
        if (teachNoticeGone)
            teachNoticeGone();
        else
            seams::unfilled("the capture lesson's guide (capture notice gone)");
    }
    if (leaving) return;
    // The capture lesson holds the fight until its last step starts it.
    if (!teachAtCaptureStep()) GameReFunction();
    if (lineEndsAfterCapture) {
        lineEndsAfterCapture = false;
        fight_.lineTakenByCapture();
        onLineDefeated();
    }
}
