// The quiz: its two worksheets read into questions and rules, and whole games played on a
// small screen tree, with answers, wrong answers and time-outs in chosen orders.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ProcessRegistry.h"
#include "engine/UIWidgets.h"
#include "ui/QuizData.h"
#include "ui/QuizGameController.h"

namespace {

using engine::GameObject;
using Table = std::vector<std::vector<std::string>>;

// A worksheet from rows of texts; row 1 is the header, "" leaves a cell out.
platform::SpreadsheetWorksheet MakeSheet(const std::string& title, const Table& table) {
    // Cell positions count from 1 while the table counts from 0, so table[2][0] becomes row 3,
    // column 1. An empty text produces no cell at all, which is how the tests make gaps.
    platform::SpreadsheetWorksheet ws;
    ws.title = title;
    for (size_t r = 0; r < table.size(); ++r)
        for (size_t c = 0; c < table[r].size(); ++c)
            if (!table[r][c].empty())
                ws.cells.push_back({static_cast<int>(r) + 1, static_cast<int>(c) + 1, table[r][c]});
    return ws;
}

// A failed parse is reported with its error text but does not stop the test, and the data is
// returned as it stands.
QuizData Parsed(const std::vector<platform::SpreadsheetWorksheet>& worksheets) {
    QuizData data;
    std::string error;
    EXPECT_TRUE(data.ParseWorksheets(worksheets, error)) << error;
    return data;
}

}  // namespace

// A row with a question text opens a new question and holds its first answer; a row without one
// adds its answer to the question above. The sheet here therefore gives two questions, with three
// and two answers.
TEST(QuizDataTest, SettingsAndQuestionBlocksInSheetOrder) {
    QuizData data = Parsed({
        MakeSheet("Settings", {{"Name", "Value"}, {"WinningStreak", "4"}, {"AnswerTimeout", "7.5"}}),
        MakeSheet("Questions", {{"Question", "Answer", "Correct"},
                                {"", "Orphan", "yes"},  // before the first question: dropped
                                {"Largest ocean?", "Pacific", "TRUE"},
                                {"", "Atlantic", ""},
                                {"", "Indian", "false"},
                                {"Whales are fish.", "True", "no"},
                                {"", "False", " Yes "}}),
    });
    EXPECT_FLOAT_EQ(data.answerTimeout, 7.5f);
    EXPECT_EQ(data.winningStreak, 4);
    ASSERT_EQ(data.questions.size(), 2u);
    const Question& first = data.questions[0];
    EXPECT_EQ(first.name, "Largest ocean?");
    ASSERT_EQ(first.answers.size(), 3u);
    EXPECT_EQ(first.answers[0].name, "Pacific");
    EXPECT_EQ(first.answers[2].name, "Indian");
    std::vector<bool> correct;
    for (const Question& q : data.questions)
        for (const Answer& a : q.answers) correct.push_back(a.correct);
    // The flags of both questions are read in one list. "TRUE" and " Yes " count as correct, so
    // letter case and spaces around the word do not matter, while "no", "false" and an empty cell
    // count as wrong.
    EXPECT_EQ(correct, (std::vector<bool>{true, false, false, false, true}));
}

TEST(QuizDataTest, MissingSettingsReadAsZeroAndQuestionsAreReplaced) {
    QuizData data;
    // The values of 9 and the old question are there so that the checks below can tell a field
    // that was overwritten from one that was never touched.
    data.answerTimeout = 9;
    data.winningStreak = 9;
    data.questions.push_back({"Old question", {{"Old", true}}});
    std::string error;
    ASSERT_TRUE(data.ParseWorksheets(
        {MakeSheet("Settings", {{"Name", "Value"}, {"AnswerTimeout", ""}, {"Other", "3"}}),
         MakeSheet("Questions", {{"Question", "Answer", "Correct"}, {"New", "A", "1"}})},
        error));
    EXPECT_EQ(data.answerTimeout, 0.0f);  // the row is there, its value is not
    EXPECT_EQ(data.winningStreak, 0);     // no row at all
    ASSERT_EQ(data.questions.size(), 1u);
    EXPECT_EQ(data.questions[0].name, "New");
}

