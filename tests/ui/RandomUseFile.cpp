// The random use run on the file tab: opening through the menu or by a drop, saving, editing
// the memo, the files on disk, and what the commands do to the line on display.

#include "RandomUse.h"
#include "Roles.h"

#include "ExerciseText.h"
#include "TextLoading.h"

#include <QAction>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

#include <algorithm>
#include <cerrno>

namespace {

// The open error names the file once and says why, as the system said it.
QString CantOpen(const QString& path, const std::string& what) {
    // The reasons hang on the exact What texts that OpenAnswer gives, so the two must change
    // together. Any other text, a missing file's among them, keeps this first reason.
    const char* reason = "fichier introuvable";
    if (what == "a folder" || what == "a folder with its slash")
        reason = "c'est un dossier";
    else if (what == "a name too long")
        reason = "nom de fichier incorrect";
    return Reported(QStringLiteral("Impossible d'ouvrir le fichier ") + path +
                    QStringLiteral("\u202F: ") + QString::fromUtf8(reason));
}

// The lines of a text: CR LF, LF alone and CR alone each end one; nothing after a final end.
QStringList LinesOf(const QString& text) {
    // The text a, CR LF, CR, b, LF gives three lines: a, an empty one and b. An empty text gives
    // no line at all, while a single LF gives one empty line.
    QStringList lines;
    QString line;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n') {
            line += c;
            continue;
        }
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        lines << line;
        line.clear();
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

// What the memo must hold after opening a file of these bytes. The text is known here for
// UTF-8 and for bytes that Windows-1252 shares with Latin-1; otherwise only the number of
// lines is (line ends are the same bytes in both encodings).
struct TFileText {
    qsizetype LineCount = 0;
    std::optional<QStringList> Lines;
    bool CutUnit = false; // UTF-16 of an odd number of bytes, which the window reports
};

TFileText FileTextOf(const QByteArray& bytes) {
    // The order of the tests decides. The UTF-16 marks are not valid UTF-8, so without the first
    // test such a file would be read as single bytes. An empty or plain ASCII file counts as
    // UTF-8.
    QString text;
    bool known = true;
    bool cut = false;
    const bool bigEndian = bytes.startsWith("\xFE\xFF");
    if (bigEndian || bytes.startsWith("\xFF\xFE")) {
        // UTF-16 after its mark; an odd last byte is one more character.
        for (qsizetype i = 2; i + 1 < bytes.size(); i += 2) {
            const auto first = static_cast<unsigned char>(bytes[i]);
            const auto second = static_cast<unsigned char>(bytes[i + 1]);
            // After FE FF the bytes 00 41 give A; after FF FE it is 41 00 that does.
            text += QChar(bigEndian ? (first << 8) | second : (second << 8) | first);
        }
        if (bytes.size() % 2 != 0)
            text += QChar::ReplacementCharacter;
        cut = bytes.size() % 2 != 0;
    } else if (QByteArrayView(bytes).isValidUtf8()) {
        // Just one mark is dropped here, and ConvertInitialBom keeps the decoder from dropping
        // another: a file that starts with two keeps the second as a character of its first line.
        QByteArrayView rest(bytes);
        if (rest.startsWith("\xEF\xBB\xBF"))
            rest = rest.sliced(3);
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                        QStringConverter::Flag::ConvertInitialBom);
        text = utf8.decode(rest);
    } else {
        text = QString::fromLatin1(bytes);
        // 80 to 9F is where the two encodings part. The cast matters: where char is signed, a byte
        // of 80 or more is negative and would fail the first comparison.
        known = std::none_of(bytes.begin(), bytes.end(), [](char b) {
            const auto u = static_cast<unsigned char>(b);
            return u >= 0x80 && u < 0xA0;
        });
    }
    const QStringList lines = LinesOf(text);
    return {lines.size(), known ? std::optional<QStringList>(lines) : std::nullopt, cut};
}

