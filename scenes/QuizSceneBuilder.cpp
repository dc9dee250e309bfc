/*
 * Loads the quiz questions and builds the scene that asks them. Register reads the spreadsheet
 * into g_data and then hands BuildQuizScene to the scene manager, so the data is in place before
 * the scene can be built. The build puts one QuizGameController on the canvas and lets three
 * functions each lay out a screen and store its widgets in the controller. The play buttons call
 * back into that controller; the other texts that change during a game start empty.
 */
#include "scenes/QuizSceneBuilder.h"

#include <filesystem>
#include <memory>

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/NumberText.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/UIWidgets.h"
#include "platform/SpreadsheetFile.h"
#include "scenes/UIBuild.h"
#include "ui/QuizData.h"
#include "ui/QuizGameController.h"

namespace {

using engine::GameObject;

// Loaded once per launch; the scene's controller reads it for as long as the process runs.
std::shared_ptr<QuizData> g_data;

const glm::vec4 kSea{0.07f, 0.33f, 0.52f, 1.0f};
const glm::vec4 kCard{0.97f, 0.95f, 0.9f, 1.0f};
const glm::vec4 kInk{0.15f, 0.2f, 0.35f, 1.0f};
const glm::vec4 kPlay{0.96f, 0.62f, 0.18f, 1.0f};
const glm::vec4 kAnswer{0.82f, 0.9f, 0.97f, 1.0f};

GameObject* Screen(const std::string& name, engine::Transform* canvas) {
    GameObject* go = uibuild::Object(name, canvas);
    go->GetComponent<engine::RectTransform>()->Stretch();
    return go;
}

// Every screen stands on the same card in the middle of the sea.
engine::Transform* Card(GameObject* screen) {
    GameObject* card =
        uibuild::ImageBox("Card", &screen->transform(), {0.5f, 0.5f}, {0, 0}, {1400, 860}, kCard);
    card->GetComponent<engine::RectTransform>()->shrinkToFit = true;
    return &card->transform();
}

// y is a fraction of the parent's height measured from the bottom, not an offset: 0.78 on the 860
// high card puts the middle of the title about 671 units up.
engine::Text* InkText(const std::string& name, engine::Transform* parent, float y, glm::vec2 size,
                      const std::string& text, float fontSize) {
    engine::Text* t = uibuild::Text(name, parent, {0.5f, y}, {0, 0}, size, text, fontSize);
    t->color = kInk;
    return t;
}

// Shared by the start and result screens, so that both begin a game through the same Play call.
engine::Button* PlayButton(engine::Transform* parent, glm::vec2 anchor, const std::string& label,
                           QuizGameController* controller) {
    engine::Button* button = uibuild::Button("PlayButton", parent, anchor, {0, 0}, {380, 110}, label, kPlay);
    // Needs the button helper to name its text child "Label"; the font size is raised here because
    // the helper takes none.
    button->gameObject()->transform().Find("Label")->gameObject()->GetComponent<engine::Text>()->fontSize =
        40;
    // The callback keeps an engine reference instead of a raw pointer and tests it on each click,
    // so a click after the controller is gone does nothing.
    engine::Ref<QuizGameController> ref = controller;
    button->onClick.Add([ref] {
        if (QuizGameController* c = ref.get()) c->Play();
    });
    return button;
}

// The numbers come from the loaded data, so the text follows the spreadsheet. The invariant
// culture keeps the decimal point the same on every system, and G4 allows up to four significant
// digits: 7.5 gives "7.5" and 10 gives "10".
std::string Rules(const QuizData& data) {
    const std::string seconds =
        engine::NumberText::Format(data.answerTimeout, "G4", engine::Culture::Invariant());
    return fmt::format(
        "Answer {0} questions in a row correctly to win.\nYou have {1} seconds for each question.",
        data.winningStreak, seconds);
}

// The rules are written once, while the scene is built, so data must already be loaded when this
// runs.
void BuildStartScreen(engine::Transform* canvas, QuizGameController* controller, const QuizData& data) {
    GameObject* screen = Screen("StartScreen", canvas);
    engine::Transform* t = Card(screen);
    InkText("Title", t, 0.78f, {1300, 140}, "Isleopolis Quiz", 84)->bold = true;
    InkText("Subtitle", t, 0.64f, {1300, 60}, "Parks, islands and the sea", 36);
    InkText("Rules", t, 0.48f, {1300, 120}, Rules(data), 30);
    PlayButton(t, {0.5f, 0.22f}, "Play", controller);
    controller->startScreen = screen;
}

void BuildGameScreen(engine::Transform* canvas, QuizGameController* controller) {
    GameObject* screen = Screen("GameScreen", canvas);
    engine::Transform* t = Card(screen);
    engine::Text* time = uibuild::Text("TimeLeft", t, {1.0f, 1.0f}, {-180, -50}, {300, 50}, "", 30);
    time->color = {0.8f, 0.3f, 0.2f, 1};
    time->bold = true;
    time->alignment = engine::Text::Alignment::Right;
    engine::Text* question = uibuild::Text("Question", t, {0.5f, 1.0f}, {0, -170}, {1240, 170}, "", 40);
    question->color = kInk;
    question->bold = true;
    GameObject* answers = uibuild::Box("Answers", t, {0.5f, 0.0f}, {0, 290}, {1100, 500});
    // The slots hang 125 units apart from the top of the box: offsets -60, -185, -310 and -435. At
    // 104 high they leave gaps of 21, and the last one ends at 487 of the 500 available, so a
    // fifth slot would need a taller box.
    for (int i = 0; i < QuizSceneBuilder::kAnswerSlots; ++i) {
        GameObject* slot =
            uibuild::ImageBox(fmt::format("Answer{}", i + 1), &answers->transform(), {0.5f, 1.0f},
                              {0, -60.0f - 125.0f * static_cast<float>(i)}, {1100, 104}, kAnswer);
        auto* toggle = slot->AddComponent<engine::Toggle>();
        engine::Text* label =
            uibuild::Text("Label", &slot->transform(), {0.0f, 0.5f}, {490, 0}, {900, 90}, "", 32);
        label->color = kInk;
        label->alignment = engine::Text::Alignment::Left;
        // The label lies over the toggle and would otherwise take the tap meant for it.
        label->raycastTarget = false;
        // Text and toggle are added in the same pass, so one index means the same answer slot in
        // both lists. Keep the two calls together.
        controller->answerTexts.emplace_back(label);
        controller->answerButtons.emplace_back(toggle);
    }
    controller->gameScreen = screen;
    controller->questionText = question;
    controller->timeLimitText = time;
}

void BuildResultScreen(engine::Transform* canvas, QuizGameController* controller) {
    GameObject* screen = Screen("ResultScreen", canvas);
    engine::Transform* t = Card(screen);
    engine::Text* outcome = InkText("Outcome", t, 0.75f, {1300, 120}, "", 64);
    outcome->bold = true;
    engine::Text* results = InkText("Results", t, 0.5f, {1000, 180}, "", 36);
    PlayButton(t, {0.5f, 0.22f}, "Play Again", controller);
    controller->outcome = outcome;
    controller->results = results;
    controller->resultScreen = screen;
}

// Runs when the scene is loaded, and relies on Register having filled g_data. The controller gets
// a plain pointer, while g_data stays the owner.
void BuildQuizScene(engine::Scene&) {
    GameObject* canvas = uibuild::Canvas("Quiz", 10);
    uibuild::Image(canvas, kSea);
    auto* controller = canvas->AddComponent<QuizGameController>();
    controller->data = g_data.get();
    BuildStartScreen(&canvas->transform(), controller, *g_data);
    BuildGameScreen(&canvas->transform(), controller);
    BuildResultScreen(&canvas->transform(), controller);
}

}  // namespace

// Loads into a new object and replaces g_data after success, so a failed load leaves the earlier
// data and registration as they were. error may be null if the caller does not want the reason.
bool QuizSceneBuilder::Register(const std::string& spreadsheet, std::string* error) {
    auto data = std::make_shared<QuizData>();
    platform::SpreadsheetFile file(spreadsheet);
    std::string reason;
    if (!data->Load(file, reason)) {
        if (error) *error = reason;
        return false;
    }
    g_data = std::move(data);
    engine::SceneManager::RegisterBuilder(kSceneName, BuildQuizScene);
    return true;
}

// Goes up one folder from the data folder: "assets/data" gives "assets/quiz/quiz.fods". Pass the
// path without a trailing slash, because parent_path would then strip just the slash and stay
// inside the data folder.
std::string QuizSceneBuilder::DefaultSpreadsheet(const std::string& dataFolder) {
    return (std::filesystem::path(dataFolder).parent_path() / "quiz" / "quiz.fods").string();
}

const QuizData* QuizSceneBuilder::Data() {
    return g_data.get();
}
