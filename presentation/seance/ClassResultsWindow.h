#pragma once

#include "Classroom.h"
#include "FileDialog.h"

#include <QWidget>

#include <vector>

class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;

// "Résultats de la classe": after a séance with devices, a row per pupil (prénom, "8 sur 10",
// time, and for a belt's test its verdict) and one per question ("7 × 8 = 56 : 18 justes sur 24");
// "Exporter…" writes them as a table through the careful writer. A window of its own, not modal:
// the teacher goes on. With groups, each group apart side by side: its name over its pupils and its
// questions.
class TClassResultsWindow : public QWidget {
public:
    TClassResultsWindow(TClassResults results, QWidget* parent);
    TClassResultsWindow(std::vector<TGroupResults> groups, QWidget* parent);

    void ExportClick();

    TFileDialog ExportDialog;
    QTableWidget* Pupils; // the first group's
    QListWidget* Questions;
    // Each group's, in order; the headings only with two groups or more.
    std::vector<QLabel*> GroupHeadings;
    std::vector<QTableWidget*> GroupPupils;
    std::vector<QListWidget*> GroupQuestions;
    QPushButton* Export;
    QPushButton* Close;

private:
    std::vector<TGroupResults> groups_;
};