// A memo line can hold neither a paragraph separator nor the two characters that the memo
// takes for the edges of a frame: each must still be one character of the line, whichever.
bool SameLine(const QString& memoLine, const QString& fileLine) {
    if (memoLine.size() != fileLine.size())
        return false;
    for (qsizetype i = 0; i < fileLine.size(); ++i) {
        const char16_t c = fileLine[i].unicode();
        // The exemption goes by the file's character: where it is one of the three, the memo may
        // hold anything; elsewhere the two must be equal.
        if (memoLine[i] != fileLine[i] && c != 0x2029 && c != 0xFDD0 && c != 0xFDD1)
            return false;
    }
    return true;
}

} // namespace

// Makes the bytes without saying what they mean; FileTextOf works that out afterwards. utf8 is
// drawn once for the whole file, so the listed pieces and the stray high bytes are not mixed. Zero
// rounds can give an empty file.
QByteArray RandomUseTest::RandomBytes() {
    // Either a mixture with stray high bytes (Windows-1252) or valid UTF-8 pieces.
    const bool utf8 = Chance(0.5);
    static const std::vector<QByteArray> pieces = {
        "\xC3\xA9",          "\xE2\x82\xAC", "\xE2\x80\xA8",     "\xE2\x80\xA9",
        "\xC2\x85",          "\xEF\xBB\xBF", "\xF0\x9F\x98\x80", "\xC2\xA0",
        QByteArray("\0", 1), "\xEF\xB7\x90", "\xEF\xB7\x91"};
    QByteArray bytes;
    if (Chance(0.1))
        bytes += "\xEF\xBB\xBF";
    // Out of 100: printable ASCII below 45, then each fixed piece up to its bound, then high
    // bytes or UTF-8 pieces.
    static const std::pair<int, QByteArray> fixed[] = {
        {55, "@"}, {60, QByteArray("\0", 1)}, {68, "\n"}, {74, "\r"}, {80, "\r\n"}, {83, "\t"}};
    for (int n = Uniform(0, 200); n > 0; --n) {
        const int kind = Uniform(0, 99);
        // The first bound above the roll wins: 62 gives LF, whose bound is 68, and 90 finds none.
        // A roll of 20 would find @ here, which is why the test for printable ASCII comes first
        // below.
        const auto piece = std::find_if(std::begin(fixed), std::end(fixed),
                                        [kind](const auto& f) { return kind < f.first; });
        if (kind < 45)
            bytes += char(Uniform(0x20, 0x7E));
        else if (piece != std::end(fixed))
            bytes += piece->second;
        else if (utf8)
            bytes += Pick(pieces);
        else
            bytes += char(Uniform(0x80, 0xFF));
    }
    return bytes;
}

QString RandomUseTest::WithDefaultExt(const QString& chosen) {
    // "serie" becomes "serie.zfo", and "serie1.zfo" stays. A path ending with a slash has an empty
    // suffix too but names a folder, so it is left alone.
    if (QFileInfo(chosen).suffix().isEmpty() && !chosen.endsWith(u'/'))
        return chosen + QStringLiteral(".zfo");
    return chosen;
}

QString RandomUseTest::MemoLine(int index) const {
    // A line that is not there gives empty text. That can happen because EditMemo does not change
    // lineCount: Forward may step to a line that was deleted since the file was opened.
    if (index < 0)
        return {};
    const QTextBlock block = Find<QPlainTextEdit>(Role::Memo)->document()->findBlockByNumber(index);
    return block.isValid() ? block.text() : QString();
}

void RandomUseTest::ExpectLineShown(int i) {
    const QString line = MemoLine(i);
    // The first @ splits the line: "3+4=@7" gives the question "3+4=" and the answer "7", and
    // "a@b@c" gives "a" and "b@c". answerText is kept even while the answer is hidden, because
    // CheckFileTab compares it with the viewer's state; answer is what the label shows.
    const qsizetype at = line.indexOf(u'@');
    question = at < 0 ? line : line.left(at);
    answerText = at < 0 ? QString() : line.mid(at + 1);
    answer = showAnswer ? answerText : QString();
}

