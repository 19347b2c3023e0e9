#include "ProgressWindow.h"
#include "CoreText.h"
#include "ResultsSpreadsheet.h"

#include "ErrorReport.h"

#include <QAbstractTableModel>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLocale>
#include <QPushButton>
#include <QScatterSeries>
#include <QTableView>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace {

// QDate's Julian day of 1970-01-01, the day the progress counts from.
constexpr qint64 kJulianDayOf1970 = 2440588;

QDate DateOfDay(std::int32_t day) {
    return QDate::fromJulianDay(kJulianDayOf1970 + day);
}

// "2026-03-02T09:15:00+01:00" reads "02/03/2026 09:15", as written where the pupil was.
QString ShownDate(const std::string& date) {
    const auto day = DayOf(date);
    if (!day || date.size() < 16 || date[10] != 'T')
        return CoreText(date);
    return CoreText(date.substr(8, 2) + '/' + date.substr(5, 2) + '/' + date.substr(0, 4) + ' ' +
                    date.substr(11, 5));
}

QString Percent(double value) {
    return QString::number(std::lround(value)) + QStringLiteral(" %");
}

QString ShownName(const std::string& name) {
    return name.empty() ? QStringLiteral("(sans prénom)") : CoreText(name);
}

// A pupil's name as listed, or "Autres" for the pupils summed together.
QString PupilName(const TProgress& progress, std::size_t pupil) {
    return pupil == progress.OthersNumber() ? QStringLiteral("Autres")
                                            : ShownName(progress.Names()[pupil]);
}

const QColor kScoreColor(0x1f, 0x6f, 0xb4);
const QColor kTimeColor(0xc0, 0x5a, 0x10);
// The rows of redo rounds, as their marks on the chart: lighter than the first passes.
const QColor kRedoRowColor(0x6a, 0x6a, 0x6a);

// A pupil's colour: hues a golden angle apart, so that the pupils next in the list differ.
QColor PupilColor(std::size_t index) {
    return QColor::fromHsv(int(std::fmod(double(index) * 137.508 + 210.0, 360.0)), 200, 185);
}

// More points than a chart has pixels across only cost painting time: beyond most, each of
// most / 2 equal spans of days keeps its lowest and its highest point, in the days' order, so
// the line keeps its extremes. Marks, 9 pixels wide, are fewer still.
constexpr qsizetype kMostPoints = 1000;
constexpr qsizetype kMostMarks = 300;

QList<QPointF> Thinned(const QList<QPointF>& points, qsizetype most) {
    if (points.size() <= most)
        return points;
    const double buckets = double(most / 2);
    const double first = points.front().x();
    const double span = points.back().x() - first + 1;
    QList<QPointF> thinned;
    qsizetype at = 0;
    while (at < points.size()) {
        const auto bucket = qsizetype((points[at].x() - first) * buckets / span);
        qsizetype low = at;
        qsizetype high = at;
        qsizetype end = at;
        while (end < points.size() &&
               qsizetype((points[end].x() - first) * buckets / span) == bucket) {
            if (points[end].y() < points[low].y())
                low = end;
            if (points[end].y() > points[high].y())
                high = end;
            ++end;
        }
        thinned.append(points[std::min(low, high)]);
        if (low != high)
            thinned.append(points[std::max(low, high)]);
        at = end;
    }
    return thinned;
}

// Markers only where the days stand apart: a lone day stays a visible point.
constexpr qsizetype kMostMarkedPoints = 62;

// Dashes too: through points a pixel or two apart a dashed line is a dash a point, which Qt
// strokes several times slower than a plain line (a fifth of a second over thousands of days).
constexpr qsizetype kMostDashedPoints = 500;

QLineSeries* Line(const QString& name, const QList<QPointF>& points, QPen pen) {
    auto* series = new QLineSeries;
    series->setName(name);
    series->replace(Thinned(points, kMostPoints));
    if (points.size() > kMostDashedPoints)
        pen.setStyle(Qt::SolidLine);
    series->setPen(pen);
    series->setPointsVisible(points.size() <= kMostMarkedPoints);
    return series;
}

QScatterSeries* Marks(const QString& name, const QList<QPointF>& points, const QColor& color) {
    auto* series = new QScatterSeries;
    series->setName(name);
    series->replace(Thinned(points, kMostMarks));
    series->setMarkerSize(9);
    series->setColor(color);
    series->setBorderColor(color.darker(115));
    return series;
}

