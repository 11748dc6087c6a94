/*
 * Paints glyphs, shadows and window backgrounds into one picture, saves it as design-gallery.png
 * in the build directory and then reads pixels back from it. The picture is a grid of 64-point
 * cells in three bands: glyphs on top, shadows in the middle, translucent surfaces over a
 * colourful desktop below. The checks at the end repeat the positions used while painting, so a
 * change to the layout has to be made in both places.
 */
#include "design/Constants.h"
#include "design/ContinuousCorners.h"
#include "design/LucideImage.h"
#include "design/MotionPreferences.h"
#include "design/NaturalShadow.h"
#include "design/TranslucentBackground.h"
#include "design/ZoneVeil.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTest>

using namespace tembrel;

namespace {

// Device pixels per point: a cell of 64 points covers 128 pixels of the image.
constexpr double ratio = 2;
constexpr double cell = 64;

struct NamedShadow {
    const char* name;
    Constants::ShadowSpec shadow;
    QPainterPath shape;
    QColor fill;
};

// Takes a diameter, while addEllipse wants radii, hence the halving.
QPainterPath circle(QPointF centre, double diameter) {
    QPainterPath path;
    path.addEllipse(centre, diameter / 2, diameter / 2);
    return path;
}

// A busy backdrop, so that translucency shows.
void paintDesktop(QPainter& painter, const QRectF& rect) {
    QLinearGradient gradient(rect.topLeft(), rect.bottomRight());
    gradient.setColorAt(0, QColor(0x2a, 0x6f, 0xdb));
    gradient.setColorAt(0.5, QColor(0xf2, 0xa1, 0x3b));
    gradient.setColorAt(1, QColor(0x3b, 0xb2, 0x73));
    painter.save();
    painter.setClipRect(rect);
    painter.fillRect(rect, gradient);
    painter.setPen(QPen(Qt::white, 3));
    // The stripes lean 40 to the right, so the last ones run past the right edge; the clip set
    // above keeps them inside the rectangle.
    for (double x = rect.left(); x < rect.right(); x += 18)
        painter.drawLine(QPointF(x, rect.top()), QPointF(x + 40, rect.bottom()));
    painter.restore();
}

} // namespace

class TestDesignGallery : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void rendersEveryGlyphShadowAndSurface();
};

void TestDesignGallery::initTestCase() {
    // Replaces the reader with one that returns default options, so the picture does not depend on
    // the accessibility settings of the machine running the test.
    MotionPreferences::setReaderForTesting([] { return AccessibilityOptions{}; });
}

