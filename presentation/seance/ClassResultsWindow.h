#pragma once

#include "Classroom.h"
#include "FileDialog.h"

#include <QWidget>

class QListWidget;
class QPushButton;
class QTableWidget;

// "Résultats de la classe": after a séance with devices, a row per pupil (prénom, "8 sur 10",
// time) and one per question ("7 × 8 = 56 : 18 justes sur 24"); "Exporter…" writes them as a
// table through the careful writer. A window of its own, not modal: the teacher goes on.
class TClassResultsWindow : public QWidget {
public:
    TClassResultsWindow(TClassResults results, QWidget* parent);

    void ExportClick();

    TFileDialog ExportDialog;
    QTableWidget* Pupils;
    QListWidget* Questions;
    QPushButton* Export;
    QPushButton* Close;

private:
    TClassResults results_;
};
