// The saved-state catalogue: numbered keys, typed reads with their missing
// values, and balance arithmetic that cannot overflow.

#include "game/services/saved_keys.h"

#include <gtest/gtest.h>

#include <limits>

using engine::PrefsStore;

// No separator goes between prefix and number, even where the prefix ends in a digit:
// UnlockLevelM2 with 9 reads UnlockLevelM29. The exact string is what finds a stored value, so a
// changed spelling loses saved progress.
TEST(SavedKeys, NumberedKeysAppendTheNumberWithoutLeadingZeros) {
    const struct {
        SavedKey<int> key;
        const char* expected;
    } cases[] = {
        {SavedKeys::UnlockLevel(3), "UnlockLevel3"},
        {SavedKeys::UnlockLevel(0), "UnlockLevel0"},
        {SavedKeys::UnlockLevelM2(9), "UnlockLevelM29"},
        {SavedKeys::UnlockLevelM3(10), "UnlockLevelM310"},
        {SavedKeys::UnlockLevelMD(4), "UnlockLevelMD4"},
        {SavedKeys::Vehicle(0), "Vehicle0"},
        {SavedKeys::Vehicle(12), "Vehicle12"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.key.name(), c.expected);
}

TEST(SavedKeys, AFreshInstallReadsTheMissingValues) {
    // The store is const, so a read hands back the missing value without writing it.
    const PrefsStore prefs;
    EXPECT_EQ(SavedKeys::TotalCash.get(prefs), 0);
    EXPECT_EQ(SavedKeys::fillM1.get(prefs), 0.0f);
    EXPECT_EQ(SavedKeys::MY_music.get(prefs), 0.0f);
    EXPECT_EQ(SavedKeys::UnlockLevel(0).get(prefs), 0);
    EXPECT_EQ(SavedKeys::name.get(prefs, SavedValues::DefaultPlayerName), "Player Name");
    EXPECT_FALSE(SavedKeys::counter.exists(prefs));
}

TEST(SavedKeys, ValuesKeepTheirTypeInTheStore) {
    PrefsStore prefs;
    SavedKeys::fillM2.set(prefs, 0.3f);
    SavedKeys::Total_Mode_Complt_M10.set(prefs, 20);
    SavedKeys::name.set(prefs, "Ana");
    SavedKeys::counter.set(prefs, 0);
    // Read back through the raw store by literal name, which checks both the spelling and the type
    // a key writes under.
    EXPECT_FLOAT_EQ(prefs.get_float("fillM2"), 0.3f);
    EXPECT_EQ(prefs.get_int("Total_Mode_Complt_M10"), 20);
    EXPECT_EQ(prefs.get_string("name"), "Ana");
    EXPECT_TRUE(SavedKeys::counter.exists(prefs)) << "a stored 0 is present";
}

TEST(SavedKeys, BalancesMayGoNegativeButNeverOverflow) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    PrefsStore prefs;
    // An absent balance counts as 0, and add returns the same figure it stores.
    EXPECT_EQ(SavedKeys::TotalCash_Diomnd.add(prefs, -60), -60);
    EXPECT_EQ(SavedKeys::TotalCash_Diomnd.get(prefs), -60);
    SavedKeys::TotalCash.set(prefs, kMax - 100);
    // The plain sum would pass the maximum by 400, so it stops there.
    EXPECT_EQ(SavedKeys::TotalCash.add(prefs, 500), kMax);
    SavedKeys::TotalCash_Purple.set(prefs, kMin + 10);
    EXPECT_EQ(SavedKeys::TotalCash_Purple.add(prefs, -30), kMin);
    // Opposite signs cannot overflow, so the exact sum must come back unclamped.
    EXPECT_EQ(saturating_add(kMax, kMin), -1);
}
