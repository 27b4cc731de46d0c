// The store in memory and the store on disk answer alike, so tests on the first hold for the game.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/prefs/LogCapture.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/prefs/PrefsTestFolder.h"
#include "platform/prefs/SqlitePreferences.h"

namespace {

// SqlitePreferences is opened on a folder and Open can give null, which SetUp checks; the other
// store is simply constructed and leaves the folder unused.
template <class Store>
std::unique_ptr<Preferences> MakeStore(const PrefsTestFolder& folder) {
  if constexpr (std::is_same_v<Store, SqlitePreferences>) {
    return SqlitePreferences::Open(folder.Path());
  } else {
    return std::make_unique<Store>();
  }
}

template <class Store>
class PreferencesConformanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store = MakeStore<Store>(folder);
    ASSERT_NE(store, nullptr);
  }
  // The folder is declared before the store and so destroyed after it: the database is closed
  // before its files are removed.
  PrefsTestFolder folder;
  std::unique_ptr<Preferences> store;
};

using Stores = ::testing::Types<MemoryPreferences, SqlitePreferences>;
// Each test below runs once per store in the list. A further store has to be added to Stores, and
// MakeStore must be able to build it.
TYPED_TEST_SUITE(PreferencesConformanceTest, Stores);

TYPED_TEST(PreferencesConformanceTest, AValueOfAnotherKindReadsConvertedWhenTheConversionIsExact) {
  // Coins written as an int by an older build, a level written as a text: read, not 0 or 1.
  Preferences& prefs = *this->store;
  prefs.SetString("text", "12");
  prefs.SetInt("int", 12);
  prefs.SetFloat("float", 12.0f);
  prefs.SetFloat("half", 0.5f);
  prefs.SetString("word", "abc");
  prefs.SetString("decimal", "2.5");
  // This is beyond the int32 limit of 2147483647, so the int read gives the default. As a float it
  // reads as 1e11f, because floats of that size lie 8192 apart and both numbers round to the same
  // one.
  prefs.SetString("huge", "99999999999");
  struct Read {
    const char* key;
    std::string asString;
    int32_t asInt;
    float asFloat;
  };
  // The defaults, "none" and -1, differ from the stored values, so a refused conversion shows. The
  // half read as an int gives -1 and not 0: a fraction is refused, not cut off.
  const Read reads[] = {
      {"text", "12", 12, 12.0f},          {"int", "12", 12, 12.0f},       {"float", "12", 12, 12.0f},
      {"half", "0.5", -1, 0.5f},          {"word", "abc", -1, -1.0f},     {"decimal", "2.5", -1, 2.5f},
      {"huge", "99999999999", -1, 1e11f}, {"missing", "none", -1, -1.0f},
  };
  for (const Read& read : reads) {
    SCOPED_TRACE(read.key);
    EXPECT_EQ(prefs.GetString(read.key, "none"), read.asString);
    EXPECT_EQ(prefs.GetInt(read.key, -1), read.asInt);
    EXPECT_EQ(prefs.GetFloat(read.key, -1.0f), read.asFloat);
  }
  EXPECT_EQ(prefs.GetString("missing"), "");
  EXPECT_EQ(prefs.GetInt("missing"), 0);
  EXPECT_EQ(prefs.GetFloat("missing"), 0.0f);
}

TYPED_TEST(PreferencesConformanceTest, TheLastWriteDecidesTheType) {
  Preferences& prefs = *this->store;
  prefs.SetInt("key", 3);
  prefs.SetFloat("key", 0.5f);
  // The default comes back, not 3: the float has replaced the int, and 0.5 has no exact int.
  EXPECT_EQ(prefs.GetInt("key", -1), -1);
  EXPECT_EQ(prefs.GetFloat("key"), 0.5f);
  prefs.SetString("key", "x");
  EXPECT_EQ(prefs.GetFloat("key", -1.0f), -1.0f);
  EXPECT_EQ(prefs.GetString("key"), "x");
}

