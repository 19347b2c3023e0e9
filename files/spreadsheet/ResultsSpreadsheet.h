#pragma once

#include "ResultLine.h"

#include <QByteArray>
#include <QString>

#include <vector>

// The rounds as a workbook for the teacher's spreadsheet (.xlsx): a sheet "Classe" with every
// round, then one sheet per pupil in the order they first appear, each with the columns of
// resultats.csv. A date is a date cell, counts are numbers, every other field is text: a prénom
// such as "=1+1" is shown as typed, never run as a formula.
[[nodiscard]] QByteArray ResultsWorkbook(const std::vector<TRoundResult>& rounds);

// Writes the workbook to path as a save does (replacing it whole, the earlier file kept on any
// failure); throws EInOutError, or EPlatformError when the workbook cannot be made.
void ExportResultsWorkbook(const QString& path, const std::vector<TRoundResult>& rounds);

// A pupil's sheet name as a spreadsheet takes it: at most 31 characters, none of []:*?/\, not
// the name of a sheet already in taken (compared without case), "(sans nom)" for an empty name.
[[nodiscard]] QString SheetName(const QString& name, const std::vector<QString>& taken);
