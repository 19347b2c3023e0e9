#pragma once

#include "SeriesSettings.h"

#include <QDialog>

class QSettings;

// "Série guidée…": every kind with its count and choices, built from the one table of choices
// (SeriesFields). Its controls are named by their key ("tables.nombre"; a flag adds its value,
// "tables.tables.7"). "Créer la série" remembers the choices and asks for the series.
class TSeriesDialog : public QDialog {
    Q_OBJECT

public:
    explicit TSeriesDialog(QWidget* parent = nullptr);

    [[nodiscard]] TSeriesSettings Settings() const;
    void SetSettings(const TSeriesSettings& settings);

    // The choices of the last series, or the defaults on a first start.
    static TSeriesSettings Remembered();
    static void Remember(const TSeriesSettings& settings);

signals:
    void createRequested();
};

#include <string>
#include <vector>

// What a series could not do as asked, in a box that does not stop the program
// (objectName "NoteSerie").
void ShowSeriesNotes(const std::vector<std::string>& notes, QWidget* parent);
