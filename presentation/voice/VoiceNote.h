#pragma once

class QLabel;
class QStatusBar;
class TVoice;

// "La voix ne répond pas : lecture à voix haute désactivée" in the window's status bar once a
// voice is dropped for not answering; it stays for the rest of the run, as the drop does.
class TVoiceNote {
public:
    explicit TVoiceNote(QStatusBar* bar);

    // Notes voice's drop, if it comes.
    void Watch(TVoice& voice);

private:
    QStatusBar* bar_;
    QLabel* note_;
};
