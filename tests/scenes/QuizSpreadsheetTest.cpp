// The quiz spreadsheet that ships with the game: it loads through the scene's builder,
// and every question can be played on the screen's four slots with exactly one right answer.

#include <gtest/gtest.h>

#include <string>

#include "scenes/QuizSceneBuilder.h"
#include "ui/QuizData.h"

TEST(QuizSpreadsheetTest, ShippedQuestionsFitTheSlotsWithOneRightAnswerEach) {
    std::string error;
    ASSERT_TRUE(QuizSceneBuilder::Register(
        QuizSceneBuilder::DefaultSpreadsheet(ISLE_SOURCE_DIR "/assets/design"), &error))
        << error;
    const QuizData& data = *QuizSceneBuilder::Data();
    EXPECT_GT(data.answerTimeout, 0.0f);
    EXPECT_GT(data.winningStreak, 0);
    EXPECT_GE(data.questions.size(), 24u);
    bool shorter = false;
    for (const Question& q : data.questions) {
        SCOPED_TRACE(q.name);
        EXPECT_FALSE(q.name.empty());
        EXPECT_GE(q.answers.size(), 2u);
        EXPECT_LE(q.answers.size(), static_cast<size_t>(QuizSceneBuilder::kAnswerSlots));
        shorter = shorter || q.answers.size() < QuizSceneBuilder::kAnswerSlots;
        int right = 0;
        for (const Answer& a : q.answers) {
            EXPECT_FALSE(a.name.empty());
            right += a.correct ? 1 : 0;
        }
        EXPECT_EQ(right, 1);
    }
    EXPECT_TRUE(shorter) << "no question shows fewer answers than slots";
}

TEST(QuizSpreadsheetTest, AMissingSpreadsheetIsNamedInTheError) {
    std::string error;
    EXPECT_FALSE(QuizSceneBuilder::Register("/nonexistent/quiz.fods", &error));
    EXPECT_NE(error.find("/nonexistent/quiz.fods"), std::string::npos) << error;
}
