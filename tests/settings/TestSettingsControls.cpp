/*
 * Exercises the small settings widgets by building them in bare windows, sending real mouse, key,
 * wheel and accessibility events, and checking state, geometry and painted pixels. The switch
 * tests go through one fixture that binds the control to a plain bool; the other tests build what
 * they need in place. Colours are set on a parent widget and read or painted by its children, so a
 * scheme has to be set before the pixels are sampled. Where a control animates or a layout settles
 * late, the check polls with QTRY macros, while a plain QCOMPARE means the result must hold at
 * once.
 */
#include "Pixels.h"
#include "design/LatinFont.h"
#include "design/SettingsPalette.h"
#include "settings/SettingsActionButton.h"
#include "settings/SettingsColors.h"
#include "settings/SettingsGroup.h"
#include "settings/SettingsHairline.h"
#include "settings/SettingsLabel.h"
#include "settings/SettingsOverlayScrollBar.h"
#include "settings/SettingsRow.h"
#include "settings/SettingsShortcutChip.h"
#include "settings/SettingsSwitch.h"
#include "settings/SettingsText.h"
#include "settings/SettingsTextFit.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QImage>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

using namespace tembrel;
using test::pixel;

namespace {

// The switch keeps no value of its own here: it reads through the first lambda and writes through
// the second. Counting the writes tells a single toggle from a double one that would end on the
// same value. Both lambdas capture this, so the fixture has to stay where it was built.
struct SwitchFixture {
    bool value = false;
    int writes = 0;
    QWidget window;
    // Owned by window as its child. window is declared after value and writes, so it is destroyed
    // before them and the lambdas never outlive what they refer to.
    SettingsSwitch* control;

    explicit SwitchFixture(bool start) : value(start) {
        control = new SettingsSwitch({[this] { return value; },
                                      [this](bool on) {
                                          value = on;
                                          ++writes;
                                      }},
                                     QStringLiteral("日期后追加星期"), &window);
        auto* layout = new QHBoxLayout(&window);
        layout->addWidget(new QWidget(&window)); // something to hold the focus first
        layout->addWidget(control);
        // Item 0 is the filler because it was added to the layout first. A plain QWidget has no
        // focus policy by default, so without this line it would not be a focus stop.
        window.layout()->itemAt(0)->widget()->setFocusPolicy(Qt::StrongFocus);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
};

} // namespace

// Qt Test runs the private slots in order of declaration, with initTestCase first. A slot ending
// in _data is not a test but supplies the rows for the slot of the same name.
class TestSettingsControls : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The width and height checks below measure text, so the face has to be registered before a
    // widget is built. If this fails, Qt Test runs none of the other slots.
    void initTestCase() { QVERIFY(LatinFont::registerBundledFace()); }

    // The leaf is never given a scheme itself. It starts light by default, turns dark once the
    // root is dark, and turns light again when the nearer middle widget is set, which must leave
    // the root dark.
    void colorsFollowTheNearestScheme() {
        QCOMPARE(SettingsColors(ColorScheme::dark).textPrimary, QColor(0xED, 0xED, 0xE9));
        QCOMPARE(SettingsColors(ColorScheme::dark).background, Constants::SettingsPalette::background.dark);
        QCOMPARE(SettingsColors(std::nullopt).accent, Constants::SettingsPalette::accent.light);

        QWidget root;
        auto* middle = new QWidget(&root);
        auto* leaf = new QWidget(middle);
        QCOMPARE(settingsColors(leaf).textPrimary, Constants::SettingsPalette::textPrimary.light);
        setSettingsColors(&root, ColorScheme::dark);
        QCOMPARE(settingsColors(leaf).textPrimary, QColor(0xED, 0xED, 0xE9));
        setSettingsColors(middle, ColorScheme::light);
        QCOMPARE(settingsColorScheme(leaf), ColorScheme::light);
        QCOMPARE(settingsColorScheme(&root), ColorScheme::dark);
        // A widget made first and placed later (as the panes are) takes its new parent's.
        auto* late = new QWidget;
        QCOMPARE(settingsColorScheme(late), ColorScheme::light);
        // Nothing is set on this widget; the change of parent alone has to switch both its scheme
        // and its palette. From here on root also owns it.
        late->setParent(&root);
        QCOMPARE(settingsColorScheme(late), ColorScheme::dark);
        // The stock parts paint with the same colours.
        QCOMPARE(late->palette().color(QPalette::Highlight), SettingsColors(ColorScheme::dark).accent);
    }

