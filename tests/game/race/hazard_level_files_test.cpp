// The hazard and trigger kinds in level files: bad placements are refused with the file, the
// object and the field named.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/race/level_file.h"
#include "hazard_fixture.h"

namespace {

// The object and message are pieces of text that must both occur in the one error. The label is
// shown on failure only; as it holds spaces it is not used for the test name, and the cases are
// numbered instead.
struct BadPiece {
    const char* what;
    std::string child;    // one object of a level
    const char* object;   // expected in the message
    const char* message;  // expected in the message
};

class RefusedPieces : public hazard_testing::HazardTest,
                      public ::testing::WithParamInterface<BadPiece> {};

// Parsing alone must refuse the piece; no object is built and no frame runs.
TEST_P(RefusedPieces, NameTheFileTheObjectAndTheField) {
    hazard_testing::ExpectRefused(GetParam().child, GetParam().what, GetParam().object,
                                  GetParam().message);
}

// Gives a case the collider its component needs, so that the refusal comes from the fault the case
// is about.
constexpr const char* kTrigger = R"({"type": "BoxCollider2D", "isTrigger": true})";

// Takes the components as list items without the brackets, separated by commas. The root made by
// LevelAround is called Pieces, so an object named "Zone" is reported as "Pieces/Zone".
std::string With(const std::string& name, const std::string& components) {
    return R"({"name": ")" + name + R"(", "components": [)" + components + "]}";
}

// A case should be wrong in one way only, as a second fault could be reported first and hide the
// expected message. That is why the stick of unknown type has a body and the lift with the bad
// seat has a clip.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedPieces,
    ::testing::Values(
        BadPiece{"unknown tutorial step",
                 With("Zone", std::string(kTrigger) +
                                  R"(, {"type": "TutorialTrigger", "tutorialID": "Wheelie"})"),
                 "Pieces/Zone", "'tutorialID' must be one of its choices, not 'Wheelie'"},
        BadPiece{"tutorial zone without a collider",
                 With("Zone", R"({"type": "TutorialTrigger", "tutorialID": "Gas"})"), "Pieces/Zone",
                 "TutorialTrigger: needs a collider"},
        BadPiece{"bumper without its impulse",
                 With("Bumper", std::string(kTrigger) + R"(, {"type": "TriggerForce"})"),
                 "Pieces/Bumper", "'force' is missing"},
        BadPiece{"speed zone that hears nothing",
                 With("Boost", std::string(kTrigger) + R"(, {"type": "TriggerSpeed"})"),
                 "Pieces/Boost", "needs a TriggerForwarder"},
        BadPiece{"fixed-distance camera zone without a distance",
                 With("Lift", std::string(kTrigger) +
                                  R"(, {"type": "TriggerForwarder", "tags": ["bike"]},
                                     {"type": "TriggerOffset", "autoDistance": true})"),
                 "Pieces/Lift", "'maxDistance' must be positive"},
        BadPiece{"stick without a body",
                 With("Stick", R"({"type": "ControllerSticklv19", "stickType": "Lv18"})"),
                 "Pieces/Stick", "no Rigidbody2D"},
        BadPiece{"stick of an unknown type", With("Stick", R"({"type": "Rigidbody2D"},
                                  {"type": "ControllerSticklv19", "stickType": "Lv17"})"),
                 "Pieces/Stick", "'stickType' must be one of its choices, not 'Lv17'"},
        BadPiece{"animated piece with no clip to play",
                 With("Lift", std::string(kTrigger) + R"(, {"type": "TriggerAnim"})"),
                 "Pieces/Lift", "no Animator on the same object"},
        BadPiece{"animated piece carrying the bike on nothing",
                 With("Lift", std::string(kTrigger) +
                                  R"(, {"type": "TriggerAnim", "parentBike": "Seat"},
                                     {"type": "Animator", "clips": [{"name": "a", "length": 1}]})"),
                 "Pieces/Lift", "'parentBike' names no object: 'Seat'"}));

class ShippedPieces : public hazard_testing::HazardTest {};

TEST_F(ShippedPieces, EveryTemplateIsAcceptedAndBuilds) {
    namespace fs = std::filesystem;
    // Counted so that the test can tell a folder with no pieces from one where all of them passed.
    int pieces = 0;
    for (const auto& entry :
         fs::directory_iterator(std::string(FLIPLINE_ASSETS_DIR) + "/levels/pieces")) {
        // The file name without folder and extension is the name a level uses for the piece, so a
        // new template is covered as soon as its file is added.
        std::string name = entry.path().stem().string();
        // Adds the piece's name to any failure in this round of the loop.
        SCOPED_TRACE(name);
        engine::GameObject* root =
            Build(R"({"name": "Placed", "position": [10, 0, 0], "piece": ")" + name + R"("})");
        ASSERT_NE(root, nullptr);
        EXPECT_NE(root->transform()->Find("Placed"), nullptr);
        // Two frames let the piece's components run, which shows more than that the text was
        // accepted.
        Frames(2);
        // The pieces are all placed at x = 10, so the old one is removed, with a frame to go,
        // before the next is built in the same spot.
        engine::Object::Destroy(root);
        Frames(1);
        ++pieces;
    }
    // With an empty folder the loop would check nothing and the test would pass.
    EXPECT_GT(pieces, 0);
}

}  // namespace
