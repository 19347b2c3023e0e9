#include "FileDialog.h"

#include "Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QStringList>
#include <QTimer>

#include <fcntl.h>
#include <unistd.h>

namespace {

// "Math|*.zfo|Tout|*" becomes the name filters "Math (*.zfo)" and "Tout (*)".
QStringList NameFilters(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << QStringLiteral("%1 (%2)").arg(parts[i],
                                                 QString(parts[i + 1]).replace(u';', u' '));
    return filters;
}

class TQtDialogBackend final : public TDialogBackend {
public:
    std::optional<QString> Run(const TDialogRequest& request, QWidget* parent) override {
        // A dialog for each use: a hidden one kept for the next would still show its name
        // field's completions when they arrive after a fast Enter. Deleted on the way out,
        // unless its parent has already taken it along.
        const QPointer<QFileDialog> dialog = new QFileDialog(parent);
        const auto done = qScopeGuard([&dialog] { delete dialog.data(); });
        QFileDialog& d = *dialog;
        d.setObjectName(request.Save ? QStringLiteral("SaveDialog1")
                                     : QStringLiteral("OpenDialog1"));
        d.setAcceptMode(request.Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        d.setWindowTitle(!request.Title.isEmpty() ? request.Title
                         : request.Save           ? QStringLiteral("Enregistrer la série")
                                        : QStringLiteral("Ouvrir un fichier d'exercices"));
        // Any name may be typed: opening a missing file then fails with the program's message.
        d.setFileMode(QFileDialog::AnyFile);
        // Qt's own question, in French with the translations installed.
        d.setOption(QFileDialog::DontConfirmOverwrite, !request.ConfirmOverwrite);
        d.setDirectory(request.InitialDir);
        // Qt would add the suffix to an existing file without one: Execute adds it, in open
        // mode only when the name as typed names nothing.
        d.setDefaultSuffix(request.Save ? request.DefaultExt : QString());
        const QStringList filters = NameFilters(request.Filter);
        d.setNameFilters(filters.isEmpty() ? QStringList{QStringLiteral("* (*)")} : filters);
        d.selectFile(QFileInfo(request.FileName).fileName());
        // The proposed name selected, as the system's dialogs do, so that what is typed
        // replaces it.
        if (auto* name = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            QTimer::singleShot(0, name, [name] { name->selectAll(); });
        if (d.exec() != QDialog::Accepted || !dialog || d.selectedFiles().isEmpty())
            return std::nullopt;
        return d.selectedFiles().constFirst();
    }
};

} // namespace

TFileDialog::TFileDialog(TMode mode, QWidget* parent, TDialogBackend* backend)
    : mode_(mode), parent_(parent), backend_(backend) {}

TFileDialog::~TFileDialog() = default;

bool TFileDialog::Execute() {
    TDialogBackend* backend = backend_;
    if (!backend) {
        if (!qtBackend_)
            qtBackend_ = std::make_unique<TQtDialogBackend>();
        backend = qtBackend_.get();
    }
    const bool save = mode_ == TMode::Save;
    const TDialogRequest request{save, InitialDir, Filter, DefaultExt, FileName, Title, save};
    std::optional<QString> chosen = backend->Run(request, parent_);
    if (!chosen || chosen->isEmpty())
        return false;
    // Opening a file chosen as it is named ("serie", no extension) opens that file.
    const bool opensAsTyped = mode_ == TMode::Open && QFileInfo::exists(*chosen);
    if (!DefaultExt.isEmpty() && !opensAsTyped && QFileInfo(*chosen).suffix().isEmpty() &&
        !chosen->endsWith(u'/'))
        *chosen += u'.' + DefaultExt;
    FileName = *chosen;
    return true;
}

void TFileDialog::SetBackend(TDialogBackend* backend) {
    backend_ = backend;
}

bool ChooseFile(TFileDialog& dialog) {
    TSettings settings;
    dialog.InitialDir = StartFolder(settings.LastFolder());
    if (!dialog.Execute())
        return false;
    settings.SetLastFolder(QFileInfo(dialog.FileName).absolutePath());
    return true;
}

QString ProgramFolder() {
    return QCoreApplication::applicationDirPath();
}

QString StartFolder(const QString& lastUsed) {
    if (!lastUsed.isEmpty() && QFileInfo(lastUsed).isDir())
        return lastUsed;
    const QString program = ProgramFolder();
    // Asked for the effective user, the one a save is made as.
    if (::faccessat(AT_FDCWD, QFile::encodeName(program).constData(), W_OK | X_OK, AT_EACCESS) == 0)
        return program;
    return DocumentsFolder();
}

QString DocumentsFolder() {
    // Qt names ~/Documents even where there is none, and a dialog given a missing folder opens
    // in the current one: wherever the program happened to be started from.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}
