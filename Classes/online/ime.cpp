/*
 * Builds the addresses of the community web pages from the stored game and device values and hands
 * them to the host to show. The fields start empty, so `setGinfo` and `jni_getUUid` have to run
 * before `getUrl`; the uid is read from `LinkNewwork` at each call instead. An empty address means
 * offline or no such page, and both methods that hand one over stop on it.
 */
#include "online/ime.h"

#include <cstdio>
#include <cstring>

#include "data/UserContent.h"
#include "engine/Director.h"
#include "engine/Host.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/Url.h"
#include "online/LinkNewwork.h"

ime* ime::newIme() {
    static ime* instance = new ime();
    return instance;
}

void ime::setGinfo(const std::string& g, const std::string& v, const std::string& p) {
    gameId = g;
    version = v;
    platform = p;
}

void ime::jni_getUUid(const std::string& id) { deviceId = id; }

// In UTF-8, "a b+é" leaves the first pass as "a+b%2b" and the two raw bytes of "é", and the second
// as "a+b%2b%c3%a9". A typed '+' is escaped, so it cannot be taken for a space.
std::string ime::URLEncode(const std::string& text) {
    static const char* kReserved = "/< >%^[]`+$,@:;!#?=&";
    auto hex = [](std::string& out, unsigned char c) {
        char buf[4];
        std::snprintf(buf, sizeof buf, "%%%02x", c);
        out += buf;
    };
    // First pass: the URL's own punctuation (a space becomes '+').
    std::string first;
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        // `strchr` also finds the terminating zero, so a zero byte is kept away from it and left
        // for the second pass to escape.
        if (c == ' ')
            first += '+';
        else if (c != 0 && std::strchr(kReserved, ch))
            hex(first, c);
        else
            first += ch;
    }
    // Second pass: control bytes, everything above 'z' and every byte of a multi-byte character.
    std::string out;
    for (char ch : first) {
        const auto c = static_cast<unsigned char>(ch);
        // '%' and '+' lie between the two bounds, so what the first pass wrote is not escaped
        // again.
        if (c <= 0x20 || c > 0x7A)
            hex(out, c);
        else
            out += ch;
    }
    return out;
}

std::string ime::getUrl(int page) const {
    using engine::percentEncode;
    const std::string device = percentEncode(deviceId), game = percentEncode(gameId);
    const std::string uid = std::to_string(LinkNewwork::link()->uid);
    std::string path;
    switch (page) {
        case Person:
            path = "/person/" + device + "/" + game + "/" + percentEncode(version);
            break;
        case Friends:
            path = "/friendlist/" + device + "/" + game;
            break;
        case Messages:
            path = "/msg_center/" + device + "/" + game;
            break;
        case Ranking:
            path = "/rank/" + device + "/" + game;
            break;
        case MoreGames:
            path = "/more_game/" + device + "/" + game;
            break;
        case Redeem:
            path = "/redeem/" + uid + "/" + game;
            break;
        case Talk:
            path = "/talk/" + device + "/" + uid + "/" + game;
            break;
        case FriendSearch:
            path = "/fr_srch/" + device + "/" + game;
            break;
        case Notices:
            path = "/huodong/" + device + "/" + game + "/" + percentEncode(platform);
            break;
        default:
            return {};
    }
    return LinkNewwork::urlFor(path);
}

void ime::showWebView(const std::string& url) {
    engine::Host* host = engine::services().host;
    if (!host || url.empty()) return;
    const engine::Size frame = engine::Director::getInstance()->getFrameSize();
    // The pages always take the whole screen.
    if (!host->callInts("displayWebView",
                        {0, 0, static_cast<int>(frame.width), static_cast<int>(frame.height)}))
        engine::log("jni: %s 函数不存在", "displayWebView");
    // The view is asked for first and then given its address: `callInts` carries just the frame's
    // numbers, so the text needs a call of its own.
    UserContent::usercontent()->diaoyongJavaFuncWX("updateURL", url);
}

bool ime::openHuodong(engine::Node* layer, const std::string& hostClass) const {
    const std::string url = getUrl(Notices);
    engine::Host* host = engine::services().host;
    // Tested before the host, so being offline returns without a log line about a missing method.
    if (url.empty()) return false;
    if (!host || !host->callText("openHuodong", url)) {
        engine::log("jni: %s 函数不存在", "openHuodong");
        return false;
    }
    engine::log("notices: handed to %s", hostClass.c_str());
    return true;
}
