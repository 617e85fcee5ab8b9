#include "fusion/FusionRules.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "engine/Random.h"

namespace FusionRules {

namespace {

bool readInt64(std::string_view text, int64_t& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}

void take(Wallet& w, int kind, int price) {
    if (kind == kPayCarrots) w.carrots -= price;
    if (kind == kPayDiamonds) w.diamonds -= price;
}

void giveBack(Wallet& w, int kind, int price) { take(w, kind, -price); }

}  // namespace

Offer offerFor(int64_t best) {
    Offer o;
    o.level = static_cast<int>(std::clamp<int64_t>(best / 300000, 0, kMaxLevel));
    o.lifeBonus = 2 * o.level + 3;
    o.atkBonus = 10 * o.level + 10;
    o.carrotPrice = 30 * o.level + 90;
    o.exp = best <= 899999 ? 6 : best <= 1799999 ? 9 : best <= 2699999 ? 20 : 30;
    return o;
}

int priceOf(const Offer& offer, int kind) {
    return kind == kPayCarrots ? offer.carrotPrice : kind == kPayDiamonds ? offer.diamondPrice : 0;
}

int kindFor(int64_t htTime, int uid, const std::array<int, 3>& freeFriends) {
    if (htTime != -1) return kPayDiamonds;
    const bool free =
        uid != 0 && std::find(freeFriends.begin(), freeFriends.end(), uid) != freeFriends.end();
    return free ? kFree : kPayCarrots;
}

std::map<int, std::string> parseFriendInfo(const std::string& text) {
    std::map<int, std::string> out;
    std::string_view rest(text);
    while (!rest.empty()) {
        const size_t bar = rest.find('|');
        const std::string_view pair = rest.substr(0, bar);
        rest = bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 1);
        const size_t hat = pair.find('^');
        if (hat == std::string_view::npos) continue;
        int64_t uid = 0, score = 0;
        if (!readInt64(pair.substr(0, hat), uid) || !readInt64(pair.substr(hat + 1), score) ||
            uid <= 0 || uid > INT32_MAX || score < 0)
            continue;
        out[static_cast<int>(uid)] = std::to_string(score);
    }
    return out;
}

std::string writeFriendInfo(const std::map<int, std::string>& scores) {
    std::string out;
    for (const auto& [uid, score] : scores) {
        if (!out.empty()) out += '|';
        out += std::to_string(uid) + '^' + score;
    }
    return out;
}

std::string initialFriendInfo(const std::vector<Entry>& entries) {
    std::string out;
    for (const Entry& e : entries) {
        if (!out.empty()) out += '|';
        out += std::to_string(e.uid) + '^' + std::to_string(e.best);
    }
    return out;
}

int64_t bestOf(const std::map<int, std::string>& scores, int uid, int64_t best) {
    auto it = scores.find(uid);
    int64_t kept = 0;
    if (it != scores.end() && readInt64(it->second, kept)) return std::max(best, kept);
    return best;
}

bool raiseBest(std::map<int, std::string>& scores, int uid, int64_t best) {
    auto it = scores.find(uid);
    int64_t kept = 0;
    if (it != scores.end() && readInt64(it->second, kept) && kept >= best) return false;
    scores[uid] = std::to_string(best);
    return true;
}

bool drawDue(const std::string& lastDraw, int64_t nowMs) {
    int64_t last = 0;
    if (lastDraw.empty() || !readInt64(lastDraw, last)) return true;
    return nowMs - last > kDrawEvery;
}

std::vector<bool> drawTokens(int n, engine::Random& random) {
    std::vector<bool> tokens;
    if (n <= 0) return tokens;
    if (n <= 3) return std::vector<bool>(static_cast<size_t>(n), true);
    int remaining = n, needed = 3;
    // Tokens past the n slots would go to nobody, so the draw stops with the slots.
    while (needed > 0 && remaining > 0) {
        const bool free = random.below(n) <= 2;
        tokens.push_back(free);
        if (free) --needed;
        if (needed == 3 && remaining == 4) {
            // The last three slots make up for a start without a free friend.
            tokens.insert(tokens.end(), 3, true);
            break;
        }
        --remaining;
    }
    tokens.resize(static_cast<size_t>(n), false);
    return tokens;
}

std::array<int, 3> applyTokens(std::vector<Entry>& entries, const std::vector<bool>& tokens) {
    std::array<int, 3> freeFriends{};
    size_t next = 0, slot = 0;
    for (Entry& e : entries) {
        if (e.kind != kFree && e.kind != kPayCarrots) continue;
        const bool free = next < tokens.size() && tokens[next];
        ++next;
        if (free && slot < freeFriends.size()) {
            e.kind = kFree;
            freeFriends[slot++] = e.uid;
        } else {
            e.kind = kPayCarrots;
        }
    }
    return freeFriends;
}

Touch touchRow(Wallet& wallet, Choice& choice, int row, int kind, int price) {
    if (choice.row == row) {
        giveBack(wallet, choice.kind, choice.price);
        choice = Choice{};
        return Touch::Dropped;
    }
    // What the old choice gives back counts towards the new one.
    Wallet after = wallet;
    if (choice.row >= 0) giveBack(after, choice.kind, choice.price);
    if (kind == kPayCarrots && after.carrots < price) return Touch::NeedCarrots;
    if (kind == kPayDiamonds && after.diamonds < price) return Touch::NeedDiamonds;
    const bool changed = choice.row >= 0;
    take(after, kind, price);
    wallet = after;
    choice = Choice{row, kind, price};
    return changed ? Touch::Changed : Touch::Chosen;
}

}  // namespace FusionRules