// The days to label: at most kMostLabels, the first day among them, a whole number of days apart.
constexpr std::int64_t kMostLabels = 10;

std::vector<std::int32_t> LabelledDays(std::int32_t first, std::int32_t last) {
    const std::int64_t count = std::int64_t(last) - first + 1;
    const std::int64_t step = std::max<std::int64_t>(1, (count + kMostLabels - 1) / kMostLabels);
    std::vector<std::int32_t> days;
    for (std::int64_t day = first; day <= last; day += step)
        days.push_back(static_cast<std::int32_t>(day));
    return days;
}

// Qt Charts lays out a chart's titles, labels and legend, and polishes its new items, on posted
// requests that come after the view's first paint: that paint was thrown away and the chart
// painted again (tens of milliseconds each over many days). Settled first, with the view's
// updates held meanwhile, it is painted once, whole.
class TChartView : public QChartView {
public:
    using QChartView::QChartView;

    void Settle() {
        if (!chart())
            return;
        const bool updates = updatesEnabled();
        setUpdatesEnabled(false);
        // A layout may polish new items, which may ask for another layout: a few rounds settle it.
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::sendPostedEvents(scene(), QEvent::MetaCall);
        }
        setUpdatesEnabled(updates); // one update, of the whole
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QChartView::resizeEvent(event);
        Settle();
    }
};

} // namespace

// The rounds shown, one a row, read from the file when the view asks for them: a view asks only
// for the rows it paints, so a million rounds cost little more to show than a screenful.
class TRoundsModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void Show(const TResultsFile* results, std::optional<std::size_t> pupil) {
        beginResetModel();
        results_ = results;
        pupil_ = pupil;
        cachedRow_ = -1;
        shown_ = std::min(Rounds(), kRowsAtATime);
        endResetModel();
    }

    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : int(shown_);
    }
    // The view keeps a few bytes for every row it has: it gets the newest rounds, and older ones
    // as it is scrolled down to them.
    bool canFetchMore(const QModelIndex& parent) const override {
        return !parent.isValid() && shown_ < Rounds();
    }
    void fetchMore(const QModelIndex& parent) override {
        if (!canFetchMore(parent))
            return;
        const std::size_t more = std::min(Rounds() - shown_, kRowsAtATime);
        beginInsertRows({}, int(shown_), int(shown_ + more - 1));
        shown_ += more;
        endInsertRows();
    }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 8; }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        static const QStringList headers{QStringLiteral("Date"),   QStringLiteral("Prénom"),
                                         QStringLiteral("Source"), QStringLiteral("Questions"),
                                         QStringLiteral("Justes"), QStringLiteral("Score"),
                                         QStringLiteral("Durée"),  QStringLiteral("Par opération")};
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return headers.value(section);
        return {};
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid())
            return {};
        const bool number = index.column() >= 3 && index.column() <= 6;
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(number ? Qt::AlignRight | Qt::AlignVCenter
                                              : Qt::AlignLeft | Qt::AlignVCenter);
        if (role != Qt::DisplayRole && role != Qt::ForegroundRole && role != Qt::FontRole)
            return {};
        const TRoundResult* round = RoundAt(index.row());
        if (!round)
            return {};
        // A redo round's row is marked as its mark on the chart is: lighter, in italics.
        if (role == Qt::ForegroundRole)
            return round->Redo ? QVariant(QBrush(kRedoRowColor)) : QVariant();
        if (role == Qt::FontRole) {
            if (!round->Redo)
                return {};
            QFont font;
            font.setItalic(true);
            return font;
        }
        switch (index.column()) {
        case 0:
            return ShownDate(round->Date);
        case 1:
            return CoreText(round->Name);
        case 2:
            return round->Redo ? CoreText(round->Source + std::string(RedoMark))
                               : CoreText(round->Source);
        case 3:
            return round->Questions;
        case 4:
            return round->Right;
        case 5:
            return round->Questions > 0 ? Percent(100.0 * round->Right / round->Questions)
                                        : QStringLiteral("-");
        case 6:
            return round->Seconds >= 60 ? QStringLiteral("%1 min %2 s")
                                              .arg(round->Seconds / 60)
                                              .arg(round->Seconds % 60)
                                        : QStringLiteral("%1 s").arg(round->Seconds);
        default:
            return CoreText(round->PerOperation);
        }
    }

