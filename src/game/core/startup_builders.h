#pragma once
// Builders of the start-up screens as object trees.
//
//   Splash scene:  MakeSplashScene();                 // its own canvas, kept for the run
//   Main scene:    MakeLoadingScreen(ui.root);        // after the screens, so it covers them;
//                                                     // up when the scene opens, the game
//                                                     // flow takes it over with PreLoading
#include <string>
#include <vector>

namespace engine {
class Transform;
}

namespace flipline {

class SplashLoading;
class SplashScene;
class UILoading;

// The splash panel over the whole of `parent` (a canvas root); starts hidden.
SplashLoading* MakeSplashPanel(engine::Transform* parent);
// The splash object: a canvas above every other, the splash panel under it, and the
// sequence that loads the main scene (build index 1 unless a name is given).
SplashScene* MakeSplashScene(const std::string& loadSceneName = {});
// The loading screen over the whole of `canvasRoot`, visible from the start.
UILoading* MakeLoadingScreen(engine::Transform* canvasRoot);

// The riding tips shown on the loading screen.
std::vector<std::string> DefaultTipTricks();

}  // namespace flipline