void RandomUseTest::ExpectFileCommand(TCommand command) {
    switch (command) {
    case TCommand::Forward:
        // Three lines allow the indexes 0 to 2. At the end, or with no line at all, nothing is
        // read again, so the question stays as it was even if the memo was edited meanwhile.
        if (index < lineCount - 1)
            ExpectLineShown(++index);
        return;
    case TCommand::Back:
        if (index > 0)
            ExpectLineShown(--index);
        return;
    case TCommand::Restart:
        return;
    case TCommand::Answer:
        showAnswer = !showAnswer;
        if (lineCount >= 2) {
            ExpectLineShown(index);
        } else if (opened) {
            index = 0;
            ExpectLineShown(0);
        }
        return;
    case TCommand::Slideshow:
        slideshowPressed = kFileTab;
        expectMaximised = true;
        memoPanelHidden = !memoPanelHidden;
        return;
    }
}

void RandomUseTest::CheckFileTab() {
    const TViewerState& v = form->ViewerState();
    Holds(v.LineIndex >= 0 && v.LineIndex <= std::max(v.LineCount - 1, 0),
          "LineIndex " + std::to_string(v.LineIndex) + " outside 0.." +
              std::to_string(std::max(v.LineCount - 1, 0)));
    Same(v.LineIndex, index, "LineIndex");
    Same(v.LineCount, lineCount, "LineCount");
    Same(v.AnswerText, answerText, "AnswerText");
    Same(Text(Role::Question), question, "Label16 (question)");
    Same(Text(Role::Reponse), answer, "Label17 (answer)");
    Same(Find<QCheckBox>(Role::VoirSolution)->isChecked(), showAnswer, "CheckBox6 checked");
}

RandomUseTest::TAnswer RandomUseTest::SaveAnswer() {
    // Pick needs a list that is not empty, so known must hold a file by now. The map is ordered by
    // path, not by time of writing, which keeps the choice the same for a seed.
    std::vector<QString> saved;
    for (const auto& [path, bytes] : known)
        saved.push_back(path);
    switch (Uniform(0, 9)) {
    case 0:
        return {std::nullopt, "cancel"};
    case 1:
    case 2:
        return {Pick(saved), "an existing file"};
    case 3:
        return {Path(QStringLiteral("sans extension")), "a bare name"};
    case 4:
        return {Path(QStringLiteral("absent/serie.zfo")), "a missing folder"};
    case 5:
        return {Pick(saved) + QStringLiteral("/serie.zfo"), "below a file"};
    case 6:
        return {Path(QStringLiteral("dossier.zfo")), "a folder"};
    case 7:
        return {Path(QString(300, u'n') + QStringLiteral(".zfo")), "a name too long"};
    default:
        return {Path(QStringLiteral("serie%1.zfo").arg(Uniform(1, 6))), "a new name"};
    }
}

