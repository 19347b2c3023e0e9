#pragma once

#include "ClassFiles.h"
#include "ClassOverview.h"
#include "DayClock.h"
#include "FileDialog.h"
#include "Ladder.h"
#include "RandomSource.h"
#include "Settings.h"

#include <QDialog>

#include <set>

#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// "Ma classe…": the classes, one chosen at a time ("CE2 A", "CM1"), or "Aucune classe"; the chosen
// class's pupils with their nom (seen by the teacher only), their belt as a coloured mark and its
// name, their last test and their facts due today; "Ajouter", "Retirer", "Importer…" (a
// spreadsheet's export, or one name a line). Every change is written to the class's file at once; a
// class whose file does not read whole is shown with its problem, and nothing of it can be changed
// (it can be removed: its file is set aside as it is). A class removed is never destroyed: its
// file goes to the data folder's "corbeille", from where it can be brought back by hand.
// Each pupil's "Affichage adapté" is shown on their row and chosen here.
class TClassListDialog : public QDialog {
public:
    TClassListDialog(TSettings& settings, const TDayClock& days, TRandomSource& random,
                     TDialogBackend* fileDialogs, QWidget* parent);
    ~TClassListDialog() override;

    // The class on screen; nullptr when there is none.
    [[nodiscard]] const TClassFile* Shown() const;

    // "Nouvelle classe": a class of the name typed beside it, chosen.
    void NewClass();
    // "Renommer la classe…": the class on screen under the name asked for, still chosen.
    void RenameClass();
    // "Supprimer la classe…": once confirmed, the class on screen leaves the list, its file set
    // aside; the first class left is chosen, or none.
    void RemoveClass();
    // "Ajouter": the pupil of the prénom (and nom) typed.
    void AddPupil();
    // "Retirer": once confirmed, the pupils of the selected rows.
    void RemovePupils();
    // "Importer…": a list's file, its names added to the class (a class made for them when
    // there is none).
    void ImportPupils();
    // "Affichage adapté…": the dialog of that name over the selected pupil's profile, kept with
    // the class on OK. A profile is one pupil's: with several selected there is none to show.
    void AdaptPupil();
    // "Modifier les ceintures…": the ladder editor, over the class's ladder.
    void EditLadders();
    // "Imprimer les diplômes…": the certificates of the belts obtained since the last printing,
    // marked printed once printed.
    void PrintDiplomas();
    // "Imprimer la ceinture…": each pupil's belt test, a draw of their own, and the keys.
    void PrintBelts();
    // "Ce que la classe doit revoir"
    void ShowReview();

    TFileDialog ImportDialog;
    QComboBox* Classes;
    QLineEdit* NewClassName;
    QPushButton* NewClassButton;
    QPushButton* RenameButton;
    QPushButton* RemoveClassButton;
    QComboBox* LadderChoice;
    QPushButton* LaddersButton;
    QLabel* Problem; // the chosen class's file, when it cannot be used
    QTableWidget* Pupils;
    QLineEdit* FirstName;
    QLineEdit* LastName;
    QPushButton* AddButton;
    QPushButton* RemoveButton;
    QPushButton* ImportButton;
    QPushButton* ProfileButton; // "Affichage adapté…", for one pupil selected
    QPushButton* DiplomasButton;
    QPushButton* BeltSheetsButton;
    QPushButton* ReviewButton;
    QLabel* Note; // what an import took and left, what a printing had nothing for
    QPushButton* CloseButton;

private:
    void ListClasses(const QString& chosen);
    void ListLadders();
    void ShowClass();
    void Choose(int index);
    void ChooseLadder(int index);
    void FollowSelection();
    // The file of the list's entry; -1 for "Aucune classe".
    [[nodiscard]] int FileIndex(int entry) const;
    // "Retirer Lina de la classe ?", their results and reviews kept; false unless confirmed.
    bool ConfirmRemoval(const TClassFile& file, const std::set<int>& rows);
    // Writes the class on screen (reported when it cannot be).
    void Save();
    [[nodiscard]] TClassFile* Editable();
    // Throws the reason the class of the file own (none: a new class) may not take that name.
    void RefuseName(const std::string& name, const QString& own) const;

    TSettings& settings_;
    const TDayClock& days_;
    TRandomSource& random_;
    TDialogBackend* fileDialogs_;
    std::vector<TClassFile> files_;
    std::vector<TLadder> ladders_;
    bool filling_ = false; // the controls are being filled: their signals change nothing
};
