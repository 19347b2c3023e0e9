#include "Worksheet.h"

#include "AdaptedText.h"
#include "CoreText.h"
#include "Errors.h"
#include "FileReplacement.h"
#include "ProfileChoice.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDialog>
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
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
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
constexpr int kAdaptedQuestionPointSize = 20;
constexpr int kAdaptedLargestPointSize = 32;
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
        const QString tail = printed.mid(hidden + 1);
        const QString after = corrected.mid(hidden);
        const qsizetype end = after.size() - tail.size();
        if (end >= 0 && after.endsWith(tail)) {
            item.KeyLead = printed.left(hidden);
            item.Solution = after.left(end);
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
};

struct TPage {
    const TGrid* Grid = nullptr;
    bool OpensPart = false; // the first page of the questions or of the answer key
    std::size_t First = 0;
    std::size_t Count = 0;
};

class TLayout {
public:
    TLayout(QPagedPaintDevice& device, const TWorksheetVersion& version)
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
    [[nodiscard]] QFont QuestionFont(int pointSize) const {
        const QFont font = SansFont(pointSize);
        return version_.Adapted ? AdaptedFont(font, version_.Profile) : font;
    }

    [[nodiscard]] qreal Mm(qreal mm) const { return mm * dpi_ / 25.4; }
    [[nodiscard]] QFontMetricsF Metrics(const QFont& font) const {
        return QFontMetricsF(font, &device_);
    }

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
    [[nodiscard]] TGrid FitGrid(const std::vector<TItem>& items, bool answers) const {
        const int largest = answers ? kAnswerPointSize : QuestionPointSize();
        const int mostColumns = answers ? kMostAnswerColumns : MostQuestionColumns();
        for (const qreal room : {kWritingRoomMm, kTightWritingRoomMm}) {
            for (int size = largest; size >= kSmallestPointSize; --size) {
                TGrid grid = MeasureGrid(items, answers, size);
                const qreal cell = CellWidth(grid, items, room);
                for (int columns = mostColumns; columns >= 1; --columns) {
                    const qreal width = (Width - (columns - 1) * Mm(kGutterMm)) / columns;
                    if (cell <= width) {
                        grid.Columns = columns;
                        grid.ColumnWidth = width;
                        return grid;
                    }
                }
            }
        }
        // Too narrow a page even for small print: one column, the text runs into the margin.
        TGrid grid = MeasureGrid(items, answers, kSmallestPointSize);
        grid.ColumnWidth = Width;
        return grid;
    }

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
    void Enlarge(TGrid& grid, const std::vector<TItem>& items, qreal firstTop) const {
        const qreal room = Height - FooterHeight() - firstTop;
        for (int size = LargestQuestionPointSize(); size > QuestionPointSize(); --size) {
            TGrid larger = MeasureGrid(items, false, size);
            const qreal cell = CellWidth(larger, items, kWritingRoomMm);
            for (int columns = 1; columns <= MostQuestionColumns(); ++columns) {
                const qreal width = (Width - (columns - 1) * Mm(kGutterMm)) / columns;
                const auto rows = static_cast<qreal>((items.size() + std::size_t(columns) - 1) /
                                                     std::size_t(columns));
                if (cell > width || rows * kQuestionPitch[0] * larger.LineSpacing > room)
                    continue;
                larger.Columns = columns;
                larger.ColumnWidth = width;
                larger.RowPitch = std::min(kMostQuestionPitch * larger.LineSpacing, room / rows);
                grid = larger;
                return;
            }
        }
    }

