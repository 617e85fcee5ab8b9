// The props stage's battle: the guide leads to the capture button, waits for the capture
// notice and starts the fight once the lesson is done.
#include "battle/GameLayer.h"
#include "data/UserContent.h"
#include "tutorial/PlayerGuide.h"

namespace {

constexpr int kStage = GameLayer::kTeachPropsStage;

// The notice's arrival or removal re-points only at the step that waits for it.
void repointAt(GameLayer* battle, int step) {
    const UserContent* uc = UserContent::usercontent();
    if (uc->teachMode != kStage || uc->teachStep != step) return;
    if (PlayerGuide* g = PlayerGuide::find(battle)) g->ShowRectPoint(kStage);
}

}  // namespace

void PlayerGuide::attachToBattle(GameLayer* battle) {
    if (!battle) return;
    battle->showStageGuide = [battle] {
        PlayerGuide* g = on(battle);
        if (!g) {
            battle->StarGame();  // without a guide the lesson would hold the fight for good
            return;
        }
        g->onStartPlay = [battle] {
            UserContent::usercontent()->battlePaused = false;
            battle->GameReFunction();
            battle->StarGame();
        };
        g->ShowRectPoint(kStage);
    };
    battle->teachNoticeIn = [battle] { repointAt(battle, 6); };
    battle->teachNoticeGone = [battle] { repointAt(battle, 5); };
}