TYPED_TEST(PreferencesConformanceTest, ASharedTextIsATextLikeAnyOther) {
  Preferences& prefs = *this->store;
  prefs.SetSharedString("document", std::make_shared<const std::string>("{\"a\":1}"));
  EXPECT_EQ(prefs.GetString("document"), "{\"a\":1}");
  ASSERT_NE(prefs.GetSharedString("document"), nullptr);
  EXPECT_EQ(*prefs.GetSharedString("document"), "{\"a\":1}");
  prefs.SetString("plain", "text");
  EXPECT_EQ(*prefs.GetSharedString("plain"), "text");
  // Another kind reads as GetString reads it; an unset key has no text; null stores "".
  prefs.SetInt("number", 12);
  EXPECT_EQ(*prefs.GetSharedString("number"), "12");
  EXPECT_EQ(prefs.GetSharedString("missing"), nullptr);
  // The key stays set with an empty text, so the read below gives "" and not its default "none".
  prefs.SetSharedString("document", nullptr);
  EXPECT_TRUE(prefs.HasKey("document"));
  EXPECT_EQ(prefs.GetString("document", "none"), "");
}

TYPED_TEST(PreferencesConformanceTest, QuarantinedValuesAreKeptInOrder) {
  Preferences& prefs = *this->store;
  ASSERT_TRUE(prefs.Quarantine("Doc", "{\"broken", "does not read"));
  // The same key is quarantined again on purpose: the second value is added after the first and
  // does not replace it.
  ASSERT_TRUE(prefs.Quarantine("Doc", "second", "again"));
  auto kept = prefs.Quarantined();
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0].key, "Doc");
  EXPECT_EQ(kept[0].value, "{\"broken");
  EXPECT_EQ(kept[0].reason, "does not read");
  EXPECT_EQ(kept[1].value, "second");
}

TYPED_TEST(PreferencesConformanceTest, HasKeyFollowsWritesAndDeletes) {
  Preferences& prefs = *this->store;
  EXPECT_FALSE(prefs.HasKey("a"));
  // An empty text is a value, and so is the 0 below: a key counts as present by having been
  // written, not by what it holds.
  prefs.SetString("a", "");
  EXPECT_TRUE(prefs.HasKey("a"));
  prefs.SetInt("b", 0);
  prefs.DeleteKey("a");
  // Deleting a key that was never set does nothing and does no harm to "b".
  prefs.DeleteKey("never");
  EXPECT_FALSE(prefs.HasKey("a"));
  EXPECT_TRUE(prefs.HasKey("b"));
  prefs.DeleteAll();
  EXPECT_FALSE(prefs.HasKey("b"));
  // A write made after DeleteAll has to outlive it. If the flush applied the clearing last, the
  // key would be gone in the check after Flush.
  prefs.SetInt("afterClear", 1);
  EXPECT_TRUE(prefs.HasKey("afterClear"));
  EXPECT_TRUE(prefs.Flush());
  EXPECT_TRUE(prefs.HasKey("afterClear"));
  EXPECT_FALSE(prefs.HasKey("b"));
}

TYPED_TEST(PreferencesConformanceTest, FlushSucceedsInBothDurabilitiesWithOrWithoutChanges) {
  Preferences& prefs = *this->store;
  // Nothing has been written yet, and a flush without changes still counts as a success; so does
  // the Full one below, which follows a flush that already took the change.
  EXPECT_TRUE(prefs.Flush(Preferences::Durability::Normal));
  prefs.SetInt("a", 1);
  EXPECT_TRUE(prefs.Flush(Preferences::Durability::Normal));
  EXPECT_TRUE(prefs.Flush(Preferences::Durability::Full));
  EXPECT_EQ(prefs.GetInt("a"), 1);
}

TYPED_TEST(PreferencesConformanceTest, NanIsRefusedWithAnError) {
  Preferences& prefs = *this->store;
  prefs.SetFloat("volume", 0.75f);
  LogCapture log;
  // A NaN is turned away whatever its sign, with one error for each attempt. The earlier 0.75
  // stays, and a key that was not set remains unset. SQLite would store a NaN as NULL, which reads
  // back as no number.
  prefs.SetFloat("volume", std::numeric_limits<float>::quiet_NaN());
  prefs.SetFloat("fresh", -std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(log.errors.size(), 2u);
  EXPECT_EQ(prefs.GetFloat("volume"), 0.75f);
  EXPECT_FALSE(prefs.HasKey("fresh"));
  // Infinity is no NaN and is kept like other floats.
  prefs.SetFloat("infinite", std::numeric_limits<float>::infinity());
  EXPECT_EQ(prefs.GetFloat("infinite"), std::numeric_limits<float>::infinity());
  EXPECT_TRUE(prefs.Flush());
}

}  // namespace
