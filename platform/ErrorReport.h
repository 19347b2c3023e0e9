#pragma once

#include <QString>

#include <utility>

class QWidget;

// Where the errors of handlers are shown. The default is a critical message box titled
// "Zifrano 1" with one OK button; tests put a recorder in its place.
class TErrorReport {
public:
    virtual ~TErrorReport() = default;
    virtual void Show(const QString& text) = 0;
};

// The report in use; SetErrorReport(nullptr) puts back the message box.
TErrorReport& ErrorReport();
void SetErrorReport(TErrorReport* report);

// Reports the exception being handled; call it only inside a catch block.
void ReportCurrentException() noexcept;

// Runs a handler; a platform error (or any other exception) ends it and is reported, and the
// program goes on. Qt must never see an exception leave a slot.
template <class F> void Guarded(F&& handler) noexcept {
    try {
        handler();
    } catch (...) {
        ReportCurrentException();
    }
}

// A slot that runs handler through the guard.
template <class F> auto Guard(F handler) {
    return [handler = std::move(handler)]() mutable { Guarded(handler); };
}
