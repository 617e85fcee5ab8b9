/*
 * Turns calendar actions into save transactions on the user profile. A claim, a make-up and an
 * adoption first check that they are allowed, then let grantOf work out the resulting column
 * values without changing anything, and hand these to store, which saves them together with any
 * day marks and touches the pet record only on success. checkToday has to come before a claim: it
 * starts a new calendar or clears the isQD mark of an earlier day, which would otherwise make
 * claim refuse.
 */
#include "signin/SignIn.h"

#include <string>
#include <utility>
#include <vector>

#include "data/UserContent.h"
#include "engine/Log.h"

namespace SignIn {

namespace {

using Columns = std::vector<std::pair<std::string, int>>;

// The grants of `rewards` on top of the profile as it stands, the pet's row when it comes.
struct Grant {
    Columns columns;
    bool pet = false;
    UserContent::PetRowStore petRow;
    Enemy* petRecord = nullptr;
};

Grant grantOf(const SignInRules::Rewards& rewards, int diamondsSpent) {
    const UserContent* uc = UserContent::usercontent();
    // The columns get absolute totals built from the current profile, so a grant must be stored
    // before anything else changes these fields, or that change is overwritten.
    int gold = uc->GameGold, brush = uc->Props7, life = uc->Life, element = uc->Props6;
    bool stamina = false;
    Grant g;
    for (const SignInRules::Reward& r : rewards) {
        switch (r.type) {
            case SignInRules::kCarrots:
                gold += r.amount;
                break;
            case SignInRules::kBrush:
                brush += r.amount;
                break;
            case SignInRules::kStamina:
                life += r.amount;
                stamina = true;
                break;
            case SignInRules::kElement:
                element += r.amount;
                break;
            case SignInRules::kPet:
                // The amount is not read: a grant brings the pet once, or one level when it is
                // already shown.
                g.pet = true;
                break;
            default:
                break;
        }
    }
    if (gold != uc->GameGold) g.columns.emplace_back("GameGold", gold);
    if (brush != uc->Props7) g.columns.emplace_back("Props7", brush);
    if (element != uc->Props6) g.columns.emplace_back("Props6", element);
    if (stamina) {
        // No cap applies: a Life of 20 plus 25 is stored as 45.
        g.columns.emplace_back("Life", life);
        // Full: no refill is counting down any more.
        if (life > 29) g.columns.emplace_back("tiliTime", 0);
    }
    // The balance is not checked here: makeUp and adoptPet compare Diamond with the price before
    // they call.
    if (diamondsSpent) g.columns.emplace_back("Diamond", uc->Diamond - diamondsSpent);
    if (g.pet) {
        for (size_t i = 0; i < uc->petList.size(); ++i) {
            Enemy* p = uc->petList[i].get();
            if (!p || p->id != SignInRules::kPetId) continue;
            g.petRecord = p;
            g.petRow.index = static_cast<int>(i);
            g.petRow.owned = true;
            // A pet already shown gains a level, 3 becoming 4; one not yet shown arrives at the
            // level its record holds.
            g.petRow.lv = p->isShow ? p->lv + 1 : p->lv;
            break;
        }
        if (!g.petRecord) engine::log("签到: the save has no row of pet %d", SignInRules::kPetId);
    }
    return g;
}

// Stores the grant with the calendar's own columns in one transaction; then the pet record.
bool store(const Grant& g, const Columns& signIn) {
    UserContent* uc = UserContent::usercontent();
    if (!uc->storeTogether(g.columns, g.petRecord ? &g.petRow : nullptr, signIn)) return false;
    if (Enemy* p = g.petRecord) {
        if (p->isShow) {
            p->lv = g.petRow.lv;
            p->setHPNumber();
            p->setAttackNumber();
        }
        p->isShow = true;
    }
    return true;
}

std::string dayColumn(int day) { return "day" + std::to_string(day); }

}  // namespace

bool serverClockKnown() {
    const UserContent* uc = UserContent::usercontent();
    return uc->serverTimeValid && uc->serverTime > 0;
}

int dayNumber() {
    const UserContent* uc = UserContent::usercontent();
    return SignInRules::dayNumber(uc->serverTime, uc->TimeDate);
}

SignInRules::DayCheck checkToday() {
    if (!serverClockKnown()) return {};
    UserContent* uc = UserContent::usercontent();
    SignInRules::DayCheck c = SignInRules::dayCheck(uc->serverTime, uc->TimeDate, uc->day);
    if (c.restart) {
        // The start date and the 21 cleared days go in one transaction: a new date beside old
        // marks would show days as claimed.
        Columns fresh{{"TimeDate", uc->serverTime}, {"isQD", 0}};
        for (int i = 0; i < SignInRules::kDays; ++i) fresh.emplace_back(dayColumn(i), 0);
        // Unsaved, the old calendar would come back at the next start: better not to open.
        if (!uc->storeTogether({}, nullptr, fresh)) return {};
    } else if (c.clearIsQD && uc->isQD) {
        uc->isQD = 0;
        uc->setMyQDDate("isQD", 0);
    }
    return c;
}

Result claim(int day) {
    UserContent* uc = UserContent::usercontent();
    // The range test comes first because it guards the array index at the end of the condition.
    if (day < 0 || day >= SignInRules::kDays || uc->isQD || uc->day[static_cast<size_t>(day)])
        return Result::Refused;
    const Grant g = grantOf(SignInRules::rewardsOf(day), 0);
    if (!store(g, {{dayColumn(day), 1}})) return Result::NotSaved;
    // Today's mark lives in memory: the claimed day is what the next check reads.
    uc->isQD = 1;
    return Result::Done;
}

Result makeUp(int today) {
    UserContent* uc = UserContent::usercontent();
    const SignInRules::MakeUp m = SignInRules::makeUp(today, uc->day);
    // Days 0 to 2 cost nothing, so when only these are missed the price is 0 and the call is
    // refused; with day 3 missed too, all go for 20.
    if (m.missed.empty() || m.price <= 0) return Result::Refused;
    if (uc->Diamond < m.price) return Result::ShortOfDiamonds;
    Columns days;
    for (int d : m.missed) days.emplace_back(dayColumn(d), 1);
    return store(grantOf(m.bundle, m.price), days) ? Result::Done : Result::NotSaved;
}

Result adoptPet() {
    UserContent* uc = UserContent::usercontent();
    if (uc->Diamond < kPetPrice) return Result::ShortOfDiamonds;
    // No day is marked here, so buying the pet does not close the offer; finishPetOffer does.
    return store(grantOf({{SignInRules::kPet, 1}}, kPetPrice), {}) ? Result::Done
                                                                   : Result::NotSaved;
}

Result finishPetOffer() {
    UserContent* uc = UserContent::usercontent();
    // At index 21 the day check looks at day 20, so marking that day is what keeps the offer from
    // coming back.
    return uc->storeTogether({}, nullptr, {{dayColumn(20), 1}, {"isQD", 1}}) ? Result::Done
                                                                             : Result::NotSaved;
}

}  // namespace SignIn
