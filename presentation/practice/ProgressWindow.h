#pragma once

#include "FileDialog.h"
#include "ResultsFile.h"

#include <QWidget>

#include <cstddef>
#include <optional>

class QChartView;
class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class TRoundsModel;

// "Progrès": for one pupil, the score and the median seconds per question of each day, the
// rounds of "Refaire les erreurs" as lighter marks; for all of them ("Tous"), one line of score
// a pupil. Below, the rounds, newest first, read from the file as they are shown; "Exporter…"
// writes the rounds shown to a file of the user's.
class TProgressWindow : public QWidget {
public:
    // name: the pupil shown first (all when it has no round).
    TProgressWindow(TResultsFile results, const QString& name, QWidget* parent = nullptr);
    ~TProgressWindow() override;

    // Shows a pupil of Results().Progress().Names(), or all of them for nothing.
    void ShowPupil(std::optional<std::size_t> pupil);
    [[nodiscard]] std::optional<std::size_t> ShownPupil() const noexcept { return pupil_; }
    [[nodiscard]] const TResultsFile& Results() const noexcept { return results_; }
    // Asks for a file, then writes the rounds shown to it.
    void ExportClick();

    TFileDialog ExportDialog;

    QComboBox* Names;
    QLabel* Summary;
    QChartView* Chart;
    QTableView* Table;
    QPushButton* Export;
    QPushButton* CloseButton;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void DrawChart();

    TResultsFile results_;
    std::optional<std::size_t> pupil_;
    TRoundsModel* model_;
};
