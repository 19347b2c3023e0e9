/*
 * Words what a creation left out as one French sentence and shows it in the window's status bar.
 * Show passes the text of CapNoteText to its label, then lets ShowWhileNoted decide on the bar.
 * That decision looks at every label in the bar, so one note going empty does not hide another.
 */
#include "CapNote.h"

#include "ExerciseSet.h"

#include <QLabel>
#include <QLocale>
#include <QStatusBar>
#include <QStringList>

#include <algorithm>
#include <cstddef>

namespace {

struct TKindWords {
    const char* One;
    const char* Many;
};

// NotCreated's index picks the row, so both must keep the same order.
constexpr TKindWords kKinds[] = {
    {"addition", "additions"},
    {"soustraction", "soustractions"},
    {"multiplication", "multiplications"},
    {"division", "divisions"},
};

} // namespace

QString CapNoteText(const TCreationResult& result) {
    const QLocale french(QLocale::French);
    QStringList parts;
    std::int64_t total = 0;
    for (std::size_t k = 0; k < result.NotCreated.size(); ++k) {
        const std::int32_t n = result.NotCreated[k];
        if (n <= 0)
            continue;
        total += n;
        parts << french.toString(n) + u' ' +
                     QString::fromLatin1(n == 1 ? kKinds[k].One : kKinds[k].Many);
    }
    if (parts.isEmpty())
        return {};
    // The last part is set aside for " et ": a, b and c give "a, b et c", and a single part stands
    // alone.
    QString list = parts.takeLast();
    if (!parts.isEmpty())
        list = parts.join(QStringLiteral(", ")) + QStringLiteral(" et ") + list;
    // The ending agrees with the total, not the last part: one addition and one division make 2,
    // hence "non créées".
    return QStringLiteral("Série limitée à %1 exercices : %2 %3")
        .arg(MaxExercises)
        .arg(list, total == 1 ? QStringLiteral("non créée") : QStringLiteral("non créées"));
}

TCapNote::TCapNote(QStatusBar* bar) : bar_(bar), note_(new QLabel(bar)) {
    note_->setObjectName(QStringLiteral("Label19"));
    note_->setTextFormat(Qt::PlainText);
    // Not a temporary message: those are wiped by the status tips of the menus.
    bar->addWidget(note_, 1);
    bar->setSizeGripEnabled(false);
    bar->hide();
}

void TCapNote::Show(const TCreationResult& result) {
    const QString text = CapNoteText(result);
    note_->setText(text);
    note_->setVisible(!text.isEmpty());
    ShowWhileNoted(bar_);
}

void ShowWhileNoted(QStatusBar* bar) {
    const QList<QLabel*> notes = bar->findChildren<QLabel*>();
    // Tests isHidden(), not isVisible(): labels inside a hidden bar are never visible, so the bar
    // could not come back.
    bar->setVisible(std::any_of(notes.begin(), notes.end(), [](const QLabel* note) {
        return !note->isHidden() && !note->text().isEmpty();
    }));
}
