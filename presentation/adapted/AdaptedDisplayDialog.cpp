/*
 * Builds a dialog that edits a display profile, with a live sample question painted as the chosen
 * settings would show it, and puts a profile into words. Tables of value and French text fill the
 * combo boxes, turn the selected row back into a value and supply words for the summary. Show()
 * writes a profile into the controls and Profile() reads them back, so the controls themselves
 * hold the state being edited. A change in a combo box goes through ShowPreview(), which reads the
 * whole profile and hands it to the preview widget to repaint.
 */
#include "AdaptedDisplayDialog.h"
#include "CoreText.h"

#include "AdaptedText.h"
#include "CaptionFitting.h"
#include "DialogButtons.h"
#include "Typeset.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPainter>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <utility>
#include <vector>

namespace {

// The preview's height, in lines of the dialog's text: a question large enough to judge a face.
constexpr int kPreviewLines = 5;
// The characters of a family's name that the closed list shows.
constexpr int kFaceNameWidth = 32;
// The largest size the preview gives its question, in points.
constexpr int kPreviewPointSize = 36;

// The order of the pairs matters: it is the order of the rows in the combo box, Selected() maps a
// row back by position, and the first pair is the fallback, so the default value comes first.
template <class T> using TChoices = std::vector<std::pair<T, QString>>;

const TChoices<TSpacing>& Spacings() {
    static const TChoices<TSpacing> choices{{TSpacing::Normal, QStringLiteral("Normal")},
                                            {TSpacing::Large, QStringLiteral("Large")}};
    return choices;
}

const TChoices<TDigitColours>& DigitChoices() {
    static const TChoices<TDigitColours> choices{
        {TDigitColours::None, QStringLiteral("Aucune")},
        {TDigitColours::UnitsTens, QStringLiteral("Unités et dizaines")},
        {TDigitColours::UnitsToThousands, QStringLiteral("Unités à milliers")}};
    return choices;
}

const TChoices<TContrast>& Contrasts() {
    static const TChoices<TContrast> choices{
        {TContrast::BlackOnWhite, QStringLiteral("Noir sur blanc")},
        {TContrast::BlackOnCream, QStringLiteral("Noir sur crème")},
        {TContrast::WhiteOnBlack, QStringLiteral("Blanc sur noir")}};
    return choices;
}

const TChoices<TProfileTime>& Times() {
    static const TChoices<TProfileTime> choices{
        {TProfileTime::Normal, QStringLiteral("Normal")},
        {TProfileTime::OneAndHalf, QStringLiteral("× 1,5")},
        {TProfileTime::Double, QStringLiteral("× 2")},
        {TProfileTime::NoLimit, QStringLiteral("Sans limite")}};
    return choices;
}

// The value is stored as an int in the item's data so that Select() can find it with findData().
// Rows must stay in the order of choices, with nothing inserted or sorted later, because
// Selected() relies on it.
template <class T>
QComboBox* ChoiceBox(const QString& name, const TChoices<T>& choices, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    for (const auto& [value, text] : choices)
        box->addItem(text, static_cast<int>(value));
    return box;
}

// findData() gives -1 for a value without a row; max turns that into row 0, the default.
template <class T> void Select(QComboBox* box, T value) {
    box->setCurrentIndex(std::max(0, box->findData(static_cast<int>(value))));
}

// Goes by row number, not item data: with three choices, rows 0 to 2 give their own value, and -1
// (no selection) gives the first.
template <class T> T Selected(const QComboBox* box, const TChoices<T>& choices) {
    const int index = box->currentIndex();
    return index >= 0 && index < int(choices.size()) ? choices[std::size_t(index)].first
                                                     : choices.front().first;
}

// A value that is not in the table gives an empty string.
template <class T> QString TextOf(const TChoices<T>& choices, T value) {
    for (const auto& [known, text] : choices)
        if (known == value)
            return text;
    return {};
}

// Greys the row out so the user cannot pick it; setCurrentIndex() can still select it from code,
// which is how Show() displays a missing face.
void Disable(QComboBox* box, int index) {
    if (auto* model = qobject_cast<QStandardItemModel*>(box->model()))
        if (QStandardItem* item = model->item(index))
            item->setEnabled(false);
}

} // namespace

