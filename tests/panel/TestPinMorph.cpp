/*
 * Checks the pin glyph's morph twice over: as geometry, from the pieces an icon yields for a given
 * progress, and as pixels, from images painted at chosen states. The helpers sort those pieces
 * into the slash and the outline segments, or draw the glyph enlarged and probe it for ink.
 * Segment ends are fractions of the whole outline, so multiplying by its length turns them into
 * canvas units. The remaining tests cover the cap behind the glyph and the icon's colour, and
 * write a picture sheet to be judged by eye.
 */
#include "design/Tone.h"
#include "panel/views/PinIconColor.h"
#include "panel/views/PinMorphIcon.h"
#include "panel/views/PinSurface.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTest>

using namespace tembrel;

namespace {

using Segment = PinMorphPath::LoopSegment;

std::optional<PinMorphPath::Slash> slashOf(const std::vector<PinMorphPath>& pieces) {
    for (const PinMorphPath& piece : pieces) {
        if (const auto* slash = std::get_if<PinMorphPath::Slash>(&piece.kind()))
            return *slash;
    }
    return std::nullopt;
}

// Keeps the order of the pieces, which the tests rely on when they take index 0 as the start of
// the outline and index 1 as its end.
std::vector<Segment> segmentsOf(const std::vector<PinMorphPath>& pieces) {
    std::vector<Segment> segments;
    for (const PinMorphPath& piece : pieces) {
        if (const auto* segment = std::get_if<Segment>(&piece.kind()))
            segments.push_back(*segment);
    }
    return segments;
}

// The glyph drawn at 10× its 24-unit canvas, black on transparent.
QImage render(double progress) {
    QImage image(240, 240, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    PinMorphIcon{progress, 240, Qt::black}.paint(painter, QRectF(0, 0, 240, 240));
    return image;
}

// Takes canvas units, not pixels: (12, 21) reads pixel (120, 210). The threshold of half opacity
// passes over the faint edge of antialiasing.
bool inked(const QImage& image, QPointF canvasPoint) {
    return qAlpha(image.pixel((canvasPoint * 10).toPoint())) > 128;
}

} // namespace

class TestPinMorph : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The later tests use the same length to convert between fractions and canvas units.
    void outlineHasItsLength() { QVERIFY(qAbs(PinMorphPath::loopLength() - 60.7515) < 0.01); }

    void plainPinAtRest() {
        // A progress below 0 must give the same pieces as 0.
        for (double p : {0.0, -0.5}) {
            const auto pieces = PinMorphIcon{p, 14, Qt::black}.pieces();
            QVERIFY(!slashOf(pieces));
            const auto segments = segmentsOf(pieces);
            QCOMPARE(segments.size(), 2u);
            // The two pieces meet: the outline is whole.
            QCOMPARE(segments[0].from, 0.0);
            QCOMPARE(segments[1].from, segments[0].to);
            QCOMPARE(segments[1].to, 1.0);
        }
    }

    void struckThroughWhenPinned() {
        // A progress past 1 must give the same pieces as 1.
        for (double p : {1.0, 1.7}) {
            const auto pieces = PinMorphIcon{p, 14, Qt::black}.pieces();
            QCOMPARE(slashOf(pieces)->t, 1.0);
            const auto segments = segmentsOf(pieces);
            // The second piece runs from 32.7036 to 50.8975 of 60.7515, so the outline is open at
            // its end as well as in the middle.
            QCOMPARE(segments[1].from * 60.7515, 21.5218 + 11.1818);
            QCOMPARE(segments[1].to * 60.7515, 60.7515 - 9.854);
        }
        // A 24 by 24 rectangle at the origin makes path coordinates equal canvas units. In the
        // larger rectangle below, half a slash ends at canvas (12, 12), doubled and shifted to
        // (34, 44).
        const QPainterPath slash = PinMorphPath(PinMorphPath::Slash{1}).path(QRectF(0, 0, 24, 24));
        QCOMPARE(slash.elementAt(0), QPainterPath::Element({2, 2, QPainterPath::MoveToElement}));
        QCOMPARE(QPointF(slash.elementAt(1)), QPointF(22, 22));
        // Scaled by width / 24 from the rectangle's corner.
        QCOMPARE(PinMorphPath(PinMorphPath::Slash{0.5}).path(QRectF(10, 20, 48, 48)).currentPosition(),
                 QPointF(10 + 24, 20 + 24));
    }

