#pragma once
// Shows one child page at a time (the tutorial's pages, for one). The index may point
// past the pages: that only moves the index, so a later ShowNext starts from there.

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}

class UI_ChildCycling : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> pages;
    int currentPageIndex = -1;
    bool collectOnEnabled = false;      // refill the pages from the direct children on activation
    bool showPageOneOnEnabled = false;  // then show page 0

    void OnEnable() override;

    void Show(int index);
    void ShowNext();
    void CloseCurrent();
    void CloseAll();
    void ResetThis();

private:
    void CollectPages();
    // The page at a valid index, or nullptr with the missing-page line.
    engine::GameObject* Page(int index) const;
};
