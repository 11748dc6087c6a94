/*
 * Renders the menu bar chip and inspects its pixels: the metrics, the cases without an image, the
 * size at several pixel ratios, and the filled and outlined styles. The two style tests draw the
 * same text once more into a mask of the chip's size and use its fully opaque pixels to tell where
 * the glyphs are. This works as long as the mask places the text by the same metrics and font as
 * the chip. The bundled font face has to be registered before any text is measured.
 */
#include "design/LatinFont.h"
#include "design/MenuBarChipRenderer.h"
#include "design/Typography.h"

#include <QPainter>
#include <QTest>

using namespace tembrel;

namespace {

const QString text = QStringLiteral("9月8日 周二");

QFont menuBarFont() {
    return appFont(13, FontWeight::medium);
}

// Alpha of the device pixel under a point given in points.
int alphaAt(const QImage& image, QPointF point) {
    // toPoint() rounds to the nearest pixel: at a ratio of 2 the coordinate 1.5 reads pixel 3.
    const QPoint pixel = (point * image.devicePixelRatio()).toPoint();
    return qAlpha(image.pixel(pixel));
}

// The text alone, drawn where the chip draws it: its opaque pixels are the glyphs.
QImage glyphMask(const QImage& chip, const QFont& font) {
    // Same pixel size and ratio as the chip, so that equal x and y mean the same spot in both
    // images.
    QImage mask(chip.size(), QImage::Format_ARGB32_Premultiplied);
    mask.setDevicePixelRatio(chip.devicePixelRatio());
    mask.fill(Qt::transparent);
    QPainter painter(&mask);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const MenuBarChipRenderer::Metrics metrics{MenuBarChipRenderer::textSize(text, font),
                                               MenuBarChipRenderer::inset};
    painter.drawText(QRectF(metrics.textOrigin(), metrics.textSize), Qt::AlignLeft | Qt::AlignTop, text);
    return mask;
}

} // namespace

class TestMenuBarChipRenderer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before the tests, because text sizes and glyph shapes depend on the faces available. If
    // registration fails, the tests are not run.
    void initTestCase() { QVERIFY(LatinFont::registerBundledFace()); }

    void metrics() {
        const MenuBarChipRenderer::Metrics metrics{QSizeF(60, 16), MenuBarChipRenderer::inset};
        // The inset of 4 x 2 counts on both sides: 60 + 2 * 4 = 68 and 16 + 2 * 2 = 20. The text
        // starts one inset in from the top left corner.
        QCOMPARE(metrics.canvasSize(), QSizeF(68, 20));
        QCOMPARE(metrics.textOrigin(), QPointF(4, 2));
        QCOMPARE(metrics.cornerRadius(), 4.0);
        QVERIFY(metrics == (MenuBarChipRenderer::Metrics{QSizeF(60, 16), QSizeF(4, 2)}));
        QVERIFY(metrics != (MenuBarChipRenderer::Metrics{QSizeF(60, 17), QSizeF(4, 2)}));
    }

    void noImageForPlainOrEmptyText() {
        // The plain style yields no image even with text; the other two yield none when the text
        // is empty.
        QVERIFY(!MenuBarChipRenderer::image(text, MenuBarStyle::plain, menuBarFont()));
        QVERIFY(!MenuBarChipRenderer::image(QString(), MenuBarStyle::filled, menuBarFont()));
        QVERIFY(!MenuBarChipRenderer::image(QString(), MenuBarStyle::outlined, menuBarFont()));
    }

    void imageCoversTheCanvasAtTheRatio() {
        const QFont font = menuBarFont();
        const QSizeF canvas = MenuBarChipRenderer::Metrics{MenuBarChipRenderer::textSize(text, font),
                                                           MenuBarChipRenderer::inset}
                                  .canvasSize();
        for (qreal ratio : {1.0, 2.0, 3.0}) {
            const auto chip = MenuBarChipRenderer::image(text, MenuBarStyle::filled, font, ratio);
            QVERIFY(chip);
            QCOMPARE(chip->devicePixelRatio(), ratio);
            // Fractions are rounded up so that the last partial pixel is not cut off: a canvas
            // 68.3 wide at ratio 2 needs 137 pixels.
            QCOMPARE(chip->width(), int(std::ceil(canvas.width() * ratio)));
            QCOMPARE(chip->height(), int(std::ceil(canvas.height() * ratio)));
        }
    }

    void filledChipCutsTheGlyphsOut() {
        const QFont font = menuBarFont();
        // Can be dereferenced directly, since a filled chip with non-empty text has an image.
        const QImage chip = *MenuBarChipRenderer::image(text, MenuBarStyle::filled, font);
        const QImage glyphs = glyphMask(chip, font);
        int glyphPixels = 0;
        for (int y = 0; y < chip.height(); ++y) {
            for (int x = 0; x < chip.width(); ++x) {
                const QRgb pixel = chip.pixel(x, y);
                // The OR is 0 just when red, green and blue are all 0.
                QCOMPARE(qRed(pixel) | qGreen(pixel) | qBlue(pixel), 0); // black or clear: a template
                // Pixels on the rim of a glyph are partly covered and may keep some alpha, so just
                // the fully covered ones are required to be clear.
                if (qAlpha(glyphs.pixel(x, y)) == 255) {
                    ++glyphPixels;
                    QCOMPARE(qAlpha(pixel), 0);
                }
            }
        }
        // Without this an empty mask would let the loop pass with nothing compared.
        QVERIFY(glyphPixels > 100);
        // Solid around the text, rounded at the corners.
        QCOMPARE(alphaAt(chip, QPointF(chip.width() / 4.0, 1)), 255);
        // The same on the left side, where 1.5 lies within the inset of 4.
        QCOMPARE(alphaAt(chip, QPointF(1.5, chip.height() / 4.0)), 255);
        QCOMPARE(alphaAt(chip, QPointF(0, 0)), 0);
    }

    void outlinedStrokeStaysInsideTheCanvas() {
        const QFont font = menuBarFont();
        const QImage chip = *MenuBarChipRenderer::image(text, MenuBarStyle::outlined, font);
        const QSizeF canvas = MenuBarChipRenderer::Metrics{MenuBarChipRenderer::textSize(text, font),
                                                           MenuBarChipRenderer::inset}
                                  .canvasSize();
        const double width = canvas.width();
        const double height = canvas.height();
        // The one-point stroke fills the outermost point on each straight edge...
        for (const QPointF edge : {QPointF(width / 2, 0.25), QPointF(width / 2, height - 0.75),
                                   QPointF(0.25, height / 2), QPointF(width - 0.75, height / 2)}) {
            QCOMPARE(alphaAt(chip, edge), 255);
        }
        // ...and nothing lies between it and the text, nor outside the rounded corner.
        QCOMPARE(alphaAt(chip, QPointF(width / 2, 1.5)), 0);
        // Between the stroke, which ends at 1, and the text, which starts at 4.
        QCOMPARE(alphaAt(chip, QPointF(2.5, height / 2)), 0);
        QCOMPARE(alphaAt(chip, QPointF(0, 0)), 0);

        // The text is drawn solid, in black.
        const QImage glyphs = glyphMask(chip, font);
        for (int y = 0; y < chip.height(); ++y) {
            for (int x = 0; x < chip.width(); ++x) {
                if (qAlpha(glyphs.pixel(x, y)) == 255)
                    QCOMPARE(chip.pixel(x, y), qRgba(0, 0, 0, 255));
            }
        }
    }
};

QTEST_MAIN(TestMenuBarChipRenderer)
#include "TestMenuBarChipRenderer.moc"