// Queues one answer for the dialog, presses the button, then derives from What either the report
// to expect or the exact bytes of the file. The What texts compared here must stay as SaveAnswer
// writes them.
void RandomUseTest::Save() {
    const TAnswer choice = SaveAnswer();
    Log("  save to " + choice.What + (choice.Chosen ? " " + Shown(*choice.Chosen) : ""));
    dialogs.Answers = {choice.Chosen};
    dialogs.Requests.clear();
    // Read before the press, since a save must not move the exercise on display. This local hides
    // the member of the same name.
    const QString step = Text(Role::Etape);
    const QString start = StartFolderNow();
    Activate(Find<QPushButton>(Role::Enregistrer));
    // An empty Answers shows that the dialog took its answer. The size is tested before front(),
    // which needs a request to be there.
    Holds(dialogs.Answers.empty() && dialogs.Requests.size() == 1 &&
              dialogs.Requests.front().Save &&
              dialogs.Requests.front().DefaultExt == QStringLiteral("zfo") &&
              dialogs.Requests.front().Filter == QStringLiteral("Exercices Zifrano|*.zfo") &&
              dialogs.Requests.front().InitialDir == start,
          "Enregistrer asks the save dialog once, in the folder used last");
    Same(Text(Role::Etape), step, "step number after a save");
    if (!choice.Chosen)
        return;
    const QString path = WithDefaultExt(*choice.Chosen);
    // Set even when the save is to fail. After "absent/serie.zfo" this folder does not exist, and
    // StartFolderNow falls back to the program's folder for the next dialog.
    lastFolder = QFileInfo(path).absolutePath();
    const QFileInfo target(path);
    if (choice.What == "a missing folder") {
        expectedReports << Reported(QStringLiteral("Fichier introuvable"), path);
    } else if (choice.What == "below a file" || choice.What == "a name too long") {
        expectedReports << Reported(QStringLiteral("Nom de fichier incorrect"), path);
    } else if (choice.What == "a folder") {
        expectedReports << Reported(
            QStringLiteral("Impossible de remplacer ce qui n'est pas un fichier ordinaire"), path);
        Holds(target.isDir(), "a failed save leaves the folder");
    } else {
        QByteArray bytes;
        const TExerciseSet& set = form->ExerciseSet();
        for (std::int32_t p = 1; p < set.EndPos; ++p)
            bytes +=
                QByteArray::fromStdString(FileLine(set.Operations[static_cast<std::size_t>(p)])) +
                "\r\n";
        QFile file(path);
        Holds(file.open(QIODevice::ReadOnly) && file.readAll() == bytes,
              "the saved file holds the set: " + Str(path));
        // Open judges the file by these bytes, so they must replace what was known of an
        // overwritten one.
        known[path] = bytes;
    }
    const QStringList hidden = QDir(folder.path())
                                   .entryList(QStringList{QStringLiteral(".*")},
                                              QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    Holds(hidden.isEmpty(), "temporary files left behind: " + Str(hidden.join(u' ')));
}

RandomUseTest::TAnswer RandomUseTest::OpenAnswer(bool dialog) {
    std::vector<QString> files;
    for (const auto& [path, bytes] : known)
        files.push_back(path);
    // A drop cannot be cancelled, so it draws from 1: Open relies on that when it reads Chosen
    // without testing it.
    switch (Uniform(dialog ? 0 : 1, 11)) {
    case 0:
        return {std::nullopt, "cancel"};
    case 1:
    case 2:
    case 3:
        return {Pick(files), "a known file"};
    case 4:
    case 5: {
        const QString path = Path(QStringLiteral("octets%1.zfo").arg(Uniform(1, 8)));
        // The file is closed when this block ends, so its bytes are written out before Open has
        // the window read them. A number drawn again overwrites the earlier file, in known as
        // well.
        QFile file(path);
        const QByteArray bytes = RandomBytes();
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            ADD_FAILURE() << "cannot write " << Str(path);
        known[path] = bytes;
        return {path, "random bytes"};
    }
    case 6:
        return {Path(QStringLiteral("absent.zfo")), "a missing file"};
    case 7:
        return {Path(QStringLiteral("dossier.zfo")), "a folder"};
    case 8:
        return {folder.path() + u'/', "a folder with its slash"};
    case 9: {
        const QString path = Path(QStringLiteral("grand.zfo"));
        // Made once, one byte over MemoCapacity, and left out of known, which is how Open can tell
        // that opening it must fail.
        if (!QFileInfo::exists(path)) {
            QFile file(path); // sparse: nothing is written
            if (!file.open(QIODevice::WriteOnly) || !file.resize(MemoCapacity + 1))
                ADD_FAILURE() << "cannot make " << Str(path);
        }
        return {path, "a file too large for the memo"};
    }
    case 10:
        return {Path(QString(300, u'n') + QStringLiteral(".zfo")), "a name too long"};
    default:
        return {Path(QStringLiteral("vide.zfo")), "the empty file"};
    }
}

// known decides the outcome: a path in it must open, and another must fail and leave the memo as
// it was. The dialog adds the default extension and moves lastFolder, even for a failed opening; a
// drop does neither.
void RandomUseTest::Open(bool dialog) {
    const TAnswer choice = OpenAnswer(dialog);
    Log(std::string(dialog ? "Ouvrir " : "drop ") + choice.What +
        (choice.Chosen ? " " + Shown(*choice.Chosen) : ""));
    const QString memoBefore = Find<QPlainTextEdit>(Role::Memo)->toPlainText();
    if (dialog) {
        dialogs.Answers = {choice.Chosen};
        dialogs.Requests.clear();
        const QString start = StartFolderNow();
        Find<QAction>(Role::Ouvrir)->trigger();
        Holds(dialogs.Answers.empty() && dialogs.Requests.size() == 1 &&
                  !dialogs.Requests.front().Save &&
                  dialogs.Requests.front().Filter ==
                      QStringLiteral("Math|*.zfo|Tous les fichiers|*") &&
                  dialogs.Requests.front().DefaultExt == QStringLiteral("zfo") &&
                  dialogs.Requests.front().InitialDir == start,
              "Ouvrir asks the open dialog once, in the folder used last");
        if (choice.Chosen)
            lastFolder = QFileInfo(WithDefaultExt(*choice.Chosen)).absolutePath();
    } else {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(*choice.Chosen)});
        // As a drag does: the window takes it on entering, then the drop.
        const QPoint at = form->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form.get(), &enter);
        Holds(enter.isAccepted(), "the window takes a dragged file");
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form.get(), &drop);
        QApplication::processEvents(); // the file opens once the drop is over
    }
    if (!choice.Chosen)
        return;
    const QString path = dialog ? WithDefaultExt(*choice.Chosen) : *choice.Chosen;
    const auto found = known.find(path);
    if (found == known.end()) {
        // The handler ends before anything changes.
        if (choice.What == "a file too large for the memo")
            expectedReports << Reported(
                QStringLiteral("Le texte dépasse la capacité du mémo\u202F: 4 Mo au plus"), path);
        else
            expectedReports << CantOpen(path, choice.What);
        Same(Find<QPlainTextEdit>(Role::Memo)->toPlainText(), memoBefore,
             "memo after a failed opening");
        return;
    }
    const TFileText text = FileTextOf(found->second);
    // Reported, yet not a failure: the file still opens, with the replacement character at its
    // end.
    if (text.CutUnit)
        expectedReports << QStringLiteral("Le fichier %1 est incomplet\u202F: son dernier "
                                          "caractère, coupé, est remplacé par « \uFFFD ».")
                               .arg(path);
    opened = true;
    index = 0;
    lineCount = static_cast<int>(text.LineCount);
    tab = kFileTab;
    ExpectLineShown(0); // with its own answer when the box is ticked, never the earlier one
    const QTextDocument* memo = Find<QPlainTextEdit>(Role::Memo)->document();
    // A document has at least one block, even for an empty file, whose lineCount is 0.
    Same(memo->blockCount(), std::max(lineCount, 1), "memo lines after opening (the file's)");
    // ExpectLineShown took its line from the memo itself, so this comparison with the file's bytes
    // is what shows that the memo is right. It stops at the first line that differs, where Same
    // gives both texts and the place where they part.
    if (text.Lines) {
        for (int i = 0; i < std::min(memo->blockCount(), int(text.Lines->size())); ++i)
            if (!SameLine(MemoLine(i), text.Lines->at(i))) {
                Same(MemoLine(i), text.Lines->at(i),
                     ("memo line " + std::to_string(i) + " after opening").c_str());
                break;
            }
    }
}

