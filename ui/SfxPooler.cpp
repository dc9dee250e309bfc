/*
 * Hands out sound objects from a list that grows on demand. An object's active flag is the record
 * of whether it is in use, so a finished sound returns by going inactive, without a call to the
 * pool. Awake settles which pooler is the instance before it fills the list.
 */
#include "ui/SfxPooler.h"

#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "ui/SfxObject.h"

void SfxPooler::Awake() {
    SfxPooler* existing = Instance();
    if (dontDestroyOnLoad) {
        // A persistent pooler gives way to the one already there; a scene's own pooler, below,
        // replaces it.
        if (existing && existing != this) {
            engine::Destroy(gameObject());
            return;
        }
        instance = engine::Ref<SfxPooler>(this);
        if (!gameObject()->transform().parent()) engine::SceneManager::DontDestroyOnLoad(gameObject());
    } else {
        if (existing && existing != this) engine::Destroy(existing->gameObject());
        instance = engine::Ref<SfxPooler>(this);
    }
    for (int i = 0; i < initialPoolSize; ++i) SpawnMore();
}

engine::GameObject* SfxPooler::SpawnMore() {
    engine::GameObject* go = engine::GameObject::Create("Sfx Object - Ready to use", transform());
    go->AddComponent<engine::AudioSource>()->playOnAwake = false;
    go->AddComponent<SfxObject>();
    // Inactive before it joins the list, so Fetch sees it as free.
    go->SetActive(false);
    readyList.emplace_back(go);
    return go;
}

engine::GameObject* SfxPooler::Fetch() {
    for (const auto& r : readyList) {
        if (r && !r->activeSelf()) {
            r->SetActive(true);
            return r.get();
        }
    }
    engine::GameObject* go = SpawnMore();
    go->SetActive(true);
    return go;
}
