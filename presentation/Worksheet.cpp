#include "Worksheet.h"

#include "AdaptedText.h"
#include "CoreText.h"
#include "Errors.h"
#include "FileReplacement.h"
#include "ProfileChoice.h"
#include "StackedText.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFont>
#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageRanges>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QPrintDialog>
#include <QPrinter>
#include <QString>
#include <QStringList>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <vector>

namespace {

constexpr qreal kMarginMm = 15;
constexpr qreal kGutterMm = 8;
constexpr qreal kGapMm = 2;
constexpr qreal kRuleMm = 0.3;
// The least room after a question: a child's handwriting is wider than the print.
constexpr qreal kWritingRoomMm = 25;
constexpr qreal kTightWritingRoomMm = 12;

constexpr int kQuestionPointSize = 15;
// What a pupil still reads at arm's length, the sheet on the desk: few questions get up to this.
constexpr int kLargestQuestionPointSize = 28;
constexpr qreal kMostQuestionPitch = 4; // in line heights, when few rows spread down the page
constexpr int kAnswerPointSize = 12;
constexpr int kTitlePointSize = 18;
constexpr int kLabelPointSize = 13;
constexpr int kFooterPointSize = 9;
// Only a page too narrow for one column at the usual size gets smaller print, down to this.
constexpr int kSmallestPointSize = 8;
constexpr int kMostQuestionColumns = 3;
constexpr int kMostAnswerColumns = 4;
// Row pitches in line heights, loosest first: rows close up before a part takes another page.
constexpr qreal kQuestionPitch[] = {2.2, 1.8};
constexpr qreal kAnswerPitch[] = {1.6, 1.25};

// "Version adaptée": larger type, in at most two columns and ten exercises a page.
constexpr int kAdaptedQuestionPointSize = 24;
constexpr int kAdaptedLargestPointSize = 36;
constexpr int kAdaptedMostColumns = 2;
constexpr std::size_t kAdaptedMostPerPage = 10;

const QColor kInk(0, 0, 0);
const QColor kNumberInk(85, 85, 85);
const QColor kRuleInk(140, 140, 140);

QFont SansFont(qreal pointSize, bool bold = false) {
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

// On paper a fraction's parts are smaller than the text, so that a stacked fraction fits
// between the rows of a sheet.
constexpr qreal kPaperPartScale = 0.8;
// The "version adaptée" keeps them near the text's size: its pupils read small digits badly.
constexpr qreal kAdaptedPartScale = 0.9;

// The width of a piece of a cell's text: its fractions stacked.
qreal Advance(const QFontMetricsF& metrics, const QFont& font, const QString& text,
              const QPaintDevice& device, qreal partScale = kPaperPartScale) {
    const TStackedText stacked(text, partScale);
    return stacked.Stacks() ? stacked.Measure(font, &device).Width
                            : metrics.horizontalAdvance(text);
}

// Draws a piece of a cell's text on its baseline, its fractions stacked, in the formats given
// (an adapted version's digit colours).
void DrawPiece(QPainter& painter, QPointF at, const QFont& font, const QString& text,
               qreal partScale = kPaperPartScale, const TLineFormats& formats = {}) {
    const TStackedText stacked(text, partScale);
    if (stacked.Stacks()) {
        stacked.Paint(painter, at, font, formats ? formats(stacked.Text()) : TTextFormats());
        return;
    }
    DrawFormattedText(painter, at, text, font, formats ? formats(text) : TTextFormats());
}

struct TItem {
    QString Number;   // "12."
    QString Question; // "(−3) × 4 = …"
    // The answer key's line, the exercise completed: "(−3) × 4 = " and "−12" in bold, then
    // what follows the answer ("" here; " × 4 = 24" for "… × 4 = 24").
    QString KeyLead;
    QString Solution;
    QString KeyTail;
};

// Where the answer stands in the completed exercise, so that the key prints it in bold.
TItem ItemOf(const TQuestion& q, std::size_t number) {
    TItem item{QString::number(number) + QLatin1Char('.'), CoreText(q.Printed), {}, {}, {}};
    const QString corrected = CoreText(q.Corrected);
    const QString answer = CoreText(q.ShownAnswer);
    const QString printed = item.Question;
    const qsizetype hidden = printed.indexOf(QChar(0x2026));
    if (!answer.isEmpty() && hidden >= 0 && corrected.startsWith(printed.left(hidden))) {
        QString tail = printed.mid(hidden + 1);
        const QString after = corrected.mid(hidden);
        const qsizetype end = after.size() - tail.size();
        if (end >= 0 && after.endsWith(tail)) {
            item.KeyLead = printed.left(hidden);
            item.Solution = after.left(end);
            // A fraction's numerator found ("1 = …/4"): the whole fraction is the answer, so
            // that it stands stacked.
            if (tail.startsWith(QLatin1Char('/'))) {
                qsizetype below = 1;
                while (below < tail.size() && tail[below].isDigit())
                    ++below;
                item.Solution += tail.left(below);
                tail.remove(0, below);
            }
            item.KeyTail = tail;
            return item;
        }
    }
    item.KeyLead = corrected; // no term to find: the line as the séance corrects it
    return item;
}

std::vector<TItem> Items(const std::vector<TQuestion>& questions) {
    std::vector<TItem> items;
    items.reserve(questions.size());
    for (const TQuestion& q : questions)
        items.push_back(ItemOf(q, items.size() + 1));
    return items;
}

QString Title(std::size_t count) {
    if (count == 0)
        return QStringLiteral("Calcul mental");
    return QStringLiteral("Calcul mental — %1 %2")
        .arg(count)
        .arg(count == 1 ? QStringLiteral("exercice") : QStringLiteral("exercices"));
}

// Numbered cells in columns. Cells run down a column, then on to the next one.
struct TGrid {
    bool Answers = false;
    QFont NumberFont;
    QFont TextFont;
    QFont SolutionFont;
    int Columns = 1;
    qreal ColumnWidth = 0;
    qreal NumberWidth = 0; // the widest number; numbers are right-aligned in it
    qreal Ascent = 0;
    qreal LineSpacing = 0;
    qreal RowPitch = 0;
    qreal PartScale = kPaperPartScale; // of its stacked fractions
};

// The rows count cells take in the grid's columns.
std::size_t RowsOf(const TGrid& grid, std::size_t count) {
    const auto columns = static_cast<std::size_t>(grid.Columns);
    return (count + columns - 1) / columns;
}

struct TPage {
    const TGrid* Grid = nullptr;
    bool OpensPart = false; // the first page of the questions or of the answer key
    std::size_t First = 0;
    std::size_t Count = 0;
    qreal RowPitch = 0; // its rows spread down the page; 0: the grid's
};

class TCellWidths;

class TLayout {
public:
    explicit TLayout(QPagedPaintDevice& device, const TWorksheetVersion& version = {})
        : device_(device), version_(OnPaper(version)), dpi_(device.logicalDpiY()),
          Width(device.width()), Height(device.height()) {}

    [[nodiscard]] const TWorksheetVersion& Version() const noexcept { return version_; }
    // The questions' usual size, the largest that few get, and their most columns.
    [[nodiscard]] int QuestionPointSize() const {
        return version_.Adapted ? kAdaptedQuestionPointSize : kQuestionPointSize;
    }
    [[nodiscard]] int LargestQuestionPointSize() const {
        return version_.Adapted ? kAdaptedLargestPointSize : kLargestQuestionPointSize;
    }
    [[nodiscard]] int MostQuestionColumns() const {
        return version_.Adapted ? kAdaptedMostColumns : kMostQuestionColumns;
    }
    // The questions' face; in the version adaptée their numbers are in the profile's face too.
    [[nodiscard]] QFont QuestionFont(int pointSize, bool bold = false) const {
        const QFont font = SansFont(pointSize, bold);
        return version_.Adapted ? AdaptedFont(font, version_.Profile) : font;
    }
    [[nodiscard]] qreal PartScale(bool answers) const {
        return version_.Adapted && !answers ? kAdaptedPartScale : kPaperPartScale;
    }

    [[nodiscard]] qreal Mm(qreal mm) const { return mm * dpi_ / 25.4; }
    [[nodiscard]] QFontMetricsF Metrics(const QFont& font) const {
        return QFontMetricsF(font, &device_);
    }
    [[nodiscard]] const QPaintDevice& Device() const { return device_; }

    // The largest size up to `pointSize` at which the text fits the width.
    [[nodiscard]] QFont FittedFont(int pointSize, bool bold, const QString& text,
                                   qreal width) const {
        QFont font = SansFont(pointSize, bold);
        while (font.pointSize() > kSmallestPointSize &&
               Metrics(font).horizontalAdvance(text) > width)
            font.setPointSize(font.pointSize() - 1);
        return font;
    }

    // The most columns, then the largest print, whose cells hold the widest number and text and
    // the writing room: a pupil reads 15 points easily, and columns save paper. Only when even
    // one column of small print cannot hold all that does the writing room shrink.
    [[nodiscard]] TGrid FitGrid(const std::vector<TItem>& items, TCellWidths& widths) const;

    // Shares the cells out between pages, the first one starting below `firstTop`, and picks
    // the loosest row pitch that needs no more pages than the tightest.
    [[nodiscard]] std::vector<TPage> Paginate(TGrid& grid, std::size_t count,
                                              qreal firstTop) const {
        const qreal(&pitches)[2] = grid.Answers ? kAnswerPitch : kQuestionPitch;
        const qreal loosest = pitches[0] * grid.LineSpacing;
        const qreal tightest = pitches[1] * grid.LineSpacing;
        const std::size_t fewest = Split(grid, count, firstTop, tightest).size();
        constexpr int kSteps = 20;
        for (int step = 0; step <= kSteps; ++step) {
            const qreal pitch = loosest + (tightest - loosest) * step / kSteps;
            std::vector<TPage> pages = Split(grid, count, firstTop, pitch);
            if (pages.size() <= fewest) {
                grid.RowPitch = pitch;
                return pages;
            }
        }
        grid.RowPitch = tightest;
        return Split(grid, count, firstTop, tightest);
    }

    // Questions that the usual print puts on one page get larger print, up to what a pupil reads
    // at arm's length, in as few columns as then fit, and their rows spread down the page: ten
    // exercises do not sit in the top third of the sheet. When even one size larger does not fit
    // one page, the grid is left as it was.
    void Enlarge(TGrid& grid, const std::vector<TItem>& items, TCellWidths& widths,
                 qreal firstTop) const;

    // The version adaptée's pages hold at most ten exercises, far fewer than a page takes: the
    // rows of each spread down it as Enlarge spreads a single page's, its foot not left empty.
    void Spread(std::vector<TPage>& pages, const TGrid& grid, qreal firstTop) const {
        for (TPage& page : pages)
            page.RowPitch =
                std::max(grid.RowPitch,
                         SpreadPitch(grid, page.Count, RoomBelow(page.OpensPart ? firstTop : 0)));
    }

    [[nodiscard]] QFont FooterFont() const { return SansFont(kFooterPointSize); }
    [[nodiscard]] qreal FooterHeight() const { return Metrics(FooterFont()).lineSpacing() + Mm(3); }

private:
    [[nodiscard]] qreal RoomBelow(qreal top) const { return Height - FooterHeight() - top; }
    // The pitch of rows spread over room, up to the loosest that still reads as one sheet.
    [[nodiscard]] static qreal SpreadPitch(const TGrid& grid, std::size_t count, qreal room) {
        const std::size_t rows = RowsOf(grid, count);
        const qreal most = kMostQuestionPitch * grid.LineSpacing;
        return rows == 0 ? most : std::min(most, room / static_cast<qreal>(rows));
    }

    [[nodiscard]] TGrid MeasureGrid(const std::vector<TItem>& items, bool answers,
                                    int pointSize) const {
        TGrid grid;
        grid.Answers = answers;
        grid.NumberFont = answers ? SansFont(pointSize, true) : QuestionFont(pointSize, true);
        grid.TextFont = answers ? SansFont(pointSize) : QuestionFont(pointSize);
        grid.SolutionFont = SansFont(pointSize, true);
        grid.PartScale = PartScale(answers);
        const QFontMetricsF number = Metrics(grid.NumberFont);
        for (const TItem& item : items)
            grid.NumberWidth = std::max(grid.NumberWidth, number.horizontalAdvance(item.Number));
        const QFontMetricsF text = Metrics(grid.TextFont);
        grid.Ascent = text.ascent();
        grid.LineSpacing = text.lineSpacing();
        // Stacked fractions stand above and below the line: the rows make room for them.
        qreal descent = text.descent();
        for (const TItem& item : items) {
            for (const QString& piece : answers
                                            ? QStringList{item.KeyLead, item.Solution, item.KeyTail}
                                            : QStringList{item.Question}) {
                const TStackedText stacked(piece, grid.PartScale);
                if (!stacked.Stacks())
                    continue;
                const TStackedText::TExtent extent = stacked.Measure(grid.TextFont, &device_);
                grid.Ascent = std::max(grid.Ascent, extent.Ascent);
                descent = std::max(descent, extent.Descent);
            }
        }
        grid.LineSpacing = std::max(grid.LineSpacing, grid.Ascent + descent + text.leading());
        grid.RowPitch = (answers ? kAnswerPitch : kQuestionPitch)[0] * grid.LineSpacing;
        return grid;
    }

    [[nodiscard]] std::vector<TPage> Split(const TGrid& grid, std::size_t count, qreal firstTop,
                                           qreal pitch) const {
        const auto cellsBelow = [&](qreal top) {
            const qreal rows = std::floor(RoomBelow(top) / pitch);
            return static_cast<std::size_t>(grid.Columns) *
                   static_cast<std::size_t>(std::max(1.0, rows));
        };
        std::vector<TPage> pages;
        for (std::size_t first = 0; first < count;) {
            const bool opens = first == 0;
            std::size_t n = std::min(cellsBelow(opens ? firstTop : 0), count - first);
            if (version_.Adapted && !grid.Answers)
                n = std::min(n, kAdaptedMostPerPage);
            pages.push_back({&grid, opens, first, n});
            first += n;
        }
        return pages;
    }

    // Paper is black on white, whatever the screen's contrast: the digits get the colours that
    // stand out on white.
    static TWorksheetVersion OnPaper(TWorksheetVersion version) {
        version.Profile = PaperProfile(version.Profile);
        return version;
    }

    QPagedPaintDevice& device_;
    const TWorksheetVersion version_;
    qreal dpi_;

public:
    const qreal Width;
    const qreal Height;
};

// The widest cell of a grid at a size, without measuring every item at every size tried: each
// item is measured once at one size, which tells which items may be the widest at another
// (metrics grow nearly in proportion to the size); only those are measured there, each once. A
// width so found is never more than the true one, so a grid it rules out is rightly ruled out;
// the grid it lets through is then checked against every item (Confirm). Hundreds of long
// questions in both directions, measured at every size, held the window for seconds.
class TCellWidths {
public:
    TCellWidths(const TLayout& layout, const std::vector<TItem>& items, bool answers)
        : layout_(layout), items_(items), answers_(answers),
          reference_(answers ? kAnswerPointSize : layout.QuestionPointSize()),
          wide_(items.size(), false) {
        for (std::size_t i = 0; i < items.size(); ++i)
            (void)At(i, reference_);
    }

    [[nodiscard]] bool Answers() const noexcept { return answers_; }

    // The widest text and answer room of a cell at pointSize, of the items that may be widest;
    // once one makes lead (the number and its gap) and it wider than the page, that one: the
    // grid will not do in any number of columns.
    [[nodiscard]] qreal Widest(int pointSize, qreal roomMm, qreal lead = 0,
                               qreal page = std::numeric_limits<qreal>::max()) {
        const qreal scale = qreal(pointSize) / reference_;
        std::vector<std::pair<qreal, std::size_t>> estimates;
        estimates.reserve(items_.size());
        qreal most = 0;
        for (std::size_t i = 0; i < items_.size(); ++i) {
            const TWidth& w = *measured_[reference_][i];
            estimates.emplace_back(
                Cell({w.Lead * scale, w.Solution * scale, w.Tail * scale}, roomMm), i);
            most = std::max(most, estimates.back().first);
        }
        // The widest first, so that a grid too narrow is known at the first measure.
        std::sort(estimates.begin(), estimates.end(), std::greater<>());
        qreal widest = 0;
        for (const auto& [estimate, i] : estimates) {
            if (estimate < kShare * most && !wide_[i])
                continue;
            widest = std::max(widest, Cell(At(i, pointSize), roomMm));
            if (lead + widest > page)
                break;
        }
        return widest;
    }

    // True when no item's cell is wider at pointSize than `said`, the width the grid was chosen
    // by; otherwise those that are will be measured from now on, and it is false.
    [[nodiscard]] bool Confirm(int pointSize, qreal roomMm, qreal said) {
        bool confirmed = true;
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (Cell(At(i, pointSize), roomMm) > said) {
                wide_[i] = true;
                confirmed = false;
            }
        }
        return confirmed;
    }

private:
    // Measure only the items whose estimate comes within this share of the widest's.
    static constexpr qreal kShare = 0.95;

    struct TWidth {
        qreal Lead = 0;     // the question, or the key's line before its answer
        qreal Solution = 0; // the answer, in bold
        qreal Tail = 0;     // the key's line after its answer
    };

    [[nodiscard]] qreal Cell(TWidth w, qreal roomMm) const {
        // The answer is to be written where the key prints it: leave it room and more.
        return answers_
                   ? w.Lead + w.Solution + w.Tail
                   : w.Lead + layout_.Mm(kGapMm) + std::max(layout_.Mm(roomMm), 1.5 * w.Solution);
    }

    const TWidth& At(std::size_t item, int pointSize) {
        std::vector<std::optional<TWidth>>& sized = measured_[pointSize];
        if (sized.empty())
            sized.resize(items_.size());
        if (!sized[item]) {
            const QFont plain = answers_ ? SansFont(pointSize) : layout_.QuestionFont(pointSize);
            const QFont bold = SansFont(pointSize, true);
            const qreal scale = layout_.PartScale(answers_);
            const QFontMetricsF text = layout_.Metrics(plain);
            const QFontMetricsF solution = layout_.Metrics(bold);
            const QPaintDevice& device = layout_.Device();
            const TItem& it = items_[item];
            sized[item] = answers_ ? TWidth{Advance(text, plain, it.KeyLead, device),
                                            Advance(solution, bold, it.Solution, device),
                                            Advance(text, plain, it.KeyTail, device)}
                                   : TWidth{Advance(text, plain, it.Question, device, scale),
                                            Advance(solution, bold, it.Solution, device), 0};
        }
        return *sized[item];
    }

    const TLayout& layout_;
    const std::vector<TItem>& items_;
    bool answers_;
    int reference_;
    std::map<int, std::vector<std::optional<TWidth>>> measured_;
    std::vector<bool> wide_; // found wider than estimated: always measured
};

TGrid TLayout::FitGrid(const std::vector<TItem>& items, TCellWidths& widths) const {
    const bool answers = widths.Answers();
    const int largest = answers ? kAnswerPointSize : QuestionPointSize();
    const int mostColumns = answers ? kMostAnswerColumns : MostQuestionColumns();
    for (;;) {
        std::optional<TGrid> fitted;
        int fittedSize = 0;
        qreal fittedRoom = 0;
        qreal fittedWidest = 0;
        for (const qreal room : {kWritingRoomMm, kTightWritingRoomMm}) {
            for (int size = largest; size >= kSmallestPointSize && !fitted; --size) {
                TGrid grid = MeasureGrid(items, answers, size);
                const qreal lead = grid.NumberWidth + Mm(kGapMm);
                const qreal widest = widths.Widest(size, room, lead, Width);
                const qreal cell = lead + widest;
                for (int columns = mostColumns; columns >= 1; --columns) {
                    const qreal width = (Width - (columns - 1) * Mm(kGutterMm)) / columns;
                    if (cell <= width) {
                        grid.Columns = columns;
                        grid.ColumnWidth = width;
                        fitted = grid;
                        fittedSize = size;
                        fittedRoom = room;
                        fittedWidest = widest;
                        break;
                    }
                }
            }
            if (fitted)
                break;
        }
        if (!fitted) {
            // Too narrow a page even for small print: one column, the text runs into the margin.
            TGrid grid = MeasureGrid(items, answers, kSmallestPointSize);
            grid.ColumnWidth = Width;
            return grid;
        }
        if (widths.Confirm(fittedSize, fittedRoom, fittedWidest))
            return *fitted;
    }
}

// Questions that the usual print puts on one page get larger print, up to what a pupil reads
// at arm's length, in as few columns as then fit, and their rows spread down the page: ten
// exercises do not sit in the top third of the sheet. When even one size larger does not fit
// one page, the grid is left as it was.
void TLayout::Enlarge(TGrid& grid, const std::vector<TItem>& items, TCellWidths& widths,
                      qreal firstTop) const {
    const qreal room = RoomBelow(firstTop);
    for (int size = LargestQuestionPointSize(); size > QuestionPointSize(); --size) {
        TGrid larger = MeasureGrid(items, false, size);
        const qreal lead = larger.NumberWidth + Mm(kGapMm);
        const qreal widest = widths.Widest(size, kWritingRoomMm, lead, Width);
        const qreal cell = lead + widest;
        for (int columns = 1; columns <= MostQuestionColumns(); ++columns) {
            const qreal width = (Width - (columns - 1) * Mm(kGutterMm)) / columns;
            larger.Columns = columns;
            const auto rows = static_cast<qreal>(RowsOf(larger, items.size()));
            if (cell > width || rows * kQuestionPitch[0] * larger.LineSpacing > room)
                continue;
            if (!widths.Confirm(size, kWritingRoomMm, widest)) {
                ++size; // this size again, every item that may be wider measured
                break;
            }
            larger.ColumnWidth = width;
            larger.RowPitch = SpreadPitch(larger, items.size(), room);
            grid = larger;
            return;
        }
    }
}

// The pupil's header: "Nom :" and "Date :" with lines to write on, then the title and a rule.
struct THeader {
    QFont LabelFont;
    QFont TitleFont;
    qreal LabelBaseline = 0;
    qreal TitleBaseline = 0;
    qreal Rule = 0;
    qreal Height = 0; // where the cells start
};

THeader MeasureHeader(const TLayout& layout, const QString& title, bool pupil) {
    THeader header;
    qreal titleTop = 0;
    if (pupil) {
        header.LabelFont = SansFont(kLabelPointSize);
        const QFontMetricsF label = layout.Metrics(header.LabelFont);
        header.LabelBaseline = label.ascent() + layout.Mm(4);
        titleTop = header.LabelBaseline + label.descent() + layout.Mm(9);
    }
    header.TitleFont = layout.FittedFont(kTitlePointSize, true, title, layout.Width);
    const QFontMetricsF metrics = layout.Metrics(header.TitleFont);
    header.TitleBaseline = titleTop + metrics.ascent();
    header.Rule = header.TitleBaseline + metrics.descent() + layout.Mm(2);
    header.Height = header.Rule + layout.Mm(pupil ? 7 : 6);
    return header;
}

void PaintHeader(QPainter& painter, const TLayout& layout, const THeader& header,
                 const QString& title, bool pupil, const QString& pupilName = {}) {
    const QPen rule(kRuleInk, layout.Mm(kRuleMm));
    if (pupil) {
        const QString name = QStringLiteral("Nom\u202F:");
        const QString date = QStringLiteral("Date\u202F:");
        const QFontMetricsF label = layout.Metrics(header.LabelFont);
        const qreal y = header.LabelBaseline;
        const qreal dateX = layout.Width * 0.64;
        painter.setFont(header.LabelFont);
        painter.setPen(kInk);
        painter.drawText(QPointF(0, y), name);
        painter.drawText(QPointF(dateX, y), date);
        painter.setPen(rule);
        painter.drawLine(QPointF(label.horizontalAdvance(name) + layout.Mm(kGapMm), y),
                         QPointF(dateX - layout.Mm(kGutterMm), y));
        if (!pupilName.isEmpty()) {
            // The pupil's own sheet: their name already on its line.
            painter.setPen(kInk);
            painter.drawText(
                QPointF(label.horizontalAdvance(name) + 2 * layout.Mm(kGapMm), y - layout.Mm(1)),
                pupilName);
            painter.setPen(rule);
        }
        painter.drawLine(QPointF(dateX + label.horizontalAdvance(date) + layout.Mm(kGapMm), y),
                         QPointF(layout.Width, y));
    }
    // The pupil's title is centred; the key's sits left, as a heading.
    const qreal width = layout.Metrics(header.TitleFont).horizontalAdvance(title);
    const qreal x = pupil ? std::max(0.0, (layout.Width - width) / 2) : 0;
    painter.setFont(header.TitleFont);
    painter.setPen(kInk);
    painter.drawText(QPointF(x, header.TitleBaseline), title);
    painter.setPen(rule);
    painter.drawLine(QPointF(0, header.Rule), QPointF(layout.Width, header.Rule));
}

void PaintCells(QPainter& painter, const TLayout& layout, const std::vector<TItem>& items,
                const TPage& page, qreal top) {
    const TGrid& grid = *page.Grid;
    const QFontMetricsF number = layout.Metrics(grid.NumberFont);
    const QFontMetricsF text = layout.Metrics(grid.TextFont);
    const qreal gap = layout.Mm(kGapMm);
    // A part's last page shares its cells out evenly between the columns.
    const std::size_t rows = RowsOf(grid, page.Count);
    const qreal pitch = page.RowPitch > 0 ? page.RowPitch : grid.RowPitch;
    for (std::size_t k = 0; k < page.Count; ++k) {
        const TItem& item = items[page.First + k];
        const qreal x = static_cast<qreal>(k / rows) * (grid.ColumnWidth + layout.Mm(kGutterMm));
        const qreal y = top + static_cast<qreal>(k % rows) * pitch + grid.Ascent;
        painter.setFont(grid.NumberFont);
        painter.setPen(kNumberInk);
        painter.drawText(QPointF(x + grid.NumberWidth - number.horizontalAdvance(item.Number), y),
                         item.Number);
        const qreal textX = x + grid.NumberWidth + gap;
        painter.setFont(grid.TextFont);
        painter.setPen(kInk);
        const QPaintDevice& device = *painter.device();
        if (grid.Answers) {
            // The answer in bold, in its place in the exercise, so that the teacher's eye finds it.
            DrawPiece(painter, QPointF(textX, y), grid.TextFont, item.KeyLead);
            const qreal answerX = textX + Advance(text, grid.TextFont, item.KeyLead, device);
            DrawPiece(painter, QPointF(answerX, y), grid.SolutionFont, item.Solution);
            DrawPiece(painter,
                      QPointF(answerX + Advance(layout.Metrics(grid.SolutionFont),
                                                grid.SolutionFont, item.Solution, device),
                              y),
                      grid.TextFont, item.KeyTail);
            continue;
        }
        if (layout.Version().Adapted)
            DrawPiece(painter, QPointF(textX, y), grid.TextFont, item.Question, grid.PartScale,
                      DigitFormatsOf(layout.Version().Profile));
        else
            DrawPiece(painter, QPointF(textX, y), grid.TextFont, item.Question, grid.PartScale);
        if (const qreal textEnd =
                textX + Advance(text, grid.TextFont, item.Question, device, grid.PartScale);
            textEnd + gap < x + grid.ColumnWidth) {
            painter.setPen(QPen(kRuleInk, layout.Mm(kRuleMm)));
            painter.drawLine(QPointF(textEnd + gap, y), QPointF(x + grid.ColumnWidth, y));
        }
    }
}

void PaintFooter(QPainter& painter, const TLayout& layout, int number, int total) {
    if (total < 2)
        return;
    const QFont font = layout.FooterFont();
    const QFontMetricsF metrics = layout.Metrics(font);
    const QString footer = QStringLiteral("%1 / %2").arg(number).arg(total);
    painter.setFont(font);
    painter.setPen(kNumberInk);
    painter.drawText(QPointF((layout.Width - metrics.horizontalAdvance(footer)) / 2,
                             layout.Height - metrics.descent()),
                     footer);
}

} // namespace

