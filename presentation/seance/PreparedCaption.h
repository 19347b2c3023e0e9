#pragma once

#include "DisplayProfile.h"

#include "StackedText.h"

#include <QFont>
#include <QImage>
#include <QLabel>

#include <vector>

class QPainter;

// A projected caption, as large as fits its label. Type a screen tall is drawn glyph by glyph
// as outlines, several milliseconds at 3840x2160 and many more on a busy machine: the next
// caption can be drawn ahead (Prepare), so that showing it at its deadline costs a copy. A
// caption not drawn ahead is painted as QLabel paints it. Fractions stand stacked, a closing
// note on a line of its own below.
class TPreparedCaption : public QLabel {
public:
    explicit TPreparedCaption(QWidget* parent = nullptr);

    // The caption as large as fits the label's contents.
    void Fit();
    // Draws text at the size that Fit will give it here, for when it is shown.
    void Prepare(const QString& text);
    // Its digits in the profile's colours and its text in the profile's spacing (its face and
    // palette are the caller's); what was drawn ahead is drawn again.
    void SetProfile(const TDisplayProfile& profile);
    // Shows text as the profile spaces it, as large as fits; a screen reader reads the text as
    // it is. Empty: nothing.
    void ShowText(const QString& text);
    // Draws text ahead as ShowText will show it.
    void PrepareText(const QString& text);
    // Where its fractions stand, stacked, at its font: empty when it has none.
    [[nodiscard]] std::vector<TStackedText::TPlaced> Fractions() const;
    // How many times it has drawn its glyphs, ahead or on screen; a copy of a picture is not one.
    [[nodiscard]] int Drawn() const noexcept { return drawn_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct TPicture {
        QString Text;
        QFont Font;
        QSize Size;
        QRect Contents;
        QImage Image;
    };
    [[nodiscard]] QFont FittedFont(const QString& text) const;
    [[nodiscard]] bool Holds(const TPicture& picture, const QString& text, const QFont& font) const;
    void Paint(QPainter& painter, const QString& text, const QFont& font);
    void Draw(TPicture& picture, const QString& text, const QFont& font);

    TPicture shown_;
    TPicture prepared_;
    int drawn_ = 0;
    TDisplayProfile profile_;
};
