#include "FileCommands.h"

#include "ErrorReport.h"
#include "FileDialog.h"
#include "UnsavedQuestion.h"
#include "Viewer.h"

bool SettleUnsavedEdits(TViewer& viewer, const QString& fileName, QWidget* parent) {
    if (!viewer.Unsaved())
        return true;
    switch (UnsavedQuestion().Ask(fileName, parent)) {
    case TUnsavedAnswer::Save: {
        bool saved = false;
        Guarded([&] {
            viewer.Save();
            saved = true;
        });
        return saved;
    }
    case TUnsavedAnswer::Discard:
        return true;
    case TUnsavedAnswer::Cancel:
        break;
    }
    return false;
}
