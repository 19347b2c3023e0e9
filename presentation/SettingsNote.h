#pragma once

#include <QString>

class QLabel;
class QStatusBar;

// What the settings store did with a settings file it could not use ("Réglages abîmés mis de
// côté sous …/zifrano.conf.abîmé : réglages par défaut"), in the window's status bar for the rest
// of the run: the program starts at once, with the defaults, and the teacher knows why and
// where the old file went.
class TSettingsNote {
public:
    explicit TSettingsNote(QStatusBar* bar);

    // Nothing for an empty note.
    void Show(const QString& note);

private:
    QStatusBar* bar_;
    QLabel* note_;
};
