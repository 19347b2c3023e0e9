#include "UnsavedQuestion.h"

#include "FileNames.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace {

class TMessageBoxQuestion final : public TUnsavedQuestion {
public:
    TUnsavedAnswer Ask(const QString& fileName, QWidget* parent) override {
        QMessageBox box(
            QMessageBox::Question, QStringLiteral("Zifrano 1"),
            QStringLiteral("Le fichier %1 a été modifié.\nEnregistrer les modifications\u202F?")
                .arg(DisplayFileName(QFileInfo(fileName).fileName())),
            QMessageBox::NoButton, parent);
        box.setObjectName(QStringLiteral("QuestionModifications"));
        box.setTextFormat(Qt::PlainText);
        QPushButton* save = box.addButton(QStringLiteral("Enregistrer"), QMessageBox::AcceptRole);
        QPushButton* discard =
            box.addButton(QStringLiteral("Ne pas enregistrer"), QMessageBox::DestructiveRole);
        QPushButton* cancel = box.addButton(QStringLiteral("Annuler"), QMessageBox::RejectRole);
        box.setDefaultButton(save);
        box.setEscapeButton(cancel);
        box.exec();
        if (box.clickedButton() == save)
            return TUnsavedAnswer::Save;
        if (box.clickedButton() == discard)
            return TUnsavedAnswer::Discard;
        return TUnsavedAnswer::Cancel;
    }
};

TUnsavedQuestion* installed = nullptr;

} // namespace

TUnsavedQuestion& UnsavedQuestion() {
    static TMessageBoxQuestion box;
    return installed ? *installed : box;
}

void SetUnsavedQuestion(TUnsavedQuestion* question) {
    installed = question;
}
