/*
 * Counts stamina down second by second and charges battles for it. The rules in step and spend
 * work on a copied state and report in flags what happened; countOnProfile and spendOnProfile copy
 * the result into the profile and use those flags to decide when the clock's columns are written.
 */
#include "data/StaminaTick.h"

#include <climits>
#include <cstdio>

#include "data/UserContent.h"

StaminaTick::Step StaminaTick::step(StaminaClock::State s) {
    Step out;
    if (s.tiliTime > INT_MIN) s.tiliTime -= 1;  // a damaged save's countdown must not wrap
    if (s.tiliTime > 0) {
        out.running = true;
    } else if (s.life < StaminaClock::kRefillCap) {
        // Also a countdown that was already at or below 0 (a damaged save): the point is due.
        s.life += 1;
        s.tiliTime = StaminaClock::kSecondsPerPoint;
        out.earned = true;
        out.running = s.life < StaminaClock::kRefillCap;
        out.save = true;
    } else {
        s.tiliTime = 0;
        out.save = true;
    }
    out.state = s;
    return out;
}

StaminaTick::Spend StaminaTick::spend(StaminaClock::State s) {
    Spend out;
    // Read before the cost comes off, because only a drop from the cap or above to below it starts
    // the clock: 32 becomes 27 and starts it, 36 becomes 31 and does not.
    const bool wasStopped = s.life >= StaminaClock::kRefillCap;
    s.life -= kBattleCost;
    if (wasStopped && s.life < StaminaClock::kRefillCap) {
        s.tiliTime = kFirstCountdown;
        out.clockStarted = true;
    }
    out.state = s;
    return out;
}

bool StaminaTick::canStartBattle(int life, int teaching) {
    return life >= kBattleCost || !battleCostsStamina(teaching);
}

std::string StaminaTick::countdownText(int seconds) {
    if (seconds < 0) seconds = 0;
    char text[24];
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}

StaminaTick::Step StaminaTick::countOnProfile(UserContent& p) {
    const Step r = step({p.Life, p.tiliTime});
    p.Life = r.state.life;
    p.tiliTime = r.state.tiliTime;
    // Moves every second in memory but is saved only together with tiliTime, so the stored stamp
    // and countdown describe the same moment.
    p.Time = UserContent::currentTimeNow();
    if (r.earned) p.setMyDate("Life", p.Life);
    if (r.save) {
        p.setMyDateL("Time", p.Time);
        p.setMyDate("tiliTime", p.tiliTime);
    }
    return r;
}

void StaminaTick::spendOnProfile(UserContent& p) {
    if (battleCostsStamina(p.Teaching)) {
        const Spend r = spend({p.Life, p.tiliTime});
        p.Life = r.state.life;
        p.tiliTime = r.state.tiliTime;
        if (r.clockStarted) {
            p.Time = UserContent::currentTimeNow();
            p.setMyDateL("Time", p.Time);
            p.setMyDate("tiliTime", p.tiliTime);
        }
    }
    p.setMyDate("Life", p.Life);
}
