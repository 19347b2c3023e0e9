#pragma once

#include "DisplayProfile.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QString>

class QWidget;
class TAdaptedLabel;
class TPreparedCaption;

// What the séance's windows are made of, for one group and for two.

// A caption of the projection in face, as large as fits its label.
[[nodiscard]] TPreparedCaption* ProjectionCaption(const QString& name, const QFont& face,
                                                  QWidget* parent);
// A small plain label for a corner ("3 / 10", "Pause"); its face is set as the screen is laid
// out.
[[nodiscard]] QLabel* CornerLabel(const QString& name, QWidget* parent);
// The face at the size whose digits stand at least `height` pixels tall, what the back of a
// room reads.
[[nodiscard]] QFont WithDigitsOf(QFont font, int height);

// A caption of the console: its type is fitted to its cell, so the cell, not the text, decides
// its size.
template <class TLabel = QLabel>
[[nodiscard]] TLabel* ConsoleLabel(const QString& name, const QFont& face, Qt::Alignment alignment,
                                   QWidget* parent) {
    auto* label = new TLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setFont(face);
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    return label;
}
// A button of the console: Tab reaches it and Enter presses it; Space and the arrows stay the
// séance's keys (the run takes them before any button does). A click leaves the focus where it
// was.
[[nodiscard]] QPushButton* ConsoleButton(const QString& name, const QString& caption,
                                         QWidget* parent);
// The row of the buttons that drive the séance, made into the console's members of their
// names; Répéter hidden until the questions are read aloud.
template <class TConsole> [[nodiscard]] QHBoxLayout* ConsoleButtons(TConsole& console) {
    console.Previous =
        ConsoleButton(QStringLiteral("ConsolePrecedente"), QStringLiteral("Précédente"), &console);
    console.Pause =
        ConsoleButton(QStringLiteral("ConsolePause"), QStringLiteral("Pause"), &console);
    console.Next =
        ConsoleButton(QStringLiteral("ConsoleSuivant"), QStringLiteral("Suivante"), &console);
    console.Black =
        ConsoleButton(QStringLiteral("ConsoleEcranNoir"), QStringLiteral("Écran noir"), &console);
    console.Black->setCheckable(true);
    console.Correction =
        ConsoleButton(QStringLiteral("ConsoleCorrection"), QStringLiteral("Correction"), &console);
    console.Repeat =
        ConsoleButton(QStringLiteral("ConsoleRepeter"), QStringLiteral("Répéter"), &console);
    console.Repeat->hide();
    console.End =
        ConsoleButton(QStringLiteral("ConsoleTerminer"), QStringLiteral("Terminer"), &console);
    auto* row = new QHBoxLayout;
    for (QPushButton* button : {console.Previous, console.Pause, console.Next, console.Black,
                                console.Correction, console.Repeat, console.End})
        row->addWidget(button);
    return row;
}
// The console's question as the class sees it: the profile's face (on usual) and digit
// colours, as large as fits its cell.
void ShowConsoleQuestionIn(TAdaptedLabel* question, const QFont& usual,
                           const TDisplayProfile& profile);