TEST(QuizDataTest, TwoWorksheetsOfOneTitleParseNothing) {
    QuizData data;
    std::string error;
    EXPECT_FALSE(data.ParseWorksheets(
        {MakeSheet("Questions", {{"Question"}, {"Q"}}), MakeSheet("Questions", {{"Question"}, {"Q"}})},
        error));
    // The message has to name the doubled title, so that whoever edits the sheet can find it.
    EXPECT_NE(error.find("Questions"), std::string::npos);
    EXPECT_TRUE(data.questions.empty());
}

TEST(QuizDataTest, TimeTextRoundsHalvesToEven) {
    // The pair 2.5 to 2 and 3.5 to 4 tells rounding to even from rounding halves up, which would
    // give 3 and 4. At 0.5 s and below the text shows 0 although time is still left.
    const std::pair<float, int> cases[] = {{15.0f, 15}, {14.6f, 15}, {14.4f, 14}, {2.5f, 2},
                                           {3.5f, 4},   {0.5f, 0},   {0.51f, 1},  {0.01f, 0}};
    for (auto [seconds, shown] : cases) {
        SCOPED_TRACE(seconds);
        EXPECT_EQ(QuizGameController::RoundSeconds(seconds), shown);
    }
}

namespace {

constexpr float kDt = 0.25f;  // exact in binary, so a time-out falls on a known frame
constexpr int kSlots = 4;

// The three screens with four answer slots, as the scene lays them out, on a fresh engine.
class QuizGameTest : public ::testing::Test {
protected:
    // The default game has six questions, one second for each and a streak of 3 to win. Tests
    // change these values before Build or before Play.
    void SetUp() override {
        data.answerTimeout = 1.0f;
        data.winningStreak = 3;
        for (int i = 0; i < 6; ++i) {
            Question q;
            q.name = "Q" + std::to_string(i + 1);
            // Slot 1 is always right; Q2 has only two answers.
            const int answers = i == 1 ? 2 : kSlots;
            for (int a = 0; a < answers; ++a) q.answers.push_back({"A" + std::to_string(a + 1), a == 0});
            data.questions.push_back(q);
        }
    }
    void TearDown() override { engine::ProcessRegistry::ResetAll(); }

    // This is kept out of SetUp so that a test can alter the questions first. The controller gets
    // all its references inside the bracket, before EndBuild lets it start.
    void Build() {
        engine.BeginBuild();
        GameObject* root = GameObject::Create("Quiz");
        quiz = root->AddComponent<QuizGameController>();
        // The controller is given a pointer to the fixture's data, so later changes to that data
        // reach the next game without building again.
        quiz->data = &data;
        auto screen = [&](const char* name) { return GameObject::Create(name, &root->transform()); };
        quiz->startScreen = screen("StartScreen");
        quiz->gameScreen = screen("GameScreen");
        quiz->resultScreen = screen("ResultScreen");
        auto text = [](GameObject* parent, const std::string& name) {
            return GameObject::Create(name, &parent->transform())->AddComponent<engine::Text>();
        };
        quiz->questionText = text(quiz->gameScreen.get(), "Question");
        quiz->timeLimitText = text(quiz->gameScreen.get(), "TimeLeft");
        for (int i = 0; i < kSlots; ++i) {
            GameObject* slot =
                GameObject::Create("Answer" + std::to_string(i + 1), &quiz->gameScreen->transform());
            // Toggles and labels are added in the same order, so one index means the same slot in
            // both lists.
            quiz->answerButtons.emplace_back(slot->AddComponent<engine::Toggle>());
            quiz->answerTexts.emplace_back(text(slot, "Label"));
        }
        quiz->outcome = text(quiz->resultScreen.get(), "Outcome");
        quiz->results = text(quiz->resultScreen.get(), "Results");
        engine.EndBuild();
    }

