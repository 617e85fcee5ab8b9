// The rules of friend fusion that need no screen: what a friend's best score is worth, the
// stored "FriendInfo" text, the day's draw of free friends and what touching a row costs.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/UserContent.h"

namespace engine {
class Random;
}

namespace FusionRules {

using Entry = UserContent::FusionEntry;

inline constexpr int kFree = 0, kPayCarrots = 1, kPayDiamonds = 2;
inline constexpr int kDiamondPrice = 10;
inline constexpr int kMaxLevel = 8;
/// Milliseconds of the device clock the day's free friends last.
inline constexpr int64_t kDrawEvery = 86399999;

/// What one row offers, from the friend's best score.
struct Offer {
    int level = 0;
    int lifeBonus = 0;  // percent
    int atkBonus = 0;   // percent
    int carrotPrice = 0;
    int diamondPrice = kDiamondPrice;
    int exp = 0;  // experience the friend earns through the score sync
};
Offer offerFor(int64_t best);
/// The price of `offer` for an entry of `kind` (0 when free).
int priceOf(const Offer& offer, int kind);

/// The kind of a friend: fused today (ht_time set) pays diamonds, else free when the uid is one
/// of `freeFriends`, else carrot coins.
int kindFor(int64_t htTime, int uid, const std::array<int, 3>& freeFriends);

/// "FriendInfo" read into uid -> best score text. Pairs that do not read as a uid and a
/// decimal score are left out; the others still count.
std::map<int, std::string> parseFriendInfo(const std::string& text);
/// uid -> best score joined as "uid^score|uid^score".
std::string writeFriendInfo(const std::map<int, std::string>& scores);
/// The text a first opening stores: every entry as "uid^best".
std::string initialFriendInfo(const std::vector<Entry>& entries);
/// Raises `scores[uid]` to `best` when that is higher (or unknown); true when it changed.
bool raiseBest(std::map<int, std::string>& scores, int uid, int64_t best);
/// The higher of `best` and the score kept for `uid`.
int64_t bestOf(const std::map<int, std::string>& scores, int uid, int64_t best);

/// Whether the day's draw is due: never drawn (`lastDraw` empty or unreadable), or more than
/// `kDrawEvery` ms since.
bool drawDue(const std::string& lastDraw, int64_t nowMs);
/// The free / not-free tokens for `n` candidate friends (true = free) from `random`: all free
/// when n <= 3, else slot by slot until three are free or the slots run out.
std::vector<bool> drawTokens(int n, engine::Random& random);
/// Hands the tokens out over the candidates of `entries` (kind 0 or 1) in order: a free one
/// becomes kind 0 and takes the next of the three free slots, the others kind 1. Returns the
/// new free friends (0 for an empty slot).
std::array<int, 3> applyTokens(std::vector<Entry>& entries, const std::vector<bool>& tokens);

/// The balances the fusion panel takes its prices from, in memory.
struct Wallet {
    int carrots = 0;
    int diamonds = 0;
};
/// The panel's choice.
struct Choice {
    int row = -1;  // -1 none
    int kind = kFree;
    int price = 0;
};
enum class Touch { NeedCarrots, NeedDiamonds, Chosen, Dropped, Changed };
/// Touching row `row` of `kind` at `price`: the shop when short, else choose, drop or change,
/// with the old price given back and the new one taken.
Touch touchRow(Wallet& wallet, Choice& choice, int row, int kind, int price);

}  // namespace FusionRules