    void switchClickFlipsTheBoundValueOnce() {
        SwitchFixture f(false);
        // The point (3, 3) lies near the corner and the second click, given no point, lands on the
        // centre. Both must toggle, so the clickable area is more than the drawn knob.
        QTest::mouseClick(f.control, Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(f.value, true);
        QCOMPARE(f.writes, 1);
        QTest::mouseClick(f.control, Qt::LeftButton);
        QCOMPARE(f.value, false);
        QCOMPARE(f.writes, 2);
    }

    void switchDimsWhilePressed() {
        SwitchFixture f(true);
        QCOMPARE(f.control->opacity(), 1.0);
        QTest::mousePress(f.control, Qt::LeftButton);
        // The dimming is animated, so the value is polled until it arrives. The write count still
        // being 0 afterwards shows that the press alone changes nothing and the release does the
        // toggling.
        QTRY_COMPARE(f.control->opacity(), 0.75);
        QCOMPARE(f.writes, 0);
        QTest::mouseRelease(f.control, Qt::LeftButton);
        QCOMPARE(f.writes, 1);
        QVERIFY(f.control->opacity() < 1.0); // eases back rather than jumping
        QTRY_COMPARE(f.control->opacity(), 1.0);
    }

    void switchIsReachedWithTabAndToggledWithSpace() {
        SwitchFixture f(false);
        // With Qt::TabFocus a mouse click does not take the focus, so the keyboard is the way in.
        QCOMPARE(f.control->focusPolicy(), Qt::TabFocus);
        QWidget* first = f.window.layout()->itemAt(0)->widget();
        first->setFocus();
        QTest::keyClick(first, Qt::Key_Tab);
        // The window's focusWidget() is asked rather than hasFocus(), because it answers even when
        // the window is not the active one.
        QCOMPARE(f.window.focusWidget(), f.control);
        QTest::keyClick(f.control, Qt::Key_Space);
        QCOMPARE(f.value, true);
        QTest::keyClick(f.control, Qt::Key_Return);
        QCOMPARE(f.value, false);
        QCOMPARE(f.writes, 2);
    }

    void switchTellsScreenReadersItsNameAndState() {
        SwitchFixture f(true);
        // Qt's accessibility cache owns the interface, so it must not be deleted here. It reads
        // the live widget: after the toggle action the same pointer has to report the unchecked
        // state.
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(f.control);
        QVERIFY(iface);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("日期后追加星期"));
        QCOMPARE(iface->role(), QAccessible::CheckBox);
        QVERIFY(iface->state().checkable);
        QVERIFY(iface->state().checked);
        iface->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QCOMPARE(f.value, false);
        QVERIFY(!iface->state().checked);
    }

    void switchDrawsTheKnobAtTheEndOfItsState() {
        for (const bool on : {false, true}) {
            SwitchFixture f(on);
            const QRectF box = QRectF(f.control->rect());
            const QPointF centre = box.center();
            // The knob's centre is expected 8 points either side of the middle. Off means white on
            // the left and toggleOff on the right; on means white on the right and the accent on
            // the left.
            const QPointF leadingKnob(centre.x() - 8, centre.y());
            const QPointF trailingKnob(centre.x() + 8, centre.y());
            // The fixture sets no scheme, so the switch paints with the defaults that a
            // default-constructed SettingsColors also holds.
            const SettingsColors light;
            QWidget& w = *f.control;
            QCOMPARE(pixel(w, on ? trailingKnob : leadingKnob), QColor(Qt::white));
            QCOMPARE(pixel(w, on ? leadingKnob : trailingKnob), on ? light.accent : light.toggleOff);
        }
    }