    void Tick() { engine.Tick(kDt); }
    // A player's tap on slot `slot` (from 0), judged on the next frame.
    void Answer(int slot) {
        // The click only makes the choice; the tick that follows lets the controller judge it and
        // move on, so callers can check the result straight away.
        ASSERT_TRUE(quiz->answerButtons[static_cast<size_t>(slot)]->Click());
        Tick();
    }
    void TimeOut() {
        for (int frame = 0; frame < 4; ++frame) Tick();  // 1 s at 0.25 s per frame
    }
    // There may be no current question, so the pointer is tested and a readable text stands in for
    // the name.
    std::string Asked() const { return quiz->CurrentQuestion() ? quiz->CurrentQuestion()->name : "<none>"; }
    std::string Results() const { return quiz->results->text; }
    std::string Outcome() const { return quiz->outcome->text; }

    engine::Engine engine;
    QuizData data;
    QuizGameController* quiz = nullptr;
};

}  // namespace

TEST_F(QuizGameTest, StartsOnTheStartScreenAndPlayShowsTheFirstQuestion) {
    Build();
    EXPECT_EQ(quiz->CurrentScreen(), QuizGameController::Screen::start);
    EXPECT_FALSE(quiz->gameScreen->activeSelf());
    EXPECT_FALSE(quiz->resultScreen->activeSelf());
    quiz->Play();
    EXPECT_EQ(quiz->CurrentScreen(), QuizGameController::Screen::game);
    EXPECT_FALSE(quiz->startScreen->activeSelf());
    EXPECT_EQ(quiz->questionText->text, "Q1");
    EXPECT_EQ(quiz->answerTexts[3]->text, "A4");
    // The full second is shown before any frame has run, so Play itself fills the text.
    EXPECT_EQ(quiz->timeLimitText->text, "Time Left: 1s");
}

// Each game: the answers in order (a slot from 0, or -1 to let the time run out), then what
// the result screen says.
struct GameCase {
    const char* name;
    int winningStreak;
    std::vector<int> moves;
    const char* outcome;
    int correct, wrong, best;
};

// In the first case two right answers, a miss and three more right ones make 5 right, 1 wrong and
// a best streak of 3. In the third, the streaks of 2 never reach 5 and the six questions run out.
// The last two win right after a miss, as the streak of 0 is already at least 0 or -1, so the
// streak is compared after wrong answers too.
TEST_F(QuizGameTest, GamesEndAsTheirAnswersSay) {
    const GameCase cases[] = {
        {"three right in a row after a miss", 3, {0, 0, 1, 0, 0, 0}, QuizGameController::kWinText, 5, 1, 3},
        {"a time-out breaks the streak", 2, {0, -1, 0, 0}, QuizGameController::kWinText, 3, 1, 2},
        {"questions run out first", 5, {0, 0, 2, 0, 0, 1}, QuizGameController::kLoseText, 4, 2, 2},
        {"a streak of 0 wins on any answer", 0, {2}, QuizGameController::kWinText, 0, 1, 0},
        {"a negative streak wins on a time-out", -1, {-1}, QuizGameController::kWinText, 0, 1, 0},
    };
    Build();
    for (const GameCase& c : cases) {
        SCOPED_TRACE(c.name);
        data.winningStreak = c.winningStreak;
        quiz->Play();  // also a new game after the last one: counters back to 0
        EXPECT_EQ(Asked(), "Q1");
        // Neither counter can be negative, so a sum of 0 means that both were reset.
        EXPECT_EQ(quiz->CorrectAnswers() + quiz->WrongAnswers(), 0);
        for (size_t i = 0; i < c.moves.size(); ++i) {
            // A game that ends too early stops the test here, with the move's number, before a tap
            // is tried on a screen that is no longer shown.
            ASSERT_EQ(quiz->CurrentScreen(), QuizGameController::Screen::game) << "ended before move " << i;
            if (c.moves[i] < 0)
                TimeOut();
            else
                Answer(c.moves[i]);
        }
        EXPECT_EQ(quiz->CurrentScreen(), QuizGameController::Screen::result);
        EXPECT_FALSE(quiz->gameScreen->activeSelf());
        EXPECT_EQ(Outcome(), c.outcome);
        EXPECT_EQ(Results(), QuizGameController::ResultsText(c.correct, c.wrong, c.best));
    }
    // The wording is fixed once as plain text, since the cases above compare the screen with the
    // same function that produces it.
    EXPECT_EQ(QuizGameController::ResultsText(5, 1, 3),
              "Correct Answers: 5\nWrongAnswers: 1\nBest Streak: 3");
}

