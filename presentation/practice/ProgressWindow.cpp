#include "ProgressWindow.h"
#include "CoreText.h"

#include "ErrorReport.h"

#include <QAbstractTableModel>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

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

} // namespace

// The rounds shown, one a row; a view asks only for the rows it paints, so 10,000 rounds cost
// no more to show than a screenful.
class TRoundsModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void SetRounds(const std::vector<TRoundResult>* rounds) {
        beginResetModel();
        rounds_ = rounds;
        endResetModel();
    }

    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() || !rounds_ ? 0 : int(rounds_->size());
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
        if (!rounds_ || !index.isValid() || index.row() >= int(rounds_->size()))
            return {};
        const bool number = index.column() >= 3 && index.column() <= 6;
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(number ? Qt::AlignRight | Qt::AlignVCenter
                                              : Qt::AlignLeft | Qt::AlignVCenter);
        if (role != Qt::DisplayRole)
            return {};
        const TRoundResult& round = (*rounds_)[std::size_t(index.row())];
        switch (index.column()) {
        case 0:
            return ShownDate(round.Date);
        case 1:
            return CoreText(round.Name);
        case 2:
            return CoreText(round.Source);
        case 3:
            return round.Questions;
        case 4:
            return round.Right;
        case 5:
            return round.Questions > 0 ? Percent(100.0 * round.Right / round.Questions)
                                       : QStringLiteral("-");
        case 6:
            return round.Seconds >= 60 ? QStringLiteral("%1 min %2 s")
                                             .arg(round.Seconds / 60)
                                             .arg(round.Seconds % 60)
                                       : QStringLiteral("%1 s").arg(round.Seconds);
        default:
            return CoreText(round.PerOperation);
        }
    }

private:
    const std::vector<TRoundResult>* rounds_ = nullptr;
};

TProgressWindow::TProgressWindow(TResultsTable table, const QString& name, QWidget* parent)
    : QWidget(parent, Qt::Window), ExportDialog(TFileDialog::TMode::Save, this),
      table_(std::move(table)) {
    setObjectName(QStringLiteral("Progres"));
    setWindowTitle(QStringLiteral("Progrès"));
    // The dialog asks before it replaces a file, as every save does.
    ExportDialog.Title = QStringLiteral("Exporter les résultats");
    ExportDialog.Filter = QStringLiteral("Tableau CSV|*.csv");
    ExportDialog.DefaultExt = QStringLiteral("csv");
    ExportDialog.FileName = QStringLiteral("resultats.csv");

    auto* nameLabel = new QLabel(QStringLiteral("Prénom :"), this);
    Names = new QComboBox(this);
    Names->setObjectName(QStringLiteral("ProgresPrenom"));
    nameLabel->setBuddy(Names);
    Names->addItem(QStringLiteral("Tous"));
    QStringList names;
    for (const std::string& pupil : PupilNames(table_.Rounds))
        names << CoreText(pupil);
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.localeAwareCompare(b) < 0; });
    for (const QString& pupil : names)
        Names->addItem(pupil.isEmpty() ? QStringLiteral("(sans prénom)") : pupil, pupil);
    Names->setMinimumContentsLength(16);

    Summary = new QLabel(this);
    Summary->setObjectName(QStringLiteral("ProgresResume"));
    Summary->setTextFormat(Qt::PlainText);

    auto* chart = new QChart;
    chart->setTitle(QStringLiteral("Score et temps par jour"));
    chart->legend()->setAlignment(Qt::AlignBottom);
    Chart = new QChartView(chart, this);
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
    // Fixed rows and columns: measuring 10,000 rows' contents would cost more than showing them.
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
                ShowName(chosen.isValid() ? std::optional(chosen.toString().toStdString())
                                          : std::nullopt);
            }));
    connect(Export, &QPushButton::clicked, this, Guard([this] { ExportClick(); }));
    connect(CloseButton, &QPushButton::clicked, this, &QWidget::close);

    resize(1000, 720);
    const int first = name.isEmpty() ? -1 : Names->findData(name);
    if (first > 0)
        Names->setCurrentIndex(first); // shows that name
    else
        ShowName(std::nullopt);
}

