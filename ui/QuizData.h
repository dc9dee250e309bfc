#pragma once
// The quiz's questions and rules, filled from two worksheets: "Settings" (rows of Name and
// Value) and "Questions" (blocks keyed by the Question column, one answer per row).

#include <string>
#include <vector>

#include "data/Worksheet.h"
#include "ui/Question.h"

namespace platform {
class SpreadsheetSource;
}

class QuizData : public Worksheet {
public:
    void Parse(SheetMap& sheets) override;
    void ParseSettings(const Sheet& sheet);
    // Replaces the questions with the sheet's, in sheet order.
    void ParseQuestions(const Sheet& sheet);

    // Reads the source's worksheets and parses them; false with the reason in `error`.
    bool Load(platform::SpreadsheetSource& source, std::string& error);

    float answerTimeout = 0.0f;  // seconds allowed per question
    int winningStreak = 0;       // correct answers in a row that win
    std::vector<Question> questions;
};