namespace {

// A part of the document: a pupil's questions or an answer key, each from a new page.
struct TPart {
    QString Title;
    QString Name; // on the pupil's name line
    bool Pupil = true;
    std::vector<TItem> Items;
    THeader Header;
    TGrid Grid;
    std::vector<TPage> Pages;
};

// Paints the pages of the parts in order, numbered through the whole document; the device's
// page ranges choose the pages.
bool PaintParts(std::deque<TPart>& parts, const TLayout& layout, QPagedPaintDevice& device) {
    std::vector<std::pair<const TPart*, const TPage*>> pages;
    for (const TPart& part : parts)
        for (const TPage& page : part.Pages)
            pages.emplace_back(&part, &page);
    const QPageRanges ranges = device.pageRanges();
    const int total = static_cast<int>(pages.size());
    QPainter painter;
    for (int number = 1; number <= total; ++number) {
        if (!ranges.isEmpty() && !ranges.contains(number))
            continue;
        if (!painter.isActive()) {
            if (!painter.begin(&device))
                return false;
        } else if (!device.newPage()) {
            return false;
        }
        const auto [part, page] = pages[static_cast<std::size_t>(number - 1)];
        qreal top = 0;
        if (page->OpensPart) {
            PaintHeader(painter, layout, part->Header, part->Title, part->Pupil, part->Name);
            top = part->Header.Height;
        }
        if (part->Items.empty()) {
            painter.setFont(part->Grid.TextFont);
            painter.setPen(kInk);
            painter.drawText(QPointF(0, top + part->Grid.Ascent),
                             QStringLiteral("Aucun exercice."));
        }
        PaintCells(painter, layout, part->Items, *page, top);
        PaintFooter(painter, layout, number, total);
    }
    // No page chosen is nothing to print, not a failure.
    return !painter.isActive() || painter.end();
}

void SetMargins(QPagedPaintDevice& device) {
    device.setPageMargins(QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                          QPageLayout::Millimeter);
}

// version: the usual sheets, or their "version adaptée": the pupils' questions as the profile
// draws them, the keys as in the usual sheets.
bool PaintSheets(const std::vector<TWorksheetSheet>& sheets, QPagedPaintDevice& device,
                 const TWorksheetVersion& version) {
    SetMargins(device);
    const TLayout layout(device, version);
    std::deque<TPart> parts; // a deque: the pages point into their part's grid
    std::deque<TPart> keys;
    for (const TWorksheetSheet& sheet : sheets) {
        TPart& part = parts.emplace_back();
        part.Title = sheet.Title;
        part.Name = sheet.Name;
        part.Items = Items(sheet.Questions);
        if (version.Adapted)
            for (TItem& item : part.Items)
                item.Question = AdaptedCaption(item.Question, version.Profile);
        part.Header = MeasureHeader(layout, part.Title, true);
        TCellWidths questionWidths(layout, part.Items, false);
        part.Grid = layout.FitGrid(part.Items, questionWidths);
        part.Pages = layout.Paginate(part.Grid, part.Items.size(), part.Header.Height);
        if (part.Pages.size() == 1 && !part.Items.empty())
            layout.Enlarge(part.Grid, part.Items, questionWidths, part.Header.Height);
        if (version.Adapted)
            layout.Spread(part.Pages, part.Grid, part.Header.Height);
        if (part.Items.empty()) {
            part.Pages.push_back({&part.Grid, true, 0, 0});
            continue;
        }
        TPart& key = keys.emplace_back();
        key.Title = sheet.Name.isEmpty() ? QStringLiteral("Corrigé")
                                         : QStringLiteral("Corrigé — ") + sheet.Name;
        key.Pupil = false;
        key.Items = Items(sheet.Questions);
        key.Header = MeasureHeader(layout, key.Title, false);
        TCellWidths answerWidths(layout, key.Items, true);
        key.Grid = layout.FitGrid(key.Items, answerWidths);
        key.Pages = layout.Paginate(key.Grid, key.Items.size(), key.Header.Height);
    }
    // The pupils' sheets first, handed out; the keys after them, kept by the teacher.
    for (TPart& key : keys)
        parts.push_back(std::move(key));
    for (TPart& part : parts)
        for (TPage& page : part.Pages)
            page.Grid = &part.Grid;
    return PaintParts(parts, layout, device);
}

} // namespace

