#include "ErrorReport.h"

#include "Errors.h"

#include <QApplication>
#include <QMessageBox>

namespace {

class TMessageBoxReport final : public TErrorReport {
public:
    void Show(const QString& text) override {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Zifrano 1"), text, QMessageBox::Ok,
                        QApplication::activeWindow());
        box.setObjectName(QStringLiteral("ErrorReport"));
        // A message quotes file names and file text: "<" must not start markup.
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }
};

TErrorReport* installed = nullptr;

} // namespace

TErrorReport& ErrorReport() {
    static TMessageBoxReport messageBox;
    return installed ? *installed : messageBox;
}

void SetErrorReport(TErrorReport* report) {
    installed = report;
}

void ReportCurrentException() noexcept {
    try {
        try {
            throw;
        } catch (const EPlatformError& error) {
            ErrorReport().Show(ReportText(error));
        } catch (const std::exception& error) {
            ErrorReport().Show(ReportText(QString::fromLocal8Bit(error.what())));
        }
    } catch (...) {
        // Showing the report itself failed (out of memory): nothing more can be done here.
    }
}
