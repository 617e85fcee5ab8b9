// Stores named by profile member: the column table against the real save, where a store lands
// and what it mirrors, and the saturation of `add`.
#include <climits>
#include <set>
#include <utility>
#include <vector>

#include "DataFixture.h"

namespace {

using datatest::DataTest;

template <size_t I>
consteval MyDateField fieldAt() {
    if constexpr (kMyDateColumns[I].member != nullptr)
        return kMyDateColumns[I].member;
    else
        return kMyDateColumns[I].member64;
}
// Expands the row numbers into one fieldAt call each, so place i of the array is row i of the
// table.
template <size_t... I>
constexpr auto allFields(std::index_sequence<I...>) {
    return std::array<MyDateField, sizeof...(I)>{fieldAt<I>()...};
}
constexpr auto kAllFields = allFields(std::make_index_sequence<std::size(kMyDateColumns)>());

class MyDateStore : public DataTest {};

// The lists are compared as vectors, so the order of the columns counts too. ID is left out
// because it is the row's key, not a profile value.
TEST_F(MyDateStore, TheTableIsExactlyTheSavesColumnsEachWithItsOwnMember) {
    freshInstall();
    std::vector<std::string> saveColumns =
        column(savePath(), "select name from pragma_table_info('MyDate') where name != 'ID'");
    std::vector<std::string> tableColumns;
    std::set<const int*> members;  // where each row's member lives in the profile
    for (const MyDateColumn& c : kMyDateColumns) {
        tableColumns.push_back(c.column);
        EXPECT_TRUE(SQLEngine::isKnownColumn("MyDate", c.column)) << c.column;
        // The two null tests must differ, so exactly one of the pointers is set.
        EXPECT_NE(c.member == nullptr, c.member64 == nullptr) << c.column;
        if (c.member) {
            // insert reports false for an address already in the set, which exposes two rows that
            // name the same int member.
            EXPECT_TRUE(members.insert(&(profile()->*c.member)).second)
                << c.column << " shares a member";
        }
    }
    EXPECT_EQ(tableColumns, saveColumns);
}

TEST_F(MyDateStore, EveryMemberLandsInItsColumnAndMirrorsUnderItsKey) {
    freshInstall();
    UserContent* u = profile();
    for (size_t i = 0; i < kAllFields.size(); ++i) {
        const MyDateField f = kAllFields[i];
        const int v = 500 + static_cast<int>(i);  // distinct, so a swapped column shows
        if (std::string(f.column()) == "Time")
            u->Time = 7000000000123;  // needs all 64 bits
        else
            u->field(f) = v;
        // A copy from before the store, so that a field without a server key can be shown to leave
        // the whole snapshot alone.
        const Json::Value before = ProfileSnapshot::json_userInfo;
        ASSERT_TRUE(u->store(f)) << f.column();
        const std::string want =
            f.column() == std::string("Time") ? "7000000000123" : std::to_string(v);
        EXPECT_EQ(saved1(std::string("select ") + f.column() + " from MyDate"), want);
        // A field that is not mirrored has an empty key, not a null one, so its first character
        // decides.
        if (*f.snapshotKey())
            EXPECT_EQ(ProfileSnapshot::json_userInfo[f.snapshotKey()].asInt(), v) << f.column();
        else
            EXPECT_EQ(ProfileSnapshot::json_userInfo, before) << f.column();
    }
}

TEST_F(MyDateStore, MembersNameTheirColumnAndServerKey) {
    // Written out here rather than read from the table, so a wrong row cannot vouch for itself.
    const struct {
        MyDateField field;
        const char* column;
        const char* key;
    } cases[] = {{&UserContent::GameGold, "GameGold", "GamecurrencyNumber"},
                 {&UserContent::Diamond, "Diamond", "GemNumber"},
                 {&UserContent::LV, "LV", "userLv"},
                 {&UserContent::EXP, "EXP", "userExp"},
                 {&UserContent::round, "round", "GameRoundNumber"},
                 {&UserContent::tiliTime, "tiliTime", ""},
                 {&UserContent::Time, "Time", ""},
                 {&UserContent::tujian, "tujian", "tujian"},
                 {&UserContent::Prt1ID, "Prt1ID", "Prt1ID"},
                 {kPropsFields[5], "Props5", "Props5"}};
    for (const auto& c : cases) {
        EXPECT_STREQ(c.field.column(), c.column);
        EXPECT_STREQ(c.field.snapshotKey(), c.key) << c.column;
    }
}

// The sum is held at the limit where plain int addition would overflow: INT_MAX - 1 plus 5 stays
// at INT_MAX. Zero is no floor, as 3 - 10 gives -7. A held sum still counts as success and is
// written to the save.
TEST_F(MyDateStore, AddHoldsAtTheEndsOfTheIntRange) {
    freshInstall();
    struct Case {
        int start, n, want;
    } cases[] = {{40, 5, 45}, {INT_MAX - 1, 5, INT_MAX}, {INT_MIN + 1, -5, INT_MIN}, {3, -10, -7}};
    for (const Case& c : cases) {
        profile()->TaskNumber = c.start;
        EXPECT_TRUE(profile()->add(&UserContent::TaskNumber, c.n));
        EXPECT_EQ(profile()->TaskNumber, c.want) << c.start << " + " << c.n;
        EXPECT_EQ(saved1("select TaskNumber from MyDate"), std::to_string(c.want));
    }
}

}  // namespace
