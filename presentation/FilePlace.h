#pragma once

#include <QString>

#include <cstdint>

class QLabel;
class QPlainTextEdit;

// Where the file tab is in its file: the strip above the memo names the file and the line on
// display ("exercices.zfo — ligne 3 sur 10"), the memo's current line is that line, and the
// window's title names the file while the tab is shown.

// "ligne 3 sur 10" for index 2 of 10 lines; "vide" for a file without lines.
[[nodiscard]] QString LinePlaceText(std::int32_t index, std::int32_t count);

// The strip's text: the file's name, shortened in its middle when name and place would not fit
// the label's width, then the place. The full path is the label's tool tip.
void ShowFilePlace(QLabel* strip, const QString& path, std::int32_t index, std::int32_t count);

// Highlights line index across the memo's width, every wrapped part of it; nothing when the
// memo has no such line. With moveCursor the line also becomes the memo's current line (the
// cursor at its start) and is scrolled into view; without it only the highlight follows, as
// after an edit, so that typing is not disturbed.
void MarkMemoLine(QPlainTextEdit* memo, std::int32_t index, bool moveCursor);

// "exercices.zfo — Zifrano 1" while the file tab shows a file, else "Zifrano 1".
[[nodiscard]] QString WindowTitle(const QString& path, bool fileTabShown);
