#pragma once

#include <memory>

class TVoice;

// The system's voice: Qt TextToSpeech from its module (zifrano-voice), loaded and made on the
// voice's own thread the first time the voice is sought, never before; every call to it has a
// time limit (TAsyncVoice). Without the module the failure is shown and the voice is absent, as
// where none is installed.
[[nodiscard]] std::unique_ptr<TVoice> MakeSystemVoice();
