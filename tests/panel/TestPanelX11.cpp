// The whole panel on a real X server (a private Xvfb, no window manager), driven by real input
// through the XTEST extension (xdotool): a drag across days selects a range that the header
// counts and the grid bands, Escape clears it, the pin key pins the panel and brings up the
// title bar, and a click on the hero starts the desktop's calendar application (a fake one in
// the test's own home). Screenshots are kept when TEMBREL_PICTURES names a folder.
#include "DayCanvas.h"
#include "ManualClock.h"
#include "Pixels.h"
#include "TestData.h"
#include "VirtualDisplayTest.h"
#include "calendar/CalendarViewModel.h"
#include "calendar/DragSelectionModel.h"
#include "design/Constants.h"
#include "design/LatinFont.h"
#include "model/MonthLayoutIndex.h"
#include "panel/CalendarPanel.h"
#include "panel/PanelController.h"
#include "panel/views/CalendarPanelView.h"
#include "panel/views/HeaderView.h"
#include "panel/views/HeroView.h"
#include "panel/views/InterruptibleScrollView.h"
#include "panel/views/MonthListView.h"
#include "panel/views/PanelTitleBarView.h"
#include "panel/views/PinButton.h"
#include "panel/views/RangeReadout.h"
#include "preferences/AppSettings.h"

#include <QDir>
#include <QFile>
#include <QScreen>

using namespace tembrel;

using test::mouseMoveTo;
using test::xdotool;

namespace {

Date october(int day) {
    return Date::from(2025, 10, day);
}

} // namespace

class TestPanelX11 : public QObject {
    Q_OBJECT

    test::ManualClock m_clock{Date::from(2025, 10, 9).addingSeconds(9 * 3600)};
    CalendarViewModel m_vm;
    QString m_launched;

    PanelController& controller() const { return PanelController::shared(); }
    CalendarPanelView& view() const { return *controller().panel()->view(); }
    InterruptibleScrollView& scrollView() const { return *view().monthList()->scrollView(); }

    // The middle of a day's cell on screen.
    QPoint dayPoint(Date day) const {
        const QPointF inView = test::dayCellCentre(day) - QPointF(0, scrollView().offsetY());
        return scrollView().viewport()->mapToGlobal(inView).toPoint();
    }

    QImage screenshot(const QString& name) const {
        const QImage image =
            controller().panel()->screen()->grabWindow(controller().panel()->winId()).toImage();
        test::keepPicture(image, name);
        return image;
    }

    void installFakeCalendar() {
        // Only the test's own folders: no calendar of the machine takes part.
        const QString root = test::freshTestFolder(QStringLiteral("desktop"));
        qputenv("XDG_DATA_DIRS", (root + "/usr/share").toUtf8());
        qputenv("XDG_CONFIG_DIRS", (root + "/etc/xdg").toUtf8());
        m_launched = root + "/launched";
        const QString program = root + "/fake-calendar";
        QVERIFY(test::writeTestFile(program, "#!/bin/sh\necho started >> '" + m_launched.toUtf8() + "'\n"));
        QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY(test::writeTestFile(
            qEnvironmentVariable("XDG_DATA_HOME") + "/applications/org.gnome.Calendar.desktop",
            "[Desktop Entry]\nType=Application\nName=Calendar\nExec=" + program.toUtf8() + "\n"));
    }

    int launches() const {
        QFile file(m_launched);
        return file.open(QIODevice::ReadOnly) ? int(file.readAll().count('\n')) : 0;
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(LatinFont::registerBundledFace());
        installFakeCalendar();
        AppSettings::shared().setIsPinned(false);
        AppSettings::shared().setThemeMode(AppThemeMode::light);
        controller().attach([] { return QRect(600, 0, 22, 22); }, &m_vm);
        controller().show(QRectF(600, 0, 22, 22));
        QTRY_VERIFY(controller().isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!controller().panel()->layer().isAnimating(), 3000);
        const double centred = MonthLayoutIndex::shared().clampOffsetY(
            MonthLayoutIndex::shared().centerOffsetY(MonthLayoutIndex::todayIndex(),
                                                     scrollView().viewportHeight()),
            scrollView().viewportHeight());
        QTRY_COMPARE(scrollView().offsetY(), centred);
        QTest::qWait(300);
        screenshot("x11-panel-open");
    }

