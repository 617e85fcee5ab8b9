// The sign-in calendar applied to the profile: the day check of the hub's entry, a claim, a
// make-up sign-in and the last-day pet offer. Each lands in the save whole or not at all, so
// a claim is granted once however the taps come and whenever the process dies.
#pragma once

#include "signin/SignInRules.h"

namespace SignIn {

/// What a claim, make-up or adoption came to.
enum class Result {
    Done,             // granted and stored
    Refused,          // nothing to grant (already claimed, no day missing, out of range)
    ShortOfDiamonds,  // the price is more than the player has: nothing changed
    NotSaved,         // the save refused it: nothing changed, in the save or in memory
};

/// Whether the server clock can date the calendar.
bool serverClockKnown();
/// The hub's day check (`getTimeAndDay`) at the server time: a calendar to start anew is
/// started and stored, an unclaimed today clears the claim mark. Runs only with a known
/// server clock (else nothing is needed).
SignInRules::DayCheck checkToday();
/// Today's day index of the running calendar by the server clock.
int dayNumber();

/// Grants day `day`'s rewards and marks it claimed; refused when it is claimed already or
/// today's mark (`isQD`) is set.
Result claim(int day);
/// Claims every missed day before `today` for their summed price in diamonds.
Result makeUp(int today);
/// The calendar's pet for its price (30 diamonds).
inline constexpr int kPetPrice = 30;
Result adoptPet();
/// The last-day offer answered: the last day and today's mark are stored as done.
Result finishPetOffer();

}  // namespace SignIn
