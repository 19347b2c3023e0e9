#include "GroupSeance.h"

#include <algorithm>

namespace {

// A group's course ends on a screen of its own, its "Terminé": the correction comes once both
// have ended.
TSeanceSettings GroupSettings(const TGroupSeanceSettings& settings, int group) {
    const TGroupTime& time = settings.Groups[static_cast<std::size_t>(group)];
    return {time.Count, time.SecondsPerQuestion, settings.ShowAnswerAfter,
            false,      settings.StartWhenSaid,  settings.Time};
}

bool OnQuestion(const TSeance& group) {
    return group.View().Screen == TSeanceScreen::Question;
}

} // namespace

TGroupSeance::TGroupSeance(const TGroupSeanceSettings& settings, const TQuestionClock& clock)
    : settings_(settings), groups_{TSeance(GroupSettings(settings, 0), clock),
                                   TSeance(GroupSettings(settings, 1), clock)} {
    for (int group = 0; group < kSeanceGroups; ++group)
        settings_.Groups[static_cast<std::size_t>(group)] = {
            groups_[static_cast<std::size_t>(group)].Settings().Count,
            groups_[static_cast<std::size_t>(group)].Settings().SecondsPerQuestion};
    Settle();
}

const TSeance& TGroupSeance::Group(int group) const {
    return groups_.at(static_cast<std::size_t>(group));
}

bool TGroupSeance::Ended(int group) const {
    return view_.Screen == TSeanceScreen::Question && !OnQuestion(Group(group));
}

void TGroupSeance::Settle() {
    if (view_.Screen != TSeanceScreen::Question)
        return;
    if (std::ranges::none_of(groups_, OnQuestion))
        view_.Screen = settings_.CorrectionAtEnd ? TSeanceScreen::Correction : TSeanceScreen::End;
}

// A group that has ended keeps the pause it had (a séance pauses only a question): it takes the
// séance's once it shows a question again.
void TGroupSeance::AlignPause() {
    for (TSeance& group : groups_)
        if (group.View().Paused != view_.Paused)
            group.TogglePause();
}

void TGroupSeance::Begin() {
    for (TSeance& group : groups_)
        group.Begin();
}

bool TGroupSeance::Update() {
    if (view_.Screen != TSeanceScreen::Question)
        return false;
    bool changed = false;
    for (TSeance& group : groups_)
        changed = group.Update() || changed;
    Settle();
    return changed;
}

void TGroupSeance::Next() {
    if (view_.Screen != TSeanceScreen::Question)
        return;
    for (TSeance& group : groups_)
        group.Next();
    Settle();
}

// Each group a step back; from the correction or the end, each to its last question. A group
// that had ended comes back to its last question too, as after Next past its last.
void TGroupSeance::Previous() {
    for (TSeance& group : groups_)
        group.Previous();
    view_.Screen = TSeanceScreen::Question;
    AlignPause();
    Settle();
}

void TGroupSeance::TogglePause() {
    if (view_.Screen != TSeanceScreen::Question)
        return;
    view_.Paused = !view_.Paused;
    AlignPause();
}

void TGroupSeance::ToggleBlack() {
    view_.Black = !view_.Black;
    for (TSeance& group : groups_)
        group.ToggleBlack();
}

void TGroupSeance::ShowCorrection() {
    view_.Screen = TSeanceScreen::Correction;
    for (TSeance& group : groups_)
        group.ShowCorrection();
}

void TGroupSeance::Said(int group) {
    groups_.at(static_cast<std::size_t>(group)).Said();
}

std::optional<TGroupSeance::TTime> TGroupSeance::Deadline() const {
    std::optional<TTime> earliest;
    for (const TSeance& group : groups_)
        if (const std::optional<TTime> deadline = group.Deadline())
            earliest = earliest ? std::min(*earliest, *deadline) : *deadline;
    return earliest;
}