bool PaintWorksheets(const std::vector<TWorksheetSheet>& sheets, QPagedPaintDevice& device) {
    return PaintSheets(sheets, device, {});
}

bool PaintWorksheet(const std::vector<TQuestion>& exercises, QPagedPaintDevice& device,
                    const TWorksheetVersion& version) {
    return PaintSheets({{Title(exercises.size()), QString(), exercises}}, device, version);
}

bool PaintDiplomas(const std::vector<TDiploma>& diplomas, QPagedPaintDevice& device) {
    SetMargins(device);
    const TLayout layout(device);
    QPainter painter;
    for (const TDiploma& diploma : diplomas) {
        if (!painter.isActive()) {
            if (!painter.begin(&device))
                return false;
        } else if (!device.newPage()) {
            return false;
        }
        const qreal width = layout.Width;
        qreal y = layout.Mm(25);
        // Each line centred, at the largest size up to its own that fits the page's width.
        const auto line = [&](const QString& text, int pointSize, bool bold, qreal after) {
            const QFont font = layout.FittedFont(pointSize, bold, text, width);
            const QFontMetricsF metrics = layout.Metrics(font);
            painter.setFont(font);
            painter.setPen(kInk);
            y += metrics.ascent();
            painter.drawText(QPointF((width - metrics.horizontalAdvance(text)) / 2, y), text);
            y += metrics.descent() + layout.Mm(after);
        };
        line(QStringLiteral("Diplôme de calcul mental"), 30, true, 14);
        line(QStringLiteral("Ceinture ") + diploma.Belt, 40, true, 8);
        // The belt itself, its colour in a band with a dark edge so that white shows, its name
        // written below it: never the colour alone.
        const QRectF band((width - layout.Mm(120)) / 2, y, layout.Mm(120), layout.Mm(22));
        painter.setPen(QPen(QColor(0x30, 0x30, 0x30), layout.Mm(0.8)));
        painter.setBrush(diploma.Colour);
        painter.drawRoundedRect(band, layout.Mm(4), layout.Mm(4));
        painter.setBrush(Qt::NoBrush);
        y = band.bottom() + layout.Mm(4);
        line(QStringLiteral("(") + diploma.Belt + QStringLiteral(")"), 16, false, 14);
        line(QStringLiteral("obtenue par"), 20, false, 6);
        line(diploma.FirstName, 44, true, 14);
        line(QStringLiteral("le ") + diploma.Date, 20, false, 0);
    }
    return !painter.isActive() || painter.end();
}

