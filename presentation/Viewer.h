#pragma once

#include <QByteArray>
#include <QMetaObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class QCheckBox;
class QLabel;
class TMemo;

// The file tab's state: the line on display (from 0), the number of lines taken when the
// file was opened, and the answer of the line split last.
struct TViewerState {
    bool Opened = false; // a file has been opened
    QString Path;        // the file opened last, where "Enregistrer le fichier" writes
    std::int32_t LineIndex = 0;
    std::int32_t LineCount = 0;
    QString AnswerText;
};

struct TViewerView {
    TMemo* Memo;           // Memo1
    QLabel* Question;      // Label16
    QLabel* Answer;        // Label17
    QCheckBox* ShowAnswer; // CheckBox6
    QLabel* Place;         // Label18, the file's name and the line on display
};

// Steps through the lines of an exercise file. Lines are read from the memo each time they
// are shown, so the user's edits appear; a line the memo does not hold reads as empty.
class TViewer {
public:
    TViewer(TViewerState& state, const TViewerView& view);
    ~TViewer();
    TViewer(const TViewer&) = delete;
    TViewer& operator=(const TViewer&) = delete;

    // Loads the file into the memo and shows the question of its first line. Throws
    // EFOpenError or EMemoCapacityError before anything changes. layOut runs before the
    // question is fitted, so that a page not on screen is measured at its final size. A
    // UTF-16 file cut in the middle of its last character opens, and the report says so.
    void Open(const QString& path, const std::function<void()>& layOut);
    void Advance();
    void Back();
    void AnswerToggled();

    // True when the memo was edited since the file was opened or saved.
    [[nodiscard]] bool Unsaved() const;
    // Writes the memo's lines back to the file as it was read: its encoding, its line ends,
    // the lines not edited exactly as they were (TMemo::FileBytes). Throws as ReplaceFile,
    // naming the file.
    void Save();
    // The bytes Save writes, for a recovery copy of the edits.
    [[nodiscard]] QByteArray FileBytes() const;

    // Line i of the memo as it is now; empty past its last line.
    [[nodiscard]] QString MemoLine(std::int32_t index) const;
    // Every line of the memo as it is now; none when it holds nothing.
    [[nodiscard]] QStringList MemoLines() const;
    // True when a file is open and one of its lines holds more than blanks.
    [[nodiscard]] bool HasLines() const;

private:
    // Shows line index (from 0): its question, and its answer when the box is ticked.
    void ShowAt(std::int32_t index);
    // The strip above the memo and the memo's current line.
    void ShowPlace();

    TViewerState& state_;
    TViewerView view_;
    QMetaObject::Connection edits_;
};