    [[nodiscard]] QFont FooterFont() const { return SansFont(kFooterPointSize); }
    [[nodiscard]] qreal FooterHeight() const { return Metrics(FooterFont()).lineSpacing() + Mm(3); }

private:
    [[nodiscard]] TGrid MeasureGrid(const std::vector<TItem>& items, bool answers,
                                    int pointSize) const {
        TGrid grid;
        grid.Answers = answers;
        grid.NumberFont = SansFont(pointSize, true);
        grid.TextFont = answers ? SansFont(pointSize) : QuestionFont(pointSize);
        grid.SolutionFont = SansFont(pointSize, true);
        const QFontMetricsF number = Metrics(grid.NumberFont);
        for (const TItem& item : items)
            grid.NumberWidth = std::max(grid.NumberWidth, number.horizontalAdvance(item.Number));
        const QFontMetricsF text = Metrics(grid.TextFont);
        grid.Ascent = text.ascent();
        grid.LineSpacing = text.lineSpacing();
        grid.RowPitch = (answers ? kAnswerPitch : kQuestionPitch)[0] * grid.LineSpacing;
        return grid;
    }

    [[nodiscard]] qreal CellWidth(const TGrid& grid, const std::vector<TItem>& items,
                                  qreal roomMm) const {
        const QFontMetricsF text = Metrics(grid.TextFont);
        const QFontMetricsF solution = Metrics(grid.SolutionFont);
        qreal widest = 0;
        for (const TItem& item : items) {
            // The answer is to be written where the key prints it: leave it room and more.
            const qreal width =
                grid.Answers
                    ? text.horizontalAdvance(item.KeyLead) +
                          solution.horizontalAdvance(item.Solution) +
                          text.horizontalAdvance(item.KeyTail)
                    : text.horizontalAdvance(item.Question) + Mm(kGapMm) +
                          std::max(Mm(roomMm), 1.5 * solution.horizontalAdvance(item.Solution));
            widest = std::max(widest, width);
        }
        return grid.NumberWidth + Mm(kGapMm) + widest;
    }