bool PaintReport(const QString& title, const QStringList& lines, QPagedPaintDevice& device) {
    SetMargins(device);
    const TLayout layout(device);
    const QFont titleFont = layout.FittedFont(kTitlePointSize, true, title, layout.Width);
    const QFont textFont = SansFont(kQuestionPointSize - 2);
    const QFontMetricsF titleMetrics = layout.Metrics(titleFont);
    const QFontMetricsF text = layout.Metrics(textFont);
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    painter.setPen(kInk);
    painter.setFont(titleFont);
    qreal y = titleMetrics.ascent();
    painter.drawText(QPointF(0, y), title);
    y += titleMetrics.descent() + layout.Mm(6);
    painter.setFont(textFont);
    const qreal pitch = text.lineSpacing() * 1.4;
    for (const QString& line : lines) {
        if (y + pitch > layout.Height - layout.FooterHeight()) {
            if (!device.newPage())
                return false;
            y = 0;
        }
        y += pitch;
        painter.drawText(QPointF(0, y), text.elidedText(line, Qt::ElideRight, layout.Width));
    }
    return painter.end();
}

namespace {

// Paints as the print dialog set the printer up: a PDF file is made in memory and then written
// as a save writes a file.
void PrintOn(QPrinter& printer, const std::function<bool(QPagedPaintDevice&)>& paint) {
    if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty()) {
        if (!paint(printer))
            throw EPlatformError(QStringLiteral("Impossible d'imprimer la fiche"));
        return;
    }
    // Qt's PDF engine writes straight into the file and ignores a failed write: on a full disk
    // the earlier PDF would be left cut short, and nothing said.
    const QString path = printer.outputFileName();
    AboutFile(path, [&] {
        QBuffer pdf;
        pdf.open(QIODevice::WriteOnly);
        {
            QPdfWriter writer(&pdf);
            writer.setPdfVersion(printer.pdfVersion());
            writer.setResolution(printer.resolution());
            writer.setPageLayout(printer.pageLayout());
            writer.setPageRanges(printer.pageRanges());
            writer.setTitle(printer.docName());
            writer.setCreator(printer.creator());
            if (!paint(writer))
                throw EPlatformError(QStringLiteral("Impossible d'imprimer la fiche"));
        }
        if (!pdf.data().isEmpty())
            ReplaceFile(path, pdf.data());
    });
}

