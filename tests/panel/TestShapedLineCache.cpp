#include "design/FontSize.h"
#include "design/LatinFont.h"
#include "design/Typography.h"
#include "panel/views/ShapedLineCache.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTest>

using namespace tembrel;

namespace {

enum class Face { number, subtext, shrunkSubtext };

QFont fontOf(Face face) {
    switch (face) {
    case Face::number:
        return Typography::panel.app(17);
    case Face::subtext:
        return Typography::panel.cjk(9, CJKWeight::regular);
    case Face::shrunkSubtext: {
        QFont font = Typography::panel.cjk(9, CJKWeight::regular);
        setDesignSize(font, 7.5);
        return font;
    }
    }
    return {};
}

// A box with its text drawn the way `draw` draws it, at `ratio`, with the painter moved and
// scaled as a swelling cell moves it.
template <typename Draw> QImage drawn(double ratio, QPointF shift, double scale, Draw draw) {
    QImage image(QSize(60, 50) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(shift);
    painter.translate(21, 22);
    painter.scale(scale, scale);
    painter.translate(-21, -22);
    painter.setPen(QColor(20, 30, 40));
    draw(painter);
    return image;
}

} // namespace

class TestShapedLineCache : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(LatinFont::registerBundledFace()); }

    // The cached line must land on the very pixels drawText gives it, whatever the text, box,
    // pixel ratio and transform: a box too narrow (cut by a clip), fractional offsets and
    // scales (the rounding of the centred position), a box shorter than the line.
    void drawsAsDrawText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("face");
        QTest::addColumn<QRectF>("box");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QPointF>("shift");
        QTest::addColumn<double>("scale");
        const QRectF face(3, 3, 36, 36);
        const QRectF subBox(3, 21.3, 36, 12.7);
        QTest::newRow("number") << "17" << int(Face::number) << face << 1.0 << QPointF() << 1.0;
        QTest::newRow("number 1.5x") << "8" << int(Face::number) << face << 1.5 << QPointF(0.3, 0.7) << 1.0;
        QTest::newRow("number swollen") << "23" << int(Face::number) << face << 2.0 << QPointF(42, 0) << 1.18;
        QTest::newRow("today") << "今" << int(Face::number) << QRectF(3, 7.5, 36, 17.2) << 2.0 << QPointF()
                               << 0.92;
        QTest::newRow("lunar") << "廿二" << int(Face::subtext) << subBox << 2.0 << QPointF() << 1.0;
        QTest::newRow("lunar 1.5x") << "闰十一月" << int(Face::subtext) << subBox << 1.5 << QPointF(0, 46)
                                    << 1.0;
        QTest::newRow("term") << "小寒" << int(Face::subtext) << subBox << 1.0 << QPointF(0.5, 0.25) << 1.07;
        QTest::newRow("shrunk") << "劳动节" << int(Face::shrunkSubtext) << QRectF(6, 21.3, 30, 12.7) << 2.0
                                << QPointF() << 1.0;
        QTest::newRow("cut by its box")
            << "国庆节、中秋节" << int(Face::subtext) << QRectF(6, 21.3, 20, 12.7) << 2.0 << QPointF() << 1.0;
        QTest::newRow("taller than its box")
            << "初一" << int(Face::subtext) << QRectF(3, 21, 36, 6) << 2.0 << QPointF() << 1.0;
    }
    void drawsAsDrawText() {
        QFETCH(QString, text);
        QFETCH(int, face);
        QFETCH(QRectF, box);
        QFETCH(double, ratio);
        QFETCH(QPointF, shift);
        QFETCH(double, scale);
        const QFont font = fontOf(Face(face));
        const QImage expected = drawn(ratio, shift, scale, [&](QPainter& painter) {
            painter.setFont(font);
            painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, text);
        });
        ShapedLineCache cache;
        // Twice: once laid out afresh, once from the cache.
        for (int pass = 0; pass < 2; ++pass) {
            const QImage image = drawn(
                ratio, shift, scale, [&](QPainter& painter) { cache.drawCentred(painter, box, text, font); });
            QCOMPARE(image, expected);
        }
    }

    // Lines laid out for one resolution are not drawn at another: the same text and font drawn
    // into a 72-dpi image after a 96-dpi one still match drawText there.
    void keepsResolutionsApart() {
        const QFont font = fontOf(Face::subtext);
        const QRectF box(3, 21.3, 36, 12.7);
        ShapedLineCache cache;
        for (const int dotsPerMeter : {3780, 2835}) {
            const auto at = [&](auto draw) {
                QImage image(120, 100, QImage::Format_ARGB32_Premultiplied);
                image.setDotsPerMeterX(dotsPerMeter);
                image.setDotsPerMeterY(dotsPerMeter);
                image.setDevicePixelRatio(2);
                image.fill(Qt::transparent);
                QPainter painter(&image);
                painter.setPen(Qt::black);
                draw(painter);
                return image;
            };
            const QImage expected = at([&](QPainter& painter) {
                painter.setFont(font);
                painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, QStringLiteral("廿二"));
            });
            QCOMPARE(
                at([&](QPainter& painter) { cache.drawCentred(painter, box, QStringLiteral("廿二"), font); }),
                expected);
        }
    }

    // Measures as QFontMetricsF does, for each font apart.
    void measuresAsFontMetrics() {
        ShapedLineCache cache;
        for (const Face face : {Face::subtext, Face::shrunkSubtext, Face::subtext}) {
            const QFont font = fontOf(face);
            QCOMPARE(cache.advance(QStringLiteral("国庆节、中秋节"), font),
                     QFontMetricsF(font).horizontalAdvance(QStringLiteral("国庆节、中秋节")));
        }
    }

    // Bounded: more texts than it holds leave it at most full, and every text still draws.
    void staysWithinItsCapacity() {
        const QFont font = fontOf(Face::subtext);
        const QRectF box(3, 21.3, 36, 12.7);
        ShapedLineCache cache;
        for (int i = 0; i < ShapedLineCache::capacity + 10; ++i) {
            QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
            QPainter painter(&image);
            painter.setPen(Qt::black);
            cache.drawCentred(painter, box, QString::number(i), font);
            cache.advance(QString::number(i), font);
        }
        QVERIFY(cache.size() <= 2 * ShapedLineCache::capacity);
        QVERIFY(cache.size() > 0);
        const QImage expected = drawn(2, {}, 1, [&](QPainter& painter) {
            painter.setFont(font);
            painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, QStringLiteral("3"));
        });
        QCOMPARE(
            drawn(2, {}, 1,
                  [&](QPainter& painter) { cache.drawCentred(painter, box, QStringLiteral("3"), font); }),
            expected);
    }
};

QTEST_MAIN(TestShapedLineCache)
#include "TestShapedLineCache.moc"
