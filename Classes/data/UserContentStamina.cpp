// The profile's stamina clock and the game server's clock.
#include <climits>
#include <cstdint>

#include "data/StaminaClock.h"
#include "data/UserContent.h"
#include "engine/Clock.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/Services.h"

namespace {

// Reads the service pointer on each call, so a clock set later is picked up; with none set, the
// function-local system clock stands in and callers still get a valid reference.
const engine::Clock& deviceClock() {
    static engine::SystemClock fallback;
    engine::Clock* c = engine::services().clock;
    return c ? *c : fallback;
}

}  // namespace

int64_t UserContent::currentTimeNow() {
    const int64_t us = deviceClock().nowMicroseconds();
    // Whole seconds and the remainder are converted apart, with the rest below a millisecond cut
    // off: 1234567890 us is 1234 s and 567890 us, so 1234000 + 567 = 1234567.
    const int64_t seconds = us / 1000000;
    return seconds * 1000 + (us % 1000000) / 1000;
}

int64_t UserContent::currentTimeNow2() { return deviceClock().nowMicroseconds() / 1000000; }

bool UserContent::setTime() {
    // On the start scene the clock in memory is not the save's: the load credits the time away.
    if (!profileLoaded() || Life >= StaminaClock::kRefillCap) return false;
    const int64_t now = currentTimeNow();
    const StaminaClock::State before{Life, tiliTime};
    const StaminaClock::State after =
        StaminaClock::catchUp(before, StaminaClock::elapsedSeconds(Time, now));
    const bool earned = after.life > before.life;
    Life = after.life;
    tiliTime = after.tiliTime;
    if (earned) setMyDate("Life", Life);
    Time = now;
    setMyDateL("Time", Time);
    setMyDate("tiliTime", tiliTime);
    if (earned && (hubShown || settlementShown) && staminaChanged) staminaChanged();
    return earned;
}

void UserContent::DateUpTime() {
    if (!profileLoaded() || Life >= StaminaClock::kRefillCap) return;
    Time = currentTimeNow();
    setMyDateL("Time", Time);
    setMyDate("tiliTime", tiliTime);
}

void UserContent::getrequestUrl() {
    const std::string host = serverHost();
    engine::Http* http = engine::services().http;
    if (host.empty() || !http) {
        // No server to ask: the calendar waits for a time it can trust.
        engine::log("getTime: offline");
        serverTimeValid = false;
        return;
    }
    engine::HttpRequest request;
    request.url = "http://" + host + "/getTime";
    request.tag = "100";
    // The profile lives for the whole run, so the reply can always reach it.
    request.onComplete = [this](const engine::HttpResponse& r) { onHttpRequestCompleted(r); };
    http->send(std::move(request));
}

void UserContent::onHttpRequestCompleted(const engine::HttpResponse& r) {
    if (!r.succeeded) {
        engine::log("getTime failed: %s", r.error.c_str());
        serverTimeValid = false;
        return;
    }
    // The body is a decimal count of milliseconds; anything else is no time at all.
    size_t i = 0;
    while (i < r.body.size() &&
           (r.body[i] == ' ' || r.body[i] == '\n' || r.body[i] == '\r' || r.body[i] == '\t'))
        ++i;
    size_t end = r.body.size();
    while (end > i && (r.body[end - 1] == ' ' || r.body[end - 1] == '\n' ||
                       r.body[end - 1] == '\r' || r.body[end - 1] == '\t'))
        --end;
    bool digits = end > i && end - i <= 18;
    for (size_t j = i; digits && j < end; ++j) digits = r.body[j] >= '0' && r.body[j] <= '9';
    int64_t ms = 0;
    for (size_t j = i; digits && j < end; ++j) ms = ms * 10 + (r.body[j] - '0');
    if (!digits || ms / 1000 > INT_MAX) {
        engine::log("getTime: reply is not a time: '%.40s'", r.body.c_str());
        serverTimeValid = false;
        return;
    }
    serverTime = static_cast<int>(ms / 1000);
    serverTimeValid = true;
}