TProfilePreview::TProfilePreview(const QFont& usual, QWidget* parent)
    : QWidget(parent), usual_(usual) {
    setObjectName(QStringLiteral("AffichageApercu"));
    setAccessibleName(Sample());
    setMinimumHeight(fontMetrics().height() * kPreviewLines);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QString TProfilePreview::Sample() {
    return CoreText(TypesetQuestion("7x8=56"));
}

// update() only schedules a repaint, so several calls in a row, as when Show() changes several
// boxes, can merge into one painting.
void TProfilePreview::SetProfile(const TDisplayProfile& profile) {
    profile_ = profile;
    update();
}

void TProfilePreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), ProfileBackColour(profile_));
    const QString text = AdaptedCaption(Sample(), profile_);
    QFont font = AdaptedFont(usual_, profile_);
    // The size is fitted last, on the adapted text and font, since both affect the width. A fit of
    // 50 points is cut to 36; a fit of 20 stays 20.
    font.setPointSize(std::min(kPreviewPointSize, FittingPointSize(text, font, size())));
    painter.setPen(ProfileTextColour(profile_));
    DrawAdaptedLine(painter, rect(), Qt::AlignCenter, text, font, profile_);
}

TAdaptedDisplayDialog::TAdaptedDisplayDialog(const TDisplayProfile& profile, const QFont& usual,
                                             QWidget* parent, const QStringList& installed)
    : QDialog(parent) {
    setObjectName(QStringLiteral("AffichageDialogue"));
    setWindowTitle(QStringLiteral("Affichage adapté"));
    auto* form = new QFormLayout;

    Face = new QComboBox(this);
    Face->setObjectName(QStringLiteral("AffichagePolice"));
    // A long family's name must not widen the dialog past a small screen: the list shows it.
    Face->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    Face->setMinimumContentsLength(kFaceNameWidth);
    QStringList offered;
    for (const TOfferedFace& face : OfferedFaces()) {
        offered << face.Family;
        const bool present = installed.contains(face.Family, Qt::CaseInsensitive);
        // The family was appended just above, so a size of 1 means the first face of the list.
        const bool usualFace = offered.size() == 1; // Liberation Sans: the profile names none
        // The item's data, not its label, is what Show() searches and Profile() returns. The usual
        // face carries an empty string, which matches a profile that names no family.
        Face->addItem(present ? face.Family
                              : QStringLiteral("%1 (à installer\u202F: paquet %2)")
                                    .arg(face.Family, face.Package),
                      usualFace ? QString() : face.Family);
        if (!present) {
            Face->setItemData(
                Face->count() - 1,
                QStringLiteral("Police absente\u202F: installer le paquet %1").arg(face.Package),
                Qt::ToolTipRole);
            // The usual face stays selectable even when absent: it is row 0, where Show() falls
            // back and where the default profile lands.
            if (!usualFace)
                Disable(Face, Face->count() - 1);
        }
    }
    QStringList others = installed;
    // Families already listed above are dropped, so that a family does not appear twice with
    // different data.
    others.removeIf([&](const QString& family) { return offered.contains(family); });
    others.removeDuplicates();
    others.sort(Qt::CaseInsensitive);
    // The separator takes up a row of its own, one more reason why faces are looked up by data and
    // not by position.
    if (!others.isEmpty())
        Face->insertSeparator(Face->count());
    for (const QString& family : others)
        Face->addItem(family, family);
    form->addRow(QStringLiteral("Police"), Face);
    Preview = new TProfilePreview(usual, this);
    form->addRow(Preview);

    Spacing = ChoiceBox(QStringLiteral("AffichageEspacement"), Spacings(), this);
    form->addRow(QStringLiteral("Espacement"), Spacing);
    Digits = ChoiceBox(QStringLiteral("AffichageChiffres"), DigitChoices(), this);
    form->addRow(QStringLiteral("Couleurs des chiffres"), Digits);
    Contrast = ChoiceBox(QStringLiteral("AffichageContraste"), Contrasts(), this);
    form->addRow(QStringLiteral("Contraste"), Contrast);
    Time = ChoiceBox(QStringLiteral("AffichageTemps"), Times(), this);
    form->addRow(QStringLiteral("Temps"), Time);
    ReadAloud = new QCheckBox(QStringLiteral("Lire à voix haute"), this);
    ReadAloud->setObjectName(QStringLiteral("AffichageVoix"));
    form->addRow(ReadAloud);

    Defaults = new QPushButton(QStringLiteral("Par défaut"), this);
    Defaults->setObjectName(QStringLiteral("AffichageParDefaut"));
    // Push buttons in a dialog are auto-default, so Enter could otherwise press this one and reset
    // the choices.
    Defaults->setAutoDefault(false);
    // An empty profile goes through the same path as the initial one; the dialog stays open, and
    // the user still has to accept or cancel.
    connect(Defaults, &QPushButton::clicked, this, [this] { Show({}); });

    QDialogButtonBox* buttons =
        AcceptCancelButtons(this, QStringLiteral("OK"), QStringLiteral("AffichageOk"),
                            QStringLiteral("AffichageAnnuler"));
    buttons->addButton(Defaults, QDialogButtonBox::ResetRole);

    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(buttons);

    // Runs after all the controls exist, since it writes to them and reads them back, and before
    // the connections, so that filling the boxes does not refresh the preview once per box. Show()
    // refreshes it itself at the end.
    Show(profile);
    for (QComboBox* box : {Face, Spacing, Digits, Contrast, Time})
        connect(box, &QComboBox::currentIndexChanged, this, [this] { ShowPreview(); });
}

