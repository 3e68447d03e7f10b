/*
 * Checks the stored integers behind level, coins and sound, and the money functions built on them.
 * Currency reads the same coins key that KeySave writes, so a test can set a balance through one
 * and read it through the other. Changes made through Currency also announce the new total to
 * subscribers.
 */
#include <gtest/gtest.h>

#include <limits>

#include "game/Currency.h"
#include "game/KeySave.h"
#include "platform/store/Prefs.h"

namespace game {
namespace {

class StoredKeysTest : public ::testing::Test {
 protected:
  // Stored values outlive a single test, so each one starts from an empty store.
  void SetUp() override { tl::Prefs::DeleteAll(); }
};

TEST_F(StoredKeysTest, FreshInstallReadsDefaults) {
  EXPECT_EQ(Currency::Money(), 0);
  EXPECT_EQ(KeySave::GetInt(KeySave::level), 0);
  EXPECT_EQ(KeySave::GetInt(KeySave::sounds, 1), 1);
}

TEST_F(StoredKeysTest, AddAndSubstractStoreAndReturnTheResult) {
  EXPECT_EQ(KeySave::AddInt(KeySave::level, 1), 1);
  EXPECT_EQ(KeySave::GetInt(KeySave::level), 1);
  EXPECT_EQ(KeySave::SubstractInt(KeySave::level, 3), -2);
  // Reads the literal key, which pins the name under which the level is stored.
  EXPECT_EQ(tl::Prefs::GetInt("level"), -2);
}

// The file may hold any int: sums stop at the ends of the range instead of wrapping.
TEST_F(StoredKeysTest, SumsSaturateAtTheEndsOfTheIntRange) {
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  // Both operations are pushed past both ends. In 5 - kMin the true result lies above kMax, and
  // kMin cannot be negated in an int, so subtraction cannot simply add the negated amount.
  struct Case {
    int stored, add;
    bool subtract;
    int expected;
  } cases[] = {{kMax - 1, 5, false, kMax}, {kMax, 1, false, kMax}, {kMin, -1, false, kMin},
               {kMin + 1, 5, true, kMin},  {5, kMin, true, kMax},  {-2, kMax, true, kMin}};
  for (const Case& c : cases) {
    KeySave::SetInt(KeySave::coins, c.stored);
    int total = c.subtract ? KeySave::SubstractInt(KeySave::coins, c.add)
                           : KeySave::AddInt(KeySave::coins, c.add);
    EXPECT_EQ(total, c.expected) << c.stored << (c.subtract ? " - " : " + ") << c.add;
    EXPECT_EQ(Currency::Money(), c.expected);
  }
}

TEST_F(StoredKeysTest, MoneyChangesAnnounceTheNewTotalOnce) {
  KeySave::SetInt(KeySave::coins, 100);
  std::vector<int> totals;
  tl::Connection c = Currency::OnMoneyChange.Subscribe([&](int t) { totals.push_back(t); });
  Currency::AddMoney(25);
  EXPECT_EQ(totals, (std::vector<int>{125}));
  // 125 - 200 = -75 is stored and announced like any other total.
  Currency::SpendMoney(200);  // the caller's duty to check; the balance may go negative
  EXPECT_EQ(Currency::Money(), -75);
  EXPECT_EQ(totals, (std::vector<int>{125, -75}));
}

}  // namespace
}  // namespace game
