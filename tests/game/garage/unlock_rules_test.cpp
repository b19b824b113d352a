// What the buy button does by unlock type, and that a purchase is on disk in the same save as
// its payment.
#include "game/garage/unlock_rules.h"

#include <gtest/gtest.h>

#include "../data/data_manager_fixture.h"
#include "engine/files.h"
#include "game/data/data_manager.h"
#include "game/data/file_data_helper.h"
#include "game/data/save_codec.h"
#include "services/localization.h"
#include "support/runtime_fixture.h"

using namespace flipline;

namespace {

// Checks the purchase rules at two levels. The table hands DecideUnlock an item, a balance and a
// level, and compares the step, payment and message it returns, with no data manager involved. The
// payment test starts a real manager, marks an item as owned in memory, calls PayAndSave and
// decodes the file again. Ownership is set before the payment, because the payment's own save has
// to contain it.
struct UnlockCase {
    const char* name;
    UnlockType type;
    int32_t price;
    GarageItemKind kind;
    int32_t gold, diamonds, level;
    UnlockStep step;
    int32_t payGold, payDiamonds;
    const char* toast;
};

class UnlockRuleTest : public testing::TestWithParam<UnlockCase> {};

TEST_P(UnlockRuleTest, DecidesByTheUnlockType) {
    const UnlockCase& c = GetParam();
    ItemDataBase item;
    item.unlockType = c.type;
    item.unlockPrice = c.price;
    GameData data;
    data.softCurrency = c.gold;
    data.hardCurrency = c.diamonds;
    data.currentLevelIndex = c.level;
    UnlockDecision d = DecideUnlock(item, data, c.kind);
    EXPECT_EQ(d.step, c.step);
    EXPECT_EQ(d.payment.gold, c.payGold);
    EXPECT_EQ(d.payment.diamonds, c.payDiamonds);
    // The message is compared after its arguments are filled in, so a wrong number fails as well
    // as a wrong text. An empty string means that no message is expected.
    EXPECT_EQ(services::FillPlaceholders(d.toast.key, d.toast.args), c.toast);
}

using K = GarageItemKind;
using S = UnlockStep;
using U = UnlockType;
// Neighbouring rows sit on both sides of a limit: a price of 2500 passes with 2500 gold and fails
// with 2499, while a level 5 item is refused at level 5 and given at 6. The short rows hold plenty
// of the other currency, which must not help. Refusals and the advertisement row carry no payment,
// even where the item has a price.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnlockRuleTest,
    testing::Values(
        UnlockCase{"goldExactlyEnough", U::SoftCurrency, 2500, K::Bike, 2500, 0, 1, S::Obtain, 2500,
                   0, ""},
        UnlockCase{"goldOneShort", U::SoftCurrency, 2500, K::Bike, 2499, 900, 1, S::Refuse, 0, 0,
                   "NOT ENOUGH MONEY!"},
        UnlockCase{"diamondsEnough", U::HardCurrency, 60, K::Bike, 0, 61, 1, S::Obtain, 0, 60, ""},
        UnlockCase{"diamondsShort", U::HardCurrency, 80, K::Rider, 99999, 79, 1, S::Refuse, 0, 0,
                   "NOT ENOUGH GOLD!"},
        UnlockCase{"levelNotPassed", U::Level, 5, K::Bike, 0, 0, 5, S::Refuse, 0, 0,
                   "REACH LEVEL 5 TO UNLOCK"},
        UnlockCase{"levelPassed", U::Level, 5, K::Bike, 0, 0, 6, S::Obtain, 0, 0, ""},
        UnlockCase{"advertisements", U::Reward, 3, K::Rider, 0, 0, 1, S::WatchAd, 0, 0, ""},
        UnlockCase{"calendarBike", U::DailyLogin, 7, K::Bike, 99999, 999, 99, S::Refuse, 0, 0,
                   "CLAIM THIS BIKE AT DAY 7!"},
        UnlockCase{"calendarRider", U::DailyLogin, 14, K::Rider, 0, 0, 1, S::Refuse, 0, 0,
                   "CLAIM THIS CHARATER AT DAY 14!"},
        UnlockCase{"none", U::None, 0, K::Bike, 5000, 50, 9, S::Nothing, 0, 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The part's own price of 1 is affordable in both calls, so the refusal at 310 with 300 gold shows
// that the price passed in decides.
TEST(UnlockRuleTest, APartCostsItsBikesPriceNotItsOwn) {
    ItemDataBase part;
    part.unlockPrice = 1;
    GameData data;
    data.softCurrency = 300;
    UnlockDecision d = DecideUnlock(part, 310, data, GarageItemKind::Part);
    EXPECT_EQ(d.step, UnlockStep::Refuse);
    d = DecideUnlock(part, 250, data, GarageItemKind::Part);
    ASSERT_EQ(d.step, UnlockStep::Obtain);
    EXPECT_EQ(d.payment.gold, 250);
}

class PaymentTest : public testing_support::RuntimeTest {
  protected:
    DataManager* StartManager() {
        // Starting the manager needs frames to pass; the lambda lends it the fixture's own Frames.
        return data_test::StartDataManager([this](int n) { Frames(n); });
    }
    GameData OnDisk() {
        std::string path = FileDataHelper::PathOf(DataManagerBase::SAVEFILE());
        // Decodes the file afresh on each call and never looks at the live manager. A save must
        // already exist, since the result of the read is dereferenced directly.
        return DecodeGameData(*engine::files::ReadAll(path));
    }
};

// Each purchase is read back from the file right after it: the item and the payment are there
// together, with no later save needed.
TEST_F(PaymentTest, ThePaymentsSaveHoldsWhatWasBought) {
    DataManager* dm = StartManager();
    ASSERT_TRUE(dm->isLoaded);
    dm->OnSoftCurrencyChanged(3000);
    dm->OnHardCurrencyChanged(70, true);

    // A reference into the live list: a copy would leave the manager's data, and so the save,
    // unchanged.
    BikeData& bike = dm->bikeDatas.listBike[1];
    bike.isOwner = true;
    PayAndSave(*dm, {2500, 0});
    GameData disk = OnDisk();
    EXPECT_EQ(disk.softCurrency, 500);
    EXPECT_TRUE(disk.bikeDatas[1].isOwner);

    dm->characterDatas.listCharacter[5].isOwner = true;
    PayAndSave(*dm, {0, 60});
    // Read again, because the earlier copy still shows the state before this payment. 70 diamonds
    // less 60 leaves 10.
    disk = OnDisk();
    EXPECT_EQ(disk.hardCurrency, 10);
    EXPECT_TRUE(disk.characterDatas[5].isOwner);

    dm->characterDatas.listCharacter[3].isOwner = true;  // a level item: nothing to pay
    // An empty payment must still write the file, or the new owner mark would exist in memory
    // alone.
    PayAndSave(*dm, {});
    EXPECT_TRUE(OnDisk().characterDatas[3].isOwner);
}

}  // namespace
