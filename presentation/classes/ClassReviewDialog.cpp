/*
 * Shows the groups of facts a class has to review, and sends the same groups to the printer or to
 * a CSV file. The constructor takes over the groups and fills the table from them once; Print and
 * Export go back to the stored groups, not to the table's cells, so the three always show the same
 * figures. Printing goes through a function looked up in the print module, exporting through the
 * save dialog kept as a member.
 */
#include "ClassReviewDialog.h"
#include "CoreText.h"

#include "ClassPrinting.h"
#include "ErrorReport.h"
#include "FileReplacement.h"
#include "ModuleLoading.h"
#include "Modules.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// How the print module shows its errors: in the window's report.
void ShowInReport(const QString& text) {
    ErrorReport().Show(text);
}

// Leaves out the editable flag, so that the cell can be selected but not changed. The table owns
// the item once setItem has taken it.
QTableWidgetItem* Cell(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

} // namespace

TClassReviewDialog::TClassReviewDialog(const QString& className, std::vector<TReviewGroup> groups,
                                       int unread, TDialogBackend* fileDialogs, QWidget* parent)
    : QDialog(parent), ExportDialog(TFileDialog::TMode::Save, this, fileDialogs),
      title_(QStringLiteral("Ce que la classe doit revoir — ") + className),
      groups_(std::move(groups)) {
    setObjectName(QStringLiteral("ClasseARevoir"));
    setWindowTitle(QStringLiteral("Ce que la classe doit revoir"));
    ExportDialog.Filter = QStringLiteral("Tableur (CSV)|*.csv");
    ExportDialog.DefaultExt = QStringLiteral("csv");

    auto* heading = new QLabel(
        QStringLiteral("%1, sur les %2 derniers jours").arg(className).arg(ClassReviewDays), this);
    // Plain text, so that a class name holding a character such as < is shown as typed and not
    // read as markup.
    heading->setTextFormat(Qt::PlainText);
    Groups = new QTableWidget(int(groups_.size()), 3, this);
    Groups->setObjectName(QStringLiteral("ARevoirTableau"));
    Groups->setHorizontalHeaderLabels({QStringLiteral("Calcul"), QStringLiteral("Réussite"),
                                       QStringLiteral("Élèves qui se trompent le plus")});
    Groups->verticalHeader()->hide();
    Groups->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Groups->horizontalHeader()->setStretchLastSection(true);
    Groups->setMinimumSize(560, 320);
    // Row i holds group i, in the order received; the table was created with as many rows as there
    // are groups. A group with 16 right out of 25 and a Percent of 64 reads "64 % (16 sur 25)".
    for (std::size_t i = 0; i < groups_.size(); ++i) {
        const TReviewGroup& group = groups_[i];
        QStringList names;
        for (const std::string& name : group.MissedMost)
            names << CoreText(name);
        Groups->setItem(int(i), 0, Cell(CoreText(group.Name)));
        Groups->setItem(int(i), 1,
                        Cell(QStringLiteral("%1\u202F% (%2 sur %3)")
                                 .arg(group.Percent())
                                 .arg(group.Right)
                                 .arg(group.Asked)));
        Groups->setItem(int(i), 2, Cell(names.join(QStringLiteral(", "))));
    }
    Note = new QLabel(this);
    Note->setObjectName(QStringLiteral("ARevoirNote"));
    Note->setTextFormat(Qt::PlainText);
    Note->setWordWrap(true);
    if (groups_.empty())
        Note->setText(QStringLiteral("Aucune réponse de la classe ces dernières semaines."));
    // Added to the text already there, since both can be true at once: no answers to show, and
    // files left out. With groups to show and no file left out, the text stays empty and the label
    // is hidden.
    if (unread > 0)
        Note->setText(Note->text() +
                      QStringLiteral(" %1 fichier(s) de révisions illisible(s) laissé(s) de côté.")
                          .arg(unread));
    Note->setVisible(!Note->text().isEmpty());

    auto* buttons = new QDialogButtonBox(this);
    PrintButton = buttons->addButton(QStringLiteral("Imprimer…"), QDialogButtonBox::ActionRole);
    PrintButton->setObjectName(QStringLiteral("ARevoirImprimer"));
    ExportButton = buttons->addButton(QStringLiteral("Exporter…"), QDialogButtonBox::ActionRole);
    ExportButton->setObjectName(QStringLiteral("ARevoirExporter"));
    QPushButton* close = buttons->addButton(QStringLiteral("Fermer"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("ARevoirFermer"));
    auto* column = new QVBoxLayout(this);
    column->addWidget(heading);
    column->addWidget(Groups, 1);
    column->addWidget(Note);
    column->addWidget(buttons);
    connect(PrintButton, &QPushButton::clicked, this, Guard([this] { Print(); }));
    connect(ExportButton, &QPushButton::clicked, this, Guard([this] { Export(); }));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

TClassReviewDialog::~TClassReviewDialog() = default;

// Built from the groups at each call, in the same order as the table's rows.
QStringList TClassReviewDialog::Lines() const {
    QStringList lines;
    for (const TReviewGroup& group : groups_)
        lines << CoreText(group.Line());
    return lines;
}

void TClassReviewDialog::Print() {
    // The module's function is asked for at the time of printing, so opening the dialog and
    // exporting do not depend on it.
    const auto print = ModuleEntry<TPrintReportEntry>(kPrintModule, kPrintReportEntry);
    print(title_, Lines(), this, ShowInReport);
}

void TClassReviewDialog::Export() {
    // Set again at each export, because the dialog's FileName holds the path chosen the time
    // before.
    ExportDialog.FileName = QStringLiteral("a revoir");
    if (!ChooseFile(ExportDialog))
        return;
    const QString path = ExportDialog.FileName;
    // The CSV is made from the stored groups once a path is chosen; a cancelled dialog has
    // returned before anything is written.
    AboutFile(path, [&] { ReplaceFile(path, ClassReviewCsv(groups_)); });
}