void TestDesignGallery::rendersEveryGlyphShadowAndSurface() {
    // Nine columns and seven rows make 576 x 448 points, or 1152 x 896 pixels.
    const QSizeF logical(9 * cell, 7 * cell);
    // QImage leaves its pixels uninitialised here. The background fills of the three bands
    // together cover the whole canvas, so a new row needs a fill of its own.
    QImage image((logical * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    // Set before the painter is opened, so that the drawing below works in points instead of
    // pixels.
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    // Rows 0–1: every glyph at 24 and 18 points, light then dark.
    painter.fillRect(QRectF(0, 0, logical.width(), cell), Constants::SettingsPalette::background.light);
    painter.fillRect(QRectF(0, cell, logical.width(), cell), Constants::SettingsPalette::background.dark);
    for (size_t i = 0; i < LucideGlyph::all.size(); ++i) {
        // Glyph i takes column i, so a tenth glyph would land outside the canvas unless the width
        // above grows with it.
        const double x = cell * double(i);
        LucideImage(LucideGlyph::all[i], 24, Constants::Tone::ink.light)
            .paint(painter, QRectF(x, 0, cell, cell / 2));
        LucideImage(LucideGlyph::all[i], 18, Constants::Accent::jade.light)
            .paint(painter, QRectF(x, cell / 2, cell, cell / 2));
        LucideImage(LucideGlyph::all[i], 24, Constants::Tone::ink.dark)
            .paint(painter, QRectF(x, cell, cell, cell / 2));
        LucideImage(LucideGlyph::all[i], 18, Constants::Accent::jade.dark)
            .paint(painter, QRectF(x, 1.5 * cell, cell, cell / 2));
    }

    // Rows 2–3: each shadow under its shape, on white.
    const QRectF shadowRow(0, 2 * cell, logical.width(), 2 * cell);
    painter.fillRect(shadowRow, Qt::white);
    // Centre of a column in the shadow band: column 0 gives (32, 192).
    const auto at = [&](int column) { return QPointF(cell * (column + 0.5), shadowRow.center().y()); };
    const std::vector<NamedShadow> shadows = {
        {"shadowUnpinned", Constants::shadowUnpinned,
         continuousRoundedRect(QRectF(at(0) - QPointF(26, 44), QSizeF(52, 88)), 12), Qt::white},
        {"shadowPinned", Constants::shadowPinned,
         continuousRoundedRect(QRectF(at(1) - QPointF(26, 44), QSizeF(52, 88)), 12), Qt::white},
        {"heroCardShadow", Constants::heroCardShadow,
         continuousRoundedRect(QRectF(at(2) - QPointF(28, 20), QSizeF(56, 40)), 12), QColor(250, 250, 250)},
        {"heroPillShadow", Constants::heroPillShadow,
         continuousRoundedRect(QRectF(at(3) - QPointF(24, 13), QSizeF(48, 26)), 13),
         Constants::Tone::well.light},
        {"pinShadow", Constants::pinShadow, circle(at(4), 28), Constants::Tone::pinCap.light},
        {"pinPressedShadow", Constants::pinPressedShadow, circle(at(5), 28), Constants::Tone::pinCap.light},
        {"selectedCellShadow", Constants::selectedCellShadow, circle(at(6), Constants::faceSide),
         Constants::Tone::endpoint.light},
    };
    for (const NamedShadow& s : shadows) {
        // The tint is picked by comparing radii, not names: a shadow sharing the radius of
        // selectedCellShadow is tinted like it, the others are black.
        const QColor tint = s.shadow.radius == Constants::selectedCellShadow.radius
                                ? Constants::Tone::endpoint.light
                                : QColor(Qt::black);
        // The shadow goes first and the filled shape on top, which leaves just the part outside
        // the shape visible.
        NaturalShadow{s.shape, s.shadow, tint}.paint(painter);
        painter.fillPath(s.shape, s.fill);
    }

    // Rows 4–6: the window background over a desktop, light and dark, for each backdrop, with
    // the header veil on the upper half.
    const QRectF desktop(0, 4 * cell, logical.width(), 3 * cell);
    paintDesktop(painter, desktop);
    const BackdropSupport backdrops[] = {BackdropSupport::blurred, BackdropSupport::translucent,
                                         BackdropSupport::opaque};
    for (int b = 0; b < 3; ++b) {
        for (int s = 0; s < 2; ++s) {
            const OptionalColorScheme scheme = s == 0 ? ColorScheme::light : ColorScheme::dark;
            // A backdrop takes three columns, 1.5 for each scheme, with a margin of 8 at the sides
            // and 16 above and below. For b = 2 and s = 1 the card starts at 64 * 7.5 + 8 = 488
            // and is 80 x 160 points.
            const QRectF card(cell * (3 * b + 1.5 * s) + 8, desktop.top() + 16, 1.5 * cell - 16,
                              3 * cell - 32);
            painter.save();
            // Rounds the corners of everything drawn in the card. The save and restore around it
            // drop the clip again before the next card.
            painter.setClipPath(continuousRoundedRect(card, Constants::cornerRadius));
            WindowBackgroundStyle::hiddenTitleBar().paintBackground(painter, card, scheme, backdrops[b]);
            ZoneVeil{Constants::zoneTintHeader, scheme}.paint(
                painter, QRectF(card.topLeft(), QSizeF(card.width(), card.height() / 2)));
            LucideImage(LucideGlyph::calendar, 24, Constants::Tone::ink.color(scheme)).paint(painter, card);
            painter.restore();
        }
    }
    // Painting has to be finished before the image is saved and its pixels are read.
    painter.end();

    const QString path =
        QDir(QStringLiteral(QT_TESTCASE_BUILDDIR)).filePath(QStringLiteral("design-gallery.png"));
    // Saved before the pixel checks, so the picture is there to look at when one of them fails.
    QVERIFY(image.save(path));
    qInfo("gallery written to %s", qPrintable(path));

    const auto pixel = [&](QPointF p) { return image.pixelColor((p * ratio).toPoint()); };
    // Every glyph left ink in its cell.
    for (size_t i = 0; i < LucideGlyph::all.size(); ++i) {
        // Scans the top 64 pixel rows of the column, which hold the 24-point glyph on the light
        // background. Dark pixels count as ink; the other three renderings of the glyph are not
        // measured.
        int inked = 0;
        for (int y = 0; y < int(cell * ratio / 2); ++y)
            for (int x = int(cell * ratio * double(i)); x < int(cell * ratio * double(i + 1)); ++x)
                inked += image.pixelColor(x, y).lightness() < 128;
        QVERIFY2(inked > 40, qPrintable(QString::number(i)));
    }
    // Each shadow darkens the white just outside its shape.
    for (const NamedShadow& s : shadows) {
        const QRectF bounds = s.shape.boundingRect();
        // One point below the bottom edge is two pixels down, clear of the antialiased rim.
        // Without a shadow the band's white would give a lightness of 255.
        QVERIFY2(pixel(QPointF(bounds.center().x(), bounds.bottom() + 1)).lightness() < 255, s.name);
    }
    // Opaque surfaces hide the desktop, in the light and dark material's averaged colours, under
    // the veil-free half.
    const auto opaque = [](ColorScheme scheme) {
        return TranslucentBackgroundLayer{VisualEffectMaterial::sidebar, scheme, BackdropSupport::opaque}
            .base();
    };
    // Must match the card computed above for b = 2 and s = 0, which starts at x = 392.
    const QRectF opaqueLight(cell * 6 + 8, desktop.top() + 16, 1.5 * cell - 16, 3 * cell - 32);
    // The sample lies at (412, 392): the veil ends at the card's middle, y = 352, and the 20 to
    // the left keep it away from the centre where the calendar is drawn.
    QCOMPARE(pixel(opaqueLight.center() + QPointF(-20, opaqueLight.height() / 4)),
             opaque(ColorScheme::light));
    // Another 1.5 cells, 96 points, lead to the same spot in the dark card.
    QCOMPARE(pixel(opaqueLight.center() + QPointF(1.5 * cell - 20, opaqueLight.height() / 4)),
             opaque(ColorScheme::dark));
    QVERIFY(opaque(ColorScheme::light).alpha() == 255 && opaque(ColorScheme::dark).alpha() == 255);
}

QTEST_MAIN(TestDesignGallery)
#include "TestDesignGallery.moc"
