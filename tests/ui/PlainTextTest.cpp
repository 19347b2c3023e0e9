/*
 * Opens an exercise file whose line holds angle brackets and checks that the question and answer
 * labels show them literally, as plain text, unbolded and at the size LinearFittingSize() gives; a
 * second test checks the text format of nine labels.
 */
#include "FormFixture.h"
#include "LinearFitting.h"
#include "Roles.h"

#include <QAction>
#include <QLabel>

// File text that looks like markup is shown as written, and fitted as written.
TEST_F(FormTest, FileTextThatLooksLikeMarkupIsShownAsWritten) {
    // The "@" parts the question from its answer, so this one line fills both labels.
    dialogs.Answers.push_back(Write("comparer.zfo", "Si a<b et b>c, compare a et c@a<c\r\n"));
    Find<QAction>(Role::Ouvrir)->trigger();
    Click(Role::VoirSolution);
    QApplication::processEvents();

    const struct {
        const char* Label;
        const char* Shown;
    } labels[] = {
        {Role::Question, "Si a<b et b>c, compare a et c"},
        {Role::Reponse, "a<c"},
    };
    for (const auto& c : labels) {
        const QLabel* label = Find<QLabel>(c.Label);
        EXPECT_EQ(label->text(), QString::fromUtf8(c.Shown)) << c.Label;
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << c.Label;
        // Taken as rich text, "<b et b>" would open a bold tag.
        EXPECT_FALSE(label->font().bold()) << c.Label;
        EXPECT_EQ(label->font().pointSize(), LinearFittingSize(label)) << c.Label;
    }
    EXPECT_TRUE(report.Shown.isEmpty());
}

TEST_F(FormTest, EveryLabelThatShowsAnExerciseIsPlainText) {
    for (const char* name :
         {Role::Exercice, Role::Operande1, Role::Signe, Role::Operande2, Role::Egal, Role::Resultat,
          Role::Question, Role::Reponse, Role::PositionFichier})
        EXPECT_EQ(Find<QLabel>(name)->textFormat(), Qt::PlainText) << name;
}