    void hairlineIsOnePointBelowItsMargin() {
        QWidget root;
        setSettingsColors(&root, ColorScheme::dark);
        auto* separator = new SettingsGroupSeparator(&root);
        separator->resize(100, separator->height());
        // Eight points of margin plus one of line make 9. The line covers y from 8 to 9, so 8.5
        // samples its middle, while 4 falls in the empty margin.
        QCOMPARE(separator->height(), 9);
        QCOMPARE(pixel(*separator, QPointF(50, 8.5)), SettingsColors(ColorScheme::dark).border);
        QVERIFY(pixel(*separator, QPointF(50, 4)) != SettingsColors(ColorScheme::dark).border);
    }

    void longTextShrinksToEightyPercentBeforeItIsTruncated_data() {
        QTest::addColumn<qreal>("widthFactor"); // available width / natural width
        QTest::addColumn<bool>("truncated");
        // The shrink stops at 0.8. A factor of 0.9 can still be met by a smaller font, but 0.5
        // cannot, so that row must also lose characters.
        QTest::newRow("fits") << 1.2 << false;
        QTest::newRow("a little too wide") << 0.9 << false;
        QTest::newRow("far too wide") << 0.5 << true;
    }

    void longTextShrinksToEightyPercentBeforeItIsTruncated() {
        QFETCH(qreal, widthFactor);
        QFETCH(bool, truncated);
        const QFont font = LatinFont::font(12, CJKFamily::pingFang);
        const QString text = QStringLiteral("Sep 8, 2026 and a few more words");
        const qreal width = QFontMetricsF(font).horizontalAdvance(text) * widthFactor;
        const FittedText fitted = fitText(text, font, width);
        // Sizes snap to whole pixels, so the shrink lands at or below the width's ratio.
        const qreal scale = fitted.font.pointSizeF() / font.pointSizeF();
        // With a factor of 0.9 the scale may lie between 0.8 and 0.9. When truncated, both bounds
        // are 0.8, so the font must sit exactly at the limit; the 1e-9 absorbs floating-point
        // error.
        const qreal largest = truncated ? 0.8 : std::min(1.0, widthFactor);
        QVERIFY2(scale >= 0.8 - 1e-9 && scale <= largest + 1e-9, qPrintable(QString::number(scale)));
        QCOMPARE(fitted.text != text, truncated);
        QVERIFY(QFontMetricsF(fitted.font).horizontalAdvance(fitted.text) <= width);
        if (truncated) {
            // U+2026 is the ellipsis. The sample text does not contain one, so it can only have
            // come from the truncation.
            QVERIFY(fitted.text.endsWith(QChar(0x2026)));
        }
    }

    void groupTitleIsOptionalAndTheFirstGroupSitsHigher() {
        for (const bool isFirst : {true, false}) {
            auto* content = new QWidget;
            content->setFixedHeight(20);
            SettingsGroup untitled(std::nullopt, isFirst, content);
            untitled.resize(300, untitled.sizeHint().height());
            untitled.show();
            QVERIFY(QTest::qWaitForWindowExposed(&untitled));
            QCOMPARE(untitled.titleText(), nullptr);
            // y() is relative to the parent, so with no title it is the group's top padding: 12
            // for the first group and 14 for a later one.
            QCOMPARE(content->y(), isFirst ? 12 : 14);
        }
        auto* content = new QWidget;
        SettingsGroup titled(QStringLiteral("系统托盘"), true, content);
        titled.resize(300, titled.sizeHint().height());
        titled.show();
        QVERIFY(QTest::qWaitForWindowExposed(&titled));
        QCOMPARE(titled.titleText()->text(), QStringLiteral("系统托盘"));
        QCOMPARE(titled.titleText()->y(), 12);
        // QRect::bottom() is the last row inside the rectangle, hence the + 1 before the gap of
        // 10. A title at y 12 and 16 high has bottom() 27, which puts the content at 38.
        QCOMPARE(content->y(), titled.titleText()->geometry().bottom() + 1 + 10);
    }

