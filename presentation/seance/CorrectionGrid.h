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

    // Each entry after its number in the profile's digit colours.
    void SetEntries(const QStringList& entries, const QFont& face,
                    const TDisplayProfile& profile = {});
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

private:
    // Laid out when first needed: the séance gives the entries at its start, and fitting them
    // all costs more than the first question may wait for.
    void Arrange() const;
    [[nodiscard]] QSize CellAreaFor(int columns) const;

    QStringList cells_; // "3. 7 × 8 = 56"
    QFont face_;
    TDisplayProfile profile_;
    mutable QFont font_;
    mutable int columns_ = 1;
    mutable bool arranged_ = false;
    mutable QSize arrangedSize_; // Qt tells a hidden widget of its size only once it is shown
    QImage picture_;
    int drawn_ = 0;
};
