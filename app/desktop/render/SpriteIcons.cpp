/*
 * Turns a picture's name into an icon with a variant, then paints that icon with ImGui draw-list
 * shapes. Recognise tries the lookups tied to a folder first and falls back to a list of keywords;
 * the Look it returns is a plain value that holds no reference to the name. Draw takes that Look
 * with a box and a tint, and passes it on by the icon's place in the enum: to the building, emoji
 * or reward drawings, or to DrawSign here. Nothing is remembered between calls, so a Look can be
 * kept and drawn again.
 */
#include "app/desktop/render/SpriteIcons.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include <imgui.h>

#include "app/desktop/render/IconDrawings.h"
#include "app/desktop/render/IconPen.h"

namespace desktop {
namespace {

using Icon = SpriteIcons::Icon;
using Look = SpriteIcons::Look;

// The park's buildings by their id, drawn as the kind of ride the park shows for each;
// the variant tells apart buildings of one kind (piers' flags, bridges' materials).
struct Building {
    const char* uid;
    Icon icon;
    int variant;
};
// Each uid is exactly four upper-case characters, because BuildingLook compares it with the first
// four of an upper-cased id. Variants stay below ten, since the skin is added to them in tens.
constexpr Building kBuildings[] = {
    {"PR00", Icon::pier, 0},
    {"PR01", Icon::pier, 1},
    {"PR02", Icon::pier, 2},
    {"BR00", Icon::bridge, 0},
    {"BR01", Icon::bridge, 1},
    {"BR02", Icon::bridge, 2},
    {"ST00", Icon::carousel, 0},
    {"ST01", Icon::teacups, 0},
    {"ST02", Icon::chairSwing, 0},
    {"ST03", Icon::dropTower, 0},
    {"ST04", Icon::ferrisWheel, 0},
    {"ST05", Icon::pirateShip, 0},
    {"ST06", Icon::bumperCars, 0},
    {"ST07", Icon::discSpinner, 0},
    {"ST08", Icon::halfPipe, 0},
    {"ST09", Icon::logFlume, 0},
    {"ST10", Icon::observationTower, 0},
    {"ST11", Icon::rocket, 0},
    {"ST12", Icon::freeFall, 0},
    {"ST13", Icon::octopus, 0},
    {"ST14", Icon::starFlyer, 0},
    {"ST15", Icon::doubleCarousel, 0},
    {"PM00", Icon::balloon, 0},
    {"PM01", Icon::castle, 0},
    {"RC00", Icon::coaster, 0},
};

// Reads a whole number, "07" giving 7, and answers -1 for an empty text or one with anything but
// digits in it. Callers here pass two characters at most, so the sum cannot overflow, and they
// turn -1 into 0 with std::max.
int Digits(std::string_view s) {
    int n = 0;
    for (char c : s) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return -1;
        n = n * 10 + (c - '0');
    }
    return s.empty() ? -1 : n;
}

// substr stops at the end of the text, so a name shorter than the prefix simply compares unequal.
bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

// "ST04", or a skin of it, "ST0401" (the skin's number picks its colours).
Look BuildingLook(std::string_view id) {
    if (id.size() < 4) return {};
    for (const Building& b : kBuildings) {
        if (id.substr(0, 4) != b.uid) continue;
        // The skin goes into the tens and the building's own variant into the units: "ST0401"
        // gives 0 + 10 * 1 = 10, and "BR0203" gives 2 + 10 * 3 = 32. An id of four or five
        // characters, or one whose skin is not a number, gets skin 0.
        const int skin = id.size() >= 6 ? std::max(Digits(id.substr(4, 2)), 0) : 0;
        return {b.icon, b.variant + 10 * skin};
    }
    return {};
}

Look StatLook(std::string_view name) {
    if (name == "duration") return {Icon::clock};
    if (name == "ticket") return {Icon::ticketStub};
    if (name == "capacity") return {Icon::seat};
    if (name == "queue") return {Icon::queue};
    if (name == "unload") return {Icon::boat};
    return {};
}

// The shop's rewards: "GM0300" is the third pile of gems, "CH0500" the fifth chest.
Look ShopLook(std::string_view id) {
    // With fewer than six characters substr(4, 2) at the end could start past the text, which
    // makes it throw.
    if (id.size() < 6) return {};
    const std::string_view kind = id.substr(0, 2);
    const int tier = std::max(Digits(id.substr(2, 2)), 0);
    if (kind == "GM") return {Icon::gemPile, tier};
    if (kind == "CN") return {Icon::coinPile, tier};
    if (kind == "CH") return {Icon::chest, tier};
    if (kind == "DD") return {Icon::delivery, tier};
    if (kind == "VP") return {Icon::crown, tier};
    if (kind == "SP") return {Icon::gift, tier};
    // FP gifts start at variant 3, so "FP0000" gives 3 and "FP0100" gives 4, clear of SP tiers 0
    // to 2.
    if (kind == "FP") return {Icon::gift, 3 + tier};
    // Coin boosters for sale: forever double, then ten times for 30 min, for 12 h, four
    // times for a week; the gem-priced ones again.
    if (kind == "BO") {
        constexpr int kMultipliers[] = {10, 11, 4};
        // Tier 0 is taken out first, as (0 - 1) % 3 would be a negative index. Tiers 1, 2 and 3
        // give 10, 11 and 4, and tiers 4, 5 and 6 give the same again.
        return {Icon::coinBooster, tier == 0 ? 0 : kMultipliers[(tier - 1) % 3]};
    }
    // A premium ride or pier: "PM0000" is PM00 in its first skin.
    return BuildingLook(std::string(id.substr(0, 4)) + std::string(id.substr(4, 2)));
}

Look EmojiLook(std::string_view name) {
    if (name == "bubble") return {Icon::emojiBubble};
    struct Named {
        const char* name;
        SpriteIcons::Face face;
    };
    // The face's enum value becomes the variant of Icon::face, so "love" gives 1.
    static const Named kFaces[] = {{"happy", SpriteIcons::happy},
                                   {"love", SpriteIcons::love},
                                   {"laugh", SpriteIcons::laugh},
                                   {"impatient", SpriteIcons::impatient},
                                   {"thinking", SpriteIcons::thinking},
                                   {"excited", SpriteIcons::excited},
                                   {"wow", SpriteIcons::wow}};
    for (const Named& f : kFaces) {
        if (name == f.name) return {Icon::face, f.face};
    }
    return {};
}

// Looks for fragments in order, the more telling first: "x10_long" also contains "x10", and a name
// with a multiplier may contain "coin" too. "coin_x10_long" therefore gives 11, not 10 or 2. A
// name with no known fragment still gets the lightning, so the result is never Icon::none.
Look BoosterLook(std::string_view name) {
    if (name.find("firework") != std::string_view::npos) return {Icon::fireworks};
    if (name.find("forever") != std::string_view::npos) return {Icon::coinBooster, 0};
    if (name.find("x10_long") != std::string_view::npos) return {Icon::coinBooster, 11};
    if (name.find("x10") != std::string_view::npos) return {Icon::coinBooster, 10};
    if (name.find("x4") != std::string_view::npos) return {Icon::coinBooster, 4};
    if (name.find("coin") != std::string_view::npos) return {Icon::coinBooster, 2};
    return {Icon::lightning};
}

// Multiplies each channel by the tint, alpha included, so a half transparent tint fades the whole
// picture evenly.
ImU32 Color(float r, float g, float b, glm::vec4 tint, float a = 1.0f) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(r * tint.r, g * tint.g, b * tint.b, a * tint.a));
}

