#include "design/SettingsPalette.h"
#include "settings/SettingsColors.h"
#include "settings/SettingsHairline.h"
#include "settings/SettingsSwitch.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QImage>
#include <QTest>
#include <QWidget>

using namespace tembrel;

namespace {

QColor pixel(QWidget& widget, QPointF at) {
    const QImage image = widget.grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    return image.pixelColor(static_cast<int>(at.x() * ratio), static_cast<int>(at.y() * ratio));
}

struct SwitchFixture {
    bool value = false;
    int writes = 0;
    QWidget window;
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
        window.layout()->itemAt(0)->widget()->setFocusPolicy(Qt::StrongFocus);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
};

} // namespace

class TestSettingsControls : public QObject {
    Q_OBJECT

private Q_SLOTS:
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
        QCOMPARE(settingsColorScheme(leaf), OptionalColorScheme(ColorScheme::light));
        QCOMPARE(settingsColorScheme(&root), OptionalColorScheme(ColorScheme::dark));
    }

    void switchClickFlipsTheBoundValueOnce() {
        SwitchFixture f(false);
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
        QCOMPARE(f.control->opacity(), 0.75);
        QCOMPARE(f.writes, 0);
        QTest::mouseRelease(f.control, Qt::LeftButton);
        QCOMPARE(f.control->opacity(), 1.0);
        QCOMPARE(f.writes, 1);
    }

    void switchIsReachedWithTabAndToggledWithSpace() {
        SwitchFixture f(false);
        QCOMPARE(f.control->focusPolicy(), Qt::TabFocus);
        f.window.layout()->itemAt(0)->widget()->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.control);
        QTest::keyClick(f.control, Qt::Key_Space);
        QCOMPARE(f.value, true);
        QTest::keyClick(f.control, Qt::Key_Return);
        QCOMPARE(f.value, false);
        QCOMPARE(f.writes, 2);
    }

    void switchTellsScreenReadersItsNameAndState() {
        SwitchFixture f(true);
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
            const QPointF leadingKnob(centre.x() - 8, centre.y());
            const QPointF trailingKnob(centre.x() + 8, centre.y());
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
        QCOMPARE(separator->height(), 9);
        QCOMPARE(pixel(*separator, QPointF(50, 8.5)), SettingsColors(ColorScheme::dark).border);
        QVERIFY(pixel(*separator, QPointF(50, 4)) != SettingsColors(ColorScheme::dark).border);
    }
};

QTEST_MAIN(TestSettingsControls)
#include "TestSettingsControls.moc"
