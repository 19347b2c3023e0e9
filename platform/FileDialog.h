#pragma once

#include <QString>

#include <memory>
#include <optional>

class QWidget;

// What a file dialog is asked: its folder, filter ("Name|*.ext" pairs), default extension
// and the name it proposes.
struct TDialogRequest {
    bool Save = false;
    QString InitialDir;
    QString Filter;
    QString DefaultExt;
    QString FileName;
    QString Title; // empty: the program's own title for the mode
    // A save asks before it replaces an existing file; "No" takes the user back to the dialog.
    bool ConfirmOverwrite = false;
};

// Runs one dialog and gives the chosen name, or nothing when the user cancels.
class TDialogBackend {
public:
    virtual ~TDialogBackend() = default;
    virtual std::optional<QString> Run(const TDialogRequest& request, QWidget* parent) = 0;
};

// An open or save dialog that remembers the name chosen last.
class TFileDialog {
public:
    enum class TMode { Open, Save };

    // backend: what runs the dialog; nullptr for Qt's own.
    TFileDialog(TMode mode, QWidget* parent, TDialogBackend* backend = nullptr);
    ~TFileDialog();

    QString InitialDir;
    QString Filter;
    QString DefaultExt;
    QString FileName;
    QString Title; // empty: "Enregistrer la série" or "Ouvrir un fichier d'exercices"

    // True when a name was chosen; FileName then holds it, with DefaultExt added when the
    // name has no extension (in open mode, only when no file has the name as chosen).
    bool Execute();

    // Tests script the dialog; nullptr puts back Qt's own.
    void SetBackend(TDialogBackend* backend);

private:
    TMode mode_;
    QWidget* parent_;
    std::unique_ptr<TDialogBackend> qtBackend_; // made when first used: it costs start-up time
    TDialogBackend* backend_ = nullptr;
};

// Runs the dialog from the folder where the teacher can write (StartFolder of the folder chosen
// last in any of the program's file dialogs), and remembers the chosen file's folder for all of
// them, this run and the next. True when a name was chosen; the dialog's FileName then holds it.
bool ChooseFile(TFileDialog& dialog);

// The folder of the program's own executable.
[[nodiscard]] QString ProgramFolder();

// Where a dialog starts: the folder used last while it still exists; else the program's folder
// when the user may write there (a copy on a USB stick), else DocumentsFolder(). An installed
// program's folder is the system's, where a save can only fail.
[[nodiscard]] QString StartFolder(const QString& lastUsed);

// The user's documents folder, or the home folder when it does not exist.
[[nodiscard]] QString DocumentsFolder();
