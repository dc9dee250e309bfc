/*
 * Fills a pool with inactive copies of a template and hands out the first idle one; the caller
 * must activate it before asking again, or may get the same object.
 */
#include "park/NewObjectPoolerScript.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"

void NewObjectPoolerScript::Awake() {
    if (!pooledObject) {
        engine::Debug::LogError(gameObject()->name() + ": the pool has no template");
        return;
    }
    for (int i = 0; i < pooledAmount; ++i) {
        engine::GameObject* go = pooledObject.Instantiate(transform());
        if (!go) continue;
        go->SetActive(false);
        pooledObjects.emplace_back(go);
    }
}

engine::GameObject* NewObjectPoolerScript::GetPooledObject() {
    for (auto& ref : pooledObjects) {
        if (engine::GameObject* go = ref.get(); go && !go->activeInHierarchy()) return go;
    }
    if (!willGrow || !pooledObject) return nullptr;
    engine::GameObject* go = pooledObject.Instantiate(transform());
    // A grown copy is returned as instantiated, without being switched off first.
    if (go) pooledObjects.emplace_back(go);
    return go;
}