// The plain signs of the menu and the panels.
void DrawSign(ImDrawList& dl, Icon icon, ImVec2 c, float r, glm::vec4 tint) {
    // Maps the sign's own units to the screen: the centre is 0, 0 and the edge is 1, with y
    // pointing down. With c at 100, 50 and r of 20, at(0.5, -0.5) is 110, 40.
    auto at = [&](float x, float y) { return ImVec2(c.x + x * r, c.y + y * r); };
    ImU32 outline = Color(0.2f, 0.15f, 0.1f, tint, 0.55f);
    switch (icon) {
        case Icon::coin:
            dl.AddCircleFilled(c, r, Color(0.85f, 0.6f, 0.1f, tint), 24);
            dl.AddCircleFilled(c, r * 0.82f, Color(1.0f, 0.82f, 0.25f, tint), 24);
            // The line's width follows the size but never drops below one pixel, so the ring stays
            // visible on small icons: r of 5 would otherwise give half a pixel.
            dl.AddCircle(c, r * 0.58f, Color(0.85f, 0.6f, 0.1f, tint), 24, std::max(1.0f, r * 0.1f));
            break;
        case Icon::gem: {
            ImVec2 pts[] = {at(0, -0.95f), at(0.85f, -0.25f), at(0, 0.95f), at(-0.85f, -0.25f)};
            dl.AddConvexPolyFilled(pts, 4, Color(0.3f, 0.75f, 1.0f, tint));
            // The paler upper facet shares three corners with the gem and is painted over it,
            // leaving the darker colour below.
            ImVec2 top[] = {at(0, -0.95f), at(0.85f, -0.25f), at(-0.85f, -0.25f)};
            dl.AddConvexPolyFilled(top, 3, Color(0.65f, 0.92f, 1.0f, tint));
            dl.AddPolyline(pts, 4, outline, ImDrawFlags_Closed, std::max(1.0f, r * 0.06f));
            break;
        }
        case Icon::ticket: {
            // A silver ticket: its stub torn off along the dashes, a star on the face.
            dl.AddRectFilled(at(-0.95f, -0.6f), at(0.95f, 0.6f), Color(0.55f, 0.6f, 0.7f, tint), r * 0.18f);
            dl.AddRectFilled(at(-0.85f, -0.5f), at(0.85f, 0.5f), Color(0.86f, 0.89f, 0.95f, tint), r * 0.12f);
            // Five dashes, starting at -0.42, -0.22, -0.02, 0.18 and 0.38; the last ends at 0.48,
            // just inside the face's edge at 0.5.
            for (float y = -0.42f; y < 0.42f; y += 0.2f)
                dl.AddLine(at(0.45f, y), at(0.45f, y + 0.1f), Color(0.55f, 0.6f, 0.7f, tint),
                           std::max(1.0f, r * 0.07f));
            ImVec2 pts[10];
            for (int i = 0; i < 10; ++i) {
                // Ten points 36 degrees apart, starting at -90 degrees, which is straight up on
                // the screen. Even points are the tips and odd ones the notches between them.
                float a = -1.5708f + 3.14159f * static_cast<float>(i) / 5.0f;
                float k = i % 2 ? 0.16f : 0.36f;
                pts[i] = at(-0.2f + k * std::cos(a), 0.03f + k * std::sin(a));
            }
            for (int i = 0; i < 10; ++i)
                dl.AddTriangleFilled(at(-0.2f, 0.03f), pts[i], pts[(i + 1) % 10],
                                     Color(0.55f, 0.6f, 0.72f, tint));
            break;
        }
        case Icon::heart: {
            ImU32 col = Color(0.95f, 0.25f, 0.35f, tint);
            dl.AddCircleFilled(at(-0.42f, -0.3f), r * 0.48f, col, 20);
            dl.AddCircleFilled(at(0.42f, -0.3f), r * 0.48f, col, 20);
            // The upper corners lie on the rims of the two circles: at that height a circle
            // reaches 0.42 + 0.456 = 0.876 from the middle. The sides thus run on from the lobes
            // without a step.
            ImVec2 tri[] = {at(-0.88f, -0.15f), at(0.88f, -0.15f), at(0, 0.9f)};
            dl.AddConvexPolyFilled(tri, 3, col);
            break;
        }
        case Icon::star: {
            ImVec2 pts[10];
            for (int i = 0; i < 10; ++i) {
                float a = -1.5708f + 3.14159f * static_cast<float>(i) / 5.0f;
                float k = i % 2 ? 0.45f : 1.0f;
                pts[i] = at(k * std::cos(a), k * std::sin(a));
            }
            // A star is not convex: fill it as a fan from the centre.
            ImU32 col = Color(1.0f, 0.8f, 0.2f, tint);
            // The remainder joins the tenth point back to the first and closes the fan.
            for (int i = 0; i < 10; ++i) dl.AddTriangleFilled(c, pts[i], pts[(i + 1) % 10], col);
            break;
        }
        case Icon::lock:
            // The shackle is a full circle drawn before the body, which then covers its lower
            // part.
            dl.AddCircle(at(0, -0.3f), r * 0.42f, Color(0.55f, 0.55f, 0.6f, tint), 20,
                         std::max(1.5f, r * 0.16f));
            dl.AddRectFilled(at(-0.65f, -0.15f), at(0.65f, 0.85f), Color(0.95f, 0.72f, 0.2f, tint),
                             r * 0.15f);
            dl.AddCircleFilled(at(0, 0.3f), r * 0.13f, Color(0.35f, 0.25f, 0.1f, tint), 12);
            break;
        case Icon::close: {
            dl.AddCircleFilled(c, r, Color(0.9f, 0.3f, 0.3f, tint), 24);
            ImU32 white = Color(1, 1, 1, tint);
            float w = std::max(1.5f, r * 0.22f);
            dl.AddLine(at(-0.45f, -0.45f), at(0.45f, 0.45f), white, w);
            dl.AddLine(at(0.45f, -0.45f), at(-0.45f, 0.45f), white, w);
            break;
        }
        case Icon::check: {
            ImVec2 pts[] = {at(-0.7f, 0.0f), at(-0.2f, 0.5f), at(0.75f, -0.55f)};
            dl.AddPolyline(pts, 3, Color(0.3f, 0.8f, 0.35f, tint), 0, std::max(2.0f, r * 0.28f));
            break;
        }
        case Icon::play: {
            dl.AddRectFilled(at(-0.95f, -0.7f), at(0.95f, 0.7f), Color(0.55f, 0.3f, 0.85f, tint), r * 0.25f);
            ImVec2 tri[] = {at(-0.3f, -0.4f), at(0.45f, 0.0f), at(-0.3f, 0.4f)};
            dl.AddConvexPolyFilled(tri, 3, Color(1, 1, 1, tint));
            break;
        }
        case Icon::arrow: {
            ImVec2 head[] = {at(0, -0.9f), at(0.75f, 0.0f), at(-0.75f, 0.0f)};
            ImU32 col = Color(0.35f, 0.8f, 0.35f, tint);
            dl.AddConvexPolyFilled(head, 3, col);
            dl.AddRectFilled(at(-0.3f, -0.05f), at(0.3f, 0.85f), col);
            break;
        }
        case Icon::lightning: {
            ImU32 col = Color(1.0f, 0.78f, 0.15f, tint);
            ImVec2 a[] = {at(0.25f, -0.95f), at(-0.55f, 0.15f), at(0.05f, 0.15f)};
            ImVec2 b[] = {at(-0.05f, -0.15f), at(0.55f, -0.15f), at(-0.25f, 0.95f)};
            dl.AddConvexPolyFilled(a, 3, col);
            dl.AddConvexPolyFilled(b, 3, col);
            break;
        }
        // A new icon placed in the enum among the signs needs a case above, or it ends here and
        // nothing is drawn.
        default:
            break;
    }
}

}  // namespace

