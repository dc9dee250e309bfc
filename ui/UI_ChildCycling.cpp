/*
 * Keeps a list of page objects and a current index, and changes page by activating one entry and
 * deactivating the others. On activation the list can be refilled from the children first, so page
 * 0 is then taken from the fresh list.
 */
#include "ui/UI_ChildCycling.h"

#include <string>

#include "engine/Debug.h"
#include "engine/GameObject.h"

void UI_ChildCycling::OnEnable() {
    if (collectOnEnabled) CollectPages();
    if (showPageOneOnEnabled) Show(0);
}

void UI_ChildCycling::CollectPages() {
    pages.clear();
    for (engine::Transform* child : transform()->children()) pages.emplace_back(child->gameObject());
}

engine::GameObject* UI_ChildCycling::Page(int index) const {
    engine::GameObject* page = pages[static_cast<size_t>(index)].get();
    if (!page) {
        engine::Debug::Log("UI_ChildCycling : " + name() + " - index at " + std::to_string(index) +
                           " is null.");
    }
    return page;
}

void UI_ChildCycling::Show(int index) {
    // Stored before the range check: with 3 pages, Show(5) leaves the pages as they are, and the
    // next ShowNext gets 6 and wraps to 0.
    currentPageIndex = index;
    const int count = static_cast<int>(pages.size());
    if (index < 0 || index >= count) return;
    for (int i = 0; i < count; ++i) {
        if (engine::GameObject* page = Page(i)) page->SetActive(i == index);
    }
}

void UI_ChildCycling::ShowNext() {
    int next = currentPageIndex + 1;
    // The initial -1 leads to page 0 here, as does the last page.
    if (next < 0 || next >= static_cast<int>(pages.size())) next = 0;
    Show(next);
}

void UI_ChildCycling::CloseCurrent() {
    const int count = static_cast<int>(pages.size());
    if (currentPageIndex < 0 || currentPageIndex >= count) currentPageIndex = 0;
    if (currentPageIndex >= count) return;  // no pages at all
    if (engine::GameObject* page = Page(currentPageIndex)) page->SetActive(false);
}

void UI_ChildCycling::CloseAll() {
    for (int i = 0; i < static_cast<int>(pages.size()); ++i) {
        if (engine::GameObject* page = Page(i)) page->SetActive(false);
    }
}

void UI_ChildCycling::ResetThis() {
    if (showPageOneOnEnabled) {
        Show(0);
        return;
    }
    // With -1 stored, the next ShowNext opens page 0.
    currentPageIndex = -1;
    CloseAll();
}
