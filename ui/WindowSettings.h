#pragma once

#include "Creation.h"

#include <QSettings>

// What the window remembers from one run to the next, in the program's QSettings store (the
// application's organisation and name). One pair of functions per thing remembered, each under
// its own group of keys; anything else the window keeps goes here too.
class TWindowSettings {
public:
    // The creation settings saved last. A key never saved, or one whose value cannot be read
    // back, gives that setting's start-up default, so the very first start shows the defaults.
    [[nodiscard]] TCreationSettings Creation();
    void SetCreation(const TCreationSettings& settings);

private:
    QSettings store_; // written to disk when it goes
};