    void dragSelectsARange() {
        QVERIFY(xdotool(mouseMoveTo(dayPoint(october(10)))
                        << QStringLiteral("mousedown") << QStringLiteral("1")));
        QVERIFY(xdotool(mouseMoveTo(dayPoint(october(10)) + QPoint(12, 4))));
        QVERIFY(xdotool(mouseMoveTo(dayPoint(october(14)))));
        QTRY_COMPARE(view().header()->readout()->text(), QStringLiteral("已选择 5 天"));
        QTRY_VERIFY(view().dragSelection().rect()); // the outline follows the pointer
        QVERIFY(xdotool({QStringLiteral("mouseup"), QStringLiteral("1")}));
        QTRY_VERIFY(!view().dragSelection().rect());
        QCOMPARE(m_vm.selectionRange(), DateRange::between(october(10), october(14)));
        QCOMPARE(m_vm.selectedDate(), october(10));
        QTest::qWait(400);
        const QImage image = screenshot("x11-panel-range");
        // The band's line runs along the top of the days inside the range, not of the others.
        const auto trackInk = [&](Date day) {
            const QPoint centre = controller().panel()->mapFromGlobal(dayPoint(day));
            const QRect strip(centre.x() - 15, centre.y() - 22, 30, 5);
            int dark = 0;
            for (int y = strip.top(); y <= strip.bottom(); ++y)
                for (int x = strip.left(); x <= strip.right(); ++x)
                    dark += image.pixelColor(x, y).lightness() < 160;
            return dark;
        };
        QVERIFY(trackInk(october(13)) >= 20);
        QCOMPARE(trackInk(october(16)), 0);

        // Escape with a range and no drag clears the range; the day stays selected.
        QTRY_COMPARE(QGuiApplication::focusWindow(), controller().panel()->windowHandle());
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
        QTRY_VERIFY(!m_vm.selectionRange());
        QVERIFY(!view().header()->readout()->isShown());
        QCOMPARE(m_vm.selectedDate(), october(10));
        QVERIFY(controller().isVisible());
    }

    void pinKeyBringsUpTheTitleBar() {
        QVERIFY(!view().header()->titleBar()->itemsVisible());
        const PinButton& pin = *view().header()->pinButton();
        QVERIFY(xdotool(mouseMoveTo(pin.mapToGlobal(pin.capRect().center()).toPoint())
                        << QStringLiteral("click") << QStringLiteral("1")));
        QTRY_VERIFY(AppSettings::shared().isPinned());
        QVERIFY(view().header()->titleBar()->itemsVisible());
        QTRY_COMPARE(pin.iconProgress(), 1.0);
        QTest::qWait(400);
        const QImage image = screenshot("x11-panel-pinned");
        // The pill at the top middle of the card, in the track colour.
        const QRectF card = view().cardRect();
        const QPoint pillTopLeft =
            view().mapTo(controller().panel(), QPointF(card.center().x() - 48, card.top()).toPoint());
        const QRect pill(pillTopLeft, QSize(96, 24));
        QVERIFY(test::countPixels(image, pill, Constants::Tone::track.light, 12) > 50);
    }

    void heroOpensTheSystemCalendar() {
        const HeroView& hero = *view().hero();
        const QPoint onHero = hero.mapToGlobal(QPoint(60, 40));
        // Pinned: the panel stays.
        QVERIFY(xdotool(mouseMoveTo(onHero) << QStringLiteral("click") << QStringLiteral("1")));
        QTRY_COMPARE(launches(), 1);
        QVERIFY(controller().isVisible());
        // Not pinned: the panel goes first.
        AppSettings::shared().setIsPinned(false);
        controller().applyPinState();
        QVERIFY(
            xdotool(mouseMoveTo(onHero + QPoint(1, 0)) << QStringLiteral("click") << QStringLiteral("1")));
        QTRY_COMPARE(launches(), 2);
        QTRY_VERIFY_WITH_TIMEOUT(!controller().isVisible(), 3000);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr); // the pointing hand went with it
    }
};

int main(int argc, char** argv) {
    return test::runOnVirtualDisplay<TestPanelX11>(argc, argv, "the panel");
}

#include "TestPanelX11.moc"
