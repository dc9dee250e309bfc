#pragma once
// The quiz scene ("QuizScene"): its start, game and result screens over a sea-blue
// background, run by a QuizGameController, with the questions read from the quiz
// spreadsheet when the scene is registered.

#include <string>

class QuizData;

class QuizSceneBuilder {
public:
    static constexpr const char* kSceneName = "QuizScene";
    static constexpr int kAnswerSlots = 4;

    // Reads the quiz spreadsheet and registers the scene; false with the reason otherwise.
    static bool Register(const std::string& spreadsheet, std::string* error);
    // The spreadsheet that ships beside the design data ("assets/quiz/quiz.fods").
    static std::string DefaultSpreadsheet(const std::string& dataFolder);
    // The questions the registered scene asks (null before Register).
    static const QuizData* Data();
};
