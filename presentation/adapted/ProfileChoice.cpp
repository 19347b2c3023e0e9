/*
 * Keeps a profile beside a button and a line that sums it up. A click runs the dialog on the
 * current profile; accepting it stores the new one, refreshes the summary and then calls Chosen.
 */
#include "ProfileChoice.h"

#include "AdaptedDisplayDialog.h"
#include "AdaptedText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

TProfileChoice::TProfileChoice(const QString& name, const TDisplayProfile& profile, QWidget* parent,
                               bool paper)
    : QWidget(parent), paper_(paper) {
    Button = new QPushButton(QStringLiteral("Affichage adapté…"), this);
    Button->setObjectName(name);
    Button->setAutoDefault(false); // Enter still starts
    Summary = new QLabel(this);
    Summary->setObjectName(name + QStringLiteral("Resume"));
    Summary->setTextFormat(Qt::PlainText); // a family's name is shown as it is
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(Button);
    row->addWidget(Summary, 1);
    // Comes after Summary is created, because SetProfile writes into it.
    SetProfile(profile);
    connect(Button, &QPushButton::clicked, this, [this] { Choose(); });
}

void TProfileChoice::SetProfile(const TDisplayProfile& profile) {
    profile_ = profile;
    // Only the summary is reduced for paper; profile_ keeps the whole profile.
    Summary->setText(ProfileSummary(paper_ ? PaperProfile(profile) : profile));
}

void TProfileChoice::Choose() {
    TAdaptedDisplayDialog dialog(profile_, UsualQuestionFace(), window());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Copied before SetProfile overwrites it. Chosen is called from here alone, so setting a
    // profile in code does not trigger it.
    const TDisplayProfile before = profile_;
    SetProfile(dialog.Profile());
    if (Chosen)
        Chosen(before, profile_);
}
