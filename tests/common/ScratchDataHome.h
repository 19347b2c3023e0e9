#pragma once

#include <QByteArray>
#include <QTemporaryDir>
#include <QtGlobal>

// A home of the test's own while it lives, so that the data folder (the presets, the results) is
// the test's and no other test process's: the test mode of QStandardPaths puts it under HOME.
class TScratchDataHome {
public:
    TScratchDataHome() : saved_(qgetenv("HOME")) { qputenv("HOME", dir_.path().toLocal8Bit()); }
    ~TScratchDataHome() { qputenv("HOME", saved_); }
    TScratchDataHome(const TScratchDataHome&) = delete;
    TScratchDataHome& operator=(const TScratchDataHome&) = delete;

    [[nodiscard]] bool IsValid() const { return dir_.isValid(); }

private:
    QByteArray saved_;
    QTemporaryDir dir_;
};
