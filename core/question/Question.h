#pragma once

#include "ExpectedAnswer.h"
#include "Operation.h"

#include <string>

// One question, whatever it comes from (the set, a file's line, a preset drawn afresh): what every
// consumer needs of it, read once. Texts are UTF-8.
struct TQuestion {
    // As written: the creation tab's "7+5=", a series' wording "7+?=12", a file line's question
    // as it stands.
    std::string Written;
    std::string Shown;       // typeset: "7 × 8 = ?"
    std::string Printed;     // typeset for a sheet, the term to find as "…": "7 × 8 = …"
    std::string ShownAnswer; // "56", "−12"
    std::string Corrected;   // the question answered: "7 × 8 = 56"
    std::string Said;        // "7 fois 8"
    std::string SaidAnswer;  // "7 fois 8 égale 56"
    TExpectedAnswer Expected;
    TKind Kind{}; // as in TOperation: zero when the question names no operation
};

// Where a séance or a practice round takes its questions.
enum class TQuestionSource { Set, File, Preset };
