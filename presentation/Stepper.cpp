#include "Stepper.h"

#include "CaptionFitting.h"
#include "ExerciseText.h"
#include "Wrap32.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <string_view>

namespace {

QString Text(std::string_view s) {
    return QString::fromLatin1(s.data(), qsizetype(s.size()));
}

} // namespace

void TStepper::Advance() {
    // Before any set exists the total reads 0, not -1.
    view_.Total->setText(QString::number(set_.Count()));
    if (set_.NextPos >= set_.EndPos)
        return;
    const std::int32_t p = set_.NextPos;
    if (!set_.Holds(p))
        return;
    const TOperation& op = set_.Operations[static_cast<std::size_t>(p)];
    view_.Operand1->setText(Text(OperandText(op.Operand1)));
    view_.StepNumber->setText(QString::number(p));
    if (const auto sign = SignText(op.Kind))
        view_.Sign->setText(Text(*sign));
    view_.Operand2->setText(Text(OperandText(op.Operand2)));
    view_.Solution->setText(view_.ShowSolution->isChecked() ? Text(IntegerText(op.Solution))
                                                            : QString());
    view_.Display->setText(view_.Operand1->text() + view_.Sign->text() + view_.Operand2->text() +
                           view_.Equals->text() + view_.Solution->text());
    set_.NextPos = WrapAdd(set_.NextPos, 1);
    FitCaptionFont(view_.Display);
}

void TStepper::Restart() {
    set_.NextPos = 1;
    Advance();
}

void TStepper::Back() {
    if (set_.NextPos <= 2)
        return;
    set_.NextPos -= 2;
    Advance();
}

void TStepper::SolutionToggled() {
    // With nothing on display (no set yet, or an empty one) there is nothing to show again;
    // NextPos then stays where it is instead of walking below 1.
    if (set_.Holds(set_.NextPos - 1))
        set_.NextPos -= 1;
    Advance();
}

void TStepper::Handover(QPushButton* advance) {
    advance->setEnabled(true);
    Advance();
}
