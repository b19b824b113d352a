/*
 * Checks that the state probe gives an error while no UIManager exists and afterwards the name of
 * its lastStateActive. The probe is registered once, before the switcher is made, so each read has
 * to look it up afresh.
 */
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"
#include "game/driver/builtin_probes.h"
#include "game/ui/ui_manager.h"
#include "support/runtime_fixture.h"

using namespace flipline::driver;

namespace {

using StateProbeTest = testing_support::RuntimeTest;

TEST_F(StateProbeTest, NamesTheScreenTheSwitcherShowsLast) {
    DriverProbes probes;
    RegisterStateProbe(probes);
    ProbeReading none = probes.Read("state", "");
    EXPECT_FALSE(none.ok);
    EXPECT_EQ(none.value, "there is no screen switcher (UIManager) yet");

    auto* root = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
    auto* ui = root->AddComponent<flipline::UIManager>();
    // A switcher that has shown nothing yet still gives a valid reading.
    EXPECT_EQ(probes.Read("state", "").value, "NONE");
    ui->lastStateActive = flipline::UIGameState::SelectLevel;
    EXPECT_EQ(probes.Read("state", "").value, "SelectLevel");
    ui->lastStateActive = flipline::UIGameState::Ingame;
    EXPECT_EQ(probes.Read("state", "").value, "Ingame");
}

}  // namespace
