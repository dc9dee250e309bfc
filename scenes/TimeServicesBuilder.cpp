#include "scenes/TimeServicesBuilder.h"

#include "engine/GameObject.h"
#include "save/PlayTimeTracker.h"

void TimeServicesBuilder::Build() {
    engine::GameObject::Create("PlayTimeTracker")->AddComponent<PlayTimeTracker>();
}
