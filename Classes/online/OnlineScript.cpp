/*
 * Turns the words of one script action into calls on the shared `LinkNewwork` client. The first
 * word picks the action, and a malformed head, score or friend uid ends it before anything is
 * sent. A true result means that the call was made, not that the server agreed; the reply comes
 * later through the client.
 */
#include "online/OnlineScript.h"

#include <charconv>

#include "engine/Log.h"
#include "online/LinkNewwork.h"

namespace OnlineScript {

namespace {

bool number(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    // `from_chars` stops at the first character that does not fit, so `p == end` refuses "12x";
    // empty or overflowing text is reported in `ec`.
    return ec == std::errc() && p == end;
}

// The friend list index of `uidText`, or -1 (logged) when the list holds no such friend.
int friendIndex(const LinkNewwork* net, const std::string& uidText) {
    int friendUid = 0;
    const int i = number(uidText, friendUid) ? net->friendIndexOf(friendUid) : -1;
    if (i < 0) engine::log("online: no friend %s in the list", uidText.c_str());
    return i;
}

}  // namespace

bool run(const std::vector<std::string>& words) {
    if (words.empty()) return false;
    LinkNewwork* net = LinkNewwork::link();
    const std::string& what = words[0];
    if (what == "init") {
        net->isSys();
        return true;
    }
    if (what == "register" && words.size() >= 3) {
        int head = 4;
        if (words.size() >= 4 && !number(words[3], head)) return false;
        net->personMode = 0;
        // The client tells a register (0) from an edit by this field, so it is set before the
        // send.
        net->personTab = 0;
        net->sendUserInfo(words[1], head, words[2], words.size() >= 5 ? words[4] : "f");
        return true;
    }
    if (what == "login" && words.size() == 3) {
        net->personMode = 0;
        net->personTab = 1;
        net->sendLogin(words[1], words[2]);
        return true;
    }
    if (what == "addfriend" && words.size() == 2) {
        net->addFriend(words[1]);
        return true;
    }
    if ((what == "give" || what == "ask" || what == "invite") && words.size() == 2) {
        const int i = friendIndex(net, words[1]);
        if (i < 0) return false;
        if (what == "give")
            net->giveTili(i);
        else if (what == "ask")
            net->getTili(i);
        else
            net->yaoqingFriend(i);
        return true;
    }
    if (what == "sync" && words.size() == 2) {
        int score = 0;
        if (!number(words[1], score)) return false;
        // Just the score goes out: each -1 is left out, and the 0 for `exp` is dropped with the
        // absent friend uid.
        net->setContent(score, -1, -1, -1, -1, -1, -1, 0);
        return true;
    }
    engine::log("online: cannot do '%s'", what.c_str());
    return false;
}

}  // namespace OnlineScript