// Edits the memo and leaves the model alone: question and answer stay until a command or an
// opening reads the memo again, lineCount until an opening. CheckFileTab would so notice a window
// that changes them on an edit.
bool RandomUseTest::EditMemo() {
    QPlainTextEdit* memo = Find<QPlainTextEdit>(Role::Memo);
    if (!OnScreen(memo))
        return false;
    memo->setFocus();
    QTextCursor cursor = memo->textCursor();
    // characterCount includes the final paragraph end, so the last place for the cursor is one
    // less; an empty memo gives 0.
    const int length = memo->document()->characterCount() - 1;
    cursor.setPosition(Uniform(0, length));
    memo->setTextCursor(cursor);
    if (length > 20000) {
        Log("memo cleared (too long)");
        memo->clear();
        return true;
    }
    // Typing, pasting, appending a line: a random text of its alphabet, then the edit.
    struct TTextEdit {
        // The rolls 0, 1 and 3 are in this table; 2, 4 and 5 are left to the switch below. The
        // table is searched first, so a case for one of its rolls would not be reached.
        int Roll;
        const char* Alphabet;
        int MaxLength;
        const char* What;
        void (*Edit)(QPlainTextEdit*, const QString&);
    };
    static const TTextEdit textEdits[] = {
        {0, "abc 0123456789+-x:=?@()", 10, "type",
         [](QPlainTextEdit* m, const QString& text) { QTest::keyClicks(m, text); }},
        {1, "7+5=?@\n\n é€(-3)x:\t\xe2\x80\xa8", 30, "paste",
         [](QPlainTextEdit* m, const QString& text) { m->insertPlainText(text); }},
        {3, "0123456789+-x:=?@ ", 25, "append line",
         [](QPlainTextEdit* m, const QString& text) { m->appendPlainText(text); }},
    };
    const int roll = Uniform(0, 5);
    for (const TTextEdit& e : textEdits) {
        if (e.Roll == roll) {
            const QString text = TypedText(e.Alphabet, e.MaxLength);
            Log(std::string("memo: ") + e.What + " " + Shown(text));
            e.Edit(memo, text);
            return true;
        }
    }
    switch (roll) {
    case 2: {
        // At most 40 characters: with a length of 100 and from at 80, to lies in 80 to 100. Equal
        // ends delete nothing.
        const int from = Uniform(0, length);
        const int to = Uniform(from, std::min(length, from + 40));
        Log("memo: delete " + std::to_string(from) + ".." + std::to_string(to));
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        break;
    }
    case 4: {
        static const std::vector<Qt::Key> keys = {Qt::Key_Return, Qt::Key_Backspace,
                                                  Qt::Key_Delete};
        const Qt::Key key = Pick(keys);
        Log("memo: key " + KeyName(key));
        QTest::keyClick(memo, key);
        break;
    }
    default:
        // One roll in six, then one chance in five: about one edit in thirty empties the memo. The
        // others of this roll add a line end.
        if (Chance(0.2)) {
            Log("memo: select all, delete");
            QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(memo, Qt::Key_Delete);
        } else {
            Log("memo: key End, Return");
            QTest::keyClick(memo, Qt::Key_End);
            QTest::keyClick(memo, Qt::Key_Return);
        }
        break;
    }
    return true;
}

// A cancel or a failed opening counts as an action done too, so Act does not draw again.
bool RandomUseTest::OpenThroughMenu() {
    Open(true);
    return true;
}

bool RandomUseTest::DropFile() {
    Open(false);
    return true;
}

// Unlike the two above, this needs its button on screen; otherwise false makes Act draw another
// action.
bool RandomUseTest::SaveFile() {
    return ClickIfOnScreen(Find<QPushButton>(Role::Enregistrer));
}
