#pragma once

class TVoice;
struct TVoiceChoice;

// The voice's choice, kept for the next runs.
void RememberVoiceChoice(const TVoiceChoice& choice);
// Gives voice the choice remembered; what was never chosen stays as the voice has it.
void ApplyRememberedVoice(TVoice& voice);
