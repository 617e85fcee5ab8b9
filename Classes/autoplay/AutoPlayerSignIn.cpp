// The bot on the sign-in calendar: it claims today, makes up missed days when the diamonds
// are there to spare, takes the last day's pet when it can pay for it, and closes.
#include "app/LayoutPanel.h"
#include "autoplay/AutoPlayer.h"
#include "data/UserContent.h"
#include "signin/BQPetView.h"
#include "signin/MenuQiandao.h"
#include "signin/SignIn.h"

bool AutoPlayer::answerSignIn(LayoutPanel* panel) {
    const UserContent* uc = UserContent::usercontent();
    if (auto* offer = dynamic_cast<BQPetView*>(panel)) {
        const bool adopt = uc->Diamond >= SignIn::kPetPrice;
        return pressButton(adopt ? offer->plingyangButton.get() : offer->pjujueButton.get());
    }
    auto* calendar = dynamic_cast<MenuQiandao*>(panel);
    if (!calendar) return false;
    if (calendar->pOKButton && calendar->pOKButton->isVisible())
        return pressButton(calendar->pOKButton.get());
    // Diamonds kept for a revive come first.
    if (!calendar->makeUpDone && calendar->makeUpPrice > 0 &&
        uc->Diamond >= calendar->makeUpPrice + 60 && calendar->pbuqianButton &&
        calendar->pbuqianButton->isVisible())
        return pressButton(calendar->pbuqianButton.get());
    return pressButton(calendar->pExitButton.get());
}
