#include "PreparedCaption.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPalette>

#include <ostream>

namespace {

// What a plain label of the same caption, face, size and margins paints: the caption's own
// pictures must be the same pixels.
QImage AsQLabelPaints(const TPreparedCaption& caption) {
    QLabel label;
    label.setAlignment(caption.alignment());
    label.setTextFormat(Qt::PlainText);
    label.setPalette(caption.palette());
    label.setAutoFillBackground(true);
    label.setFont(caption.font());
    label.setContentsMargins(caption.contentsMargins());
    label.resize(caption.size());
    label.setText(caption.text());
    return label.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A picture that shows a caption, not a blank.
bool Inked(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return true;
    return false;
}

QImage Painted(TPreparedCaption& caption) {
    return caption.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

struct TCaptionCase {
    const char* Name;
    QString Text;
    QSize Size;
    QMargins Margins;
};
void PrintTo(const TCaptionCase& c, std::ostream* os) {
    *os << c.Name;
}

class PreparedCaptionTest : public ::testing::TestWithParam<TCaptionCase> {
protected:
    void SetUp() override {
        QPalette palette;
        palette.setColor(QPalette::Window, Qt::white);
        palette.setColor(QPalette::WindowText, Qt::black);
        caption.setPalette(palette);
        caption.setFont(QFont(QStringLiteral("Arial")));
        caption.setContentsMargins(GetParam().Margins);
        caption.resize(GetParam().Size);
    }
    TPreparedCaption caption;
};

// Drawn ahead or not, the caption paints what QLabel paints; drawn ahead, showing it draws
// nothing again, however often it is painted.
TEST_P(PreparedCaptionTest, PaintsAsQLabelAndDrawsAheadOnce) {
    caption.setText(QStringLiteral("1 + 1 = ?"));
    caption.Fit();
    EXPECT_EQ(Painted(caption), AsQLabelPaints(caption)) << "not drawn ahead";

    caption.Prepare(GetParam().Text);
    const int drawn = caption.Drawn();
    caption.setText(GetParam().Text);
    caption.Fit();
    ASSERT_GT(caption.font().pointSize(), 5);
    const QImage shown = Painted(caption);
    Painted(caption);
    EXPECT_EQ(caption.Drawn(), drawn) << "shown from its picture";
    EXPECT_EQ(shown, AsQLabelPaints(caption));
    EXPECT_TRUE(Inked(shown));
}

INSTANTIATE_TEST_SUITE_P(
    Captions, PreparedCaptionTest,
    ::testing::Values(TCaptionCase{"question", u"7\u2009×\u20098\u2009=\u2009?"_qs, {900, 400}, {}},
                      TCaptionCase{
                          "word", QStringLiteral("Capitale ?"), {640, 300}, {30, 10, 30, 10}},
                      TCaptionCase{"long",
                                   QStringLiteral("( -2147483648 )x( -2147483648 )=-2147483648"),
                                   {1200, 200},
                                   {}}),
    [](const auto& info) { return std::string(info.param.Name); });

// A picture drawn for one size is not shown at another: the caption is fitted and drawn anew.
TEST(PreparedCaption, APictureOfAnotherSizeIsNotShown) {
    TPreparedCaption caption;
    caption.setFont(QFont(QStringLiteral("Arial")));
    caption.resize(800, 300);
    const QString text = QStringLiteral("9 × 9 = ?");
    caption.Prepare(text);
    caption.resize(400, 150);
    caption.setText(text);
    caption.Fit();
    const int drawn = caption.Drawn();
    EXPECT_EQ(Painted(caption), AsQLabelPaints(caption));
    EXPECT_EQ(caption.Drawn(), drawn + 1);
}

} // namespace
