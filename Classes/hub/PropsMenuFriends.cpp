// The hub's account and friend panels: the account panel (register, log in, edit) and the
// add-friend panel, and where the rest of the hub leads into them.
#include "data/UserContent.h"
#include "friends/PersonView.h"
#include "friends/UIAddFriend.h"
#include "hub/PropsMenu.h"
#include "online/LinkNewwork.h"

void PropsMenu::wireFriends() {
    // An account that has a password is registered already: nothing to offer.
    offerRegistration = [this] {
        if (UserContent::usercontent()->noPassword) initPersonInfoView(0);
    };
}

void PropsMenu::initPersonInfoView(int mode) {
    if (!LinkNewwork::link()->switchOn) return;
    pPersonView.open([mode](PersonView* p) { p->initView(mode); });
}
void PropsMenu::removePersonView() { pPersonView.close(); }

void PropsMenu::initUIAddFriend() {
    if (!LinkNewwork::link()->switchOn) return;
    pUIAddFriend.open();
}
void PropsMenu::removeUIAddFriend() { pUIAddFriend.close(); }
