// The module "zifrano-voice": the system's voice, with Qt TextToSpeech, out of the program's
// start-up.

#include "Modules.h"
#include "QtVoice.h"

extern "C" Q_DECL_EXPORT TVoiceEngine* ZifranoSystemVoice(TShowError show,
                                                          const std::function<void()>& answered) {
    ShowErrorsThrough(show);
    try {
        return new TQtVoice(answered);
    } catch (...) {
        ReportCurrentException();
        return nullptr;
    }
}

// The type the window calls it through.
[[maybe_unused]] static constexpr TSystemVoiceEntry kChecked = &ZifranoSystemVoice;
