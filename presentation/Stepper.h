#pragma once

#include "ExerciseSet.h"

class QCheckBox;
class QLabel;

// The controls the creation tab's stepper writes to.
struct TStepperView {
    QLabel* Operand1;   // Label2
    QLabel* Sign;       // Label3
    QLabel* Operand2;   // Label4
    QLabel* Equals;     // Label5
    QLabel* Solution;   // Label6
    QLabel* StepNumber; // Label11
    QLabel* Total;      // Label14
    QLabel* Display;    // Label15
    QCheckBox* ShowSolution;
};

// Shows the set one exercise at a time. Advance() is the one routine that shows an exercise;
// every other command shows a position through ShowAt.
class TStepper {
public:
    TStepper(TExerciseSet& set, const TStepperView& view) : set_(set), view_(view) {}

    void Advance();
    void Restart();
    void Back();
    void SolutionToggled();

private:
    void ShowAt(std::int32_t position);

    TExerciseSet& set_;
    TStepperView view_;
};