// Qt's print dialog opens with its options folded away behind "Options >>", the button of its
// reset role (it offers no option to open unfolded): unfolded, the tab in front, the choice it
// holds is seen at once.
void ShowOptionTab(QPrintDialog& dialog, QWidget* tab) {
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
        for (QAbstractButton* button : buttons->buttons())
            if (buttons->buttonRole(button) == QDialogButtonBox::ResetRole)
                button->click();
    for (QWidget* holder = tab->parentWidget(); holder; holder = holder->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(holder)) {
            tabs->setCurrentWidget(tab);
            break;
        }
}

// tabs: option tabs of ours, the first one shown. pdf: where the dialog was last used, the PDF
// file it wrote (empty: a printer); handed back as it is used now.
bool PrintThrough(const QString& docName, const QString& title, QWidget* parent,
                  const std::function<bool(QPagedPaintDevice&)>& paint,
                  const QList<QWidget*>& tabs = {}, const std::function<void()>& accepted = {},
                  QString* pdf = nullptr) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(docName);
    if (pdf && !pdf->isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(*pdf);
    }
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(title);
    if (!tabs.isEmpty()) {
        dialog.setOptionTabs(tabs);
        ShowOptionTab(dialog, tabs.front());
    }
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (accepted)
        accepted();
    PrintOn(printer, paint);
    if (pdf)
        *pdf = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
    return true;
}

} // namespace