private:
    static constexpr std::size_t kRowsAtATime = 10000;

    std::size_t Rounds() const {
        return results_ ? std::min<std::size_t>(results_->Count(pupil_), INT_MAX) : 0;
    }

    // A view asks for a row's cells one after the other: the row is read once for them all.
    const TRoundResult* RoundAt(int row) const {
        if (!results_ || row < 0)
            return nullptr;
        if (row != cachedRow_) {
            cachedRow_ = -1;
            if (!results_->Round(pupil_, std::size_t(row), cached_))
                return nullptr; // the file was changed in place since it was read
            cachedRow_ = row;
        }
        return &cached_;
    }

    const TResultsFile* results_ = nullptr;
    std::optional<std::size_t> pupil_;
    std::size_t shown_ = 0; // the rows the view has
    mutable int cachedRow_ = -1;
    mutable TRoundResult cached_;
};

TProgressWindow::TProgressWindow(TResultsFile results, const QString& name, QWidget* parent)
    : QWidget(parent, Qt::Window), ExportDialog(TFileDialog::TMode::Save, this),
      results_(std::move(results)) {
    setObjectName(QStringLiteral("Progres"));
    setWindowTitle(QStringLiteral("Progrès"));
    // The dialog asks before it replaces a file, as every save does.
    ExportDialog.Title = QStringLiteral("Exporter les résultats");
    ExportDialog.Filter = QStringLiteral("Tableau CSV|*.csv|Classeur (.xlsx)|*.xlsx");
    ExportDialog.DefaultExt = QStringLiteral("csv");
    ExportDialog.FileName = QStringLiteral("resultats.csv");

    auto* nameLabel = new QLabel(QStringLiteral("Prénom\u202F:"), this);
    Names = new QComboBox(this);
    Names->setObjectName(QStringLiteral("ProgresPrenom"));
    nameLabel->setBuddy(Names);
    Names->addItem(QStringLiteral("Tous"));
    const auto& pupils = results_.Progress().Names();
    std::vector<std::pair<QString, std::size_t>> names;
    for (std::size_t pupil = 0; pupil < pupils.size(); ++pupil)
        names.emplace_back(CoreText(pupils[pupil]), pupil);
    std::sort(names.begin(), names.end(),
              [](const auto& a, const auto& b) { return a.first.localeAwareCompare(b.first) < 0; });
    for (const auto& [shown, pupil] : names)
        Names->addItem(ShownName(pupils[pupil]), QVariant::fromValue(qulonglong(pupil)));
    // The pupils past those listed, summed together, last.
    if (const auto others = results_.Progress().Others())
        Names->addItem(QStringLiteral("Autres"), QVariant::fromValue(qulonglong(*others)));
    Names->setMinimumContentsLength(16);

    Summary = new QLabel(this);
    Summary->setObjectName(QStringLiteral("ProgresResume"));
    Summary->setTextFormat(Qt::PlainText);

    auto* chart = new QChart;
    chart->legend()->setAlignment(Qt::AlignBottom);
    Chart = new TChartView(chart, this);
    Chart->setObjectName(QStringLiteral("ProgresGraphique"));
    Chart->setRenderHint(QPainter::Antialiasing);
    Chart->setMinimumHeight(280);

    model_ = new TRoundsModel(this);
    Table = new QTableView(this);
    Table->setObjectName(QStringLiteral("ProgresTableau"));
    Table->setModel(model_);
    Table->setSelectionBehavior(QAbstractItemView::SelectRows);
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->setAlternatingRowColors(true);
    Table->verticalHeader()->hide();
    // Fixed rows and columns: measuring every row's contents would read the whole file again.
    Table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Table->horizontalHeader()->setStretchLastSection(true);
    Table->setWordWrap(false);
    // Each column as wide as its header or its widest usual text, whichever is wider.
    const QFontMetrics metrics(Table->font());
    const int em = metrics.horizontalAdvance(QLatin1Char('M'));
    const QStringList widest{QStringLiteral("00/00/0000 00:00"),
                             QStringLiteral("Marie-Louise"),
                             QStringLiteral("tables-7-8.zfo"),
                             QStringLiteral("000"),
                             QStringLiteral("000"),
                             QStringLiteral("100 %"),
                             QStringLiteral("10 min 00 s")};
    for (int column = 0; column < widest.size(); ++column)
        Table->setColumnWidth(
            column,
            std::max(metrics.horizontalAdvance(widest[column]),
                     Table->horizontalHeader()->fontMetrics().horizontalAdvance(
                         model_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString())) +
                em * 2);

    Export = new QPushButton(QStringLiteral("Exporter…"), this);
    Export->setObjectName(QStringLiteral("ProgresExporter"));
    CloseButton = new QPushButton(QStringLiteral("Fermer"), this);
    CloseButton->setObjectName(QStringLiteral("ProgresFermer"));

    auto* top = new QHBoxLayout;
    top->addWidget(nameLabel);
    top->addWidget(Names);
    top->addSpacing(em);
    top->addWidget(Summary, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Export);
    buttons->addWidget(CloseButton);
    auto* column = new QVBoxLayout(this);
    column->addLayout(top);
    column->addWidget(Chart, 3);
    column->addWidget(Table, 2);
    column->addLayout(buttons);

    connect(Names, &QComboBox::currentIndexChanged, this, Guard([this] {
                const QVariant chosen = Names->currentData();
                ShowPupil(chosen.isValid() ? std::optional(std::size_t(chosen.toULongLong()))
                                           : std::nullopt);
            }));
    connect(Export, &QPushButton::clicked, this, Guard([this] { ExportClick(); }));
    connect(CloseButton, &QPushButton::clicked, this, &QWidget::close);

    resize(1000, 720);
    const auto first = results_.Progress().PupilOf(name.toStdString());
    const int item = first ? Names->findData(QVariant::fromValue(qulonglong(*first))) : -1;
    if (item > 0)
        Names->setCurrentIndex(item); // shows that pupil
    else
        ShowPupil(std::nullopt);
}

