/*
 * Checks the dialog that edits a display profile, through its public widgets and without ever
 * showing it on screen. Each test builds a dialog from a starting profile and an explicit list of
 * installed families, moves the combo boxes or clicks a button, then compares what Profile() gives
 * back with the expected value. The preview is tested both by the profile it holds and by the
 * exact colours of its grabbed pixels. The last test also covers the list of families itself,
 * first with made-up names, then with the machine's own fonts.
 */
#include "AdaptedDisplayDialog.h"
#include "AdaptedText.h"
#include "InstalledFaces.h"
#include "ProfileColours.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QPushButton>
#include <QStandardItemModel>

namespace {

// Handed to the dialog as the installed families, so that which entries can be chosen does not
// depend on the machine running the test.
const QStringList kAllFaces{QStringLiteral("Liberation Sans"), QStringLiteral("Andika"),
                            QStringLiteral("OpenDyslexic"), QStringLiteral("DejaVu Sans")};

// Filled by position: face, spacing, digit colours, contrast, time, read aloud. A field inserted
// or moved in TDisplayProfile shifts these values.
const TDisplayProfile kFull{"OpenDyslexic",           TSpacing::Large,
                            TDigitColours::UnitsTens, TContrast::BlackOnCream,
                            TProfileTime::OneAndHalf, true};

// False also for an index without an item, such as the -1 of a failed search, so a test expecting
// a disabled entry should first check that it was found.
bool ItemEnabled(const QComboBox* box, int index) {
    const auto* model = qobject_cast<const QStandardItemModel*>(box->model());
    return model && model->item(index) && model->item(index)->isEnabled();
}

// Alpha is forced to opaque on both sides, so only red, green and blue are compared. The match is
// exact: the blended pixels at a glyph's edges are not counted.
int Count(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += (image.pixel(x, y) | 0xff000000) == (colour | 0xff000000);
    return n;
}

QRgb Rgb(TRgb colour) {
    return qRgb(colour.Red, colour.Green, colour.Blue);
}

TEST(AdaptedDisplayDialog, ShowsTheProfileItIsGivenAndGivesBackTheOneChosen) {
    TAdaptedDisplayDialog dialog(kFull, UsualQuestionFace(), nullptr, kAllFaces);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Affichage adapté"));
    EXPECT_EQ(dialog.Face->currentText(), QStringLiteral("OpenDyslexic"));
    EXPECT_EQ(dialog.Spacing->currentText(), QStringLiteral("Large"));
    EXPECT_EQ(dialog.Digits->currentText(), QStringLiteral("Unités et dizaines"));
    EXPECT_EQ(dialog.Contrast->currentText(), QStringLiteral("Noir sur crème"));
    EXPECT_EQ(dialog.Time->currentText(), QStringLiteral("× 1,5"));
    EXPECT_TRUE(dialog.ReadAloud->isChecked());
    EXPECT_EQ(dialog.Profile(), kFull);
    EXPECT_EQ(dialog.Preview->Profile(), kFull);

    // findText gives -1 for a label that is not in the list, and setCurrentIndex(-1) then clears
    // the selection.
    dialog.Face->setCurrentIndex(dialog.Face->findText(QStringLiteral("DejaVu Sans")));
    dialog.Digits->setCurrentIndex(dialog.Digits->findText(QStringLiteral("Unités à milliers")));
    dialog.Time->setCurrentIndex(dialog.Time->findText(QStringLiteral("Sans limite")));
    // Starts from kFull, so the comparison also proves that spacing, contrast and reading aloud
    // survive the three changes.
    TDisplayProfile chosen = kFull;
    chosen.Family = "DejaVu Sans";
    chosen.Digits = TDigitColours::UnitsToThousands;
    chosen.Time = TProfileTime::NoLimit;
    EXPECT_EQ(dialog.Profile(), chosen);
    EXPECT_EQ(dialog.Preview->Profile(), chosen) << "the preview follows each choice";

    // Liberation Sans is the usual face: a profile of it names none.
    dialog.Face->setCurrentIndex(dialog.Face->findText(QStringLiteral("Liberation Sans")));
    EXPECT_EQ(dialog.Profile().Family, "");
}

TEST(AdaptedDisplayDialog, ParDefautBringsBackTheUsualDisplay) {
    TAdaptedDisplayDialog dialog(kFull, UsualQuestionFace(), nullptr, kAllFaces);
    dialog.Defaults->click();
    EXPECT_EQ(dialog.Profile(), TDisplayProfile{});
    EXPECT_EQ(dialog.Face->currentText(), QStringLiteral("Liberation Sans"));
    EXPECT_FALSE(dialog.ReadAloud->isChecked());
    EXPECT_EQ(ProfileSummary(dialog.Profile()), QStringLiteral("Par défaut"));
    EXPECT_EQ(ProfileSummary(kFull),
              QStringLiteral("OpenDyslexic, espacement large, unités et dizaines, noir sur crème, "
                             "temps × 1,5, lu à voix haute"));
}

TEST(AdaptedDisplayDialog, AMissingFaceCannotBeChosenAndNamesItsPackage) {
    const QStringList installed{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
    TAdaptedDisplayDialog dialog({}, UsualQuestionFace(), nullptr, installed);
    for (const auto& [family, package] : {std::pair{"Andika", "fonts-sil-andika"},
                                          std::pair{"OpenDyslexic", "fonts-opendyslexic"}}) {
        // Searched by the item's data, the bare family name, because the shown text of a missing
        // face also carries its package.
        const int index = dialog.Face->findData(QString::fromLatin1(family));
        ASSERT_GE(index, 0) << family;
        EXPECT_FALSE(ItemEnabled(dialog.Face, index)) << family;
        EXPECT_TRUE(dialog.Face->itemText(index).contains(QString::fromLatin1(package)))
            << dialog.Face->itemText(index).toStdString();
    }
    EXPECT_TRUE(ItemEnabled(dialog.Face, dialog.Face->findText(QStringLiteral("DejaVu Sans"))));

    // A face chosen before and gone since is kept in the profile, shown as missing.
    TDisplayProfile remembered;
    remembered.Family = "Andika";
    TAdaptedDisplayDialog again(remembered, UsualQuestionFace(), nullptr, installed);
    // Disabling an entry keeps the user from picking it, yet it can still be the current one, so
    // Andika is not lost from the profile.
    EXPECT_EQ(again.Profile().Family, "Andika");
    EXPECT_FALSE(ItemEnabled(again.Face, again.Face->currentIndex()));
}

// "7 × 8 = 56" in the profile's colours: blue units, red tens, on the profile's ground.
TEST(AdaptedDisplayDialog, ThePreviewDrawsTheDigitsInTheirColours) {
    TAdaptedDisplayDialog dialog(kFull, UsualQuestionFace(), nullptr, kAllFaces);
    dialog.Preview->resize(400, 100);
    const QImage picture = dialog.Preview->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const TContrast contrast = kFull.Contrast;
    // The units are the 7, the 8 and the 6, while the 5 of 56 is the only tens digit, hence the
    // low threshold.
    EXPECT_GT(Count(picture, Rgb(PlaceColour(TPlace::Units, contrast))), 20);
    EXPECT_GT(Count(picture, Rgb(PlaceColour(TPlace::Tens, contrast))), 20);
    EXPECT_GT(Count(picture, Rgb(BackColour(contrast))), picture.width() * picture.height() / 2);
    EXPECT_EQ(dialog.Preview->accessibleName(), QStringLiteral("7\u2009×\u20098\u2009=\u200956"));
}

// The font database names a family's foundries when several give it: the list offers each
// family once, by the name the face is then chosen by.
TEST(AdaptedDisplayDialog, EachFamilyIsListedOnceWithoutItsFoundry) {
    // Two foundries of C059 become one entry, and only the last bracket is dropped: "Nimbus [Mono]
    // [urw]" keeps its "[Mono]".
    const QStringList listed{QStringLiteral("C059 [UKWN]"), QStringLiteral("C059 [urw]"),
                             QStringLiteral("DejaVu Sans"), QStringLiteral("Nimbus [Mono] [urw]")};
    const QStringList once = FamiliesOnce(listed);
    EXPECT_EQ(once, QStringList({QStringLiteral("C059"), QStringLiteral("DejaVu Sans"),
                                 QStringLiteral("Nimbus [Mono]")}));
    TAdaptedDisplayDialog dialog({}, UsualQuestionFace(), nullptr, once);
    const int c059 = dialog.Face->findText(QStringLiteral("C059"));
    ASSERT_GE(c059, 0);
    EXPECT_EQ(dialog.Face->itemData(c059).toString(), QStringLiteral("C059"));

    // The fonts here vary by machine, so no name is expected: filtering the list once more must
    // simply change nothing.
    const QStringList installed = InstalledFamilies();
    EXPECT_EQ(installed, FamiliesOnce(installed)) << "the installed ones, each once";
}

} // namespace
