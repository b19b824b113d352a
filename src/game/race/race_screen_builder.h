#pragma once
// Builds the in-race screen: level label, timer, pause button, flip badge, the four hold
// buttons (wired to the bike's input source).
namespace engine {
class Transform;
}

namespace flipline {

class IRaceScreen;
class UIControl;

// The screen as the Ingame main screen of a canvas (the caller registers it with its
// UIManager); built hidden unless `shown`.
UIControl* MakeRaceScreen(engine::Transform* parent, bool shown = false);
// A level scene's own canvas with the screen up, for when the game's screens are not there.
UIControl* BuildRaceScreen();
// The in-race screen that is up, if any.
IRaceScreen* FindRaceScreen();

}  // namespace flipline
