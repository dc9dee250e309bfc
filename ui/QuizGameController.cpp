/*
 * Runs a quiz as two nested routines. Play shows the game screen and starts GameRoutine, which
 * takes questions from a private pool and awaits QuestionRoutine for each; that one polls the
 * toggles every frame until an answer or the timeout calls Correct or Wrong. The two routines
 * communicate through the counters, above all `streak`, which GameRoutine reads after each
 * question to decide whether to go on or to end in Win or Lose.
 */
#include "ui/QuizGameController.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/UIWidgets.h"
#include "ui/QuizData.h"

namespace {

constexpr int kGameSlot = 0;

void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace

void QuizGameController::Awake() {
    SetActive(startScreen.get(), true);
    SetActive(resultScreen.get(), false);
    SetActive(gameScreen.get(), false);
}

void QuizGameController::ShowOnly(engine::GameObject* screen) {
    // Screens that are not assigned are skipped.
    for (engine::GameObject* go : {startScreen.get(), gameScreen.get(), resultScreen.get()})
        SetActive(go, go == screen);
}

void QuizGameController::Play() {
    if (!data) {
        engine::Debug::Log("QuizGameController: no quiz data");
        return;
    }
    ShowOnly(gameScreen.get());
    StartRoutine(kGameSlot, GameRoutine());
}

void QuizGameController::Win() {
    asking_ = false;
    ShowOnly(resultScreen.get());
    if (engine::Text* t = outcome.get()) t->SetText(kWinText);
}

void QuizGameController::Lose() {
    asking_ = false;
    ShowOnly(resultScreen.get());
    if (engine::Text* t = outcome.get()) t->SetText(kLoseText);
}

QuizGameController::Screen QuizGameController::CurrentScreen() const {
    if (engine::GameObject* go = gameScreen.get(); go && go->activeSelf()) return Screen::game;
    if (engine::GameObject* go = resultScreen.get(); go && go->activeSelf()) return Screen::result;
    return Screen::start;
}

int QuizGameController::RoundSeconds(float seconds) {
    const double whole = std::floor(static_cast<double>(seconds));
    // The half is handled by hand to round to even: 2.5 has the even whole part 2 and stays 2, 3.5
    // has the odd 3 and becomes 4, and 2.6 becomes 3.
    const double rest = static_cast<double>(seconds) - whole;
    double rounded = whole;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0.0)) rounded = whole + 1.0;
    return static_cast<int>(rounded);
}

std::string QuizGameController::ResultsText(int correct, int wrong, int bestStreak) {
    return fmt::format("Correct Answers: {0}\nWrongAnswers: {1}\nBest Streak: {2}", correct, wrong,
                       bestStreak);
}

void QuizGameController::Correct() {
    ++correctAnswers;
    ++streak;
}

void QuizGameController::Wrong() {
    streak = 0;
    ++wrongAnswers;
}

engine::Routine QuizGameController::GameRoutine() {
    correctAnswers = 0;
    wrongAnswers = 0;
    streak = 0;
    bestStreak_ = 0;
    // A copy, because the pool is used up during the game while the asset's list must stay whole
    // for the next one.
    pool_.assign(data->questions.begin(), data->questions.end());
    while (true) {
        if (pool_.empty()) {
            Lose();
            co_return;
        }
        Question question = std::move(pool_.front());
        pool_.pop_front();
        co_await QuestionRoutine(std::move(question));
        // Taken after every question, since Wrong sets the streak back to 0. Right, right, wrong
        // gives streaks of 1, 2 and 0, and the best stays 2.
        bestStreak_ = std::max(bestStreak_, streak);
        if (engine::Text* t = results.get())
            t->SetText(ResultsText(correctAnswers, wrongAnswers, bestStreak_));
        // Tested before the loop looks at the pool again, so the last question can still win the
        // game.
        if (streak >= data->winningStreak) {
            Win();
            co_return;
        }
    }
}

void QuizGameController::ShowQuestion(const Question& question) {
    if (engine::Text* t = questionText.get()) t->SetText(question.name);
    // The larger count is used so that surplus texts are blanked and surplus toggles hidden, even
    // when the two lists differ in length.
    const size_t slots = std::max(answerTexts.size(), answerButtons.size());
    for (size_t i = 0; i < slots; ++i) {
        const bool used = i < question.answers.size();
        if (i < answerTexts.size()) {
            if (engine::Text* t = answerTexts[i].get()) t->SetText(used ? question.answers[i].name : "");
        }
        if (i < answerButtons.size()) {
            if (engine::Toggle* toggle = answerButtons[i].get()) {
                // A toggle left on from the question before would be read by FirstOn as an answer
                // to this one. It is cleared without notifying, as this is no choice by the
                // player.
                toggle->SetIsOnWithoutNotify(false);
                toggle->gameObject()->SetActive(used);
            }
        }
    }
}

int QuizGameController::FirstOn(const Question& question) const {
    // Only slots that have both a toggle and an answer count, which keeps the returned index valid
    // for question.answers.
    const size_t slots = std::min(answerButtons.size(), question.answers.size());
    for (size_t i = 0; i < slots; ++i) {
        const engine::Toggle* toggle = answerButtons[i].get();
        if (toggle && toggle->isOn) return static_cast<int>(i);
    }
    return -1;
}

engine::Routine QuizGameController::QuestionRoutine(Question question) {
    current_ = question;
    asking_ = true;
    ShowQuestion(question);
    timeLeft_ = data->answerTimeout;
    // The clock is tested before the toggles, so a choice made in the frame that uses up the time
    // counts as wrong. A timeout of 0 fails the question without waiting a frame.
    while (timeLeft_ > 0.0f) {
        const int on = FirstOn(question);
        if (on >= 0) {
            if (question.answers[static_cast<size_t>(on)].correct)
                Correct();
            else
                Wrong();
            co_return;
        }
        if (engine::Text* t = timeLimitText.get())
            t->SetText(fmt::format("Time Left: {0}s", RoundSeconds(timeLeft_)));
        co_await engine::NextFrame{};
        timeLeft_ -= engine::Time::deltaTime();
    }
    // The last frame usually takes the clock below zero; TimeLeft should not report that.
    timeLeft_ = 0.0f;
    Wrong();
}
