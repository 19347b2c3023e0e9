#include "Seance.h"

#include <algorithm>

TSeance::TSeance(const TSeanceSettings& settings, const TSeanceClock& clock)
    : settings_(settings), clock_(clock) {
    settings_.Count = std::max(settings_.Count, 0);
    settings_.SecondsPerQuestion = std::clamp(settings_.SecondsPerQuestion, 0, 600);
    if (settings_.Count == 0)
        ShowLastScreen();
    else
        Show(0, false);
}

TSeance::TTime TSeance::StepTime() const {
    return std::chrono::seconds(settings_.SecondsPerQuestion);
}

bool TSeance::Update() {
    if (!deadline_)
        return false;
    const TTime now = clock_.Now();
    bool changed = false;
    while (deadline_ && now >= *deadline_) {
        const TTime due = *deadline_;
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
        if (settings_.StartWhenSaid) {
            deadline_.reset();
            waiting_ = true;
            break;
        }
        deadline_ = due + StepTime();
    }
    return changed;
}

void TSeance::Show(std::int32_t index, bool answer) {
    view_.Screen = TSeanceScreen::Question;
    view_.Index = index;
    view_.AnswerShown = answer;
    ++step_;
    Restart();
}

void TSeance::Restart() {
    leftWhenPaused_.reset();
    deadline_.reset();
    waiting_ = false;
    if (!Timed() || view_.Screen != TSeanceScreen::Question)
        return;
    if (settings_.StartWhenSaid)
        waiting_ = true;
    else if (view_.Paused)
        leftWhenPaused_ = StepTime();
    else
        deadline_ = clock_.Now() + StepTime();
}

void TSeance::ShowLastScreen() {
    view_.Screen = settings_.CorrectionAtEnd ? TSeanceScreen::Correction : TSeanceScreen::End;
    view_.AnswerShown = false;
    deadline_.reset();
    leftWhenPaused_.reset();
    waiting_ = false;
}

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
    if (view_.Paused) {
        view_.Paused = false;
        if (leftWhenPaused_)
            deadline_ = clock_.Now() + *leftWhenPaused_;
        leftWhenPaused_.reset();
    } else {
        view_.Paused = true;
        if (deadline_)
            leftWhenPaused_ = std::max(*deadline_ - clock_.Now(), TTime{0});
        deadline_.reset();
    }
}

void TSeance::ShowCorrection() {
    view_.Screen = TSeanceScreen::Correction;
    view_.AnswerShown = false;
    deadline_.reset();
    leftWhenPaused_.reset();
    waiting_ = false;
}

void TSeance::Said() {
    if (!waiting_)
        return;
    waiting_ = false;
    if (view_.Paused)
        leftWhenPaused_ = StepTime();
    else
        deadline_ = clock_.Now() + StepTime();
}

std::optional<TSeance::TTime> TSeance::Remaining() const {
    if (waiting_)
        return StepTime();
    if (leftWhenPaused_)
        return leftWhenPaused_;
    if (deadline_)
        return std::max(*deadline_ - clock_.Now(), TTime{0});
    return std::nullopt;
}

std::optional<TSeance::TTime> TSeance::Deadline() const {
    return deadline_;
}

std::int64_t ShownSeconds(TSeanceClock::TTime left) {
    using namespace std::chrono;
    const auto ns = left.count();
    if (ns <= 0)
        return 0;
    constexpr std::int64_t perSecond = duration_cast<nanoseconds>(seconds(1)).count();
    return (ns + perSecond - 1) / perSecond;
}

std::string ClockText(std::int64_t seconds) {
    const std::int64_t s = seconds < 0 ? 0 : seconds;
    std::string text = std::to_string(s / 60) + ":";
    if (s % 60 < 10)
        text += "0";
    return text + std::to_string(s % 60);
}
