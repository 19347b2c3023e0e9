/*
 * Builds the checkbox row that follows the voice's state. One closure sets the label, the tick and
 * the tooltip from that state; it runs at each state change and once by hand before the row is
 * returned.
 */
#include "LookingForVoice.h"

#include "Voice.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>

QString LookingForVoiceText() {
    return QStringLiteral("Recherche de la voix…");
}

QLayout* ReadAloudRow(QCheckBox* option, TVoice* voice) {
    auto* looking = new QLabel(LookingForVoiceText(), option->parentWidget());
    looking->setObjectName(option->objectName() + QStringLiteral("Recherche"));
    looking->setEnabled(false); // a state, not a control: drawn as the disabled text is
    auto* row = new QHBoxLayout;
    row->addWidget(option);
    row->addWidget(looking);
    row->addStretch();

    // A null voice is read as Absent, so it takes the same path as a voice that is not installed.
    const auto show = [option, looking, voice] {
        const TVoiceState state = voice ? voice->State() : TVoiceState::Absent;
        const bool none = state == TVoiceState::Absent || state == TVoiceState::Dropped;
        looking->setVisible(state == TVoiceState::Looking);
        // Unticking emits toggled(false), which the handler below ignores, so clearing the option
        // starts no search.
        if (none)
            option->setChecked(false);
        option->setEnabled(!none);
        option->setToolTip(state == TVoiceState::Absent    ? NoVoiceHint()
                           : state == TVoiceState::Dropped ? DroppedVoiceNote()
                                                           : QString());
    };
    if (voice) {
        voice->OnStateChanged(option, show);
        QObject::connect(option, &QCheckBox::toggled, option, [voice](bool on) {
            if (on)
                voice->Seek();
        });
        // An option ticked before the connection above emits nothing more, so its search starts
        // here.
        if (option->isChecked())
            voice->Seek();
    }
    show();
    return row;
}
