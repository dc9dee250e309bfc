/*
 * Lays out short marked-up strings with real fonts and checks wrapping, alignment, shrinking and
 * baselines. Each test gets a fresh ImGui context and font atlas. Text goes through the RichText
 * parser into TextLayout, and the checks measure the pieces of the block that comes back. Expected
 * sizes are mostly taken from a first layout in a roomy box, so they do not depend on the exact
 * font metrics.
 */
#include <gtest/gtest.h>

#include <imgui.h>

#include <cfloat>
#include <set>

#include "app/desktop/render/FontSet.h"
#include "app/desktop/render/RichText.h"
#include "app/desktop/render/TextLayout.h"

using namespace desktop;
using Align = engine::Text::Alignment;

namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        ImGui::CreateContext();
        // The atlas belongs to the context, so the context comes first; the fonts must be in the
        // atlas before it is built, and built before anything is measured.
        fonts.Load(*ImGui::GetIO().Fonts);
        ImGui::GetIO().Fonts->Build();
    }
    void TearDown() override { ImGui::DestroyContext(); }

    // The block starts at {0, 0}, so piece positions compare directly with the box.
    TextBlock Lay(const char* text, glm::vec2 box, Align align = Align::Left, float size = 30.0f) {
        return TextLayout::Layout(RichText::Parse(text, size, false), fonts, 1.0f, {0, 0}, box, align,
                                  {1, 1, 1, 1});
    }
    float Width(const TextPiece& p) {
        return p.font->CalcTextSizeA(p.size, FLT_MAX, 0.0f, p.text.c_str(), p.text.c_str() + p.text.size()).x;
    }
    // Counts distinct tops, so it counts lines only when all the text has one size; a smaller run
    // on the same line has a top of its own.
    std::set<float> Rows(const TextBlock& b) {
        std::set<float> rows;
        for (const TextPiece& p : b.pieces) rows.insert(p.position.y);
        return rows;
    }

    FontSet fonts;
};

}  // namespace

TEST_F(TextLayoutTest, WordsWrapAtTheBoxWidth) {
    // The natural width of two words plus 2 pixels of slack holds two words but not three, so four
    // words make two rows.
    float twoWords = Lay("aaa bbb", {1000, 200}).extent.x;
    TextBlock b = Lay("aaa bbb aaa bbb", {twoWords + 2, 400});
    EXPECT_EQ(Rows(b).size(), 2u);
    for (const TextPiece& p : b.pieces) EXPECT_LE(p.position.x + Width(p), twoWords + 2.5f) << p.text;
    // Wrapping alone was enough, so nothing shrank.
    EXPECT_FLOAT_EQ(b.fit, 1.0f);
    EXPECT_EQ(Rows(Lay("top\nbottom", {1000, 400})).size(), 2u);
}

TEST_F(TextLayoutTest, LinesAlignAndTheBlockIsCentredVertically) {
    const glm::vec2 box{300, 200};
    TextPiece left = Lay("Hi", box, Align::Left).pieces.at(0);
    TextPiece centre = Lay("Hi", box, Align::Center).pieces.at(0);
    TextPiece right = Lay("Hi", box, Align::Right).pieces.at(0);
    float w = Width(left);
    EXPECT_NEAR(left.position.x, 0.0f, 0.5f);
    EXPECT_NEAR(centre.position.x, (box.x - w) / 2, 0.5f);
    EXPECT_NEAR(right.position.x + w, box.x, 0.5f);
    TextBlock b = Lay("Hi", box);
    EXPECT_NEAR(b.pieces[0].position.y + b.extent.y / 2, box.y / 2, 4.0f);
}

TEST_F(TextLayoutTest, TooLongTextShrinksToTheLargestSizeThatFits) {
    float full = Lay("Drop Tower", {1000, 100}).extent.x;
    // Room for 90 % on one line: it must not break into two small lines.
    TextBlock b = Lay("Drop Tower", {full * 0.9f, 36});
    EXPECT_EQ(Rows(b).size(), 1u);
    EXPECT_NEAR(b.fit, 0.9f, 0.03f);
    EXPECT_LE(b.extent.x, full * 0.9f * 1.02f + 0.5f);
    // Never below half size, even when it still spills.
    EXPECT_GE(Lay("Incomprehensibilities", {20, 10}).fit, 0.5f);
}

TEST_F(TextLayoutTest, RunsKeepTheirSizesAndColoursOnOneBaseline) {
    TextBlock b =
        TextLayout::Layout(RichText::Parse("12.5<size=75%><color=#ff0000>K</color></size>", 40, false), fonts,
                           1.0f, {0, 0}, {400, 100}, Align::Left, {1, 1, 1, 0.5f});
    ASSERT_EQ(b.pieces.size(), 2u);
    EXPECT_FLOAT_EQ(b.pieces[0].size, 40.0f);
    // 75 % of 40.
    EXPECT_FLOAT_EQ(b.pieces[1].size, 30.0f);
    EXPECT_EQ(b.pieces[1].color, glm::vec4(1, 0, 0, 0.5f));  // the Text's opacity still applies
    EXPECT_GT(b.pieces[1].position.x, b.pieces[0].position.x);
    // The smaller letters sit lower, standing on the same baseline (the top plus the ascent
    // at that size), whichever run comes first.
    auto baseline = [](const TextPiece& p) {
        // Ascent is given at the font's own FontSize, so it is scaled to the size of the piece.
        return p.position.y + p.font->Ascent * p.size / p.font->FontSize;
    };
    EXPECT_GT(b.pieces[1].position.y, b.pieces[0].position.y);
    EXPECT_NEAR(baseline(b.pieces[0]), baseline(b.pieces[1]), 0.5f);
    // With the small run first, its top must still allow for the taller run that follows.
    TextBlock small = TextLayout::Layout(RichText::Parse("<size=50%>Lv.</size>30", 40, false), fonts, 1.0f,
                                         {0, 0}, {400, 100}, Align::Left, {1, 1, 1, 1});
    ASSERT_EQ(small.pieces.size(), 2u);
    EXPECT_NEAR(baseline(small.pieces[0]), baseline(small.pieces[1]), 0.5f);
}
