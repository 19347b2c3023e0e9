#pragma once

class QString;
class QWidget;
class TFileDialog;
class TViewer;

// Runs an open or save dialog from the folder where the teacher can write (StartFolder), and
// remembers the chosen file's folder for both dialogs, this run and the next. True when a name
// was chosen; the dialog's FileName then holds it.
bool ChooseFile(TFileDialog& dialog);

// Before the file tab's edits would be lost (closing, opening another file): asks whether to
// keep them and saves them if so. True when the window may go on; false for "Annuler", or when
// the save failed (reported), so that nothing is lost.
bool SettleUnsavedEdits(TViewer& viewer, const QString& fileName, QWidget* parent);
