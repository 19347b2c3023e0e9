#pragma once

#include "DisplayProfile.h"
#include "GroupSeance.h"

#include <QWidget>

#include <array>
#include <vector>

class TClassSession;
class TGroupHalf;
class TJoinScreen;
class TPreparedCaption;

// The class's window for a séance of two groups: frameless, full screen on its screen, black
// on white (or in the profile's contrast), the two groups' halves side by side with a line
// between them, everything a twentieth of the width and height clear of the edges (projectors
// crop them); "Fin" once both have ended without a correction; the black screen over all.
class TGroupProjection : public QWidget {
public:
    explicit TGroupProjection(const QFont& face);

    // The class's "Affichage adapté", as the projection of one group takes it: each half in
    // its face, spacing, digit colours and contrast, the ground, the line between the halves
    // and "Fin" with them.
    void SetProfile(const TDisplayProfile& profile);
    [[nodiscard]] const TDisplayProfile& Profile() const noexcept { return profile_; }

    // Covers the screen exactly.
    void PlaceOn(QScreen* screen);
    [[nodiscard]] TGroupHalf* Half(int group) const { return halves_.at(std::size_t(group)); }
    // The halves, each showing its group's step.
    void ShowHalves();
    void ShowEnd();
    // Before the first questions of a séance with the class's devices: where to join.
    void ShowJoin(const TClassSession& session);
    [[nodiscard]] TJoinScreen* Join() const noexcept { return join_; }
    void SetBlack(bool black);
    // Whatever has changed on the screen, painted now rather than when the event loop comes to
    // it: a deadline counts until the class sees the change.
    void PaintNow();

    // The part of the screen that every projector shows.
    [[nodiscard]] QRect SafeArea() const;
    // The line between the halves.
    [[nodiscard]] QWidget* Divider() const noexcept { return divider_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ShowPage(QWidget* page);
    void Refit();

    QFont usual_; // the face without a profile
    TDisplayProfile profile_;
    std::vector<QWidget*> pages_;
    QWidget* current_ = nullptr;
    QWidget* beforeBlack_ = nullptr;
    QWidget* halvesPage_;
    std::array<TGroupHalf*, kSeanceGroups> halves_{};
    QWidget* divider_;
    TPreparedCaption* end_;
    TJoinScreen* join_;
    QWidget* black_;
};