void TAdaptedDisplayDialog::Show(const TDisplayProfile& profile) {
    const QString family = CoreText(profile.Family);
    int face = Face->findData(family);
    if (face < 0 && !family.isEmpty()) {
        // A face chosen once and gone since: kept, and shown as missing.
        Face->addItem(QStringLiteral("%1 (absente)").arg(family), family);
        // The new row keeps the family as its data, so accepting the dialog untouched hands the
        // same name back, and a later Show() finds this row instead of adding another.
        face = Face->count() - 1;
        Disable(Face, face);
    }
    // An empty family that has no match also ends on row 0, the usual face.
    Face->setCurrentIndex(std::max(0, face));
    Select(Spacing, profile.Spacing);
    Select(Digits, profile.Digits);
    Select(Contrast, profile.Contrast);
    Select(Time, profile.Time);
    ReadAloud->setChecked(profile.ReadAloud);
    ShowPreview();
}

TDisplayProfile TAdaptedDisplayDialog::Profile() const {
    TDisplayProfile profile;
    const std::string family = Face->currentData().toString().toStdString();
    // A name that ValidFamily() refuses becomes empty, which stands for the usual face.
    profile.Family = ValidFamily(family) ? family : std::string();
    profile.Spacing = Selected(Spacing, Spacings());
    profile.Digits = Selected(Digits, DigitChoices());
    profile.Contrast = Selected(Contrast, Contrasts());
    profile.Time = Selected(Time, Times());
    profile.ReadAloud = ReadAloud->isChecked();
    return profile;
}

void TAdaptedDisplayDialog::ShowPreview() {
    Preview->SetProfile(Profile());
}

// Names just the settings that differ from the default: large spacing with white on black and
// double time gives "espacement large, blanc sur noir, temps × 2". The values tested here must
// remain the first ones of their tables, or a default would be announced as a change.
QString ProfileSummary(const TDisplayProfile& profile) {
    if (profile.IsDefault())
        return QStringLiteral("Par défaut");
    QStringList parts;
    if (!profile.Family.empty())
        parts << CoreText(profile.Family);
    if (profile.Spacing != TSpacing::Normal)
        parts << QStringLiteral("espacement large");
    if (profile.Digits != TDigitColours::None)
        parts << TextOf(DigitChoices(), profile.Digits).toLower();
    if (profile.Contrast != TContrast::BlackOnWhite)
        parts << TextOf(Contrasts(), profile.Contrast).toLower();
    if (profile.Time != TProfileTime::Normal)
        parts << QStringLiteral("temps ") + TextOf(Times(), profile.Time).toLower();
    if (profile.ReadAloud)
        parts << QStringLiteral("lu à voix haute");
    return parts.join(QStringLiteral(", "));
}
