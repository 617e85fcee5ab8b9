// The profile's calls into the host (payment, offer walls, share texts).
#include "app/GameState.h"
#include "data/UserContent.h"
#include "engine/Host.h"
#include "engine/Log.h"
#include "engine/Services.h"

namespace {

void missing(const std::string& method) { engine::log("jni: %s 函数不存在", method.c_str()); }

}  // namespace

void UserContent::diaoyongJavaFunc(int product) {
    // The missing-function line is logged in two cases: no host service is set, or the host's call
    // returns a zero result.
    engine::Host* host = engine::services().host;
    if (!host || !host->callInt("fufei", product)) missing("fufei");
}

void UserContent::diaoyongJavaFuncAD(const std::string& method) {
    // The count goes up before the host is looked up, so a call that finds no host is still
    // counted.
    if (method != "showWPPopAd") ++GameState::current.offerCalls[method];
    engine::Host* host = engine::services().host;
    if (!host || !host->callVoid(method)) missing(method);
}

void UserContent::diaoyongJavaFuncWX(const std::string& method, const std::string& text) {
    engine::Host* host = engine::services().host;
    if (!host || !host->callText(method, text)) missing(method);
}

void UserContent::goumaiCallBackByJava(int code) {
    purchasePending = false;
    // Codes 0 to 4 count as success; 5 or -1 ends the pending state with the flag false.
    purchaseSucceeded = code >= 0 && code <= 4;
}
