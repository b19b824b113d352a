/*
 * Builds a small canvas tree with repeated names, then checks the lookup in both directions:
 * FindObject turns a path into an object or an error text, and PathOf turns an object into a path.
 * The tree has two objects called Play under different parents and three Items under one, so both
 * ambiguity and sibling indexes come up. The last test feeds PathOf results back into FindObject.
 */
#include "game/driver/object_paths.h"

#include <gtest/gtest.h>

#include "driver_fixture.h"

using namespace flipline::driver;

namespace {

class ObjectPathsTest : public driver_test::DriverTest {
  protected:
    void SetUp() override {
        DriverTest::SetUp();
        garage = Element("Garage", canvas);
        play = Element("Play", garage->transform());
        shop = Element("Shop", canvas);
        shopPlay = Element("Play", shop->transform());
        // Same parent and same name, so only the indexes 0 to 2 tell these apart.
        for (int i = 0; i < 3; ++i)
            items[i] = Element("Item", shop->transform());
    }
    static std::string Error(const std::string& path) { return FindObject(path).error; }

    engine::GameObject *garage, *play, *shop, *shopPlay;
    engine::GameObject* items[3];
};

TEST_F(ObjectPathsTest, FindsByPathFromARootByTheEndOfAPathOrByAUniqueName) {
    EXPECT_EQ(FindObject("Canvas/Garage/Play").object, play);
    EXPECT_EQ(FindObject("/Canvas/Shop/Play").object, shopPlay);
    EXPECT_EQ(FindObject("Garage/Play").object, play);
    EXPECT_EQ(FindObject("Garage").object, garage);
    EXPECT_EQ(FindObject("Canvas").object, canvas->gameObject());
    EXPECT_EQ(FindObject("Shop/Item[2]").object, items[2]);
    EXPECT_EQ(FindObject("Item[0]").object, items[0]);
}

TEST_F(ObjectPathsTest, FindsSwitchedOffObjectsButNotDestroyedOnes) {
    garage->SetActive(false);
    EXPECT_EQ(FindObject("Canvas/Garage/Play").object, play);
    // No frame runs between Destroy and the lookup, so a destroyed object must drop out of the
    // search at once.
    engine::Object::Destroy(shop);
    EXPECT_NE(Error("Canvas/Shop").find("no object at 'Canvas/Shop'"), std::string::npos);
}

TEST_F(ObjectPathsTest, MissingAndAmbiguousPathsSayWhy) {
    EXPECT_EQ(Error("Canvas/Garage/Nope"), "no object at 'Canvas/Garage/Nope'");
    // A leading slash does not fall back to the end of a path.
    EXPECT_EQ(Error("/Garage/Play"), "no object at '/Garage/Play'");
    std::string twoPlays = Error("Play");
    EXPECT_NE(twoPlays.find("2 objects match 'Play'"), std::string::npos) << twoPlays;
    EXPECT_NE(twoPlays.find("Canvas/Garage/Play"), std::string::npos) << twoPlays;
    EXPECT_NE(twoPlays.find("Canvas/Shop/Play"), std::string::npos) << twoPlays;
    EXPECT_NE(Error("Shop/Item").find("3 objects match"), std::string::npos);
    // Indexes count from zero, so with three Items the last one is Item[2] and 3 is past the end.
    EXPECT_EQ(Error("Shop/Item[3]"), "no object at 'Shop/Item[3]'");
    EXPECT_NE(Error("Canvas//Play").find("empty name"), std::string::npos);
    EXPECT_EQ(FindObject("Canvas/Garage/Play").error, "");
}

TEST_F(ObjectPathsTest, PathsNameRepeatedSiblingsByIndexAndFindTheirObjectAgain) {
    EXPECT_EQ(PathOf(play), "Canvas/Garage/Play");
    EXPECT_EQ(PathOf(items[1]), "Canvas/Shop/Item[1]");
    // A second root with the same name changes paths already handed out: the first canvas goes
    // from Canvas to Canvas[0], and everything below it follows.
    auto* twin = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
    EXPECT_EQ(PathOf(twin), "Canvas[1]");
    EXPECT_EQ(PathOf(play), "Canvas[0]/Garage/Play");
    for (engine::GameObject* g : {play, items[0], items[2], twin})
        EXPECT_EQ(FindObject(PathOf(g)).object, g) << PathOf(g);
}

}  // namespace
