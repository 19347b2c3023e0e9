#pragma once

class QString;
class QWidget;
class TFileDialog;
class TViewer;

// Before the file tab's edits would be lost (closing, opening another file): asks whether to
// keep them and saves them if so. True when the window may go on; false for "Annuler", or when
// the save failed (reported), so that nothing is lost.
bool SettleUnsavedEdits(TViewer& viewer, const QString& fileName, QWidget* parent);
