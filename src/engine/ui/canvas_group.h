#pragma once
// Alpha, interactivity and raycast blocking for a whole subtree. Alphas multiply down the tree
// and a false interactable or blocksRaycasts anywhere above wins, up to (and including) a group
// that ignores its parent groups.
#include "engine/ui/ui_behaviour.h"

namespace engine {

class GameObject;

class CanvasGroup : public UIBehaviour {
  public:
    float alpha() const { return alpha_; }
    void setAlpha(float a);
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void setBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void setIgnoreParentGroups(bool on) { ignoreParentGroups_ = on; }

    // The combined group values seen by an object (its own groups included).
    static float EffectiveAlpha(const GameObject* g);
    static bool AllowsInteraction(const GameObject* g);
    static bool AllowsRaycasts(const GameObject* g);

  private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
