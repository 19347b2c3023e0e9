#pragma once

#include "FileDialog.h"
#include "Ladder.h"
#include "Settings.h"

#include <QDialog>

#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

// "Modifier les ceintures…": a ladder's belts in order, each with its name (its colour), its
// number of questions, its time for the whole test, its pass mark and its series, chosen in the
// series dialog over its kinds. "Enregistrer" keeps the ladder as the teacher's own (a shipped one
// edited takes the shipped one's place, "Rétablir" brings it back); "Exporter…" and
// "Importer…" pass ladders on as ".zfc" files. Edits not saved are asked about before they would
// be lost: on closing ("Fermer", Escape, the window's button) and on choosing another ladder.
class TLadderDialog : public QDialog {
public:
    TLadderDialog(const std::string& shown, TSettings& settings, TDialogBackend* fileDialogs,
                  QWidget* parent);
    ~TLadderDialog() override;

    // The ladder as edited, not yet saved.
    [[nodiscard]] const TLadder& Edited() const noexcept { return edited_; }
    // The ladder on screen differs from the one it was read as (an edit undone is none).
    [[nodiscard]] bool Unsaved() const;

    // Closes, once the edits not saved are settled.
    void reject() override;

    void AddBelt();
    void RemoveBelt();
    void MoveBelt(int by);
    // "Série de la ceinture…": the series dialog over the belt's series.
    void ChooseSeries();
    void Save();
    void Restore();
    void Export();
    void Import();

    // How the belt's series is chosen: the series dialog by default; tests replace it.
    std::function<bool(TSeriesSettings&)> EditSeries;

    TFileDialog ExportDialog;
    TFileDialog ImportDialog;
    QComboBox* Ladders;
    QLineEdit* Name;
    QListWidget* Belts;
    QComboBox* BeltName;
    QSpinBox* Questions;
    QSpinBox* Seconds;
    QSpinBox* PassMark;
    QLabel* Series;
    QPushButton* SeriesButton;
    QPushButton* SaveButton;
    QPushButton* RestoreButton;
    QLabel* Note;

private:
    void ListLadders(const std::string& select);
    // Another ladder chosen: the one on screen settled first, or chosen again on "Annuler".
    void ChooseLadder(int index);
    void ShowLadder(int index);
    // Asks about the edits not saved: true when they may go.
    [[nodiscard]] bool SettleEdits();
    void ShowBelts(int select);
    void ShowBelt();
    void TakeBelt();
    [[nodiscard]] TBelt* Current();

    TSettings& settings_;
    TDialogBackend* fileDialogs_;
    std::vector<TLadder> ladders_;
    TLadder edited_;
    int shown_ = -1; // the ladder edited_ was read as, in ladders_
    bool filling_ = false;
};

// "Tables de multiplication (20)" for each kind the series asks for, as one line.
[[nodiscard]] QString SeriesSummary(const TSeriesSettings& series);
