#include "FormFixture.h"
#include "LinearFitting.h"
#include "Roles.h"

#include <QLabel>
#include <QStatusBar>

// Asking for more than the set holds is said in the status bar, without a dialog, until the
// next creation.
TEST_F(FormTest, TheLimitOfTheSetIsNotedUntilTheNextCreation) {
    auto* bar = Find<QStatusBar>(Role::BarreEtat);
    auto* note = Find<QLabel>(Role::NoteLimite);
    EXPECT_TRUE(bar->isHidden()) << "no note before any creation";

    Find<TSpinEdit>(Role::Additions.Count)->setValue(60);
    Find<TSpinEdit>(Role::Multiplications.Count)->setValue(60);
    Click(Role::Creer);
    QApplication::processEvents();
    EXPECT_EQ(form->ExerciseSet().Count(), 100);
    EXPECT_FALSE(bar->isHidden());
    EXPECT_EQ(note->text(),
              QStringLiteral("Série limitée à 100 exercices : 20 multiplications non créées"));
    EXPECT_EQ(note->textFormat(), Qt::PlainText);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // The bar took room from the display, which is fitted to what is left.
    const QLabel* display = Find<QLabel>(Role::Exercice);
    EXPECT_EQ(display->font().pointSize(), LinearFittingSize(display));

    Find<TSpinEdit>(Role::Soustractions.Count)->setValue(1);
    Find<TSpinEdit>(Role::Diviseurs.Count)->setValue(41);
    Click(Role::Creer);
    // 60 additions and 1 subtraction leave room for 39 multiplications.
    EXPECT_EQ(note->text(), QStringLiteral("Série limitée à 100 exercices : 21 multiplications et "
                                           "41 divisions non créées"));

    Find<TSpinEdit>(Role::Multiplications.Count)->setValue(0);
    Find<TSpinEdit>(Role::Diviseurs.Count)->setValue(39);
    Click(Role::Creer);
    QApplication::processEvents();
    EXPECT_EQ(form->ExerciseSet().Count(), 100);
    EXPECT_TRUE(bar->isHidden()) << note->text().toStdString();
    EXPECT_TRUE(note->text().isEmpty());
    EXPECT_EQ(display->font().pointSize(), LinearFittingSize(display));
    EXPECT_TRUE(report.Shown.isEmpty());
}
