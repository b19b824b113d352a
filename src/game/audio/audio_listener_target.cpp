/*
 * Keeps one audio listener per thread reachable through current_ and moves it by re-parenting it
 * to a target. LookTarget relies on IsExist, which builds a missing listener from the template, so
 * the template must be registered first.
 */
#include "game/audio/audio_listener_target.h"

#include "engine/audio/audio_listener.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/object_template.h"

namespace flipline {

void AudioListenerTarget::Awake() {
    if (current_) return;
    current_ = this;
    if (!transform()->parent()) engine::Object::DontDestroyOnLoad(gameObject());
}

void AudioListenerTarget::OnDestroy() {
    // A duplicate that Awake turned away must not clear the pointer to the registered instance.
    if (current_ == this) current_ = nullptr;
}

void AudioListenerTarget::RegisterTemplate() {
    if (engine::TemplateLibrary::Find(kTemplate)) return;
    engine::TemplateLibrary::Add(
        kTemplate, engine::ObjectTemplate::FromFactory(kTemplate, [](engine::GameObject& root) {
            root.AddComponent<engine::AudioListener>();
            root.AddComponent<AudioListenerTarget>();
        }));
}

bool AudioListenerTarget::IsExist() {
    if (!current_) {
        const engine::ObjectTemplate* t = engine::TemplateLibrary::Find(kTemplate);
        if (!t)
            engine::Debug::LogError("[AudioListenerTarget] no \"AudioListener\" template");
        else
            t->Instantiate();
    }
    // Read again because only the new component's Awake sets current_.
    return current_ != nullptr;
}

void AudioListenerTarget::LookTarget(engine::Transform* target) {
    if (!IsExist()) {
        engine::Debug::LogError("[AudioListenerTarget] LookTarget: the AudioListener is missing");
        return;
    }
    current_->transform()->SetParent(target, false);
    // Clears any local offset kept from the previous parent.
    current_->transform()->setLocalPosition({});
}

}  // namespace flipline
