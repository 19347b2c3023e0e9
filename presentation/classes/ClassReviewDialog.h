#pragma once

#include "ClassReview.h"
#include "FileDialog.h"

#include <QDialog>

#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;

// "Ce que la classe doit revoir": each table and kind of fact of the class's last weeks, with the
// share of right answers and the pupils who miss it most; printed, or exported for a
// spreadsheet.
class TClassReviewDialog : public QDialog {
public:
    TClassReviewDialog(const QString& className, std::vector<TReviewGroup> groups, int unread,
                       TDialogBackend* fileDialogs, QWidget* parent);
    ~TClassReviewDialog() override;

    // "× 7 : 64 % — Tom, Lina, Zoé", a line a group.
    [[nodiscard]] QStringList Lines() const;
    void Print();
    void Export();

    TFileDialog ExportDialog;
    QTableWidget* Groups;
    QLabel* Note;
    QPushButton* PrintButton;
    QPushButton* ExportButton;

private:
    QString title_;
    std::vector<TReviewGroup> groups_;
};