void PrintWorksheetOn(const std::vector<TQuestion>& set, QPrinter& printer,
                      const TWorksheetVersion& version) {
    PrintOn(printer,
            [&](QPagedPaintDevice& device) { return PaintWorksheet(set, device, version); });
}

bool PrintWorksheet(const std::vector<TQuestion>& set, QWidget* parent, TWorksheetVersion* version,
                    QString* pdf) {
    TWorksheetVersion chosen = version ? *version : TWorksheetVersion{};
    // A tab of the dialog's options: the version and its profile. The dialog takes it.
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("FicheAdaptee"));
    tab->setWindowTitle(QStringLiteral("Version adaptée"));
    auto* adapted = new QCheckBox(QStringLiteral("Version adaptée"), tab);
    adapted->setObjectName(QStringLiteral("FicheVersionAdaptee"));
    adapted->setChecked(chosen.Adapted);
    auto* profile =
        new TProfileChoice(QStringLiteral("FicheAffichage"), chosen.Profile, tab, /*paper=*/true);
    auto* column = new QVBoxLayout(tab);
    column->addWidget(adapted);
    column->addWidget(profile);
    column->addStretch(1);
    return PrintThrough(
        QStringLiteral("Fiche de calcul mental"), QStringLiteral("Imprimer la fiche"), parent,
        [&](QPagedPaintDevice& device) { return PaintWorksheet(set, device, chosen); }, {tab},
        [&] {
            chosen = {adapted->isChecked(), profile->Profile()};
            if (version)
                *version = chosen;
        },
        pdf);
}

bool PrintWorksheets(const std::vector<TWorksheetSheet>& sheets, QWidget* parent) {
    return PrintThrough(
        QStringLiteral("Ceinture de calcul mental"), QStringLiteral("Imprimer la ceinture"), parent,
        [&sheets](QPagedPaintDevice& device) { return PaintWorksheets(sheets, device); });
}

bool PrintDiplomas(const std::vector<TDiploma>& diplomas, QWidget* parent) {
    return PrintThrough(
        QStringLiteral("Diplômes de calcul mental"), QStringLiteral("Imprimer les diplômes"),
        parent, [&diplomas](QPagedPaintDevice& device) { return PaintDiplomas(diplomas, device); });
}

bool PrintReport(const QString& title, const QStringList& lines, QWidget* parent) {
    return PrintThrough(title, QStringLiteral("Imprimer"), parent, [&](QPagedPaintDevice& device) {
        return PaintReport(title, lines, device);
    });
}
