/*
 * Fills the quiz rules and questions from a spreadsheet source. Load fetches the worksheets and
 * hands them to ParseWorksheets, while Parse takes the two sheets it knows by title and passes
 * each to its own parser.
 */
#include "ui/QuizData.h"

#include "data/Block.h"
#include "engine/Debug.h"
#include "platform/SpreadsheetSource.h"

namespace {

// A missing title and an empty entry are treated alike: logged and returned as null. The sheet
// still belongs to the map, so the pointer must not outlive it.
const Sheet* Find(const SheetMap& sheets, const char* title) {
    auto it = sheets.find(title);
    if (it == sheets.end() || !it->second) {
        engine::Debug::Log(std::string("QuizData: no worksheet ") + title);
        return nullptr;
    }
    return it->second.get();
}

}  // namespace

void QuizData::Parse(SheetMap& sheets) {
    // Each sheet is optional. If one is absent, the values it would have filled stay as they were.
    if (const Sheet* settings = Find(sheets, "Settings")) ParseSettings(*settings);
    if (const Sheet* list = Find(sheets, "Questions")) ParseQuestions(*list);
}

void QuizData::ParseSettings(const Sheet& sheet) {
    std::optional<Row> timeout = sheet.RowWhere("Name", "AnswerTimeout");
    // Unlike a missing sheet, a missing row resets its value to 0.
    answerTimeout = timeout ? timeout->ParseFloat("Value", 0.0f) : 0.0f;
    std::optional<Row> streak = sheet.RowWhere("Name", "WinningStreak");
    winningStreak = streak ? streak->ParseInt("Value", 0) : 0;
}

void QuizData::ParseQuestions(const Sheet& sheet) {
    questions.clear();
    const std::vector<Row> rows(sheet.begin(), sheet.end());
    for (const Block& block : GetBlocks(rows, "Question")) {
        Question question;
        question.name = block.ParseString("Question");
        // Row order matters: the quiz screen shows answer i in slot i.
        for (const Row& row : block)
            question.answers.push_back({row.ParseString("Answer"), row.ParseBool("Correct")});
        questions.push_back(std::move(question));
    }
}

bool QuizData::Load(platform::SpreadsheetSource& source, std::string& error) {
    platform::SpreadsheetFetch fetch = source.Fetch();
    if (!fetch.ok()) {
        error = source.Describe() + ": " + fetch.error;
        return false;
    }
    if (!ParseWorksheets(fetch.worksheets, error)) {
        // `error` already holds the parser's reason here; the source's description is put in front
        // of it.
        error = source.Describe() + ": " + error;
        return false;
    }
    return true;
}
