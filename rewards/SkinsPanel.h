#pragma once
// The skin-selection view. While it is open (IsSkinsSelecting) walking, boats, ride
// cycles, progress bars, boosts and passive experience stand still. It first shows a
// marker over every ride; a tapped marker brings the camera to its ride and lists the
// ride's skins, to buy with gems and to put on. Free skins are owned from the start, the
// others unlock with the park level.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Prefab.h"
#include "engine/ProcessStatic.h"
#include "engine/Ref.h"
#include "engine/StaticEvent.h"
#include "engine/Subscription.h"
#include "park/PlayTime.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class ScrollRect;
class Text;
class Transform;
}  // namespace engine
class PlayerSave;
class SkinsContent;
class SkinsSelect;
class Structures;
class UI_Panel;
class World;
struct Database;
struct StructuresSkinsData;

class SkinsPanel : public engine::Component {
public:
    using OnPause = PlayTime::OnHold;
    using OnFocus = engine::StaticEvent<engine::Object*>;

    // The park's hold: the view holds the park while it is open.
    static inline OnPause& onPause = PlayTime::onHold;
    static inline OnFocus onFocus{"SkinsPanel.onFocus"};

    static bool IsSkinsSelecting() { return PlayTime::IsHeld(); }
    // Setting the flag tells every listener of onPause.
    static void SetSkinsSelecting(bool on) { PlayTime::SetHeld(on); }

    engine::Ref<World> world;
    // Templates: a marker (with a SkinsSelect) and a list entry (with a SkinsContent).
    engine::Prefab skinsSelector, skinsSelectorContent;
    std::vector<engine::Ref<SkinsSelect>> skinsSelectors;
    engine::Ref<engine::GameObject> groupSkinsSelector;
    engine::Ref<engine::GameObject> skinsSelectorMainPanel, skinsSelectorListPanel;
    engine::Ref<engine::Text> structuresNameText;
    engine::Ref<engine::Transform> contentParentTo;
    engine::Ref<engine::ScrollRect> listScroll;  // optional: a long list scrolls, from its top
    std::vector<engine::Ref<SkinsContent>> skinsSelectorLists;
    engine::Ref<engine::Button> backOnSkinsSelectorListButton;
    std::vector<engine::Ref<engine::Button>> closeButtons;
    engine::Ref<Structures> lastTapStructures;
    engine::Ref<SkinsContent> lastUseSkinsObj;
    engine::Ref<UI_Panel> uiPanel;  // the panel the main menu shows
    engine::Ref<engine::RectTransform> mainCanvasRt;
    float contentStep = 130;  // the list's entries, one under the other
    // Fall back to the controller's.
    ::PlayerSave* playerSave = nullptr;
    ::Database* database = nullptr;

    void Awake() override;
    void OnDestroy() override;

    void OnWorldSpawned(World* w);
    // Every skin free from the start is owned, and worn by its ride when it wears none.
    void AddFreeSkins();
    // Every skin whose unlock level the park has reached can be bought.
    void UnlockSkins();

    // The markers over every ride (when the view opens).
    void OpenSkinsSelector();
    // A marker was tapped: the camera goes to the ride and its skins are listed.
    void OnSkinsSelectTap(Structures* ride);
    // Back from the list to the markers (they show again once the camera is back).
    void BackFromList();
    void OnFocusEndForSkins();
    void Close();

    ::PlayerSave* m_PlayerSave();
    ::Database* m_Database();

private:
    void OnSkinBought(const std::string& uid);
    void OnSkinUsed(SkinsContent* entry);
    void DestroySelectors();
    void DestroyEntries();
    std::vector<engine::Subscription> subscriptions_;
};
