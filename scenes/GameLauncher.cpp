/*
 * Brings up one run of the game and takes it down again, keeping the save object, version data and
 * data folder as process-wide state behind static accessors. Launch loads and registers the shared
 * data, then claims the save folder, opens the preferences, and last makes the engine and requests
 * the first scene. Its failure returns all come before the lock is held, so a failed launch leaves
 * no folder claimed. Shutdown ends the engine first and gives up the folder near the end.
 */
#include "scenes/GameLauncher.h"

#include <filesystem>

#include <fmt/format.h>

#include "core/SceneNameController.h"
#include "data/Database.h"
#include "data/DesignData.h"
#include "data/GameVersionData.h"
#include "data/IAPContentData.h"
#include "engine/Application.h"
#include "engine/Culture.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/FolderLock.h"
#include "engine/NumberText.h"
#include "engine/PersistentData.h"
#include "engine/PlayerPrefs.h"
#include "engine/ProcessRegistry.h"
#include "engine/SceneManager.h"
#include "platform/SandboxStore.h"
#include "save/PlayerSave.h"
#include "scenes/QuizSceneBuilder.h"
#include "scenes/SceneBuilders.h"
#include "scenes/WorldBuilder.h"
#include "scenes/WorldLayout.h"
#include "ui/SfxLibrary.h"

namespace {
std::unique_ptr<PlayerSave> g_playerSave;
GameVersionData g_gameVersion;
std::string g_dataFolder;
}  // namespace

const std::string& GameLauncher::dataFolder() {
    return g_dataFolder;
}

const GameVersionData& GameLauncher::gameVersion() {
    return g_gameVersion;
}

// Made on first use, so there is an object even before Launch. Launch replaces it and Shutdown
// destroys it, so a reference must not be kept across either.
PlayerSave& GameLauncher::playerSave() {
    if (!g_playerSave) g_playerSave = std::make_unique<PlayerSave>();
    return *g_playerSave;
}

GameLauncher::GameLauncher(LaunchOptions options) : options_(std::move(options)) {}

GameLauncher::~GameLauncher() {
    Shutdown();
}

bool GameLauncher::Launch(std::string* error) {
    // Launching again ends the current run first, which also frees the folder lock taken again
    // below.
    if (engine_) Shutdown();
    if (!DesignData::Load(options_.dataFolder, error)) return false;
    if (!GameVersionData::Load(options_.dataFolder, g_gameVersion, error)) return false;
    g_dataFolder = options_.dataFolder;
    // The sounds sit beside the design data ("assets/audio" next to "assets/design").
    if (!SfxLibrary::Load((std::filesystem::path(options_.dataFolder).parent_path() / "audio").string(),
                          error))
        return false;
    std::string worldError;
    for (const std::string& name : DesignData::database().data.worldData.worlds) {
        auto layout = WorldLayout::Load(
            (std::filesystem::path(options_.worldFolder) / (name + ".json")).string(), &worldError);
        if (!layout || !WorldBuilder::Register(*layout, DesignData::database(), &worldError)) {
            if (error) *error = worldError;
            return false;
        }
    }
    SceneBuilders::Register();
    if (!quizSpreadsheet_.empty() && !QuizSceneBuilder::Register(quizSpreadsheet_, error)) return false;
    // The sandbox store's own catalogue: what a store console would hold for our products.
    for (const IAPContentData& offer : DesignData::database().data.iapData.iapContents) {
        if (offer.PurchaseType != IAPContentRewardData::PurchaseType::IAP || offer.Sku.empty()) continue;
        double usd = 0;
        // The invariant culture reads "4.99" the same under any system locale; a cost that does
        // not parse gets no price.
        if (engine::NumberText::TryParseDouble(offer.PurchaseCost, usd, engine::Culture::Invariant()))
            platform::SandboxStore::SetPrice(offer.Sku, usd, offer.Name);
    }
    // Two copies on one save folder would each overwrite the other's progress.
    const std::string folder = engine::PersistentData::Path();
    int otherPid = 0;
    std::string lockError;
    // A refusal without an error text means another copy holds the folder. A refusal with one
    // means locking itself failed, and the launch goes on with a warning.
    folderTaken_ = !engine::FolderLock::Acquire(folder, &otherPid, &lockError) && lockError.empty();
    if (folderTaken_) {
        if (error)
            *error = fmt::format(
                "Isleopolis is already running on the save folder {}{}. Close that copy first: two copies "
                "on one save folder would overwrite each other's progress.",
                folder, otherPid > 0 ? fmt::format(" (process {})", otherPid) : "");
        return false;
    }
    if (!lockError.empty()) engine::Debug::LogWarning("GameLauncher: " + lockError);
    // The store makes the folder itself, and a folder it cannot make is its one message.
    engine::PlayerPrefs::Open(folder);
    // Panel builders store this object's address, so it is replaced before the new run builds a
    // scene.
    g_playerSave = std::make_unique<PlayerSave>();
    engine::EngineConfig config;
    config.asyncLoadFrames = options_.asyncLoadFrames;
    engine_ = std::make_unique<engine::Engine>(config);
    engine::SceneManager::LoadScene(quizSpreadsheet_.empty() ? SceneNameController::LoadingScene
                                                             : QuizSceneBuilder::kSceneName);
    return true;
}

void GameLauncher::Shutdown(std::vector<std::string>* leftovers) {
    // A repeated call does nothing and leaves `leftovers` untouched, so the destructor may follow
    // an explicit Shutdown.
    if (!engine_) return;
    engine_.reset();
    if (leftovers) *leftovers = engine::ProcessRegistry::Leftovers();
    engine::ProcessRegistry::ResetAll();
    engine::Application::ResetState();
    // Preferences are written and closed before the lock is released, so another copy cannot open
    // the folder halfway through the save.
    engine::PlayerPrefs::SaveBeforeExit();
    engine::PlayerPrefs::Close();
    engine::FolderLock::Release();
    g_playerSave.reset();
}
