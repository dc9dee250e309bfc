/*
 * Lets a script play the quiz through the same buttons and toggles a player touches, and reports
 * the quiz as JSON. Each entry point looks the controller up in the scene again, so nothing is
 * kept between calls and an absent quiz becomes a reason text or null. An empty text means the
 * press went through. Answer checks the slot, the screen and the toggle in that order, so its
 * reason names the first obstacle it meets.
 */
#include "app/sim/SimQuiz.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "app/sim/SimHand.h"
#include "app/sim/SimPlayer.h"
#include "engine/GameObject.h"
#include "engine/UIWidgets.h"
#include "ui/QuizGameController.h"

using nlohmann::ordered_json;

namespace {

QuizGameController* Controller() {
    engine::GameObject* go = engine::GameObject::Find("Quiz");
    return go ? go->GetComponent<QuizGameController>() : nullptr;
}

const char* ScreenName(QuizGameController::Screen screen) {
    switch (screen) {
        case QuizGameController::Screen::start:
            return "start";
        case QuizGameController::Screen::game:
            return "game";
        case QuizGameController::Screen::result:
            return "result";
    }
    return "?";
}

// A reference with no text object behind it gives JSON null, which a script can tell from an empty
// text.
ordered_json TextOf(const engine::Ref<engine::Text>& ref) {
    const engine::Text* t = ref.get();
    return t ? ordered_json(t->text) : ordered_json(nullptr);
}

}  // namespace

std::string SimQuiz::Play() {
    QuizGameController* quiz = Controller();
    if (!quiz) return "no quiz runs (start the sim with --quiz)";
    // Each screen has a Play button of its own; the one that is active in the hierarchy gets the
    // press.
    for (const char* path : {"Quiz/StartScreen/Card/PlayButton", "Quiz/ResultScreen/Card/PlayButton"}) {
        engine::GameObject* go = engine::GameObject::Find(path);
        if (go && go->activeInHierarchy()) return SimPlayer::Click(path);
    }
    return "a question is being asked: Play shows on the start and the result screen";
}

std::string SimQuiz::Answer(const std::string& slot) {
    QuizGameController* quiz = Controller();
    if (!quiz) return "no quiz runs (start the sim with --quiz)";
    const int slots = static_cast<int>(quiz->answerButtons.size());
    int n = 0;
    try {
        // stoi stops at the first character it cannot use: "2x" gives 2 with used at 1, which
        // differs from the length 2, so n becomes 0 and the range check refuses it.
        size_t used = 0;
        n = std::stoi(slot, &used);
        if (used != slot.size()) n = 0;
    } catch (const std::exception&) {
        n = 0;
    }
    if (n < 1 || n > slots) return "expected a slot from 1 to " + std::to_string(slots) + ", got " + slot;
    if (quiz->CurrentScreen() != QuizGameController::Screen::game) return "no question is being asked";
    engine::Toggle* toggle = quiz->answerButtons[static_cast<size_t>(n - 1)].get();
    if (!toggle) return "answer slot " + slot + " is missing";
    const std::string path = toggle->gameObject()->Path();
    if (!toggle->interactable || !engine::IsInteractableInHierarchy(*toggle)) {
        const Question* q = quiz->CurrentQuestion();
        return path + " is hidden: this question has " + std::to_string(q ? q->answers.size() : 0) +
               " answers";
    }
    // A hand makes the press itself and its reason is passed on; without one the toggle is clicked
    // directly.
    if (SimHand* hand = SimPlayer::Hand()) return hand->Press(*toggle);
    toggle->Click();
    return {};
}

ordered_json SimQuiz::State() {
    QuizGameController* quiz = Controller();
    if (!quiz) return nullptr;
    ordered_json s;
    s["screen"] = ScreenName(quiz->CurrentScreen());
    const Question* q = quiz->CurrentQuestion();
    s["question"] = q ? ordered_json(q->name) : ordered_json(nullptr);
    ordered_json answers = ordered_json::array();
    // Stops at the shorter list, since each answer needs both its button and its text.
    for (size_t i = 0; i < quiz->answerButtons.size() && i < quiz->answerTexts.size(); ++i) {
        const engine::Toggle* toggle = quiz->answerButtons[i].get();
        const engine::Text* text = quiz->answerTexts[i].get();
        if (toggle && text && toggle->gameObject()->activeInHierarchy()) answers.push_back(text->text);
    }
    s["answers"] = answers;
    // Rounded to hundredths, so 7.4567 shows as 7.46.
    s["timeLeft"] = q ? ordered_json(std::round(quiz->TimeLeft() * 100.0) / 100.0) : ordered_json(nullptr);
    s["correct"] = quiz->CorrectAnswers();
    s["wrong"] = quiz->WrongAnswers();
    s["streak"] = quiz->Streak();
    s["bestStreak"] = quiz->BestStreak();
    s["outcome"] = TextOf(quiz->outcome);
    s["results"] = TextOf(quiz->results);
    return s;
}
