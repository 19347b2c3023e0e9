#pragma once

#include "TextLoading.h"

#include <QHash>
#include <QPlainTextEdit>
#include <QStringList>

#include <optional>
#include <vector>

class QTextBlock;

// The file tab's memo: a plain text edit whose blocks are a file's lines. It keeps what the file
// was beyond its lines' text (its encoding, its line ends, the lines whose characters it had to
// replace), so that a save writes back every line not edited exactly as it was read. And it
// holds its edits to the capacity that opening a file is held to: an edit after which the saved
// file would pass a limit is refused, a paste, a drop or a menu command with the capacity
// message in the error report, a key with that message at the cursor.
class TMemo : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit TMemo(QWidget* parent = nullptr);

    // Shows a file's text as LoadMemoText gives it and keeps what the file was.
    void SetFileText(const TMemoText& memo);
    // The bytes of the file as a save writes them: the memo's lines in the file's encoding and
    // with its line ends; a line not edited exactly as it was read. A memo that holds nothing
    // gives an empty file (its byte-order mark alone, if it had one).
    [[nodiscard]] QByteArray FileBytes() const;
    // The size of FileBytes(), kept as the memo is edited.
    [[nodiscard]] qint64 FileSize() const;
    [[nodiscard]] const TFileForm& Form() const noexcept { return form_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    [[nodiscard]] QMimeData* createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // What one line costs the file: its text, and the line end before it (none for the first).
    struct TLineCost {
        TTextSize Text;
        qint64 EndBefore = 0;
    };

    [[nodiscard]] TLineCost CostOf(const QTextBlock& block, bool first) const;
    [[nodiscard]] qint64 UsualEndUnits() const { return form_.LineEnd.size(); }
    // Units of the last line's end, none when the file's last line had none.
    [[nodiscard]] qint64 FinalEndUnits() const;
    // Keeps the costs as the document changes, whatever changed it (an edit, undo, code).
    void Remeasure(int position, int added);
    void MeasureAll();
    // While a file is set: keeps line index (of the memo's text) in asRead_ if it holds a form.
    void KeepAsRead(qsizetype index, QStringView line, const std::vector<TReadLine>& read);

    // The limit that the file would pass if blocks first to last became the lines of text, and
    // pass further than it does now: an edit that leaves a file already over a limit no worse
    // is let through, so that it can be mended.
    [[nodiscard]] std::optional<TMemoLimit> LimitPassedBy(int first, int last,
                                                          const QString& text) const;
    // The same for the characters from to to (positions in the document) replaced by text.
    [[nodiscard]] std::optional<TMemoLimit> LimitPassedByReplacing(int from, int to,
                                                                   const QString& text) const;
    [[nodiscard]] std::optional<TMemoLimit> LimitPassedByKey(const QKeyEvent* event) const;
    [[nodiscard]] std::optional<TMemoLimit> LimitPassedByDrop(const QDropEvent* event) const;
    // Removes the selection (cutting it to the clipboard first) unless that passes a limit.
    void RemoveSelection(bool cut);
    // A refused key: the message beside the cursor, where the teacher is looking.
    void NoteAtCursor(TMemoLimit limit);

    TFileForm form_;
    QString finalEnd_;           // the file's last line end, kept at the end of the last line
    bool emptyLineRead_ = false; // the file was one empty line
    // The lines as read whose characters the memo replaced, by the memo's form of them, in the
    // order of the file: the n-th line that holds a form is written as the n-th line read so.
    // Found by their text rather than their place, they stay whatever moves them, undo too.
    QHash<QString, QStringList> asRead_;
    std::vector<TLineCost> lines_; // one a block
    TTextSize text_;               // of every line
    qint64 lineEnds_ = 0;          // units of the ends between lines
    bool loading_ = false;
    bool dropping_ = false; // a drop checked whole is inserting its text
};
