#pragma once

#include <QString>
#include <QTimer>

#include <string>
#include <vector>

class QLabel;
class QRadioButton;
class QStatusBar;
class QTextDocument;
class QWidget;

// The memo's lines as core reads them, from the first up to the first past MaxFileQuestions that
// holds something: all that QuestionsOfLines and PastFileQuestions need. The rest of a large
// file is never copied.
[[nodiscard]] std::vector<std::string> QuestionLines(const QTextDocument& memo);

// What takes a file's questions, for the note that says they were cut.
enum class TFileUse { Seance, Practice, Sheet };

// "Séance limitée aux 200 premières lignes", and the same of a practice round and a worksheet.
[[nodiscard]] QString FileLimitText(TFileUse use);

// The note under a dialog's "Les lignes du fichier": shown while that source is chosen, when the
// file's questions are cut.
QLabel* FileLimitNote(TFileUse use, const QString& name, QRadioButton* fromFile, bool cut,
                      QWidget* dialog);

// The worksheet's note in the window's status bar: shown while a cut file's sheet is being
// printed (the print dialog is Qt's own) and a few seconds after.
class TSheetLimitNote {
public:
    static constexpr int kShownMs = 6000;

    explicit TSheetLimitNote(QStatusBar* bar);

    // Printing starts: the note shows when the file's questions are cut, and goes otherwise.
    void Printing(bool cut);
    // Printing is over: the note goes a few seconds later.
    void Printed();
    void Clear();
    [[nodiscard]] const QTimer& Timer() const noexcept { return timer_; }

private:
    QStatusBar* bar_;
    QLabel* note_;
    QTimer timer_;
};
