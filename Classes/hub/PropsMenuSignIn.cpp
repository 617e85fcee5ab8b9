// The hub's sign-in calendar: the day check of the entry sequence, the calendar and the last
// day's pet offer.
#include "data/UserContent.h"
#include "hub/PropsMenu.h"
#include "signin/BQPetView.h"
#include "signin/MenuQiandao.h"
#include "signin/SignIn.h"

bool PropsMenu::openSignInIfDue() {
    // Only the server's clock dates the calendar: the device's can be moved at will.
    if (!UserContent::usercontent()->profileLoaded() || !SignIn::serverClockKnown()) return false;
    if (getTimeAndDay()) return false;
    if (buqianNeeded) {
        initNewQiandaoView(0);
        initNewBuqianView();
    } else {
        initNewQiandaoView(getDayNumber());
    }
    // A calendar that could not be shown must not hold up the rest of the entry.
    return pMenuQiandao != nullptr;
}

bool PropsMenu::getTimeAndDay() {
    const SignInRules::DayCheck c = SignIn::checkToday();
    buqianNeeded = c.petOffer;
    return !c.needed;
}

int PropsMenu::getDayNumber() { return SignIn::dayNumber(); }

void PropsMenu::setTimeisQD() {
    UserContent* uc = UserContent::usercontent();
    if (!uc->isQD) return;
    uc->isQD = 0;
    uc->setMyQDDate("isQD", 0);
}

void PropsMenu::initNewQiandaoView(int day) {
    pMenuQiandao.closed = [this] {
        removeNewQiandaoView();
        renwu();
    };
    pMenuQiandao.open([this, day](MenuQiandao* p) {
        p->onGranted = [this] {
            addLuoboNumber();
            MinZuanshiNumber();
            setTiliNumber();
            petsChanged();
        };
        p->toDiamondShop = [this] { openDiamondShop(0); };
        p->initView(day);
    });
}
void PropsMenu::NewQiandaoViewBack() { pMenuQiandao.back(); }
void PropsMenu::removeActionNewQiandaoViewUI() { pMenuQiandao.close(); }
void PropsMenu::removeNewQiandaoView() { pMenuQiandao.remove(); }

void PropsMenu::initNewBuqianView() {
    pBQPetView.open([this](BQPetView* p) {
        auto finish = [this] {
            SignIn::finishPetOffer();
            removeActionbuqianViewUI();
            removeActionNewQiandaoViewUI();
        };
        p->onFinish = finish;
        p->onAdopt = [this, finish] {
            switch (SignIn::adoptPet()) {
                case SignIn::Result::Done:
                    MinZuanshiNumber();
                    petsChanged();
                    finish();
                    break;
                case SignIn::Result::ShortOfDiamonds:
                    openDiamondShop(0);
                    break;
                default:
                    break;
            }
        };
        p->initView();
    });
}
void PropsMenu::buqianViewBack() { pBQPetView.back(); }
void PropsMenu::removeActionbuqianViewUI() { pBQPetView.close(); }
void PropsMenu::removebuqianView() { pBQPetView.remove(); }
