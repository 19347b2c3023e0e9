/*
 * Hands TAsyncVoice a function that makes the engine, not an engine: MakeEngine runs when that
 * class calls it, and turns each standard exception into a shown report and a null engine.
 */
#include "SystemVoice.h"

#include "AsyncVoice.h"
#include "ErrorReport.h"
#include "Errors.h"
#include "ModuleLoading.h"
#include "Modules.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace {

// The report is a window of the window's thread: the voice's thread hands its errors over.
void ShowOnWindowThread(const QString& text) {
    // Queued, so the calling thread does not wait for the window; text is copied because the
    // lambda outlives this call.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [text] { ErrorReport().Show(text); }, Qt::QueuedConnection);
}

std::unique_ptr<TVoiceEngine> MakeEngine(const std::function<void()>& answered) {
    try {
        const auto make = ModuleEntry<TSystemVoiceEntry>(kVoiceModule, kVoiceEntry);
        return std::unique_ptr<TVoiceEngine>(make(ShowOnWindowThread, answered));
    } catch (const EPlatformError& error) {
        ShowOnWindowThread(ReportText(error));
    } catch (const std::exception& error) {
        ShowOnWindowThread(ReportText(QString::fromLocal8Bit(error.what())));
    }
    return nullptr;
}

} // namespace

std::unique_ptr<TVoice> MakeSystemVoice() {
    return std::make_unique<TAsyncVoice>(MakeEngine);
}
