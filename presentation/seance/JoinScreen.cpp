#include "JoinScreen.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// wrapped: the names and the sentence; the addresses and the code are narrowed instead, a line
// cut in two being misread.
QLabel* Line(const QString& name, bool wrapped, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText); // a name such as "<b>Tom</b>" shows as written
    label->setWordWrap(wrapped);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}

constexpr int kQuietZone = 4; // modules of white around the code, as readers need

} // namespace

QString PupilCountText(std::size_t count) {
    return QStringLiteral("Élèves : %1").arg(count);
}

QString AnswerCountText(const TClassroom& room, std::int32_t group) {
    return QStringLiteral("Réponses : %1 sur %2")
        .arg(room.AnsweredCount(group))
        .arg(room.PupilsOf(group));
}

QString NamesText(const std::vector<std::string>& names) {
    QStringList list;
    for (const std::string& name : names)
        list << QString::fromStdString(name);
    return list.join(QStringLiteral(", "));
}

TQrCodeView::TQrCodeView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ProjectionQRCode"));
    setAccessibleName(QStringLiteral("QR code de l'adresse"));
}

void TQrCodeView::SetCode(const TQrCode& code) {
    code_ = code;
    update();
}

void TQrCodeView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int side = std::min(width(), height());
    painter.fillRect(QRect(0, 0, side, side), Qt::white);
    if (code_.Size == 0)
        return;
    const int modules = code_.Size + 2 * kQuietZone;
    const int module = std::max(1, side / modules);
    const int offset = (side - module * code_.Size) / 2;
    for (int y = 0; y < code_.Size; ++y)
        for (int x = 0; x < code_.Size; ++x)
            if (code_.At(x, y))
                painter.fillRect(offset + x * module, offset + y * module, module, module,
                                 Qt::black);
}

TJoinScreen::TJoinScreen(const QFont& face, QWidget* parent) : QWidget(parent), face_(face) {
    setObjectName(QStringLiteral("ProjectionRejoindre"));
    Addresses = Line(QStringLiteral("ProjectionAdresses"), false, this);
    Code = Line(QStringLiteral("ProjectionCode"), false, this);
    NoNetwork = Line(QStringLiteral("ProjectionSansReseau"), true, this);
    NoNetwork->setText(QStringLiteral("Aucun réseau : reliez l'ordinateur au réseau de la classe"));
    NoNetwork->hide();
    QrCode = new TQrCodeView(this);
    Count = Line(QStringLiteral("ProjectionEleves"), false, this);
    Names = Line(QStringLiteral("ProjectionNoms"), true, this);

    auto* text = new QVBoxLayout;
    text->addWidget(NoNetwork);
    text->addWidget(Addresses);
    text->addWidget(Code);
    text->addWidget(Count);
    text->addWidget(Names, 1, Qt::AlignTop);
    auto* row = new QHBoxLayout(this);
    row->addLayout(text, 3);
    row->addWidget(QrCode, 2);
    Refit();
}

void TJoinScreen::Show(const TClassSession& session) {
    QStringList addresses;
    for (const std::string& address : session.Addresses())
        addresses << QString::fromStdString(address);
    Addresses->setText(addresses.join(u'\n'));
    Code->setText(QStringLiteral("Code : %1").arg(QString::fromStdString(session.Class().Code())));
    NoNetwork->setVisible(!session.OnNetwork());
    if (QrCode->Code().Dark != session.QrCode().Dark)
        QrCode->SetCode(session.QrCode());
    std::vector<std::string> names;
    for (const TDevicePupil& pupil : session.Class().Pupils())
        names.push_back(pupil.Name);
    Count->setText(PupilCountText(names.size()));
    Names->setText(NamesText(names));
    Refit(); // the address and the code are known now
}

void TJoinScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Refit();
}

// What the back of the room reads: the code largest, then the address and the count, the
// names smaller, each line narrowed to the column when it would not fit; the QR code a square
// of half the height, narrower on a narrow screen, always more than a fifth.
void TJoinScreen::Refit() {
    const int h = std::max(1, height());
    // Clear of the twentieth that projectors crop, as the projection's other pages.
    const int x = width() / 20 + 1;
    const int y = height() / 20 + 1;
    layout()->setContentsMargins(x, y, x, y);
    layout()->setSpacing(y);
    const int usable = std::max(1, width() - 2 * x);
    const int side = std::max(h / 5 + 1, std::min(h / 2, usable * 2 / 5));
    QrCode->setFixedSize(side, side);
    const int column = std::max(1, usable - side - y);
    const auto sized = [&](QLabel* label, int pixels, bool bold) {
        QFont font = face_;
        font.setBold(bold);
        font.setPixelSize(std::max(8, pixels));
        int widest = 0;
        for (const QString& line : label->text().split(u'\n'))
            widest = std::max(widest, QFontMetrics(font).horizontalAdvance(line));
        if (!label->wordWrap() && widest > column)
            font.setPixelSize(std::max(8, font.pixelSize() * column / widest));
        label->setFont(font);
    };
    sized(Code, h / 8, true);
    sized(Addresses, h / 14, false);
    sized(NoNetwork, h / 22, true);
    sized(Count, h / 14, false);
    sized(Names, h / 26, false);
}
