#pragma once

#include "DisplayProfile.h"

#include <QFont>
#include <QImage>
#include <QStringList>
#include <QWidget>

// Every question with its answer, numbered, in as many columns as give the largest type, a
// twentieth of the width and height clear of the edges (projectors crop them). Its picture is
// drawn once for its entries and size (Prepare), so that showing it costs a copy.
class TCorrectionGrid : public QWidget {
public:
    explicit TCorrectionGrid(QWidget* parent = nullptr);

    // The entries as written ("7 × 8 = 56"), in face.
    void SetEntries(const QStringList& entries, const QFont& face);
    // The entries in the profile's spacing and digit colours (each after its number), in face,
    // the profile's (AdaptedFont).
    void SetProfile(const TDisplayProfile& profile, const QFont& face);
    [[nodiscard]] const QStringList& Entries() const noexcept { return cells_; }
    [[nodiscard]] int Columns() const;
    [[nodiscard]] int PointSize() const;
    [[nodiscard]] QFont CellFont() const;
    // Where the entries go: the grid less its margins.
    [[nodiscard]] QRect Area() const;
    // The room each entry has, padding taken off.
    [[nodiscard]] QSize CellArea() const;
    [[nodiscard]] QRect CellRect(int index) const;
    // Lays the entries out and draws them, if not done yet for these entries at this size.
    void Prepare();
    // How many pictures it has drawn.
    [[nodiscard]] int Drawn() const noexcept { return drawn_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The cells of the entries as the profile shows them, to be laid out and drawn afresh.
    void Number();
    // Laid out when first needed: the séance gives the entries at its start, and fitting them
    // all costs more than the first question may wait for.
    void Arrange() const;
    [[nodiscard]] QSize CellAreaFor(int columns) const;

    QStringList entries_; // as written
    TDisplayProfile profile_;
    QStringList cells_; // "3. 7 × 8 = 56"
    QFont face_;
    mutable QFont font_;
    mutable int columns_ = 1;
    mutable bool arranged_ = false;
    mutable QSize arrangedSize_; // Qt tells a hidden widget of its size only once it is shown
    QImage picture_;
    int drawn_ = 0;
};
