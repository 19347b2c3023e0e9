#pragma once

#include "ExerciseSet.h"

class QPagedPaintDevice;
class QWidget;

// Lays out the set as a pupil's worksheet on any paged device (a QPrinter, or a QPdfWriter): a
// header to write one's name and the date on, the questions numbered in columns with room for the
// answers, then, from a new page, the answer key. Only the exercises the set holds are printed;
// the device's page ranges, when it has any, choose the pages.
void PaintWorksheet(const TExerciseSet& set, QPagedPaintDevice& device);

// Qt's print dialog (a printer, or a PDF file), then the worksheet. False when cancelled.
bool PrintWorksheet(const TExerciseSet& set, QWidget* parent);
