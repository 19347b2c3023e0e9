#pragma once

#include "Classroom.h"

#include <string>

// The class's results as the teacher reads them and exports them.

// "8 sur 10".
[[nodiscard]] std::string ScoreText(std::int32_t right, std::int32_t count);
// "45 s", "1 min 12 s".
[[nodiscard]] std::string SecondsText(std::int64_t seconds);
// "7 × 8 = 56 : 18 justes sur 24".
[[nodiscard]] std::string QuestionResultText(const TQuestionResult& question);
// Of a belt's test: the verdict of a pupil whose belt it is ("Ceinture jaune obtenue !", "Pas
// encore : 16 sur 20 (il en faut 18)"), "Autre ceinture" for the others; empty for any other
// séance.
[[nodiscard]] std::string BeltResultText(const TClassResults& results, const TPupilResult& pupil);

// The table for a spreadsheet: a header and a line per pupil (prénom, justes, questions,
// secondes, and for a belt's test its verdict under ceinture), an empty line, then a header and a
// line per question (question, justes, élèves). Fields holding ";", a quote or a line end are
// quoted; a field that a spreadsheet would take for a formula (its first character "=", "+", "-",
// "@", a tab or a carriage return) starts with "'" instead.
[[nodiscard]] std::string ClassResultsCsv(const TClassResults& results);
// Of groups: each group's table as above, after a line "groupe;CE2", an empty line between.
[[nodiscard]] std::string ClassResultsCsv(const std::vector<TGroupResults>& groups);