    [[nodiscard]] std::vector<TPage> Split(const TGrid& grid, std::size_t count, qreal firstTop,
                                           qreal pitch) const {
        const auto cellsBelow = [&](qreal top) {
            const qreal rows = std::floor((Height - FooterHeight() - top) / pitch);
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
        version.Profile.Contrast = TContrast::BlackOnWhite;
        return version;
    }

    QPagedPaintDevice& device_;
    const TWorksheetVersion version_;
    qreal dpi_;

public:
    const qreal Width;
    const qreal Height;
};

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
                 const QString& title, bool pupil) {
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
    const std::size_t columns = static_cast<std::size_t>(grid.Columns);
    const std::size_t rows = (page.Count + columns - 1) / columns;
    for (std::size_t k = 0; k < page.Count; ++k) {
        const TItem& item = items[page.First + k];
        const qreal x = static_cast<qreal>(k / rows) * (grid.ColumnWidth + layout.Mm(kGutterMm));
        const qreal y = top + static_cast<qreal>(k % rows) * grid.RowPitch + grid.Ascent;
        painter.setFont(grid.NumberFont);
        painter.setPen(kNumberInk);
        painter.drawText(QPointF(x + grid.NumberWidth - number.horizontalAdvance(item.Number), y),
                         item.Number);
        const qreal textX = x + grid.NumberWidth + gap;
        painter.setFont(grid.TextFont);
        painter.setPen(kInk);
        if (grid.Answers) {
            // The answer in bold, in its place in the exercise, so that the teacher's eye finds it.
            painter.drawText(QPointF(textX, y), item.KeyLead);
            const qreal answerX = textX + text.horizontalAdvance(item.KeyLead);
            painter.setFont(grid.SolutionFont);
            painter.drawText(QPointF(answerX, y), item.Solution);
            painter.setFont(grid.TextFont);
            painter.drawText(
                QPointF(answerX +
                            layout.Metrics(grid.SolutionFont).horizontalAdvance(item.Solution),
                        y),
                item.KeyTail);
            continue;
        }
        if (layout.Version().Adapted)
            DrawAdaptedText(painter, QPointF(textX, y), item.Question, grid.TextFont,
                            layout.Version().Profile);
        else
            painter.drawText(QPointF(textX, y), item.Question);
        if (const qreal textEnd = textX + text.horizontalAdvance(item.Question);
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

bool PaintWorksheet(const std::vector<TQuestion>& exercises, QPagedPaintDevice& device,
                    const TWorksheetVersion& version) {
    device.setPageMargins(QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                          QPageLayout::Millimeter);
    const TLayout layout(device, version);
    const std::vector<TItem> items = Items(exercises);
    // The pupil's questions as the profile spaces them; the key's lines as in the usual sheet.
    std::vector<TItem> asked = items;
    if (version.Adapted)
        for (TItem& item : asked)
            item.Question = AdaptedCaption(item.Question, version.Profile);
    const QString title = Title(items.size());
    const QString keyTitle = QStringLiteral("Corrigé");
    const THeader pupilHeader = MeasureHeader(layout, title, true);
    const THeader keyHeader = MeasureHeader(layout, keyTitle, false);

    TGrid questions = layout.FitGrid(asked, false);
    TGrid answers = layout.FitGrid(items, true);
    std::vector<TPage> pages = layout.Paginate(questions, items.size(), pupilHeader.Height);
    if (pages.size() == 1 && !items.empty())
        layout.Enlarge(questions, asked, pupilHeader.Height);
    const std::vector<TPage> key = layout.Paginate(answers, items.size(), keyHeader.Height);
    pages.insert(pages.end(), key.begin(), key.end());
    if (pages.empty())
        pages.push_back({&questions, true, 0, 0});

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
        const TPage& page = pages[static_cast<std::size_t>(number - 1)];
        const bool pupil = !page.Grid->Answers;
        qreal top = 0;
        if (page.OpensPart) {
            const THeader& header = pupil ? pupilHeader : keyHeader;
            PaintHeader(painter, layout, header, pupil ? title : keyTitle, pupil);
            top = header.Height;
        }
        if (items.empty()) {
            painter.setFont(questions.TextFont);
            painter.setPen(kInk);
            painter.drawText(QPointF(0, top + questions.Ascent), QStringLiteral("Aucun exercice."));
        }
        PaintCells(painter, layout, pupil ? asked : items, page, top);
        PaintFooter(painter, layout, number, total);
    }
    // No page chosen is nothing to print, not a failure.
    return !painter.isActive() || painter.end();
}

void PrintWorksheetOn(const std::vector<TQuestion>& set, QPrinter& printer,
                      const TWorksheetVersion& version) {
    if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty()) {
        if (!PaintWorksheet(set, printer, version))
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
            if (!PaintWorksheet(set, writer, version))
                throw EPlatformError(QStringLiteral("Impossible d'imprimer la fiche"));
        }
        if (!pdf.data().isEmpty())
            ReplaceFile(path, pdf.data());
    });
}

bool PrintWorksheet(const std::vector<TQuestion>& set, QWidget* parent,
                    TWorksheetVersion* version) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Fiche de calcul mental"));
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Imprimer la fiche"));
    const TWorksheetVersion given = version ? *version : TWorksheetVersion{};
    // A tab of the dialog's options: the version and its profile.
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("FicheAdaptee"));
    tab->setWindowTitle(QStringLiteral("Version adaptée"));
    auto* adapted = new QCheckBox(QStringLiteral("Version adaptée"), tab);
    adapted->setObjectName(QStringLiteral("FicheVersionAdaptee"));
    adapted->setChecked(given.Adapted);
    auto* profile = new TProfileChoice(QStringLiteral("FicheAffichage"), given.Profile, tab);
    auto* column = new QVBoxLayout(tab);
    column->addWidget(adapted);
    column->addWidget(profile);
    column->addStretch(1);
    dialog.setOptionTabs({tab});
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const TWorksheetVersion chosen{adapted->isChecked(), profile->Profile()};
    if (version)
        *version = chosen;
    PrintWorksheetOn(set, printer, chosen);
    return true;
}
