#pragma once
// The quiz game: a start screen, a game screen that asks the questions in order, each
// against the clock, and a result screen. A game is won by answering `winningStreak`
// questions right in a row and lost when the questions run out first. Slots beyond a
// question's answers are hidden, so a shorter question shows only its own answers.

#include <deque>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "ui/Question.h"

namespace engine {
class GameObject;
class Routine;
class Text;
class Toggle;
}  // namespace engine
class QuizData;

class QuizGameController : public engine::Component {
public:
    static constexpr const char* kWinText = "Congratulations! You Win.";
    static constexpr const char* kLoseText = "Game Over. Try Again?";

    enum class Screen { start, game, result };

    void Awake() override;

    // Starts a new game from the first question, all counters at 0.
    void Play();
    void Win();
    void Lose();

    // "Time Left: {0}s" shows the seconds to the nearest whole number, halves to the even one.
    static int RoundSeconds(float seconds);
    // The results line of the result screen.
    static std::string ResultsText(int correct, int wrong, int bestStreak);

    Screen CurrentScreen() const;
    // The question being asked, or null between games.
    const Question* CurrentQuestion() const { return asking_ ? &current_ : nullptr; }
    float TimeLeft() const { return timeLeft_; }
    int CorrectAnswers() const { return correctAnswers; }
    int WrongAnswers() const { return wrongAnswers; }
    int Streak() const { return streak; }
    int BestStreak() const { return bestStreak_; }

    QuizData* data = nullptr;  // the design-data asset; not owned
    engine::Ref<engine::GameObject> startScreen;
    engine::Ref<engine::GameObject> gameScreen;
    engine::Ref<engine::GameObject> resultScreen;
    engine::Ref<engine::Text> questionText;
    engine::Ref<engine::Text> timeLimitText;
    std::vector<engine::Ref<engine::Text>> answerTexts;
    std::vector<engine::Ref<engine::Toggle>> answerButtons;  // entry i is the control of slot i
    engine::Ref<engine::Text> outcome;
    engine::Ref<engine::Text> results;

    int correctAnswers = 0;
    int wrongAnswers = 0;
    int streak = 0;

private:
    engine::Routine GameRoutine();
    engine::Routine QuestionRoutine(Question question);
    void ShowQuestion(const Question& question);
    // The first slot with an answer whose toggle is on, or -1.
    int FirstOn(const Question& question) const;
    void Correct();
    void Wrong();
    void ShowOnly(engine::GameObject* screen);

    std::deque<Question> pool_;
    Question current_;
    bool asking_ = false;
    float timeLeft_ = 0.0f;
    int bestStreak_ = 0;
};
