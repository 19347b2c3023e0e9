#pragma once

#include <QFont>
#include <QStringList>
#include <QWidget>

// Every question with its answer, numbered, in as many columns as give the largest type.
class TCorrectionGrid : public QWidget {
public:
    explicit TCorrectionGrid(QWidget* parent = nullptr);

    void SetEntries(const QStringList& entries, const QFont& face);
    [[nodiscard]] const QStringList& Entries() const noexcept { return cells_; }
    [[nodiscard]] int Columns() const noexcept { return columns_; }
    [[nodiscard]] int PointSize() const noexcept { return font_.pointSize(); }
    [[nodiscard]] QFont CellFont() const { return font_; }
    // The room each entry has, padding taken off.
    [[nodiscard]] QSize CellArea() const;
    [[nodiscard]] QRect CellRect(int index) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Arrange();
    [[nodiscard]] QSize CellAreaFor(int columns) const;

    QStringList cells_; // "3. 7 × 8 = 56"
    QFont font_;
    int columns_ = 1;
};
