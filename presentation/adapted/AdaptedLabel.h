#pragma once

#include "DisplayProfile.h"
#include "StackedCaption.h"

// A caption of plain text (a question, a file's line) that draws its digits in a profile's
// colours. Its text is never markup: what it shows is its text, drawn as the label would, with
// the colours given as the text is drawn. A caption with a fraction or a note is drawn as
// TStackedCaption draws it, each part of a fraction coloured as the number it is.
class TAdaptedLabel : public TStackedCaption {
public:
    explicit TAdaptedLabel(QWidget* parent = nullptr);

    // The profile's colours of its digits. Its face and its palette stay the caller's to set
    // (AdaptedFont, ApplyContrast), so that fitting sizes the face and the page has the ground.
    void SetProfile(const TDisplayProfile& profile);
    [[nodiscard]] const TDisplayProfile& Profile() const noexcept { return profile_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    [[nodiscard]] TLineFormats Formats() const override;

private:
    TDisplayProfile profile_;
};