TEST_F(QuizGameTest, AnAnswerOnTheFirstFrameIsJudgedAtOnceAndSilenceTimesOut) {
    Build();
    quiz->Play();
    Answer(0);  // the very frame after the question showed
    EXPECT_EQ(quiz->CorrectAnswers(), 1);
    EXPECT_EQ(Asked(), "Q2");
    Answer(0);
    // A streak of 2 is one short of the 3 needed, so the game goes on to Q3.
    EXPECT_EQ(quiz->Streak(), 2);
    // Q3 unanswered: still asked three frames in, wrong on the fourth, the streak gone.
    for (int frame = 0; frame < 3; ++frame) Tick();
    EXPECT_EQ(Asked(), "Q3");
    EXPECT_EQ(quiz->timeLimitText->text, "Time Left: 0s");  // 0.25 s left
    // The fourth frame brings the time to 4 x 0.25 = 1 s, the limit, and the question is judged
    // wrong without a tap.
    Tick();
    EXPECT_EQ(Asked(), "Q4");
    EXPECT_EQ(quiz->WrongAnswers(), 1);
    EXPECT_EQ(quiz->Streak(), 0);
    // The game is still running at Q4, so the results text is kept up to date after each question
    // and not only at the end.
    EXPECT_EQ(Results(), QuizGameController::ResultsText(2, 1, 2));
}

TEST_F(QuizGameTest, SlotsBeyondAQuestionsAnswersAreHiddenAndComeBack) {
    Build();
    quiz->Play();
    Answer(0);
    ASSERT_EQ(Asked(), "Q2");
    std::string shown;
    // One character per slot makes a mismatch show at a glance which slots were on.
    for (const auto& toggle : quiz->answerButtons) shown += toggle->gameObject()->activeSelf() ? '1' : '0';
    EXPECT_EQ(shown, "1100");
    // A hidden slot's label is emptied as well, so no text of the previous question stays behind
    // in it.
    EXPECT_EQ(quiz->answerTexts[2]->text, "");
    // The second slot is the wrong choice on Q2, so the toggle left on by this tap is one that Q3
    // has to clear.
    Answer(1);
    ASSERT_EQ(Asked(), "Q3");
    for (const auto& toggle : quiz->answerButtons) {
        EXPECT_TRUE(toggle->gameObject()->activeSelf());
        EXPECT_FALSE(toggle->isOn);  // the last question's choice does not carry over
    }
}

TEST_F(QuizGameTest, AnEmptyQuestionListLosesAtOnceAndKeepsTheResults) {
    data.questions.clear();
    Build();
    // The text is set by hand, so finding it unchanged shows that losing without a question writes
    // no results.
    quiz->results->text = "from the last game";
    quiz->Play();
    EXPECT_EQ(quiz->CurrentScreen(), QuizGameController::Screen::result);
    EXPECT_EQ(Outcome(), QuizGameController::kLoseText);
    EXPECT_EQ(Results(), "from the last game");
}
