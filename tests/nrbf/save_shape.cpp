/*
 * Builds a game save whose contents follow from a SaveShape by fixed formulas, so equal shapes
 * give equal graphs. make_save creates the graph, has a SaveBuilder fill it and makes the object
 * from game() the root. game() reaches the nested records through list(), which calls a maker
 * function with each index. The formulas, the order of the members and the sharing of the upgrade
 * names must stay as they are, because tests compare the written bytes with committed fixtures.
 */
#include "nrbf/save_shape.h"

#include <array>
#include <string>
#include <vector>

namespace nrbf_test {

namespace {

using nrbf::Object;
using nrbf::TypeInfo;
using nrbf::Value;

// Holds references to the graph and the shape, so both must outlive it. The constructor makes the
// shared names before game() needs them.
class SaveBuilder {
  public:
    SaveBuilder(nrbf::Graph& graph, const SaveShape& shape) : g_(graph), s_(shape) {
        // Interned literals in the game: every bike's upgrades share these strings.
        for (const char* name : {"speed", "grip", "boost"})
            names_.push_back(&g_.make_string(name));
    }

    Object& game() {
        Object& g = g_.make_object("GameData", lib_);
        // With 14 days this is day 7; it also splits the daily rewards below.
        const int day_login = s_.days / 2;
        g.add("playerName", g_.make_string("Rider Zo\u00eb \U0001F3CD"));
        g.add("canShowRate", true);
        g.add("softCurrency", 125000);
        g.add("hardCurrency", 340);
        g.add("currentLevelIndex", s_.levels / 2);
        g.add("playerLevel", 17);
        g.add("currentBikeIndex", s_.bikes - 1);
        // Index 1 exists only when there are at least two characters.
        g.add("currentCharacterIndex", s_.characters > 1 ? 1 : 0);
        g.add("chooseLang", true);
        g.add("chooseAge", false);
        g.add("dayLogin", day_login);
        g.add("lastLogin", nrbf::DateTime::from_ticks(638515278000000000, nrbf::DateTimeKind::Utc));
        g.add("freeSpin", 3);
        g.add("interStartShow", true);
        g.add("indexCount", 42);
        g.add("controlType", g_.make_enum("ControlType", lib_, 1));
        g.add("bikeDatas", list("BikeModelSaveData", s_.bikes, [&](int i) { return bike(i); }));
        g.add("characterDatas", list("CharacterSaveData", s_.characters, [&](int k) {
                  return item("CharacterSaveData", k, k < 2, k % 4);
              }));
        g.add("dailyRewards", list("DailyRewardSaveData", s_.days, [&](int d) {
                  // With 14 days, days 0 to 6 get 1, day 7 gets 0 and days 8 to 13 get 2.
                  const int clamp = d < day_login ? 1 : d == day_login ? 0 : 2;
                  Object& reward = g_.make_object("DailyRewardSaveData", lib_);
                  reward.add("index", d);
                  reward.add("clampType", g_.make_enum("ClampType", lib_, clamp));
                  return Value(reward);
              }));
        g.add("levelSaveData", list("LevelSaveData", s_.levels, [&](int l) {
                  Object& level = g_.make_object("LevelSaveData", lib_);
                  level.add("index", l);
                  // Gives 0, 3, 2, 1 and then repeats, so neighbouring levels differ.
                  level.add("star", (l * 7) % 4);
                  return Value(level);
              }));
        g.add("firstOpen", false);
        return g;
    }

  private:
    // Calls make with 0 to count - 1 in order; a count of 0 gives an empty list that still knows
    // its element class.
    template <typename Make>
    Value list(const char* element_class, int count, Make make) {
        std::vector<Value> items;
        for (int i = 0; i < count; ++i)
            items.push_back(make(i));
        return g_.make_list(TypeInfo::of_class(element_class, lib_), std::move(items));
    }

    Value item(const char* class_name, int index, bool owner, int ads) {
        Object& o = g_.make_object(class_name, lib_);
        o.add("index", index);
        o.add("isOwner", owner);
        o.add("adsCount", ads);
        return o;
    }

    Value bike(int i) {
        Object& b = g_.make_object("BikeModelSaveData", lib_);
        // The zero checks avoid a division by zero when a shape has none of a part, as with the
        // rims of kSmallSave.
        b.add("currentColorIndex", s_.colors > 0 ? i % s_.colors : 0);
        b.add("currentWheelIndex", s_.wheels > 0 ? i % s_.wheels : 0);
        // Shifted by one from the wheel: with six rims, bike 4 gets 5 and bike 5 wraps to 0.
        b.add("currentRimIndex", s_.rims > 0 ? (i + 1) % s_.rims : 0);
        b.add("upgrade", list("UpgradeSaveItem", s_.upgrades, [&](int j) {
                  Object& u = g_.make_object("UpgradeSaveItem", lib_);
                  // Adds the existing string node, not a new one. The formatter writes a repeated
                  // string object as a reference, so a fresh string per upgrade would change the
                  // bytes. Upgrade 3 takes name 0 again.
                  u.add("name", *names_[static_cast<std::size_t>(j % 3)]);
                  u.add("id", j);
                  u.add("level", (i + j) % 5);
                  u.add("maxLevel", 5);
                  u.add("valueBase", 1.5f + 0.25f * static_cast<float>(j));
                  return Value(u);
              }));
        // The class name serves both as the list's element type and as the class of its items.
        // Item 0 is the owned one.
        auto items = [&](const char* name, int count) {
            return list(name, count, [&](int j) { return item(name, j, j == 0, (i + j) % 3); });
        };
        b.add("color", items("ColorSaveData", s_.colors));
        b.add("wheel", items("WheelSaveData", s_.wheels));
        b.add("rim", items("RimSaveData", s_.rims));
        b.add("index", i);
        b.add("isOwner", i % 3 == 0);
        b.add("adsCount", i * 2);
        return b;
    }

    nrbf::Graph& g_;
    const SaveShape& s_;
    const nrbf::LibraryName lib_{kGameLibrary};
    std::vector<nrbf::String*> names_;
};

}  // namespace

nrbf::Graph make_save(const SaveShape& shape) {
    nrbf::Graph graph;
    // The builder is a temporary that ends with this statement, while the objects it made stay in
    // the graph.
    graph.set_root(SaveBuilder(graph, shape).game());
    return graph;
}

}  // namespace nrbf_test
