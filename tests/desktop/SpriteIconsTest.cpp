// Every picture the design data names is drawn: each ride, pier and bridge, each currency
// and each booster its own, all inside the box they are given.
#include <gtest/gtest.h>

#include <imgui.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/desktop/render/SpriteIcons.h"

using desktop::SpriteIcons;

namespace {

// Every "icon" the design data files hold, by file.
std::map<std::string, std::set<std::string>> DesignIcons() {
    std::map<std::string, std::set<std::string>> icons;
    const std::filesystem::path folder = std::filesystem::path(ISLE_SOURCE_DIR) / "assets/design/database";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path());
        const nlohmann::json json = nlohmann::json::parse(in);
        std::vector<const nlohmann::json*> todo{&json};
        while (!todo.empty()) {
            const nlohmann::json* j = todo.back();
            todo.pop_back();
            if (j->is_object()) {
                auto it = j->find("icon");
                if (it != j->end() && it->is_string() && !it->get<std::string>().empty())
                    icons[entry.path().stem().string()].insert(it->get<std::string>());
            }
            if (j->is_structured()) {
                for (const auto& child : *j) todo.push_back(&child);
            }
        }
    }
    return icons;
}

class SpriteIconsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = ImVec2(512, 512);
        io.Fonts->Build();
        ImGui::NewFrame();
    }
    void TearDown() override {
        ImGui::EndFrame();
        ImGui::DestroyContext();
    }

    // The picture as drawn in a 96-pixel box at (100, 100): its vertices, and whether they
    // all lie in the box (give or take the pixel of smoothing at the edges).
    struct Drawn {
        std::vector<float> vertices;
        bool inside = true;
    };
    Drawn Draw(const std::string& sprite) {
        ImDrawList list(ImGui::GetDrawListSharedData());
        list._ResetForNewFrame();
        list.PushClipRectFullScreen();
        SpriteIcons::Draw(list, SpriteIcons::Recognise(sprite), ImVec2(100, 100), ImVec2(196, 196),
                          {1, 1, 1, 1});
        Drawn d;
        for (const ImDrawVert& v : list.VtxBuffer) {
            d.vertices.insert(d.vertices.end(),
                              {std::round(v.pos.x * 4), std::round(v.pos.y * 4), static_cast<float>(v.col)});
            d.inside =
                d.inside && v.pos.x >= 98.5f && v.pos.y >= 98.5f && v.pos.x <= 197.5f && v.pos.y <= 197.5f;
        }
        return d;
    }
};

}  // namespace

TEST_F(SpriteIconsTest, EveryDesignIconIsAPictureOfItsOwn) {
    const auto icons = DesignIcons();
    ASSERT_TRUE(icons.count("structuresDatas"));
    ASSERT_GE(icons.at("structuresDatas").size(), 25u);
    for (const auto& [file, names] : icons) {
        std::map<std::vector<float>, std::string> pictures;
        for (const std::string& name : names) {
            SCOPED_TRACE(file + ": " + name);
            EXPECT_NE(SpriteIcons::Recognise(name).icon, SpriteIcons::Icon::none);
            Drawn d = Draw(name);
            EXPECT_GE(d.vertices.size(), 3u * 12) << "hardly a picture";
            EXPECT_TRUE(d.inside);
            // Rides, piers, bridges, currencies and boosters each look different; the shop
            // sells some rewards for coins and gems alike, under one picture.
            if (file == "iapRewardDatas" || file == "structuresSkinsDatas") continue;
            auto [it, added] = pictures.emplace(d.vertices, name);
            EXPECT_TRUE(added) << "looks the same as " << it->second;
        }
    }
}

// The card's figures have signs of their own, and a skin recolours its ride.
TEST_F(SpriteIconsTest, FigureSignsAndSkinsAreRecognised) {
    std::set<std::vector<float>> signs;
    for (const char* name : {"icons/stat/duration", "icons/stat/ticket", "icons/stat/capacity",
                             "icons/stat/queue", "icons/stat/unload"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(SpriteIcons::Recognise(name).icon, SpriteIcons::Icon::none);
        EXPECT_TRUE(signs.insert(Draw(name).vertices).second);
    }
    const SpriteIcons::Look ride = SpriteIcons::Recognise("icons/structures/ST01");
    const SpriteIcons::Look plain = SpriteIcons::Recognise("skins/ST0100");
    const SpriteIcons::Look skin = SpriteIcons::Recognise("skins/ST0101");
    EXPECT_EQ(plain, ride);
    EXPECT_EQ(skin.icon, ride.icon);
    EXPECT_NE(Draw("skins/ST0101").vertices, Draw("skins/ST0100").vertices);
    EXPECT_EQ(SpriteIcons::Recognise("badge_dot").icon, SpriteIcons::Icon::none);
    EXPECT_EQ(SpriteIcons::Recognise("icons/structures/XX99").icon, SpriteIcons::Icon::none);
}

// Every picture the game hangs over visitors is drawn, each its own.
TEST_F(SpriteIconsTest, EmojiBubblesAndFacesAreRecognised) {
    std::set<std::vector<float>> faces;
    for (const char* name : {"emoji/bubble", "emoji/happy", "emoji/love", "emoji/laugh", "emoji/impatient",
                             "emoji/thinking", "emoji/excited", "emoji/wow", "video", "icon_heart"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(SpriteIcons::Recognise(name).icon, SpriteIcons::Icon::none);
        Drawn d = Draw(name);
        EXPECT_GE(d.vertices.size(), 3u * 12) << "hardly a picture";
        EXPECT_TRUE(d.inside);
        EXPECT_TRUE(faces.insert(d.vertices).second) << "looks like another";
    }
    EXPECT_EQ(SpriteIcons::Recognise("emoji/unknown").icon, SpriteIcons::Icon::none);
}
