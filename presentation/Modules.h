#pragma once

#include "ClassSession.h"
#include "ErrorReport.h"
#include "PrintedSheets.h"
#include "Question.h"
#include "ResultsFile.h"
#include "WorksheetVersion.h"

#include <QString>

#include <functional>
#include <vector>

class QWidget;
class TVoiceEngine;

// What the window needs Qt PrintSupport, Qt Charts, Qt TextToSpeech or the network for, each a
// module loaded on its first use (ModuleEntry). A module holds its own copy of the code it uses;
// the one thing that must stay the window's is where errors are shown, so every call hands over the
// window's report.

using TShowError = void (*)(const QString& text);

// Qt's print dialog, then the worksheet of the questions; false when cancelled or failed (the
// failure shown). version: the "Version adaptée" offered, and what was chosen. pdf: the PDF file
// printed last (empty: a printer), and where this one went.
using TPrintWorksheetEntry = bool (*)(const std::vector<TQuestion>& questions, QWidget* parent,
                                      TShowError show, TWorksheetVersion* version, QString* pdf);
inline constexpr char kPrintModule[] = "zifrano-print";
inline constexpr char kPrintEntry[] = "ZifranoPrintWorksheet";
// The same module: a class's sheets (a belt's test, each pupil a draw of their own), the
// certificates of belts obtained, a report of lines.
using TPrintSheetsEntry = bool (*)(const std::vector<TWorksheetSheet>& sheets, QWidget* parent,
                                   TShowError show);
inline constexpr char kPrintSheetsEntry[] = "ZifranoPrintSheets";
using TPrintDiplomasEntry = bool (*)(const std::vector<TDiploma>& diplomas, QWidget* parent,
                                     TShowError show);
inline constexpr char kPrintDiplomasEntry[] = "ZifranoPrintDiplomas";
using TPrintReportEntry = bool (*)(const QString& title, const QStringList& lines, QWidget* parent,
                                   TShowError show);
inline constexpr char kPrintReportEntry[] = "ZifranoPrintReport";

// A new "Progrès" window (a TProgressWindow), not yet shown; the caller owns it.
using TProgressWindowEntry = QWidget* (*)(TResultsFile results, const QString& name,
                                          QWidget* parent, TShowError show);
inline constexpr char kProgressModule[] = "zifrano-progress";
inline constexpr char kProgressEntry[] = "ZifranoProgressWindow";

// The system's voice (a TQtVoice), made on the voice's own thread; answered runs each time the
// speech server has answered while it is made. The caller owns it. nullptr when it could not be
// made (the failure shown).
using TSystemVoiceEntry = TVoiceEngine* (*)(TShowError show, const std::function<void()>& answered);
inline constexpr char kVoiceModule[] = "zifrano-voice";
inline constexpr char kVoiceEntry[] = "ZifranoSystemVoice";

// The class's devices during a séance: the server of the pupils' page (Qt HttpServer and
// WebSockets), listening from now until the session is deleted. The caller owns it.
using TClassSessionEntry = TClassSession* (*)(std::vector<TClassGroup> groups,
                                              const TClassOptions& options,
                                              const TQuestionClock& clock, TRandomSource& random,
                                              TShowError show);
inline constexpr char kClassModule[] = "zifrano-classroom";
inline constexpr char kClassEntry[] = "ZifranoClassSession";

// In a module: its errors go to the window's report.
inline void ShowErrorsThrough(TShowError show) {
    struct TForward final : TErrorReport {
        void Show(const QString& text) override { To(text); }
        TShowError To = nullptr;
    };
    static TForward forward;
    forward.To = show;
    SetErrorReport(&forward);
}
