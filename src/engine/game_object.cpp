/*
 * Builds objects, hands them to the world and keeps their effective active state in step with
 * their parents. Creation picks a scene, gives up ownership and only then links the parent. An
 * activity change is reported to the world first and then passed down the tree. The searches by
 * name and tag scan the world's object list and see only objects active in the hierarchy.
 */
#include "engine/game_object.h"

#include "engine/detail/scene_system.h"
#include "engine/detail/world.h"

namespace engine {

// The Transform is stored directly, not through Attach, so it is always the first component, is
// not reported to OnAttached and leaves componentsVersion_ at 0.
GameObject::GameObject(std::string name, std::unique_ptr<Transform> t) : name_(std::move(name)) {
    transform_ = t.get();
    t->gameObject_ = this;
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
    return CreateWithTransform(name, parent, std::make_unique<Transform>());
}

GameObject* GameObject::CreateWithTransform(const std::string& name, Transform* parent,
                                            std::unique_ptr<Transform> t) {
    World& w = World::Get();
    std::unique_ptr<GameObject> g(new GameObject(name, std::move(t)));
    // Handle 0 counts as a valid creation scene; a negative one means none is being built.
    g->sceneHandle_ =
        w.creationScene() >= 0 ? w.creationScene() : SceneSystem::Get().activeHandle();
    GameObject* raw = w.Adopt(std::move(g));
    if (parent) raw->transform_->SetParent(parent, false);
    return raw;
}

// The back pointer and the list entry are set before the world is told, so code run from
// OnAttached can already find the component.
void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    ++componentsVersion_;
    World::Get().OnAttached(raw);
}

GameObject* GameObject::parentObject() const {
    Transform* p = transform_->parent();
    return p ? p->gameObject() : nullptr;
}

// Only the root's handle counts, so a child's own sceneHandle_ may differ from the answer.
Scene GameObject::scene() const {
    const Transform* t = transform_;
    while (t->parent())
        t = t->parent();
    return Scene(t->gameObject()->sceneHandle_);
}

bool GameObject::dontDestroyOnLoad() const {
    return scene().handle() == SceneSystem::kPersistentHandle;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

// Under an inactive parent, SetActive(true) still computes false, so nothing is reported. An
// unchanged result ends the walk, because children depend only on this flag.
void GameObject::RefreshActiveInHierarchy() {
    GameObject* p = parentObject();
    bool now = activeSelf_ && (!p || p->activeInHierarchy_);
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    World::Get().OnActiveChanged(this, now);
    // Children may have been added or removed by callbacks: walk a copy.
    std::vector<Transform*> kids = transform_->children();
    for (Transform* c : kids)
        if (c->alive() && c->parent() == transform_) c->gameObject()->RefreshActiveInHierarchy();
}

GameObject* GameObject::Find(const std::string& name) {
    for (GameObject* g : detail::AllObjects())
        if (g->activeInHierarchy() && g->name() == name) return g;
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    for (GameObject* g : detail::AllObjects())
        if (g->activeInHierarchy() && g->tag() == tag) out.push_back(g);
    return out;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    auto all = FindGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

namespace detail {
std::vector<GameObject*> AllObjects() {
    return World::Get().AllObjects();
}
}  // namespace detail

}  // namespace engine
