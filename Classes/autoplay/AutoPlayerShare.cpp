// What the bot does with a new best score: the first of the day is shared to the microblog,
// as a player after the daily diamonds would; the rest go straight on to the settlement.
#include "app/LayoutPanel.h"
#include "autoplay/AutoPlayer.h"
#include "data/UserContent.h"

bool AutoPlayer::answerShare(LayoutPanel* panel) {
    if (panel->getClassName() == "ShareViewUI") {
        if (shareSent_ != panel) {
            shareSent_ = panel;
            return pressButton(findNamed(panel, "pweibobutton"));
        }
        return pressButton(findNamed(panel, "pExitButton"));
    }
    if (bestShared_ != panel && !UserContent::usercontent()->sharedToday) {
        bestShared_ = panel;
        return pressButton(findNamed(panel, "pShare"));
    }
    return pressButton(findNamed(panel, "pOKButton"));
}
