#pragma once

#include <QComboBox>

// A closed list that shows a name too long for it cut at a word's end with "…", never in the
// middle of a word without a sign, and the whole name as its tooltip; the open list shows every
// name whole.
class TElidingComboBox : public QComboBox {
public:
    explicit TElidingComboBox(QWidget* parent = nullptr);

    // What the closed list shows of the current name at its width.
    [[nodiscard]] QString ShownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
