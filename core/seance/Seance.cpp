/*
 * Runs a séance through its questions, their answers if asked for, and a last screen. Time moves
 * it through Update, and the teacher through Next, Previous and ShowCorrection. Both paths change
 * view_ and keep timer_ in step with it: the timer is started for a question and stopped on the
 * last screen. Pause and black screen are separate flags that together decide whether time runs.
 */
#include "Seance.h"

#include <algorithm>

namespace {

TSeanceSettings Bounded(TSeanceSettings settings) {
    settings.Count = std::max(settings.Count, 0);
    settings.SecondsPerQuestion = std::clamp(settings.SecondsPerQuestion, 0, 600);
    return settings;
}

} // namespace

// The timer is built from settings_, already bounded, so settings_ must stay declared before
// timer_. With no questions, the séance opens on its last screen.
TSeance::TSeance(const TSeanceSettings& settings, const TQuestionClock& clock)
    : settings_(Bounded(settings)),
      timer_(settings_.SecondsPerQuestion, settings_.StartWhenSaid, clock, settings_.Time) {
    if (settings_.Count == 0)
        ShowLastScreen();
    else
        Show(0, false);
}

bool TSeance::Update() {
    bool changed = false;
    // Loops because a late wake-up may have passed several deadlines. With answers shown, two
    // questions go question, answer, question, answer, last screen.
    while (timer_.Due()) {
        if (view_.Screen != TSeanceScreen::Question)
            break;
        if (settings_.ShowAnswerAfter && !view_.AnswerShown)
            view_.AnswerShown = true;
        else if (view_.Index + 1 < settings_.Count)
            view_ = {TSeanceScreen::Question, view_.Index + 1, false, false, view_.Black};
        else {
            ShowLastScreen();
            return true;
        }
        ++step_;
        changed = true;
        // Follow carries on from the deadline just passed, where Start would count from now and
        // let delays add up.
        timer_.Follow();
    }
    return changed;
}

void TSeance::Show(std::int32_t index, bool answer) {
    view_.Screen = TSeanceScreen::Question;
    view_.Index = index;
    view_.AnswerShown = answer;
    // Goes up even when the same question is shown again, so its sentence is said again.
    ++step_;
    Restart();
}

void TSeance::Restart() {
    if (view_.Screen == TSeanceScreen::Question)
        timer_.Start();
    else
        timer_.Stop();
}

void TSeance::ShowLastScreen() {
    view_.Screen = settings_.CorrectionAtEnd ? TSeanceScreen::Correction : TSeanceScreen::End;
    view_.AnswerShown = false;
    timer_.Stop();
}

// Goes straight to the next question, without stopping at the answer even when ShowAnswerAfter is
// set.
void TSeance::Next() {
    if (view_.Screen != TSeanceScreen::Question)
        return;
    if (view_.Index + 1 < settings_.Count)
        Show(view_.Index + 1, false);
    else
        ShowLastScreen();
}

void TSeance::Previous() {
    if (settings_.Count == 0)
        return;
    if (view_.Screen != TSeanceScreen::Question)
        Show(settings_.Count - 1, false); // back from the correction: the last question
    else if (view_.Index > 0)
        Show(view_.Index - 1, false);
    else
        Show(0, false);
}

void TSeance::TogglePause() {
    if (view_.Screen != TSeanceScreen::Question)
        return;
    view_.Paused = !view_.Paused;
    HoldTime();
}

void TSeance::ToggleBlack() {
    view_.Black = !view_.Black;
    HoldTime();
}

// Looks at both flags, so ending one hold does not restart the time while the other lasts.
void TSeance::HoldTime() {
    if (view_.Paused || view_.Black)
        timer_.Pause();
    else
        timer_.Resume();
}

void TSeance::ShowCorrection() {
    view_.Screen = TSeanceScreen::Correction;
    view_.AnswerShown = false;
    timer_.Stop();
}

void TSeance::Said() {
    timer_.Said();
}

std::int64_t ShownSeconds(TQuestionClock::TTime left) {
    using namespace std::chrono;
    const auto ns = left.count();
    if (ns <= 0)
        return 0;
    constexpr std::int64_t perSecond = duration_cast<nanoseconds>(seconds(1)).count();
    // Any started second counts whole: 2.1 s left shows 3, exactly 2 s shows 2.
    return (ns + perSecond - 1) / perSecond;
}

// Minutes are not carried into hours, so 3600 gives "60:00"; a negative time gives "0:00".
std::string ClockText(std::int64_t seconds) {
    const std::int64_t s = seconds < 0 ? 0 : seconds;
    std::string text = std::to_string(s / 60) + ":";
    if (s % 60 < 10)
        text += "0";
    return text + std::to_string(s % 60);
}
