// The upgrade cards as the window draws them: every figure has its sign, nothing on a card
// lies on anything else, every text reads against what is behind it, and a ride the player
// cannot afford has a price button that looks plainly different.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "app/desktop/render/UiLayout.h"
#include "engine/GameObject.h"
#include "engine/UIWidgets.h"
#include "tests/desktop/game/GameFixture.h"
#include "ui/UI_Panel.h"
#include "ui/UpgradeButton.h"

namespace {

using desktop::UiLayout;
using desktop::UiNode;
using engine::UIRect;
using isle_test::Inside;
using isle_test::Overlap;

// Relative luminance and contrast ratio as the accessibility guidelines define them.
float Luminance(glm::vec4 c) {
    // Undoes the sRGB curve of one channel, a straight line near black and a power above it, so
    // that the weights below apply to linear light. Alpha plays no part.
    auto lin = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}
// The order of the two colours does not matter: equal ones give 1, black and white give (1 + 0.05)
// / (0 + 0.05) = 21.
float Contrast(glm::vec4 a, glm::vec4 b) {
    float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// The helpers read layout_, so Lay has to run first, and a node index is good only until the next
// Lay. Node order is taken as drawing order: a higher index lies on top.
class UpgradeCardLookTest : public isle_test::GameFixture {
protected:
    const UiLayout& Lay(glm::vec2 screen) {
        layout_.Clear();
        layout_.AddScreenCanvas(*engine::GameObject::Find("UI"), screen);
        return layout_;
    }
    const UiNode& Node(int i) const { return layout_.nodes()[static_cast<size_t>(i)]; }
    // Climbs the parent indices until a negative one ends the chain. A node counts as under
    // itself, and a negative ancestor matches nothing, so the index of something not laid out does
    // no harm here.
    bool Under(int index, int ancestor) const {
        for (int i = index; i >= 0; i = Node(i).parent) {
            if (i == ancestor) return true;
        }
        return false;
    }
    int IndexOf(const engine::GameObject* go) const { return layout_.IndexOf(go); }
    // Drawn at all, and not hidden under an opaque image drawn after it.
    bool Shows(int i) const {
        const UiNode& n = Node(i);
        // A text node is judged by its string, even if it has an image too; a node with neither
        // draws nothing.
        const bool draws = n.text ? !n.text->text.empty() : n.image && n.image->color.a * n.alpha > 0.0f;
        if (!draws || n.alpha <= 0.001f) return false;
        for (size_t j = static_cast<size_t>(i) + 1; j < layout_.nodes().size(); ++j) {
            const UiNode& over = layout_.nodes()[j];
            // What lies inside the node itself does not hide it, and an image with a sprite is no
            // cover, as its picture may have clear parts. One cover must hold the whole rectangle:
            // two halves side by side do not hide it.
            if (Under(static_cast<int>(j), i) || !over.image || !over.image->sprite.empty()) continue;
            if (over.image->color.a * over.alpha >= 0.99f && Inside(n.rect, over.rect)) return false;
        }
        return true;
    }
    // The colour under a node's centre: the last plain image drawn before it that holds it.
    glm::vec4 Behind(int i) const {
        const glm::vec2 c = Node(i).rect.center();
        // Walks back from the nearest node drawn earlier. Sprites and see-through images are
        // passed over, so text on an icon is measured against the plain colour further down, or
        // against black if there is none.
        for (int j = i - 1; j >= 0; --j) {
            const UiNode& n = Node(j);
            if (n.image && n.image->sprite.empty() && n.image->color.a * n.alpha >= 0.99f &&
                n.rect.Contains(c))
                return n.image->color;
        }
        return {0, 0, 0, 1};
    }

    UiLayout layout_;
};

}  // namespace

TEST_F(UpgradeCardLookTest, CardsAreLegibleAndTellAffordableFromNot) {
    // Every ride built, coins for the pier and the planes only.
    Launch("park_everything.json");
    engine::GameObject* panelObject = engine::GameObject::Find("UI/UpgradePanel");
    ASSERT_NE(panelObject, nullptr);
    panelObject->GetComponent<UI_Panel>()->Show();

    auto* list = engine::GameObject::Find("UI/UpgradePanel/Body/List")->GetComponent<engine::ScrollRect>();
    ASSERT_NE(list, nullptr);
    // The lists and the set start afresh here, so each window size has to show all the cards and
    // both kinds of price by itself.
    for (glm::vec2 screen : {glm::vec2(1280, 720), glm::vec2(1024, 600)}) {
        std::vector<glm::vec4> canFaces, cannotFaces;
        std::set<const UpgradeButton*> seen;
        // Down the whole list, a few cards at a time.
        for (float scrolled = 1.0f; scrolled >= -0.01f; scrolled -= 0.025f) {
            // Repeated subtraction may end a hair below 0. The loop's bound of -0.01 still admits
            // that step, and the clamp turns it into the very end of the list.
            list->verticalNormalizedPosition = std::max(scrolled, 0.0f);
            SCOPED_TRACE(std::to_string(static_cast<int>(screen.x)) + " at " + std::to_string(scrolled));
            // Has to follow the change of scroll position, since the rectangles and indices used
            // below come from this layout.
            Lay(screen);
            for (UpgradeButton* card : panelObject->GetComponentsInChildren<UpgradeButton>()) {
                const int at = IndexOf(card->gameObject());
                ASSERT_GE(at, 0);
                const UIRect cardRect = Node(at).rect;
                // Only cards the list shows whole.
                if (!Inside(cardRect, Node(at).clip)) continue;
                SCOPED_TRACE(card->GetName() + " (" + card->StyleName() + ")");
                // The same card is whole at several scroll steps; its checks run again each time,
                // but the set counts it once.
                seen.insert(card);
                const int button = IndexOf(card->upgradeButton->gameObject());
                ASSERT_GE(button, 0);
                std::vector<int> apart;  // the card's own drawn parts, not the button's
                // When active, this display is left out together with all it contains, so it may
                // cover other parts of the card.
                for (const engine::GameObject* whole : {card->maxUpgradeDisplay.get()}) {
                    if (whole && whole->activeInHierarchy()) apart.push_back(IndexOf(whole));
                }
                std::vector<int> parts;
                // Relies on a node's descendants following it without a gap: the first node
                // outside the card ends the loop.
                for (int i = at + 1; i < static_cast<int>(layout_.nodes().size()) && Under(i, at); ++i) {
                    if (!Shows(i) || Under(i, button)) continue;
                    bool skip = false;
                    for (int whole : apart) skip = skip || Under(i, whole);
                    const engine::GameObject* go = Node(i).object.get();
                    for (const auto& overlay : card->objsLockedDisplay)
                        skip = skip || Under(i, IndexOf(overlay.get()));
                    for (const auto& overlay : card->objsSpecial)
                        skip = skip || Under(i, IndexOf(overlay.get()));
                    if (skip || !go) continue;
                    parts.push_back(i);
                }
                for (size_t a = 0; a < parts.size(); ++a) {
                    const UiNode& n = Node(parts[a]);
                    EXPECT_TRUE(Inside(n.rect, cardRect)) << n.object->name() << " reaches off the card";
                    EXPECT_FALSE(Overlap(n.rect, Node(button).rect))
                        << n.object->name() << " lies on the button";
                    for (size_t b = a + 1; b < parts.size(); ++b) {
                        // A part and the container it sits in share space by design, so only
                        // unrelated pairs are compared.
                        if (Under(parts[b], parts[a]) || Under(parts[a], parts[b])) continue;
                        EXPECT_FALSE(Overlap(n.rect, Node(parts[b]).rect))
                            << n.object->name() << " lies on " << Node(parts[b]).object->name();
                    }
                    if (const engine::Text* text = n.text.get()) {
                        // At least 11 pixels tall in a 1280x720 window.
                        if (screen.x == 1280) {
                            // With a scale of 0.8, a font size of 14 gives 11.2 and passes, while
                            // 13 gives 10.4 and fails.
                            EXPECT_GE(text->fontSize * n.scale, 11.0f) << n.object->name() << " is too small";
                        }
                        // White text on a background of luminance 0.3 just reaches this limit:
                        // 1.05 / 0.35 = 3.
                        EXPECT_GE(Contrast(text->color, Behind(parts[a])), 3.0f)
                            << n.object->name() << " does not read";
                    }
                }
                // Each figure shown has its sign right above it.
                for (const engine::Text* figure :
                     {card->durationText.get(), card->ticketPriceText.get(), card->capacityText.get(),
                      card->queueText.get(), card->unloadText.get()}) {
                    const int f = figure ? IndexOf(figure->gameObject()) : -1;
                    if (f < 0) continue;
                    const UIRect fr = Node(f).rect;
                    bool signed_ = false;
                    for (int i : parts) {
                        const UiNode& n = Node(i);
                        // Searching backwards from position 0 can match only at the start, which
                        // makes this a prefix test.
                        if (!n.image || n.image->sprite.rfind("icons/stat/", 0) != 0) continue;
                        const float cx = n.rect.center().x;
                        // Y grows upwards. For a figure whose top is at 200, at scale 1, the
                        // sign's bottom edge may lie from 199 to 212, and its centre must fall
                        // within the figure's width.
                        signed_ =
                            signed_ || (cx > fr.min.x && cx < fr.max.x && n.rect.min.y >= fr.max.y - 1.0f &&
                                        n.rect.min.y <= fr.max.y + 12.0f * n.scale);
                    }
                    EXPECT_TRUE(signed_) << figure->gameObject()->name() << " has no sign";
                }
                // What the price button shows: its face and its price.
                const std::string style = card->StyleName();
                if (style != "upgrade" && style != "buy") continue;
                const glm::vec2 centre = Node(button).rect.center();
                glm::vec4 face{0}, price{0};
                // Later nodes overwrite earlier ones, so the face is the topmost plain image over
                // the button's centre and the price is the last text shown.
                for (int i = button; i < static_cast<int>(layout_.nodes().size()) && Under(i, button); ++i) {
                    const UiNode& n = Node(i);
                    if (!Shows(i)) continue;
                    if (n.image && n.image->sprite.empty() && n.rect.Contains(centre)) face = n.image->color;
                    if (n.text) price = n.text->color;
                }
                if (card->IsAffordableShown()) {
                    canFaces.push_back(face);
                } else {
                    cannotFaces.push_back(face);
                    EXPECT_GT(price.r, 0.6f);
                    EXPECT_LT(price.g, 0.3f) << "the price of what the player cannot pay is red";
                }
            }
        }
        // Every card of the list was looked at whole.
        EXPECT_EQ(seen.size(), panelObject->GetComponentsInChildren<UpgradeButton>().size());
        // Without a minimum, a list with no cards would satisfy the equality above as 0 == 0.
        EXPECT_GE(seen.size(), 20u);
        // An empty list on either side would let the pair loops below pass without comparing
        // anything.
        ASSERT_FALSE(canFaces.empty());
        ASSERT_FALSE(cannotFaces.empty());
        for (glm::vec4 can : canFaces) {
            for (glm::vec4 cannot : cannotFaces) {
                // Sums the channel differences: a green (0.3, 0.7, 0.3) against a grey (0.5, 0.5,
                // 0.5) gives 0.6 and passes.
                const glm::vec3 d = glm::abs(glm::vec3(can) - glm::vec3(cannot));
                EXPECT_GT(d.r + d.g + d.b, 0.4f) << "affordable and not look alike";
            }
        }
    }
}
