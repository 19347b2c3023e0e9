#pragma once

#include "FileDialog.h"
#include "Progress.h"
#include "ResultsFile.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QChart;
class QChartView;
class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class TRoundsModel;

// "Progrès": for one pupil or all, the score and the median seconds per question of each day,
// and the rounds, newest first; "Exporter…" writes the rounds shown to a file of the user's.
class TProgressWindow : public QWidget {
public:
    // name: the pupil shown first (all when it has no round).
    TProgressWindow(TResultsTable table, const QString& name, QWidget* parent = nullptr);
    ~TProgressWindow() override;

    // Shows the rounds of the name (all of them for nothing).
    void ShowName(const std::optional<std::string>& name);
    [[nodiscard]] const std::vector<TRoundResult>& Shown() const noexcept { return shown_; }
    [[nodiscard]] const std::vector<TProgressDay>& Days() const noexcept { return days_; }
    // Asks for a file, then writes the rounds shown to it.
    void ExportClick();

    TFileDialog ExportDialog;
    // Asked before an existing file is replaced; true replaces it. Tests replace it.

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

    TResultsTable table_;
    std::vector<TRoundResult> shown_;
    std::vector<TProgressDay> days_;
    TRoundsModel* model_;
};