    void expandingLabelPushesTheControlToTheTrailingEdge() {
        auto* chip = new SettingsShortcutChip(QStringLiteral("ESC"));
        SettingsRow row(QStringLiteral("关闭面板（未置顶）"),
                        {.labelExpands = true, .alignment = Qt::AlignTrailing}, chip);
        row.resize(344, row.sizeHint().height());
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        QCOMPARE(chip->size(), chip->sizeHint());
        QCOMPARE(chip->geometry().right(), row.width() - 1);
        QCOMPARE(row.label()->x(), 0);
        // The label gets what the chip and the gap of 24 leave over, with 1 point of slack for
        // rounding. For a chip 40 wide in a row of 344 that is at least 279.
        QVERIFY(row.label()->width() >= row.width() - chip->width() - 24 - 1);
    }

    void fixedLabelIsOneHundredTwentyWideAndALongCaptionWraps() {
        const QString longCaption =
            QStringLiteral("这是一段很长的说明文字，它需要折成好几行才能放得下，行的高度也随之增加。");
        auto* shortControl = new QWidget;
        shortControl->setFixedSize(40, 20);
        // This row is the yardstick: it has the same title, the same control size and a caption
        // too, so a difference in height can come only from the wrapping.
        SettingsRow oneLine(QStringLiteral("检查更新"), {.caption = QStringLiteral("短")}, shortControl);
        auto* control = new QWidget;
        control->setFixedSize(40, 20);
        SettingsRow wrapped(QStringLiteral("检查更新"), {.caption = longCaption}, control);
        for (SettingsRow* row : {&oneLine, &wrapped}) {
            row->setFixedWidth(344);
            row->show();
            QVERIFY(QTest::qWaitForWindowExposed(row));
            QCOMPARE(row->label()->width(), 120);
            // The fixed label of 120 and the gap of 24 put the control at x 144, however long the
            // caption is.
            QCOMPARE(row->control()->x(), 120 + 24);
        }
        QCOMPARE(wrapped.label()->caption(), std::optional<QString>(longCaption));
        QVERIFY(wrapped.heightForWidth(344) > oneLine.heightForWidth(344) + 20);
    }

    void labelCaptionCanComeAndGo() {
        SettingsLabel label(QStringLiteral("检查更新"));
        // A missing caption is reported as std::nullopt rather than an empty string, both before
        // one is set and after it is taken away.
        QCOMPARE(label.caption(), std::nullopt);
        label.setCaption(QStringLiteral("已是最新版本"));
        QCOMPARE(label.caption(), std::optional<QString>(QStringLiteral("已是最新版本")));
        label.setCaption(std::nullopt);
        QCOMPARE(label.caption(), std::nullopt);
    }

    void textsAndButtonsAreNamedForScreenReaders() {
        SettingsShortcutChip chip(QStringLiteral("T"));
        QAccessibleInterface* chipFace = QAccessible::queryAccessibleInterface(&chip);
        QCOMPARE(chipFace->role(), QAccessible::StaticText);
        QCOMPARE(chipFace->text(QAccessible::Name), QStringLiteral("T"));

        SettingsActionButton button(QStringLiteral("检查更新"));
        int clicks = 0;
        connect(&button, &QAbstractButton::clicked, [&clicks] { ++clicks; });
        QAccessibleInterface* buttonFace = QAccessible::queryAccessibleInterface(&button);
        QCOMPARE(buttonFace->role(), QAccessible::Button);
        QCOMPARE(buttonFace->text(QAccessible::Name), QStringLiteral("检查更新"));
        QVERIFY(!buttonFace->state().checkable);
        // Assistive tools press the button through this action, which has to end in exactly one
        // clicked signal, as a mouse click would.
        buttonFace->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(clicks, 1);
        // The interface was fetched before the title changed, so the name must be read from the
        // button each time and not kept from the first query.
        button.setTitle(QStringLiteral("检查中…"));
        QCOMPARE(buttonFace->text(QAccessible::Name), QStringLiteral("检查中…"));
    }

