/*
 * Puts the recovery copies still on disk to the user one at a time and acts on the answer. The
 * loop at the end drives it: a modal box shows the wording built from the copy's record, and the
 * answer leads to a restore, a discard or nothing. A restore writes the file first and discards
 * the copy last, so a failed write leaves the copy to be offered again.
 */
#include "RecoveryOffer.h"

#include "ErrorReport.h"
#include "FileNames.h"
#include "FileReplacement.h"

#include "FileReading.h"

#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>

#include <cerrno>
#include <cstddef>

#include <sys/mman.h>
#include <sys/stat.h>

namespace {

QString WhatHappened(const TRecoveryCopy& copy) {
    const QString name = DisplayFileName(QFileInfo(copy.File).fileName());
    const QLocale french(QLocale::French);
    const QDateTime kept = copy.Kept.toLocalTime();
    const QString when =
        QStringLiteral("%1 à %2").arg(french.toString(kept.date(), QStringLiteral("dd/MM/yyyy")),
                                      french.toString(kept.time(), QStringLiteral("HH:mm")));
    const QString intro =
        copy.Kind == TCopyKind::EarlierContent
            ? QStringLiteral("Une copie de %1 a été gardée\u202F: son enregistrement du %2 ne "
                             "s'est pas terminé, et le fichier peut être incomplet.\n\nLa copie "
                             "contient le fichier tel qu'il était avant cet enregistrement.")
            : QStringLiteral(
                  "Une copie de %1 a été gardée\u202F: le programme a été fermé le %2 "
                  "(fin de session ou arrêt de l'ordinateur) alors que ses modifications "
                  "n'étaient pas enregistrées.\n\nLa copie contient le fichier avec ces "
                  "modifications.");
    // Both names go in by one arg call, so a file called "100%2.zfo" keeps its "%2" instead of
    // receiving the date. The paths are filled into their own literal before the join for the same
    // reason.
    return intro.arg(name, when) +
           QStringLiteral("\n\nFichier\u202F: %1\nCopie\u202F: %2\n\nVous pouvez remettre la copie "
                          "à la place du fichier, ou garder le fichier tel qu'il est (la copie est "
                          "alors supprimée)\u202F; «\u00A0Décider plus tard\u00A0» la garde "
                          "jusqu'au prochain démarrage.")
               .arg(DisplayFileName(copy.File), DisplayFileName(copy.Copy));
}

} // namespace

TRecoveryAnswer AskAboutCopy(const TRecoveryCopy& copy, QWidget* parent) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Zifrano 1"), WhatHappened(copy),
                    QMessageBox::NoButton, parent);
    box.setObjectName(QStringLiteral("QuestionCopieGardee"));
    // File names are part of the text: as plain text, a "<b>" in one is shown, not rendered.
    box.setTextFormat(Qt::PlainText);
    QPushButton* restore =
        box.addButton(QStringLiteral("Remettre la copie"), QMessageBox::AcceptRole);
    restore->setObjectName(QStringLiteral("RemettreCopie"));
    QPushButton* keep = box.addButton(QStringLiteral("Garder le fichier tel qu'il est"),
                                      QMessageBox::DestructiveRole);
    keep->setObjectName(QStringLiteral("GarderFichier"));
    QPushButton* later =
        box.addButton(QStringLiteral("Décider plus tard"), QMessageBox::RejectRole);
    later->setObjectName(QStringLiteral("DeciderPlusTard"));
    box.setDefaultButton(restore);
    // Escape or closing the window counts as this button, the choice that touches neither file nor
    // copy.
    box.setEscapeButton(later);
    box.exec();
    if (box.clickedButton() == restore)
        return TRecoveryAnswer::Restore;
    if (box.clickedButton() == keep)
        return TRecoveryAnswer::KeepFile;
    return TRecoveryAnswer::Later;
}

void RestoreRecoveryCopy(const TRecoveryCopy& copy) {
    const Descriptor file = OpenForReading(copy.Copy);
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0)
        AboutFile(copy.Copy, [] { throw EInOutError(errno); });
    // Mapped, not read: the copy may be as large as any file that was saved over.
    const auto size = std::size_t(info.st_size);
    // mmap refuses a length of zero, so an empty copy keeps a null pointer, which is not
    // MAP_FAILED, and is restored as an empty file.
    void* bytes = size > 0 ? ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file.Get(), 0) : nullptr;
    if (bytes == MAP_FAILED)
        AboutFile(copy.Copy, [] { throw EInOutError(errno); });
    // Set up only after the MAP_FAILED check, so munmap never gets that value; it also runs when
    // the replacement throws.
    const auto unmap = qScopeGuard([&] {
        if (bytes)
            ::munmap(bytes, size);
    });
    AboutFile(copy.File, [&] {
        ReplaceFile(copy.File, QByteArrayView(static_cast<const char*>(bytes), qsizetype(size)));
    });
    // Reached only when the replacement did not throw: until then the copy may be the sole holder
    // of these bytes.
    DiscardRecoveryCopy(copy);
}

void OfferRecoveryCopies(QWidget* parent) {
    for (const TRecoveryCopy& copy : LeftRecoveryCopies()) {
        switch (AskAboutCopy(copy, parent)) {
        case TRecoveryAnswer::Restore:
            Guarded([&] { RestoreRecoveryCopy(copy); });
            break;
        case TRecoveryAnswer::KeepFile:
            DiscardRecoveryCopy(copy);
            break;
        case TRecoveryAnswer::Later:
            break;
        }
    }
}
