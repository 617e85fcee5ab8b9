// The 21-day sign-in calendar without a screen: the rewards of each day, the make-up prices,
// the day index from the server clock, the day check of the hub's entry and what a make-up
// sign-in costs and brings.
#pragma once

#include <json/json.h>

#include <array>
#include <cstdint>
#include <vector>

namespace SignInRules {

inline constexpr int kDays = 21;
using Claimed = std::array<bool, kDays>;

/// Reward types: carrot coins, brushes (`Props7`), stamina, element power (`Props6`), the
/// calendar's pet.
enum Type : int { kCarrots = 1, kBrush = 2, kStamina = 3, kElement = 4, kPet = 5 };
inline constexpr int kPetId = 39;

struct Reward {
    int type = 0;
    int amount = 0;
    bool operator==(const Reward&) const = default;
};
using Rewards = std::vector<Reward>;

/// The rewards of day index `day` (0..20); empty for any other.
Rewards rewardsOf(int day);
/// Diamonds to make up day index `day` when it was missed.
int makeUpPrice(int day);
/// The preview box of a day's rewards: 0, 1 or 2 (its layout and size).
int previewKind(int day);
/// The box's height: the layout's own, 27 points per two entries, and 15.
float boxHeight(float layoutHeight, int entries);

/// Today's day index: the day of the year of `serverTime` minus that of `timeDate`, both in
/// the local calendar.
int dayNumber(int64_t serverTime, int64_t timeDate);

/// What the hub's entry does about the calendar today.
struct DayCheck {
    int day = 0;             // today's day index (0 once restarted)
    bool needed = false;     // the calendar opens
    bool restart = false;    // a new calendar starts today (`TimeDate` = the server time)
    bool petOffer = false;   // the last day is past unclaimed: day 0's calendar and the pet
    bool clearIsQD = false;  // today is unclaimed: the claim mark goes
};
/// The day check at server time `serverTime` of a calendar started at `timeDate` (0: none
/// yet). An index past 21, a negative one (a new year), a calendar of another year and one
/// never started all start anew.
DayCheck dayCheck(int64_t serverTime, int64_t timeDate, const Claimed& claimed);

/// The make-up sign-in open on day index `today`: the missed days before it, their price and
/// their rewards summed by type (types in order 1..5).
struct MakeUp {
    std::vector<int> missed;
    int price = 0;
    Rewards bundle;
};
MakeUp makeUp(int today, const Claimed& claimed);

/// The report's "signin" section for the profile as it stands (`serverTime` as last heard).
Json::Value report();

}  // namespace SignInRules
