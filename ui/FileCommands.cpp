/*
 * Asks about unsaved edits only when there are some; otherwise returns true at once.
 */
#include "FileCommands.h"

#include "UnsavedQuestion.h"
#include "Viewer.h"

bool SettleUnsavedEdits(TViewer& viewer, const QString& fileName, QWidget* parent) {
    return !viewer.Unsaved() ||
           Settled(UnsavedQuestion().Ask(fileName, parent), [&viewer] { viewer.Save(); });
}
