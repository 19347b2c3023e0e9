/*
 * Checks how a failure becomes the sentence a user reads, from exception to report. The error
 * classes build a French message from an errno value or a file name, ReportText punctuates it, and
 * Guard and Guarded catch what a handler throws and pass the text to the current report.
 * SetErrorReport sets that report for the whole program, so a test that installs a recorder has to
 * put nullptr back: the last two tests count on the default message box.
 */
#include "ErrorReport.h"
#include "ErrorRecorder.h"
#include "Errors.h"
#include "FileReplacement.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <cerrno>
#include <stdexcept>

namespace {

struct TMessageCase {
    int Errno;
    // UTF-8 bytes, decoded with fromUtf8 before the comparison because of the accented letters.
    const char* Message;
};

} // namespace

// The last character's code decides: a stop is added only above '.' (46). '8' is 56 and gets one,
// ')' is 41 and does not, and '.' itself is not doubled.
TEST(ErrorReport, AppendsAFullStopOnlyAfterCharactersThatComeAfterIt) {
    EXPECT_EQ(ReportText(QStringLiteral("Erreur E/S 28")), QStringLiteral("Erreur E/S 28."));
    EXPECT_EQ(ReportText(QStringLiteral("Accès au fichier refusé")),
              QStringLiteral("Accès au fichier refusé."));
    EXPECT_EQ(ReportText(QStringLiteral("Fin.")), QStringLiteral("Fin."));
    EXPECT_EQ(ReportText(QStringLiteral("Quoi ?")), QStringLiteral("Quoi ?.")); // '?' > '.'
    EXPECT_EQ(ReportText(QStringLiteral("a-")), QStringLiteral("a-"));          // '-' < '.'
    EXPECT_EQ(ReportText(QStringLiteral("(x)")), QStringLiteral("(x)"));        // ')' < '.'
    // An empty message has no last character to compare and stays empty.
    EXPECT_EQ(ReportText(QString()), QString());
}

TEST(ErrorReport, MapsSystemErrorsToTheSaveMessages) {
    // ENOTSUP stands for the codes without a wording of their own: the message falls back to the
    // number, 95 on common Linux platforms.
    const TMessageCase cases[] = {
        {ENOENT, "Fichier introuvable"},
        {ENOTDIR, "Nom de fichier incorrect"},
        {EINVAL, "Nom de fichier incorrect"},
        {ENAMETOOLONG, "Nom de fichier incorrect"},
        {EMFILE, "Trop de fichiers ouverts"},
        {ENFILE, "Trop de fichiers ouverts"},
        {EACCES, "Accès au fichier refusé"},
        {EPERM, "Accès au fichier refusé"},
        {EROFS, "Disque en lecture seule"},
        {ENOSPC, "Disque plein"},
        {EDQUOT, "Quota du disque dépassé"},
        {EFBIG, "Fichier trop volumineux pour la limite du système"},
        {EISDIR, "C'est un dossier"},
        {ELOOP, "Trop de liens symboliques"},
        {EIO, "Erreur de lecture ou d'écriture du disque"},
        {ENOTSUP, "Erreur E/S 95"},
    };
    for (const TMessageCase& c : cases) {
        const EInOutError error(c.Errno);
        EXPECT_EQ(error.ErrorMessage(), QString::fromUtf8(c.Message)) << c.Errno;
        EXPECT_EQ(error.ErrorCode(), c.Errno);
    }
    // Without an errno the message ends at the name, with no colon or reason.
    EXPECT_EQ(EFOpenError(QStringLiteral("a.zfo")).ErrorMessage(),
              QStringLiteral("Impossible d'ouvrir le fichier a.zfo"));
    // The reason follows the name, which the report then gives once.
    const EFOpenError missing(QStringLiteral("a.zfo"), ENOENT);
    EXPECT_EQ(ReportText(missing),
              QStringLiteral("Impossible d'ouvrir le fichier a.zfo\u202F: fichier introuvable."));
    // The limit passed follows, as the other reasons do.
    EXPECT_EQ(EMemoCapacityError(QStringLiteral("4 Mo au plus")).ErrorMessage(),
              QStringLiteral("Le texte dépasse la capacité du mémo\u202F: 4 Mo au plus"));
    // Only its first letter is lowered in the sentence: "E/S" stays as it is written.
    EXPECT_EQ(EFOpenError(QStringLiteral("a.zfo"), ENOTSUP).ErrorMessage(),
              QStringLiteral("Impossible d'ouvrir le fichier a.zfo\u202F: erreur E/S 95"));
    EXPECT_EQ(ESaveRefusedError(QStringLiteral("a.zfo"), ENOTSUP).ErrorMessage(),
              QStringLiteral("Enregistrement refusé\u202F: a.zfo ne peut être enregistré qu'en "
                             "écrivant sur lui-même, et aucune copie de son contenu n'a pu être "
                             "gardée avant (erreur E/S 95). Le fichier est resté tel qu'il était"));
}

TEST(ErrorReport, TheGuardEndsTheHandlerReportsAndLetsTheProgramGoOn) {
    TRecordedReport recorder;
    SetErrorReport(&recorder);
    int reached = 0;
    // Guard only wraps the handler, so the slot can be called repeatedly; Guarded runs its
    // argument at once.
    auto slot = Guard([&] {
        ++reached;
        throw EInOutError(ENOSPC);
        ++reached; // never runs
    });
    slot();
    slot();
    // An exception from outside the program's own classes is reported too, by its what() text.
    Guarded([] { throw std::runtime_error("boom"); });
    Guarded([&] { ++reached; });
    // The recorder is a local, so the global pointer must be dropped before it goes out of scope.
    SetErrorReport(nullptr);
    // Two slot calls and the last Guarded give 3; running on past the throw would give 5.
    EXPECT_EQ(reached, 3);
    EXPECT_EQ(recorder.Shown,
              QStringList({QStringLiteral("Disque plein."), QStringLiteral("Disque plein."),
                           QStringLiteral("boom.")}));
}

TEST(ErrorReport, TheDefaultReportIsACriticalBoxTitledWithTheProgramsName) {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    // Queued beforehand because Guarded blocks while the box is up; the timer fires inside the
    // box's own event loop.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = box->standardButtons();
        // Closes the box, which lets Guarded return; its properties are read before that.
        box->accept();
    });
    Guarded([] { throw EFOpenError(QStringLiteral("x.zfo")); });
    EXPECT_EQ(title, QStringLiteral("Zifrano 1"));
    EXPECT_EQ(text, QStringLiteral("Impossible d'ouvrir le fichier x.zfo."));
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_EQ(buttons, QMessageBox::Ok);
}

TEST(ErrorReport, TheDefaultReportShowsTheMessageAsWrittenNeverAsMarkup) {
    // Starts at a value other than the expected one, so the check fails if the box never appeared.
    Qt::TextFormat format = Qt::AutoText;
    QString text;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        format = box->textFormat();
        text = box->text();
        box->accept();
    });
    Guarded([] { throw std::runtime_error("Si a<b et b>c, compare <b>a</b> et c"); });
    // text() returns the string whatever the format, so this check is the one that rules out
    // markup.
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(text, QStringLiteral("Si a<b et b>c, compare <b>a</b> et c."));
}