    void halfwayTheSlashLeadsTheGap() {
        const auto pieces = PinMorphIcon{0.5, 14, Qt::black}.pieces();
        // The expected value is the second half of a cubic ease over the first 0.7 of the
        // progress: 0.5 / 0.7 is about 0.714, which gives t of about 0.907.
        QVERIFY(qAbs(slashOf(pieces)->t - (1 - std::pow(2 - 2 * (0.5 / 0.7), 3) / 2)) < 1e-12);
        const auto segments = segmentsOf(pieces);
        QVERIFY(segments[1].from > segments[0].to); // the gap has opened
        QVERIFY(segments[1].to < 1);
    }

    void drawnGlyphOpensWhereTheSlashCrosses() {
        const QImage plain = render(0);
        const QImage struck = render(1);
        // The left edge of the pin's head near its top, on the withdrawn stretch of the outline.
        const QPointF outlineGap = PinMorphPath(Segment{27.0 / 60.7515, 27.01 / 60.7515})
                                       .path(QRectF(0, 0, 24, 24))
                                       .currentPosition();
        // The point lies 27.01 along the outline, before the second piece starts at 32.7036.
        // Finding ink here first proves that the point is on the outline; otherwise its absence in
        // the struck glyph would mean nothing.
        QVERIFY(inked(plain, outlineGap));
        QVERIFY(!inked(struck, outlineGap));
        // The middle of the strike lies inside the pin, where the plain glyph has no ink.
        QVERIFY(!inked(plain, QPointF(12, 12)));
        QVERIFY(inked(struck, QPointF(12, 12)));
        QVERIFY(inked(plain, QPointF(12, 21))); // the needle
    }

    void morphSheet() {
        // Five steps of the morph over the raised and the sunken cap, at four times the size, for a look.
        QImage image(5 * 128, 2 * 128, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(4, 4);
        for (int i = 0; i < 5; ++i) {
            for (int pinned = 0; pinned < 2; ++pinned) {
                const QRectF cell(32 * i, 32 * pinned, 32, 32);
                PinSurface{pinned == 1, false, ColorScheme::light}.paint(painter, cell);
                PinMorphIcon{i / 4.0, 14, PinIconColor::resolve(pinned == 1, false, ColorScheme::light)}
                    .paint(painter, cell);
            }
        }
        painter.end();
        // Only the saving is checked, so a change in how the morph looks does not fail this test.
        QVERIFY(image.save(QStringLiteral(QT_TESTCASE_BUILDDIR "/pin-morph.png")));
    }

    void iconColour() {
        namespace Tone = Constants::Tone;
        QCOMPARE(PinIconColor::resolve(true, true, ColorScheme::dark), Tone::accent.dark);
        QCOMPARE(PinIconColor::resolve(false, true, ColorScheme::light), Tone::ink.light);
        // Without a colour scheme the light tone is used.
        QCOMPARE(PinIconColor::resolve(false, false, std::nullopt), Tone::muted.light);
    }

    void capRaisedOrSunken() {
        // The cap fills pixels 8 to 39 of 48, and the margin leaves room for a shadow: row 9 is
        // just inside the top edge, row 42 just below the cap.
        const auto cap = [](bool pinned) {
            QImage image(48, 48, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            PinSurface{pinned, false, ColorScheme::light}.paint(painter, QRectF(8, 8, 32, 32));
            return image;
        };
        const QImage raised = cap(false);
        const QImage sunken = cap(true);
        // Light top rim when raised, dark when sunken; a shadow under the raised cap only.
        QVERIFY(qGray(raised.pixel(24, 9)) > qGray(sunken.pixel(24, 9)));
        QVERIFY(qAlpha(raised.pixel(24, 42)) > 0);
        QCOMPARE(qAlpha(sunken.pixel(24, 42)), 0);
        QCOMPARE(QColor(sunken.pixel(24, 24)), Constants::Tone::pinCapSunken.light);
    }
};

QTEST_MAIN(TestPinMorph)
#include "TestPinMorph.moc"
