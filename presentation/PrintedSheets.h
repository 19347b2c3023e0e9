#pragma once

#include "Question.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <vector>

// What the print module prints for a class, in plain values: the window makes them, the module
// lays them out.

// One pupil's sheet: its title ("Ceinture jaune : 20 questions en 3 min"), the pupil's name on
// its name line (empty: a line to write it on), its questions.
struct TWorksheetSheet {
    QString Title;
    QString Name;
    std::vector<TQuestion> Questions;
};

// A certificate: the pupil, the belt obtained, its colour, the day ("09/03/2026").
struct TDiploma {
    QString FirstName;
    QString Belt;
    QColor Colour;
    QString Date;
};
