/*
 * Builds the server-side HTML of the community pages from the path segments and query values of
 * one request. renderPage picks the page by name, checks the number of segments, turns the device
 * id into an account and hands both to one page function, which reads the store and wraps its text
 * in the common frame. The redeem and talk pages have their own path layouts and check them
 * themselves. No state is kept here between requests, but some pages write to the store while
 * rendering, so the order of their reads and writes matters.
 */
#include "Pages.h"

#include <ctime>
#include <optional>

#include "GameStore.h"
#include "Text.h"

namespace zs {

namespace {

// Escapes `title` but inserts `body` as it is, so a caller must have escaped every piece of player
// or store text it put into `body`.
std::string shell(const std::string& title, const std::string& body) {
    return "<!DOCTYPE html>\n<html lang=\"zh\"><head><meta charset=\"utf-8\">"
           "<meta name=\"viewport\" content=\"width=device-width\"><title>" +
           escapeHtml(title) +
           "</title><style>body{font-family:sans-serif;margin:1em;background:#fff8ee}"
           "table{border-collapse:collapse}td,th{padding:.2em .6em;border-bottom:1px solid #ddd}"
           "</style></head><body><h1>" +
           escapeHtml(title) + "</h1>\n" + body + "</body></html>\n";
}

// Answers a bad address, an unknown player and an unknown page alike with status 404; only the
// sentence differs.
PageResult missing(const std::string& what) {
    return {404, shell("找不到", "<p>" + escapeHtml(what) + "</p>\n")};
}

// Returns raw text, which callers must pass through escapeHtml. An account that has not registered
// has no nickname, so uid 7 shows as 玩家7.
std::string nameOf(const Account& a) {
    return a.username.empty() ? "玩家" + std::to_string(a.uid) : a.username;
}

// Joins the two as text, not as a sum: uid 12 with invite "0345" gives "120345", keeping the
// leading zero.
std::string number(const Account& a) { return std::to_string(a.uid) + a.invite; }

// Drops the milliseconds and formats in UTC, whatever the server's time zone: 90061000 ms is 90061
// s, shown as 1970-01-02 01:01.
std::string when(int64_t ms) {
    const std::time_t t = static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M", &tm);
    return buf;
}

// The rank is just the position in `list`, so the list must arrive best score first, and players
// with equal scores still get different ranks. The row whose uid is `self` is set in bold.
std::string scoreTable(const std::vector<FriendEntry>& list, int64_t self) {
    std::string html = "<table><tr><th>名次</th><th>昵称</th><th>最高纪录</th></tr>\n";
    int rank = 0;
    for (const FriendEntry& e : list) {
        ++rank;
        const std::string name = escapeHtml(nameOf(e.account));
        html += "<tr><td>" + std::to_string(rank) + "</td><td>" +
                (e.account.uid == self ? "<b>" + name + "</b>" : name) + "</td><td>" +
                std::to_string(e.best) + "</td></tr>\n";
    }
    return html + "</table>\n";
}

// A kind not listed here falls back to a general text, so a new kind of message still shows up,
// though without its own wording.
const char* messageText(const std::string& kind) {
    if (kind == "power") return "送给你1点体力";
    if (kind == "ask") return "向你索要体力";
    if (kind == "friend") return "加你为好友";
    if (kind == "invite") return "邀请你一起玩";
    if (kind == "fused") return "与你合体作战，你获得了经验";
    return "给你留言";
}

struct Who {
    Account account;
    std::string game;
};

/// The player a page is for, from the device id and game id in its path.
std::optional<Who> byDevice(GameStore& store, const std::vector<std::string>& seg,
                            std::size_t deviceAt, std::size_t gameAt) {
    // With positions 2 and 4 the path needs at least five segments; this must come before the
    // indexing below.
    if (seg.size() <= std::max(deviceAt, gameAt)) return std::nullopt;
    const std::optional<std::string> device = urlDecode(seg[deviceAt]);
    const std::optional<std::string> game = urlDecode(seg[gameAt]);
    // The ids are checked after decoding, since decoding can bring in characters the raw segment
    // did not show. A malformed id and an unknown device both end as nullopt, so callers give one
    // answer for both.
    if (!device || !game || !validToken(*device) || !validToken(*game)) return std::nullopt;
    std::optional<Account> a = store.accountByDevice(*device);
    if (!a) return std::nullopt;
    return Who{*a, *game};
}

PageResult person(GameStore& store, const Who& w) {
    const std::optional<GameRecord> r = store.record(w.account.uid, w.game);
    std::string body = "<p>昵称：" + escapeHtml(nameOf(w.account)) + "</p>\n<p>萌珠号：" +
                       number(w.account) + "</p>\n<p>头像：" + std::to_string(w.account.headimg) +
                       "　性别：" + (w.account.sex == "m" ? "男" : "女") + "</p>\n";
    if (r) body += "<p>最高纪录：" + std::to_string(r->best) + "</p>\n";
    // The list includes the player, hence the minus one. Only its size is used here, so the time
    // passed is simply 0.
    body +=
        "<p>好友：" + std::to_string(store.friends(w.account.uid, w.game, 0).size() - 1) + "</p>\n";
    return {200, shell("个人主页", body)};
}

PageResult friendList(GameStore& store, int64_t nowMs, const Who& w) {
    std::vector<FriendEntry> list = store.friends(w.account.uid, w.game, nowMs);
    store.markFriendsSeen(w.account.uid);
    std::string body = "<table><tr><th>昵称</th><th>萌珠号</th><th>最高纪录</th></tr>\n";
    for (const FriendEntry& e : list) {
        // The store's list holds the player too; this leaves the player's own row out, and is why
        // a size of 1 below means no friends.
        if (e.account.uid == w.account.uid) continue;
        body += "<tr><td>" + escapeHtml(nameOf(e.account)) + "</td><td>" + number(e.account) +
                "</td><td>" + std::to_string(e.best) + "</td></tr>\n";
    }
    body += "</table>\n";
    if (list.size() <= 1) body += "<p>还没有好友。</p>\n";
    return {200, shell("我的好友", body)};
}

PageResult messages(GameStore& store, const Who& w) {
    std::string body = "<ul>\n";
    // This call also marks the messages read, so opening the page changes the store; the "new"
    // class below relies on the flags carried in the returned list.
    const std::vector<Message> list = store.takeMessages(w.account.uid, 50);
    for (const Message& m : list)
        body += std::string("<li") + (m.read ? "" : " class=\"new\"") + ">" + when(m.time) + " " +
                escapeHtml(nameOf(m.from)) + " " + messageText(m.kind) + "</li>\n";
    body += "</ul>\n";
    if (list.empty()) body += "<p>没有消息。</p>\n";
    return {200, shell("消息中心", body)};
}

PageResult rank(GameStore& store, int64_t nowMs, const Who& w) {
    std::string body = "<h2>好友排行</h2>\n" +
                       scoreTable(store.friends(w.account.uid, w.game, nowMs), w.account.uid) +
                       "<h2>全服排行</h2>\n" + scoreTable(store.ranking(w.game, 20), w.account.uid);
    return {200, shell("排行榜", body)};
}

PageResult moreGames(GameStore& store) {
    std::string body = "<ul>\n";
    const std::string games = store.setting("games", "g01");
    std::size_t start = 0;
    // Splits at commas: "g01,g02" yields [0,3) and then, from 4, [4,7); `start` becomes 8 and the
    // loop ends. A trailing comma adds no item, but two commas in a row give an empty one.
    while (start < games.size()) {
        std::size_t end = games.find(',', start);
        if (end == std::string::npos) end = games.size();
        body += "<li>" + escapeHtml(games.substr(start, end - start)) + "</li>\n";
        start = end + 1;
    }
    return {200, shell("更多游戏", body + "</ul>\n")};
}

PageResult redeemPage(GameStore& store, const std::vector<std::string>& seg,
                      const std::map<std::string, std::string>& q) {
    if (seg.size() != 4) return missing("地址有误");
    const std::optional<int64_t> uid = parseInt(seg[2]);
    const std::optional<std::string> game = urlDecode(seg[3]);
    if (!uid || *uid < 1 || !game || !validToken(*game)) return missing("地址有误");
    // Checked before any code is redeemed, so a code is not spent on a uid without an account.
    if (!store.accountByUid(*uid)) return missing("没有这个玩家");
    std::string body;
    auto code = q.find("code");
    if (code != q.end()) {
        // A malformed or overlong code never reaches the store and gets the same answer as one the
        // store refuses. Success is judged by whether a value came back, so a grant of 0 would
        // still count as one.
        const bool wellFormed = validToken(code->second) && code->second.size() <= 32;
        const std::optional<int64_t> diamonds =
            wellFormed ? store.redeem(*uid, *game, code->second) : std::nullopt;
        body += diamonds
                    ? "<p>兑换成功！下次进入游戏时获得" + std::to_string(*diamonds) + "钻石。</p>\n"
                    : std::string("<p>兑换码无效或已使用。</p>\n");
    }
    body +=
        "<form method=\"get\"><input name=\"code\" maxlength=\"32\"><button>兑换</button></form>\n";
    return {200, shell("兑换码", body)};
}

PageResult talk(GameStore& store, int64_t nowMs, const std::vector<std::string>& seg,
                const std::map<std::string, std::string>& q) {
    if (seg.size() != 5) return missing("地址有误");
    // The path here is device, uid, game in segments 2, 3 and 4, unlike the pages that renderPage
    // resolves itself.
    std::optional<Who> w = byDevice(store, seg, 2, 4);
    if (!w) return missing("没有这个玩家");
    const std::optional<int64_t> uid = parseInt(seg[3]);
    // The uid must be the device's own: nobody posts in another player's name.
    if (!uid || *uid != w->account.uid) return {403, shell("话题", "<p>地址有误</p>\n")};
    std::string body;
    auto post = q.find("text");
    if (post != q.end()) {
        // The post is stored before the list below is read, so it can appear in this same reply. A
        // rejected text only adds a notice; the form and the posts are still shown.
        if (!post->second.empty() && isCleanUtf8(post->second, 140))
            store.addPost(w->account.uid, post->second, nowMs);
        else
            body += "<p>内容为空或太长（最多140字）。</p>\n";
    }
    body +=
        "<form method=\"get\"><input name=\"text\" "
        "maxlength=\"140\"><button>发表</button></form>\n<ul>\n";
    for (const Post& p : store.posts(50))
        body += "<li>" + when(p.time) + " <b>" + escapeHtml(nameOf(p.from)) + "</b>：" +
                escapeHtml(p.text) + "</li>\n";
    return {200, shell("话题", body + "</ul>\n")};
}

PageResult notices(GameStore& store, const Who& w) {
    std::string body = "<p>" + escapeHtml(nameOf(w.account)) + "，欢迎回来！</p>\n";
    const auto list = store.notices(20);
    for (const auto& [title, text] : list)
        body += "<h2>" + escapeHtml(title) + "</h2>\n<p>" + escapeHtml(text) + "</p>\n";
    if (list.empty()) body += "<p>暂无公告。</p>\n";
    return {200, shell("公告", body)};
}

PageResult search(GameStore& store, const Who& w, const std::map<std::string, std::string>& q) {
    std::string body =
        "<form method=\"get\"><input name=\"q\" maxlength=\"12\"><button>搜索</button></form>\n";
    auto it = q.find("q");
    if (it != q.end() && !it->second.empty()) {
        // An overlong or malformed search is refused before the store is asked; an empty one just
        // shows the form.
        if (!isCleanUtf8(it->second, 12)) {
            body += "<p>昵称最多12个字。</p>\n";
        } else {
            body += "<table><tr><th>昵称</th><th>萌珠号</th></tr>\n";
            for (const Account& a : store.searchByName(it->second, 20)) {
                // The player is dropped after the limit of 20 was applied, so a full result can
                // show 19 rows.
                if (a.uid == w.account.uid) continue;
                body +=
                    "<tr><td>" + escapeHtml(nameOf(a)) + "</td><td>" + number(a) + "</td></tr>\n";
            }
            body += "</table>\n";
        }
    }
    return {200, shell("查找好友", body)};
}

}  // namespace

PageResult renderPage(GameStore& store, int64_t nowMs, const std::string& name,
                      const std::vector<std::string>& seg,
                      const std::map<std::string, std::string>& q) {
    if (name == "redeem") return redeemPage(store, seg, q);
    if (name == "talk") return talk(store, nowMs, seg, q);
    // The other pages name the player by device id and game id, in segments 2 and 3.
    std::size_t want = 0;
    // These two take a fifth segment, which is counted but not read. `want` left at 0 marks an
    // unknown name.
    if (name == "person" || name == "huodong")
        want = 5;
    else if (name == "friendlist" || name == "msg_center" || name == "rank" ||
             name == "more_game" || name == "fr_srch")
        want = 4;
    if (want == 0) return missing("没有这个页面");
    if (seg.size() != want) return missing("地址有误");
    std::optional<Who> w = byDevice(store, seg, 2, 3);
    if (!w) return missing("没有这个玩家");
    if (name == "person") return person(store, *w);
    if (name == "friendlist") return friendList(store, nowMs, *w);
    if (name == "msg_center") return messages(store, *w);
    if (name == "rank") return rank(store, nowMs, *w);
    if (name == "more_game") return moreGames(store);
    if (name == "huodong") return notices(store, *w);
    // Reached only by "fr_srch". A page name added to the list above also needs its own line here,
    // or it would show the search page.
    return search(store, *w, q);
}

}  // namespace zs
