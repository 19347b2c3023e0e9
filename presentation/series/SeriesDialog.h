#pragma once

#include "FileDialog.h"
#include "SeriesPreset.h"
#include "SeriesSettings.h"
#include "Settings.h"

#include <QDialog>

#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
struct TSeriesField;

// "Série guidée…": a group per kind with its count and choices, laid out from the kinds'
// descriptors (SeriesKinds), then the series' own options. Its controls are named by their key
// ("tables.nombre"; a flag adds its value, "tables.tables.7"). It shows the choices it is given;
// "Créer la série" asks for the series of the choices shown (Settings()).
// Presets: the shipped ones of each level then the user's (files of the data folder), loaded,
// saved under a name, removed, exported to a file and imported from one; an import of a name the
// user has asks whether it replaces it, and says what it skipped or clamped. Given choices that ask
// for no exercise (a new user's), it starts from the level loaded last, CE2 at first; "Créer la
// série" is off, with a hint, while no kind asks for exercises.
class TSeriesDialog : public QDialog {
    Q_OBJECT

public:
    // fileDialogs: what runs the preset files' dialogs; nullptr for Qt's own.
    TSeriesDialog(const TSeriesSettings& choices, TSettings& settings,
                  TDialogBackend* fileDialogs = nullptr, QWidget* parent = nullptr);
    ~TSeriesDialog() override;

    [[nodiscard]] TSeriesSettings Settings() const;
    void SetSettings(const TSeriesSettings& settings);

    // The preset files' dialogs.
    TFileDialog ExportDialog;
    TFileDialog ImportDialog;

    // What the buttons do; errors go through the guard of the buttons.
    void LoadPreset();
    void SaveCurrentPreset();
    void RemovePreset();
    void ExportPreset();
    void ImportPreset();

signals:
    void createRequested();

private:
    void ListPresets(const QString& select);
    // Under the presets; empty: none.
    void ShowImportNote(const QString& note);
    // Only the values that the choice followed allows can be chosen (a complement's step is
    // one its target is counted in).
    void Offer(const TSeriesField& field);
    [[nodiscard]] TSeriesPreset CurrentPreset() const;
    // "Créer la série" while some kind asks for exercises, else the hint.
    void OfferCreate();
    // The shipped preset of the level ("CE2"), or of CE2 when none has that level.
    void LoadLevel(const QString& level);
    void FitScreen(const QScrollArea& kinds);

    TSettings& settings_; // where the user's presets are kept
    QComboBox* presets_;
    QLineEdit* presetName_;
    QPushButton* create_;
    QLabel* createHint_;
    QLabel* importNote_;
    std::vector<TSeriesPreset> shipped_;
    std::vector<TSeriesPreset> saved_; // listed after the shipped ones
};

#include <string>
#include <vector>

// What a series could not do as asked, in a box that does not stop the program
// (objectName "NoteSerie").
void ShowSeriesNotes(const std::vector<std::string>& notes, QWidget* parent);
