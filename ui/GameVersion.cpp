/*
 * Writes the version label on the first enable; later enables return early.
 */
#include "ui/GameVersion.h"

#include "data/GameVersionData.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/UIWidgets.h"

void GameVersion::OnEnable() {
    if (shown_) return;
    // Set before the check, so a missing label or data is logged once and not retried.
    shown_ = true;
    if (!text || !gameVersionData) {
        engine::Debug::Log("GameVersion: no label or version data");
        return;
    }
    text->SetText("v." + engine::Application::version() + "(" + gameVersionData->bundleCode + ")");
}
