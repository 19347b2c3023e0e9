/*
 * Builds a window that lays the groups of a class side by side, each with a table of pupils above
 * a list of questions, and exports the same results as CSV. One constructor wraps a single result
 * as a group of one and hands it to the other, which builds the widgets. The widgets are filled
 * once, from groups_, and the export reads groups_ again rather than the cells, so the two agree
 * as long as groups_ stays unchanged after construction. The wording of scores, times, belts and
 * questions comes from helper functions, not from here.
 */
#include "ClassResultsWindow.h"

#include "ClassResultsText.h"
#include "ErrorReport.h"
#include "FileReplacement.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Setting the flags outright leaves out Qt::ItemIsEditable, which a new item has by default. The
// item has no parent here: the table takes ownership of it in setItem.
QTableWidgetItem* Cell(const std::string& text) {
    auto* item = new QTableWidgetItem(QString::fromStdString(text));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

} // namespace

// The group's name is left empty, which never shows: a group's heading is made only when there are
// several.
TClassResultsWindow::TClassResultsWindow(TClassResults results, QWidget* parent)
    : TClassResultsWindow(std::vector<TGroupResults>{{{}, std::move(results)}}, parent) {}

TClassResultsWindow::TClassResultsWindow(std::vector<TGroupResults> groups, QWidget* parent)
    : QWidget(parent, Qt::Window), ExportDialog(TFileDialog::TMode::Save, this),
      groups_(std::move(groups)) {
    // At least one group must exist, because the front() calls here and in ExportClick are
    // undefined on an empty vector. An empty list thus gives one blank table and list, with the
    // export disabled.
    if (groups_.empty())
        groups_.emplace_back();
    setObjectName(QStringLiteral("ResultatsClasse"));
    setWindowTitle(QStringLiteral("Résultats de la classe"));
    ExportDialog.Title = QStringLiteral("Exporter les résultats de la classe");
    ExportDialog.Filter = QStringLiteral("Tableau CSV|*.csv");
    ExportDialog.DefaultExt = QStringLiteral("csv");
    ExportDialog.FileName = QStringLiteral("resultats-classe.csv");

    const bool several = groups_.size() > 1;
    auto* columns = new QHBoxLayout;
    bool anyPupil = false;
    for (std::size_t g = 0; g < groups_.size(); ++g) {
        const TClassResults& results = groups_[g].Results;
        anyPupil = anyPupil || !results.Pupils.empty();
        // The first group's keep the names of a séance of one group.
        const QString suffix = g == 0 ? QString() : QString::number(g + 1);
        // A belt's test says, on each pupil's row, whether they obtained it.
        QStringList headings{QStringLiteral("Prénom"), QStringLiteral("Résultat"),
                             QStringLiteral("Temps")};
        // This column and the cell filled at index 3 below depend on the same condition; change
        // them together, since setItem needs the column to exist.
        if (results.Belt)
            headings << QStringLiteral("Ceinture");
        auto* table = new QTableWidget(static_cast<int>(results.Pupils.size()),
                                       static_cast<int>(headings.size()), this);
        table->setObjectName(QStringLiteral("ResultatsClasseEleves") + suffix);
        table->setHorizontalHeaderLabels(headings);
        table->verticalHeader()->hide();
        table->horizontalHeader()->setStretchLastSection(true);
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        for (std::size_t i = 0; i < results.Pupils.size(); ++i) {
            const TPupilResult& pupil = results.Pupils[i];
            const int row = static_cast<int>(i);
            table->setItem(row, 0, Cell(pupil.Name));
            table->setItem(row, 1, Cell(ScoreText(pupil.Right, pupil.Count)));
            table->setItem(row, 2, Cell(SecondsText(pupil.Seconds)));
            if (results.Belt)
                table->setItem(row, 3, Cell(BeltResultText(results, pupil)));
        }
        // Widths are measured from the cells, so this has to follow the filling loop.
        table->resizeColumnsToContents();

        auto* list = new QListWidget(this);
        list->setObjectName(QStringLiteral("ResultatsClasseQuestions") + suffix);
        for (const TQuestionResult& question : results.Questions)
            list->addItem(QString::fromStdString(QuestionResultText(question)));

        auto* column = new QVBoxLayout;
        // Headings count from 1 for every group, unlike the tables and lists: with two groups the
        // headings end in 1 and 2, while the tables end in nothing and 2.
        if (several) {
            auto* heading = new QLabel(QString::fromStdString(groups_[g].Name), this);
            heading->setObjectName(QStringLiteral("ResultatsClasseGroupe%1").arg(g + 1));
            heading->setTextFormat(Qt::PlainText);
            QFont bold = heading->font();
            bold.setBold(true);
            bold.setPointSizeF(bold.pointSizeF() * 1.4);
            heading->setFont(bold);
            column->addWidget(heading);
            GroupHeadings.push_back(heading);
        }
        auto* pupilsLabel = new QLabel(QStringLiteral("Élèves"), this);
        pupilsLabel->setBuddy(table);
        auto* questionsLabel = new QLabel(QStringLiteral("Questions"), this);
        questionsLabel->setBuddy(list);
        column->addWidget(pupilsLabel);
        column->addWidget(table, 3);
        column->addWidget(questionsLabel);
        column->addWidget(list, 2);
        columns->addLayout(column);
        GroupPupils.push_back(table);
        GroupQuestions.push_back(list);
    }
    // Pupils and Questions point to the first group's widgets, the same objects as in the lists,
    // not further ones.
    Pupils = GroupPupils.front();
    Questions = GroupQuestions.front();

    Export = new QPushButton(QStringLiteral("Exporter…"), this);
    Export->setObjectName(QStringLiteral("ResultatsClasseExporter"));
    Export->setEnabled(anyPupil);
    Close = new QPushButton(QStringLiteral("Fermer"), this);
    Close->setObjectName(QStringLiteral("ResultatsClasseFermer"));
    connect(Export, &QPushButton::clicked, this, Guard([this] { ExportClick(); }));
    connect(Close, &QPushButton::clicked, this, [this] { close(); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Export);
    buttons->addWidget(Close);
    auto* column = new QVBoxLayout(this);
    column->addLayout(columns, 1);
    column->addLayout(buttons);
    resize(several ? 1100 : 640, 560);
}

void TClassResultsWindow::ExportClick() {
    // A disabled button sends no click, but a direct call also comes through here, so the state is
    // tested before the dialog opens.
    if (!Export->isEnabled() || !ChooseFile(ExportDialog))
        return;
    // The form follows the number of groups, not the constructor used: a lone group is written
    // without its name. The text is kept in a local because QByteArrayView only points into it and
    // it must outlive the call below.
    const std::string text =
        groups_.size() > 1 ? ClassResultsCsv(groups_) : ClassResultsCsv(groups_.front().Results);
    ReplaceFile(ExportDialog.FileName,
                QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
}
