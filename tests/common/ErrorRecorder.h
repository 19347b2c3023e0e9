#pragma once

#include "ErrorReport.h"

#include <QStringList>

// Keeps what the error report would have shown.
class TRecordedReport final : public TErrorReport {
public:
    void Show(const QString& text) override { Shown << text; }
    QStringList Shown;
};