    void actionButtonTintsOnlyWhenProminent() {
        for (const bool prominent : {false, true}) {
            QWidget root;
            setSettingsColors(&root, ColorScheme::dark);
            auto* button = new SettingsActionButton(QStringLiteral("下载更新"), prominent, &root);
            button->resize(button->sizeHint());
            const SettingsColors dark(ColorScheme::dark);
            // Half a point down at the top centre hits the border line. The second sample, 3
            // points in from the left at half height, hits the fill.
            QCOMPARE(pixel(*button, QPointF(button->width() / 2.0, 0.5)),
                     prominent ? dark.accent : dark.border);
            const QColor inside = pixel(*button, QPointF(3, button->height() / 2.0));
            if (prominent) {
                QVERIFY(inside != dark.surfaceDim);
                QVERIFY(inside.blue() > inside.red()); // a faint accent tint
            } else {
                QCOMPARE(inside, dark.surfaceDim);
            }
        }
    }

    void overlayScrollBarFollowsWheelDragAndClicks() {
        // A 200-high view of 1000 of content: the thumb is a fifth of the travel.
        QScrollArea area;
        area.setFrameShape(QFrame::NoFrame);
        auto* content = new QWidget;
        // The width equals the view's 300, so the content fits sideways only while the stock
        // vertical bar takes no room.
        content->setFixedSize(300, 1000);
        area.setWidget(content);
        auto* bar = new SettingsOverlayScrollBar(&area);
        area.resize(300, 200);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        QScrollBar* model = area.verticalScrollBar();
        // The range is the hidden part, 1000 - 200 = 800. The stock bar stays hidden but remains
        // the model that holds the value, and the overlay follows it.
        QCOMPARE(model->maximum(), 800);
        QVERIFY(!model->isVisible());
        QVERIFY(bar->isVisible());
        QCOMPARE(bar->geometry().right(), area.width() - 1);
        const QRectF thumb = bar->thumbRect();
        // The track is 200 less 3 at each end, so 194, and a fifth of that is 38.8. The tolerance
        // of 1 leaves room for rounding.
        QVERIFY(qAbs(thumb.height() - (200 - 6) / 5.0) < 1);
        QCOMPARE(thumb.top(), 3.0);

        // The wheel over the content still scrolls, and the thumb moves along.
        QWheelEvent wheel(QPointF(100, 100), area.mapToGlobal(QPointF(100, 100)), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(area.viewport(), &wheel);
        QVERIFY(model->value() > 0);
        QVERIFY(bar->thumbRect().top() > thumb.top());

        // A click below the thumb pages down; dragging the thumb to the end reaches the end.
        model->setValue(0);
        // At the top the thumb ends near y 42, so 180 is well below it.
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, QPoint(bar->width() - 4, 180));
        QCOMPARE(model->value(), model->pageStep());
        // The thumb moved with the page step, so its centre has to be read again here. The drag
        // then goes to y 400, past the bar's 200, and the value must stop at 800.
        const QPoint grip = bar->thumbRect().center().toPoint();
        QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, grip);
        QTest::mouseMove(bar, QPoint(grip.x(), 400));
        QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, QPoint(grip.x(), 400));
        QCOMPARE(model->value(), 800);
        // thumbRect() is a QRectF, whose bottom() is the true edge, so no - 1 is needed here,
        // unlike the QRect check of the bar's geometry above.
        QCOMPARE(bar->thumbRect().bottom(), 200.0 - 3);

        // Content that fits leaves nothing to show.
        content->setFixedSize(300, 150);
        QTRY_VERIFY(!bar->isVisible());
    }
};

QTEST_MAIN(TestSettingsControls)
#include "TestSettingsControls.moc"