TProgressWindow::~TProgressWindow() = default;

void TProgressWindow::ShowName(const std::optional<std::string>& name) {
    shown_ = RoundsOf(table_.Rounds, name);
    days_ = ProgressByDay(shown_);
    model_->SetRounds(&shown_);
    QString summary;
    if (shown_.empty())
        summary = QStringLiteral("Aucune série terminée pour l'instant.");
    else
        summary = QStringLiteral("%1 série(s) sur %2 jour(s)").arg(shown_.size()).arg(days_.size());
    if (table_.Skipped > 0)
        summary += QStringLiteral(" · %1 ligne(s) illisible(s) du fichier laissée(s) de côté")
                       .arg(table_.Skipped);
    Summary->setText(summary);
    Export->setEnabled(!shown_.empty());
    DrawChart();
}

void TProgressWindow::DrawChart() {
    QChart* chart = Chart->chart();
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis); // gives the axis back to us
        delete axis;
    }

    auto* score = new QLineSeries;
    score->setName(QStringLiteral("Score (% de justes)"));
    auto* time = new QLineSeries;
    time->setName(QStringLiteral("Secondes par question (médiane)"));
    double slowest = 0;
    qint64 firstDay = 0;
    qint64 lastDay = 0;
    for (const TProgressDay& day : days_) {
        const QDate date = QDate::fromString(CoreText(day.Day), Qt::ISODate);
        const qint64 x = date.startOfDay().toMSecsSinceEpoch();
        firstDay = firstDay == 0 ? x : firstDay;
        lastDay = x;
        score->append(double(x), day.Score);
        time->append(double(x), day.SecondsPerQuestion);
        slowest = std::max(slowest, day.SecondsPerQuestion);
    }
    // A lone day is a point: the markers keep it visible.
    score->setPointsVisible(true);
    time->setPointsVisible(true);
    QPen scorePen(QColor(0x1f, 0x6f, 0xb4), 2.5);
    QPen timePen(QColor(0xc0, 0x5a, 0x10), 2.5, Qt::DashLine);
    score->setPen(scorePen);
    time->setPen(timePen);
    chart->addSeries(score);
    chart->addSeries(time);

    auto* days = new QDateTimeAxis;
    days->setFormat(QStringLiteral("dd/MM"));
    days->setTitleText(QStringLiteral("Jour"));
    constexpr qint64 kDay = 24LL * 3600 * 1000;
    if (days_.empty()) {
        const qint64 today = QDate::currentDate().startOfDay().toMSecsSinceEpoch();
        firstDay = today;
        lastDay = today;
    }
    // Half a day on each side, so that the first and last points are not on the frame.
    days->setRange(QDateTime::fromMSecsSinceEpoch(firstDay - kDay / 2),
                   QDateTime::fromMSecsSinceEpoch(lastDay + kDay / 2));
    days->setTickCount(int(std::clamp<qint64>((lastDay - firstDay) / kDay + 2, 2, 10)));
    auto* percent = new QValueAxis;
    percent->setRange(0, 100);
    percent->setLabelFormat(QStringLiteral("%d %%"));
    percent->setTitleText(QStringLiteral("Score"));
    percent->setTickCount(6);
    percent->setLinePenColor(scorePen.color());
    auto* seconds = new QValueAxis;
    seconds->setRange(0, slowest > 0 ? std::ceil(slowest * 1.2) : 10);
    seconds->setLabelFormat(QStringLiteral("%.0f s"));
    seconds->setTitleText(QStringLiteral("Secondes par question"));
    seconds->setTickCount(6);
    seconds->applyNiceNumbers(); // whole seconds on the ticks
    seconds->setLinePenColor(timePen.color());
    chart->addAxis(days, Qt::AlignBottom);
    chart->addAxis(percent, Qt::AlignLeft);
    chart->addAxis(seconds, Qt::AlignRight);
    score->attachAxis(days);
    score->attachAxis(percent);
    time->attachAxis(days);
    time->attachAxis(seconds);
}

void TProgressWindow::ExportClick() {
    if (shown_.empty() || !ChooseFile(ExportDialog))
        return;
    ExportRoundResults(ExportDialog.FileName, shown_);
}

void TProgressWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}