// Works on two forms of the name: all in lower case for folders and keywords, and the part after
// the last slash in upper case for ids. "icons/structures/st0401" becomes "ST0401" and gives the
// Ferris wheel with variant 10.
SpriteIcons::Look SpriteIcons::Recognise(std::string_view sprite) {
    std::string s(sprite);
    // The cast matters: tolower is undefined for a negative char, which a byte above 127 can be.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string_view name(s);
    const size_t slash = name.rfind('/');
    const std::string_view last = slash == std::string_view::npos ? name : name.substr(slash + 1);
    std::string upper(last);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));

    // A stat name is settled here even when StatLook knows no sign for it; the keywords are not
    // tried.
    if (StartsWith(name, "icons/stat/")) return StatLook(last);
    if (name.find("structures/") != std::string_view::npos || StartsWith(name, "skins/")) {
        // An unknown id falls through to the tests below, so "structures/old_pier" still finds the
        // pier by its keyword.
        if (Look look = BuildingLook(upper); look.icon != Icon::none) return look;
    }
    if (StartsWith(name, "icons/shop/")) {
        if (Look look = ShopLook(upper); look.icon != Icon::none) return look;
    }
    if (name.find("booster/") != std::string_view::npos) return BoosterLook(last);
    if (StartsWith(name, "emoji/")) return EmojiLook(last);

    struct Word {
        const char* word;
        Look look;
    };
    // Checked in order: "coinbooster" is a coin, "closebutton" a close mark, "ticket" no tick.
    static const Word kWords[] = {
        {"close", {Icon::close}},       {"quest", {Icon::quest}},
        {"shop", {Icon::shop}},         {"firework", {Icon::fireworks}},
        {"chest", {Icon::chest, 1}},    {"coin", {Icon::coin}},
        {"soft", {Icon::coin}},         {"gem", {Icon::gem}},
        {"diamond", {Icon::gem}},       {"hard", {Icon::gem}},
        {"ticket", {Icon::ticket}},     {"prestige", {Icon::ticket}},
        {"heart", {Icon::heart}},       {"star", {Icon::star}},
        {"exp", {Icon::star}},          {"lock", {Icon::lock}},
        {"check", {Icon::check}},       {"tick", {Icon::check}},
        {"video", {Icon::play}},        {"ads", {Icon::play}},
        {"play", {Icon::play}},         {"gift", {Icon::gift}},
        {"reward", {Icon::gift}},       {"crown", {Icon::crown}},
        {"vip", {Icon::crown}},         {"arrow", {Icon::arrow}},
        {"upgrade", {Icon::arrow}},     {"boost", {Icon::lightning}},
        {"speed", {Icon::lightning}},   {"carousel", {Icon::carousel}},
        {"teacup", {Icon::teacups}},    {"ferris", {Icon::ferrisWheel}},
        {"pirate", {Icon::pirateShip}}, {"bumper", {Icon::bumperCars}},
        {"coaster", {Icon::coaster}},   {"balloon", {Icon::balloon}},
        {"rocket", {Icon::rocket}},     {"castle", {Icon::castle}},
        {"pier", {Icon::pier}},         {"bridge", {Icon::bridge}},
    };
    // The first word found anywhere in the name wins, folders included. "chest_gem" is a chest,
    // and "icons/shop/zz", whose id ShopLook rejects, ends up as the shop sign.
    for (const Word& w : kWords) {
        if (name.find(w.word) != std::string_view::npos) return w.look;
    }
    return {};
}

