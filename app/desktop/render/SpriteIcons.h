#pragma once
// The game names its pictures ("icon_coin", "icons/currency/gem", "icons/structures/ST04");
// there are no image files, so each is drawn as a small vector picture, tinted by the
// Image's colour. A name no picture answers to is drawn as a plain rounded panel by the
// caller.
//
// Every ride, pier and bridge of the park has its own picture, the same kind of ride the
// park shows for it; the currencies, boosters, chests and shop rewards have theirs, and the
// upgrade card's figures have small signs ("icons/stat/duration", ".../ticket",
// ".../capacity", ".../queue", ".../unload"); visitors' bubbles are "emoji/bubble" with a
// face in them ("emoji/happy", "emoji/love", "emoji/laugh", "emoji/impatient",
// "emoji/thinking", "emoji/excited", "emoji/wow").

#include <string_view>

#include <glm/vec4.hpp>

struct ImDrawList;
struct ImVec2;

namespace desktop {

class SpriteIcons {
public:
    enum class Icon {
        none,
        // Currencies and signs.
        coin,
        gem,
        ticket,
        heart,
        star,
        lock,
        close,
        check,
        play,
        gift,
        arrow,
        lightning,
        quest,
        shop,
        // Rewards.
        chest,
        fireworks,
        coinBooster,
        coinPile,
        gemPile,
        delivery,
        crown,
        // The upgrade card's figures.
        clock,
        ticketStub,
        seat,
        queue,
        boat,
        // Buildings: a picture in a round badge.
        carousel,
        doubleCarousel,
        teacups,
        chairSwing,
        dropTower,
        ferrisWheel,
        pirateShip,
        bumperCars,
        discSpinner,
        balloon,
        halfPipe,
        logFlume,
        observationTower,
        rocket,
        castle,
        freeFall,
        octopus,
        starFlyer,
        coaster,
        pier,
        bridge,
        // A visitor's emoji bubble and the faces in it (variant: the face).
        emojiBubble,
        face,
    };
    // The faces of "emoji/<name>", by variant.
    enum Face { happy, love, laugh, impatient, thinking, excited, wow };

    // A picture and its variant: the colours of a skin, a pier's flag or a bridge's
    // material, a chest's or a pile's size, a coin booster's multiplier (0 = forever, 11 =
    // the long ten times).
    struct Look {
        Icon icon = Icon::none;
        int variant = 0;
        bool operator==(const Look&) const = default;
    };

    static Look Recognise(std::string_view sprite);
    static bool IsBuilding(Icon icon);
    // Draws the picture centred in the box (a square of the box's smaller side).
    static void Draw(ImDrawList& list, Look look, ImVec2 min, ImVec2 max, glm::vec4 tint);
};

}  // namespace desktop
