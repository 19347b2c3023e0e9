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

QTableWidgetItem* Cell(const std::string& text) {
    auto* item = new QTableWidgetItem(QString::fromStdString(text));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

} // namespace

TClassResultsWindow::TClassResultsWindow(TClassResults results, QWidget* parent)
    : QWidget(parent, Qt::Window), ExportDialog(TFileDialog::TMode::Save, this),
      results_(std::move(results)) {
    setObjectName(QStringLiteral("ResultatsClasse"));
    setWindowTitle(QStringLiteral("Résultats de la classe"));
    ExportDialog.Title = QStringLiteral("Exporter les résultats de la classe");
    ExportDialog.Filter = QStringLiteral("Tableau CSV|*.csv");
    ExportDialog.DefaultExt = QStringLiteral("csv");
    ExportDialog.FileName = QStringLiteral("resultats-classe.csv");

    Pupils = new QTableWidget(static_cast<int>(results_.Pupils.size()), 3, this);
    Pupils->setObjectName(QStringLiteral("ResultatsClasseEleves"));
    Pupils->setHorizontalHeaderLabels(
        {QStringLiteral("Prénom"), QStringLiteral("Résultat"), QStringLiteral("Temps")});
    Pupils->verticalHeader()->hide();
    Pupils->horizontalHeader()->setStretchLastSection(true);
    Pupils->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (std::size_t i = 0; i < results_.Pupils.size(); ++i) {
        const TPupilResult& pupil = results_.Pupils[i];
        const int row = static_cast<int>(i);
        Pupils->setItem(row, 0, Cell(pupil.Name));
        Pupils->setItem(row, 1, Cell(ScoreText(pupil.Right, pupil.Count)));
        Pupils->setItem(row, 2, Cell(SecondsText(pupil.Seconds)));
    }
    Pupils->resizeColumnsToContents();

    Questions = new QListWidget(this);
    Questions->setObjectName(QStringLiteral("ResultatsClasseQuestions"));
    for (const TQuestionResult& question : results_.Questions)
        Questions->addItem(QString::fromStdString(QuestionResultText(question)));

    Export = new QPushButton(QStringLiteral("Exporter…"), this);
    Export->setObjectName(QStringLiteral("ResultatsClasseExporter"));
    Export->setEnabled(!results_.Pupils.empty());
    Close = new QPushButton(QStringLiteral("Fermer"), this);
    Close->setObjectName(QStringLiteral("ResultatsClasseFermer"));
    connect(Export, &QPushButton::clicked, this, Guard([this] { ExportClick(); }));
    connect(Close, &QPushButton::clicked, this, [this] { close(); });

    auto* pupilsLabel = new QLabel(QStringLiteral("Élèves"), this);
    pupilsLabel->setBuddy(Pupils);
    auto* questionsLabel = new QLabel(QStringLiteral("Questions"), this);
    questionsLabel->setBuddy(Questions);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Export);
    buttons->addWidget(Close);
    auto* column = new QVBoxLayout(this);
    column->addWidget(pupilsLabel);
    column->addWidget(Pupils, 3);
    column->addWidget(questionsLabel);
    column->addWidget(Questions, 2);
    column->addLayout(buttons);
    resize(640, 560);
}

void TClassResultsWindow::ExportClick() {
    if (results_.Pupils.empty() || !ChooseFile(ExportDialog))
        return;
    const std::string text = ClassResultsCsv(results_);
    ReplaceFile(ExportDialog.FileName,
                QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
}