TProgressWindow::~TProgressWindow() {
    // The rounds go before the widgets, and a closing window's table still counts its rows.
    model_->Show(nullptr, std::nullopt);
}

void TProgressWindow::ShowPupil(std::optional<std::size_t> pupil) {
    pupil_ = pupil;
    model_->Show(&results_, pupil_);
    const TProgress& progress = results_.Progress();
    const std::int64_t rounds = pupil_ ? progress.Rounds(*pupil_) : progress.Rounds();
    const std::size_t days = pupil_ ? progress.DayCount(*pupil_) : progress.DayCount();
    QString summary;
    if (rounds == 0)
        summary = QStringLiteral("Aucune série terminée pour l'instant.");
    else
        summary = QStringLiteral("%1 série(s) sur %2 jour(s)").arg(rounds).arg(days);
    if (pupil_ && *pupil_ == progress.OthersNumber())
        summary += QStringLiteral(" · les prénoms au-delà des %1 plus récents")
                       .arg(QLocale(QLocale::French).toString(qulonglong(MostListedNames)));
    if (results_.Skipped() > 0)
        summary += QStringLiteral(" · %1 ligne(s) illisible(s) du fichier laissée(s) de côté")
                       .arg(results_.Skipped());
    if (results_.ImpossibleDates() > 0)
        summary += QStringLiteral(" · %1 ligne(s) à la date impossible laissée(s) de côté")
                       .arg(results_.ImpossibleDates());
    if (progress.Uncharted() > 0)
        summary += QStringLiteral(" · %1 série(s) hors du graphique (trop de jours)")
                       .arg(progress.Uncharted());
    Summary->setText(summary);
    Export->setEnabled(rounds > 0);
    DrawChart();
}

