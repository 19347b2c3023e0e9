#include "Stepper.h"

#include "CaptionFitting.h"
#include "CoreText.h"
#include "ExerciseText.h"
#include "Wrap32.h"

#include <QCheckBox>
#include <QLabel>

void TStepper::Advance() {
    // Before any set exists the total reads 0, not -1.
    view_.Total->setText(QString::number(set_.Count()));
    if (set_.NextPos >= set_.EndPos)
        return;
    const std::int32_t p = set_.NextPos;
    if (!set_.Holds(p))
        return;
    const TOperation& op = set_.Operations[static_cast<std::size_t>(p)];
    const bool withSolution = view_.ShowSolution->isChecked();
    view_.Operand1->setText(CoreText(OperandText(op.Operand1)));
    view_.StepNumber->setText(QString::number(p));
    if (const auto sign = SignText(op.Kind))
        view_.Sign->setText(CoreText(*sign));
    view_.Operand2->setText(CoreText(OperandText(op.Operand2)));
    view_.Solution->setText(withSolution ? CoreText(SetSolutionText(set_, p)) : QString());
    view_.Display->setText(CoreText(SetDisplayText(set_, p, withSolution)));
    set_.NextPos = WrapAdd(set_.NextPos, 1);
    FitCaptionFont(view_.Display);
}

void TStepper::ShowAt(std::int32_t position) {
    set_.NextPos = position;
    Advance();
}

void TStepper::Restart() {
    ShowAt(1);
}

void TStepper::Back() {
    // NextPos is one past the exercise on display.
    if (set_.NextPos > 2)
        ShowAt(set_.NextPos - 2);
}

void TStepper::SolutionToggled() {
    // With nothing on display (no set yet, or an empty one) there is nothing to show again;
    // NextPos then stays where it is instead of walking below 1.
    const std::int32_t shown = set_.NextPos - 1;
    ShowAt(set_.Holds(shown) ? shown : set_.NextPos);
}