bool SpriteIcons::IsBuilding(Icon icon) {
    // Relies on the enum keeping the buildings together from carousel to bridge; one added outside
    // that range would not be drawn as a building.
    return icon >= Icon::carousel && icon <= Icon::bridge;
}

void SpriteIcons::Draw(ImDrawList& dl, Look look, ImVec2 min, ImVec2 max, glm::vec4 tint) {
    float side = std::min(max.x - min.x, max.y - min.y);
    // A box turned inside out has a negative side and is skipped here as well.
    if (side <= 1.0f || look.icon == Icon::none) return;
    ImVec2 c((min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f);
    if (IsBuilding(look.icon)) {
        // Buildings and emoji get half the side as radius and fill the square; signs and rewards
        // get 0.46 of it. In a box of 100 that is 50 against 46, a margin of 4 at each edge.
        icons::DrawBuilding(IconPen(dl, c, side * 0.5f, tint), look.icon, look.variant);
        return;
    }
    if (look.icon == Icon::emojiBubble || look.icon == Icon::face) {
        icons::DrawEmoji(IconPen(dl, c, side * 0.5f, tint), look.icon, look.variant);
        return;
    }
    // Emoji come after chest in the enum and would pass this test, as would buildings, so both are
    // dealt with above. Gift, quest and shop come before chest and have to be named.
    if (look.icon >= Icon::chest || look.icon == Icon::gift || look.icon == Icon::quest ||
        look.icon == Icon::shop) {
        icons::DrawReward(IconPen(dl, c, side * 0.46f, tint), look.icon, look.variant);
        return;
    }
    DrawSign(dl, look.icon, c, side * 0.46f, tint);
}

}  // namespace desktop