void TProgressWindow::DrawChart() {
    QChart* chart = Chart->chart();
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis); // gives the axis back to us
        delete axis;
    }
    const TProgress& progress = results_.Progress();

    // The pupils drawn, in the list's order, and the range of their days.
    std::vector<std::size_t> pupils;
    if (pupil_)
        pupils.push_back(*pupil_);
    else
        for (int item = 1; item < Names->count(); ++item)
            pupils.push_back(std::size_t(Names->itemData(item).toULongLong()));
    std::int32_t firstDay = INT32_MAX;
    std::int32_t lastDay = INT32_MIN;
    double slowest = 0;
    // In the legend's order; on the seconds' axis or the score's; a pupil's redo marks out of
    // the legend, which names the pupils.
    struct TDrawn {
        QAbstractSeries* Series;
        bool Seconds;
        bool Named;
    };
    std::vector<TDrawn> drawn;
    for (std::size_t n = 0; n < pupils.size(); ++n) {
        const std::vector<TProgressDay> days = progress.Days(pupils[n]);
        if (days.empty())
            continue;
        firstDay = std::min(firstDay, days.front().Day);
        lastDay = std::max(lastDay, days.back().Day);
        QList<QPointF> score;
        QList<QPointF> time;
        QList<QPointF> redo;
        for (const TProgressDay& day : days) {
            // Each point at its day, where the day's label is.
            if (day.Rounds > 0) {
                score.append({double(day.Day), day.Score});
                time.append({double(day.Day), day.SecondsPerQuestion});
                slowest = std::max(slowest, day.SecondsPerQuestion);
            }
            if (day.RedoRounds > 0)
                redo.append({double(day.Day), day.RedoScore});
        }
        if (pupil_) {
            drawn.push_back(
                {Line(QStringLiteral("Score (% de justes)"), score, QPen(kScoreColor, 2.5)), false,
                 true});
            drawn.push_back({Line(QStringLiteral("Secondes par question (médiane)"), time,
                                  QPen(kTimeColor, 2.5, Qt::DashLine)),
                             true, true});
            if (!redo.isEmpty())
                drawn.push_back({Marks(QStringLiteral("Refaire les erreurs (% de justes)"), redo,
                                       kScoreColor.lighter(165)),
                                 false, true});
        } else {
            const QString name = PupilName(progress, pupils[n]);
            const QColor color = PupilColor(n);
            drawn.push_back({Line(name, score, QPen(color, 2)), false, true});
            if (!redo.isEmpty())
                drawn.push_back({Marks(name + CoreText(RedoMark), redo,
                                       QColor::fromHsv(color.hsvHue(), 70, 235)),
                                 false, false});
        }
    }
    chart->setTitle(
        pupil_ ? QStringLiteral("Score et temps par jour")
               : QStringLiteral("Score par jour, une ligne par élève (points clairs\u202f: "
                                "refaire les erreurs)"));
    if (firstDay > lastDay) {
        const auto today =
            static_cast<std::int32_t>(QDate::currentDate().toJulianDay() - kJulianDayOf1970);
        firstDay = today;
        lastDay = today;
    }

    // The labels on the days themselves: a label is the day its point stands on. Half a day on
    // each side keeps the first and last points off the frame.
    auto* days = new QCategoryAxis;
    days->setTitleText(QStringLiteral("Jour"));
    days->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    days->setStartValue(firstDay - 0.5);
    days->setRange(firstDay - 0.5, lastDay + 0.5);
    // Within a year a day and a month name one day; beyond, the year too.
    const QString format = std::int64_t(lastDay) - firstDay < 365 ? QStringLiteral("dd/MM")
                                                                  : QStringLiteral("dd/MM/yyyy");
    for (const std::int32_t day : LabelledDays(firstDay, lastDay))
        days->append(DateOfDay(day).toString(format), day);
    auto* percent = new QValueAxis;
    percent->setRange(0, 100);
    percent->setLabelFormat(QStringLiteral("%d %%"));
    percent->setTitleText(QStringLiteral("Score"));
    percent->setTickCount(6);
    percent->setLinePenColor(kScoreColor);
    chart->addAxis(days, Qt::AlignBottom);
    chart->addAxis(percent, Qt::AlignLeft);
    QValueAxis* seconds = nullptr;
    if (pupil_) {
        seconds = new QValueAxis;
        seconds->setRange(0, slowest > 0 ? std::ceil(slowest * 1.2) : 10);
        seconds->setLabelFormat(QStringLiteral("%.0f s"));
        seconds->setTitleText(QStringLiteral("Secondes par question"));
        seconds->setTickCount(6);
        seconds->applyNiceNumbers(); // whole seconds on the ticks
        seconds->setLinePenColor(kTimeColor);
        chart->addAxis(seconds, Qt::AlignRight);
    }
    for (const TDrawn& series : drawn) {
        chart->addSeries(series.Series);
        series.Series->attachAxis(days);
        series.Series->attachAxis(series.Seconds ? seconds : percent);
        if (!series.Named)
            for (QLegendMarker* marker : chart->legend()->markers(series.Series))
                marker->setVisible(false);
    }
    static_cast<TChartView*>(Chart)->Settle();
}

void TProgressWindow::ExportClick() {
    if (results_.Count(pupil_) == 0 || !ChooseFile(ExportDialog))
        return;
    // A workbook for the teacher's spreadsheet when the name asks for one; resultats.csv stays
    // the pupils' record.
    if (ExportDialog.FileName.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive)) {
        std::vector<TRoundResult> rounds;
        TRoundResult round;
        for (std::size_t row = 0; row < results_.Count(pupil_); ++row)
            if (results_.Round(pupil_, row, round))
                rounds.push_back(round);
        ExportResultsWorkbook(ExportDialog.FileName, rounds);
        return;
    }
    ExportRoundResults(ExportDialog.FileName, results_, pupil_);
}

void TProgressWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}
