#include "DayCanvas.h"
#include "ManualClock.h"
#include "Pixels.h"
#include "TestData.h"
#include "calendar/CalendarKeyboardNavigation.h"
#include "calendar/CalendarViewModel.h"
#include "calendar/MonthScrollCoordinator.h"
#include "design/Constants.h"
#include "model/CalendarDataService.h"
#include "model/EventDays.h"
#include "model/MonthLayoutIndex.h"
#include "panel/views/AgendaView.h"
#include "panel/views/CalendarPanelView.h"
#include "panel/views/HeaderView.h"
#include "panel/views/HeroView.h"
#include "panel/views/InterruptibleScrollView.h"
#include "panel/views/MonthListView.h"
#include "panel/views/MonthSlotView.h"
#include "panel/views/RangeReadout.h"
#include "panel/views/TextKey.h"
#include "panel/views/UpdateNoticeBar.h"
#include "preferences/AppSettings.h"
#include "update/UpdateViewModel.h"

#include <QApplication>
#include <QFile>
#include <QPalette>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

using namespace tembrel;

namespace {

namespace Tone = Constants::Tone;

Date day(int year, int month, int dayOfMonth) {
    return Date::from(year, month, dayOfMonth);
}

std::shared_ptr<CalendarDataService> serviceWithHolidays() {
    auto service = CalendarDataService::create();
    QFile file(test::sharedDataPath(QStringLiteral("holiday-cn/2025.json")));
    if (file.open(QIODevice::ReadOnly)) {
        if (const auto payload = HolidayPayload::decode(file.readAll(), nullptr))
            service->applyHolidayBatch(payload->days);
    }
    return service;
}

// A feed that at once announces the release given.
FetchFeed feedAnnouncing(const QString& version) {
    return [version](const QUrl&, FeedCompletion completion) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [version, completion] {
                completion(
                    UpdateFeedItems{UpdateFeedItem{version,
                                                   std::nullopt,
                                                   {QStringLiteral("- 修正")},
                                                   QUrl(QStringLiteral("https://example.com/tembrel.tar.gz")),
                                                   std::nullopt}});
            },
            Qt::QueuedConnection);
        return [] {};
    };
}

// WCAG's contrast ratio of two opaque colours.
double contrastRatio(QColor a, QColor b) {
    const auto luminance = [](QColor c) {
        const auto linear = [](double v) {
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Events as the calendar sees them: an item per day asked for, titled by its day, and a dot in
// one colour on every day.
class DailyEvents final : public EventDays {
public:
    std::vector<EventDots> dots(QDate first, QDate last) const override {
        std::vector<EventDots> out(std::size_t(first.daysTo(last) + 1));
        for (EventDots& dots : out)
            dots.add(0x2563EB);
        return out;
    }
    std::vector<AgendaItem> agenda(QDate first, QDate last) const override {
        std::vector<AgendaItem> out;
        for (QDate d = first; d <= last; d = d.addDays(1))
            out.push_back({0x2563EB, true, QStringLiteral("全天"), d.toString(Qt::ISODate), {}});
        return out;
    }
};

QStringList agendaTitles(const CalendarPanelView& view) {
    QStringList titles;
    for (const AgendaItem& item : view.hero()->agenda()->items())
        titles << item.title;
    return titles;
}

// The card over a quiet desktop, as a person would see it.
const QColor desktop(0x6b, 0x8f, 0xb8);

// The panel view with its own model, holiday data and update checking, at the panel's size.
struct Card {
    std::shared_ptr<CalendarDataService> service = serviceWithHolidays();
    CalendarViewModel vm{*service};
    QString downloaded;
    UpdateViewModel updates{
        QUrl(QStringLiteral("https://feed.invalid/appcast.xml")),
        feedAnnouncing("9.9.0"),
        std::make_shared<SettingsUpdateDefaults>(std::make_unique<QSettings>(
            test::freshTestFolder(QStringLiteral("updates")) + "/tembrel.conf", QSettings::IniFormat)),
        [] { return QDateTime::currentDateTimeUtc(); },
        QStringLiteral("1.0"),
        QStringLiteral("1")};
    CalendarPanelView view{vm, updates};

    Card() {
        updates.setUrlOpener([this](const QUrl& url) {
            downloaded = url.toString();
            return true;
        });
        view.setAttribute(Qt::WA_TranslucentBackground);
        view.resize(Constants::panelWindowSize.toSize());
    }

    // Shown, and the list resting on the selected day's month with its grid built.
    bool showSettled() {
        view.show();
        if (!QTest::qWaitForWindowExposed(&view))
            return false;
        const int month = MonthLayoutIndex::index(vm.selectedDate().year(), vm.selectedDate().month());
        vm.scrollToMonth(month, ScrollStyle::instant);
        return QTest::qWaitFor([&] {
            const auto& slots = view.monthList()->coordinator().slots();
            const auto found = slots.find(month);
            return found != slots.end() && static_cast<MonthSlotView*>(found->second)->showsBlock();
        });
    }

    QRectF listRect() const { return QRectF(view.monthList()->geometry()); }

    // The middle of a day's face in the view, for the month list's current offset.
    QPointF faceCentre(Date date) const {
        return listRect().topLeft() + test::dayCellCentre(date) -
               QPointF(0, view.monthList()->scrollView()->offsetY());
    }

    QImage picture() { return test::grabbedOver(view, desktop); }
};

} // namespace

class TestCalendarPanelView : public QObject {
    Q_OBJECT

    test::ManualClock m_clock{Date::from(2025, 10, 10).addingSeconds(9 * 3600)};

private Q_SLOTS:
    void init() {
        AppSettings::shared().setIsPinned(false);
        AppSettings::shared().setThemeMode(AppThemeMode::light);
        QApplication::setPalette(QPalette());
    }

    void stacksTheCard() {
        Card card;
        QVERIFY(card.showSettled());
        QCOMPARE(card.view.cardRect(), QRectF(40, 8, 320, 608));
        QCOMPARE(card.view.header()->geometry(), QRect(40, 8, 320, 102));
        QCOMPARE(card.view.noticeBar(), nullptr);
        // Divider, 8 points, the 405-point list, 11 points, divider, hero.
        QCOMPARE(card.view.monthList()->geometry(), QRect(40, 8 + 102 + 1 + 8, 320, 405));
        QCOMPARE(card.view.hero()->geometry(), QRect(40, 8 + 608 - 80, 320, 80));
        QCOMPARE(card.view.monthList()->scrollView()->viewportHeight(), 405.0);
    }

    void noticeShortensTheListWhileAReleaseWaits() {
        Card card;
        QVERIFY(card.showSettled());
        card.updates.performCheck();
        QTRY_VERIFY(card.view.noticeBar());
        QCOMPARE(card.view.noticeBar()->text(), QStringLiteral("新版 9.9.0 可用"));
        QTRY_COMPARE(card.view.monthList()->height(), 405 - 28);
        QCOMPARE(card.view.noticeBar()->geometry(), QRect(40, 110, 320, 28));
        QCOMPARE(card.view.monthList()->y(), 110 + 28 + 1 + 8);
        QTRY_COMPARE(card.view.noticeBar()->graphicsEffect(), nullptr); // faded in fully

        QTest::mouseClick(card.view.noticeBar()->downloadButton(), Qt::LeftButton);
        QCOMPARE(card.downloaded, QStringLiteral("https://example.com/tembrel.tar.gz"));
        QVERIFY(card.view.noticeBar()); // the release is still there

        const QImage shown = card.picture();
        test::keepPicture(shown, "card-notice-light");
        QVERIFY(test::countPixels(shown, QRectF(53, 110, 100, 28), Tone::muted.light, 30) > 20);

        QTest::mouseClick(card.view.noticeBar()->dismissButton(), Qt::LeftButton);
        QVERIFY(card.view.noticeBar()); // fading out
        QTRY_COMPARE(card.view.noticeBar(), nullptr);
        QCOMPARE(card.view.monthList()->height(), 405);
    }

    void pinningDeepensTheShadow() {
        Card card;
        QCOMPARE(card.view.shadowOpacity(), 0.36);
        AppSettings::shared().setIsPinned(true);
        QVERIFY(card.view.shadowOpacity() < 0.54); // on its way
        QTRY_COMPARE(card.view.shadowOpacity(), 0.54);
        AppSettings::shared().setIsPinned(false);
        QTRY_COMPARE(card.view.shadowOpacity(), 0.36);
    }

    void heroDescribesTheSelectedDay_data() {
        QTest::addColumn<Date>("date");
        QTest::addColumn<QString>("pill");
        QTest::addColumn<QString>("subtitle");
        // The lunar year turns on its first day, not on 1 January nor at the solar term; a holiday
        // is named on the first day of its run of days off.
        QTest::newRow("eve of the lunar new year") << day(2025, 1, 28) << "甲辰年 属龙"
                                                   << "腊月廿九 · 春节";
        QTest::newRow("lunar new year's day") << day(2025, 1, 29) << "乙巳年 属蛇"
                                              << "正月初一";
        QTest::newRow("before the lunar new year, after 立春") << day(2026, 2, 10) << "乙巳年 属蛇"
                                                               << "腊月廿三";
        QTest::newRow("winter solstice") << day(2025, 12, 21) << "乙巳年 属蛇"
                                         << "十一月初二 · 冬至";
        QTest::newRow("national day") << day(2025, 10, 1) << "乙巳年 属蛇"
                                      << "八月初十 · 国庆节、中秋节";
    }
    void heroDescribesTheSelectedDay() {
        QFETCH(Date, date);
        QFETCH(QString, pill);
        QFETCH(QString, subtitle);
        Card card;
        card.vm.select(date);
        QCOMPARE(card.view.hero()->pillText(), pill);
        QCOMPARE(card.view.hero()->subtitleRows(), QStringList{subtitle});
        QCOMPARE(card.view.hero()->title(), date.isoDayText() + u' ' + date.weekdayShortChinese());
    }

    // Subscribed calendars put an agenda under the hero, which the list makes room for, for the
    // selected day or range; once they are gone the card is drawn exactly as before, pixel for
    // pixel.
    void theAgendaFollowsTheSelectionAndLeavesNoTrace() {
        Card card;
        card.vm.select(day(2025, 10, 10));
        QVERIFY(card.showSettled());
        const QImage before = card.picture();
        test::keepPicture(before, "card-without-calendars");

        card.service->setEvents(std::make_shared<DailyEvents>());
        card.vm.monthBlocks().reloadAfterHolidayData();
        QCOMPARE(agendaTitles(card.view), QStringList{"2025-10-10"});
        const int agendaHeight = AgendaView::heightFor(1) - qRound(Constants::heroVerticalPadding / 2);
        QCOMPARE(card.view.hero()->geometry(),
                 QRect(40, 8 + 608 - 80 - agendaHeight, 320, 80 + agendaHeight));
        QCOMPARE(card.view.monthList()->height(), 405 - agendaHeight);
        card.vm.updateSelectionRange(DateRange{day(2025, 10, 8), day(2025, 10, 9)});
        QCOMPARE(agendaTitles(card.view), (QStringList{"2025-10-08", "2025-10-09"}));
        card.vm.clearSelectionRange();
        card.vm.select(day(2025, 10, 11));
        QCOMPARE(agendaTitles(card.view), QStringList{"2025-10-11"});
        QTRY_VERIFY(test::countPixels(card.picture(), card.listRect(), QColor(0x2563EB), 8) >
                    100); // the dots

        card.service->setEvents(nullptr);
        card.vm.monthBlocks().reloadAfterHolidayData();
        card.vm.select(day(2025, 10, 10));
        QVERIFY(card.view.hero()->agenda()->isHidden());
        QCOMPARE(card.view.monthList()->height(), 405);
        QVERIFY(card.showSettled()); // the list's offset moved while it was shorter
        QTRY_COMPARE(card.picture(), before);
    }

    // The card's outline and the hero's shadow over the list are drawn only where they can
    // show: a hero that grows under the open card casts its shadow from its new top, as one
    // shown grown from the start does.
    void theHerosShadowFollowsItsHeight() {
        Card grown;
        grown.vm.select(day(2025, 10, 10));
        QVERIFY(grown.showSettled());
        grown.service->setEvents(std::make_shared<DailyEvents>());
        grown.vm.monthBlocks().reloadAfterHolidayData();
        QVERIFY(grown.showSettled());

        Card built;
        built.vm.select(day(2025, 10, 10));
        built.service->setEvents(std::make_shared<DailyEvents>());
        built.vm.monthBlocks().reloadAfterHolidayData();
        QVERIFY(built.showSettled());
        QCOMPARE(grown.view.hero()->geometry(), built.view.hero()->geometry());
        const QImage expected = built.picture();
        test::keepPicture(expected, "card-with-agenda");
        QTRY_COMPARE(grown.picture(), expected);
    }

    // Opening it is the panel's: the view only asks.
    void theHeroAndEnterAskForTheSystemCalendar() {
        Card card;
        QSignalSpy requests(&card.view, &CalendarPanelView::openCalendarRequested);
        QTest::mouseClick(card.view.hero(), Qt::LeftButton, {}, QPoint(60, 40));
        QCOMPARE(requests.count(), 1);
        QVERIFY(card.view.keyboard()->handleKey(Qt::Key_Return, Qt::NoModifier));
        QCOMPARE(requests.count(), 2);
    }

    void drawsTheCard_data() {
        QTest::addColumn<int>("theme");
        QTest::addColumn<bool>("systemDark");
        QTest::newRow("light") << int(AppThemeMode::light) << false;
        QTest::newRow("dark") << int(AppThemeMode::dark) << false;
        QTest::newRow("light under a dark system") << int(AppThemeMode::light) << true;
        QTest::newRow("system, dark") << int(AppThemeMode::system) << true;
    }
    void drawsTheCard() {
        QFETCH(int, theme);
        QFETCH(bool, systemDark);
        if (systemDark) {
            QPalette dark;
            dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
            dark.setColor(QPalette::WindowText, QColor(0xf0, 0xf0, 0xf0));
            QApplication::setPalette(dark);
        }
        const AppThemeMode mode{AppThemeMode::Value(theme)};
        AppSettings::shared().setThemeMode(mode);
        const ColorScheme scheme = mode.resolvedColorScheme();
        QCOMPARE(scheme == ColorScheme::dark,
                 mode == AppThemeMode::dark || (mode == AppThemeMode::system && systemDark));

        Card card;
        QVERIFY(card.showSettled());
        // A range dragged from the 20th (which the press selects) to the 24th.
        card.vm.beginPress(day(2025, 10, 20));
        card.vm.updateSelectionRange(DateRange::between(day(2025, 10, 20), day(2025, 10, 24)));
        card.vm.endPress();
        QTRY_COMPARE(card.view.header()->readout()->opacity(), 1.0);
        QTest::qWait(400); // the cells' own motions settle
        const QImage shown = card.picture();
        test::keepPicture(shown, QStringLiteral("card-%1%2")
                                     .arg(scheme == ColorScheme::dark ? "dark" : "light",
                                          systemDark ? "-system-dark" : ""));

        // The card's ground follows the theme, not the system.
        const QColor ground = shown.pixelColor((QPointF(60, 600) * test::pixelRatio).toPoint());
        QVERIFY2(scheme == ColorScheme::dark ? ground.lightness() < 80 : ground.lightness() > 200,
                 qPrintable(ground.name()));
        // The read-out in the header.
        QVERIFY(test::countPixels(shown, QRectF(53, 32, 80, 32), Tone::ink.color(scheme), 30) > 20);
        // The selected day's disc: black in light, near white in dark (its top, clear of the number).
        const QPointF disc = card.faceCentre(day(2025, 10, 20)) - QPointF(0, 14);
        QVERIFY(test::near(shown.pixelColor((disc * test::pixelRatio).toPoint()),
                           Tone::endpoint.color(scheme), 30));
        // 休 at the top right corner of a day off of the national holiday, none on a plain day.
        const auto markArea = [&](Date date) {
            const QPointF face = card.faceCentre(date);
            return QRectF(face + QPointF(10, -30), QSizeF(22, 20));
        };
        QVERIFY(test::countPixels(shown, markArea(day(2025, 10, 3)), Tone::weekday.color(scheme), 40) > 10);
        QCOMPARE(test::countPixels(shown, markArea(day(2025, 10, 16)), Tone::weekday.color(scheme), 40), 0);
        // The range band runs through the middle of the range.
        const QPointF band = card.faceCentre(day(2025, 10, 22));
        QVERIFY(test::countPixels(shown, QRectF(band - QPointF(21, 22), QSizeF(42, 44)),
                                  Tone::rangeTrack.color(scheme), 40) > 20);
        // The year pill of the selected day.
        QVERIFY(test::countPixels(shown, card.view.hero()->pillRect().translated(40, 536),
                                  Tone::ink.color(scheme), 40) > 20);
    }

    // Without a compositor the card is opaque in the colours the see-through card shows over an
    // average desktop, zone by zone, so that the dark card does not turn into slabs; the dragged
    // rectangle's outline stays clear against it.
    void theOpaqueCardLooksLikeTheSeeThroughOne_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void theOpaqueCardLooksLikeTheSeeThroughOne() {
        QFETCH(bool, dark);
        AppSettings::shared().setThemeMode(dark ? AppThemeMode::dark : AppThemeMode::light);
        Card card;
        QVERIFY(card.showSettled());
        const QColor averageDesktop(128, 128, 128);
        const QImage seeThrough = test::grabbedOver(card.view, averageDesktop);
        card.view.setBackdrop(BackdropSupport::opaque);
        const QImage opaque = test::grabbedOver(card.view, Qt::magenta);
        test::keepPicture(opaque, dark ? "card-opaque-dark" : "card-opaque-light");
        const QRectF cardRect = card.view.cardRect();
        // Left of the content, in the header, the month list and the hero.
        for (const double y : {60.0, 300.0, 600.0}) {
            const QPointF at(cardRect.left() + 5, cardRect.top() + y);
            const QColor shown = test::pixel(opaque, at);
            QVERIFY2(test::near(shown, test::pixel(seeThrough, at), 8),
                     qPrintable(QStringLiteral("%1 at %2: %3, see-through %4")
                                    .arg(dark ? "dark" : "light")
                                    .arg(y)
                                    .arg(shown.name(), test::pixel(seeThrough, at).name())));
        }

        const QRectF rect(40, 100, 120, 60); // in the list's viewport
        card.view.dragSelection().publish(rect);
        QTRY_VERIFY(card.view.dragSelection().rect());
        QTest::qWait(50);
        const QImage outlined = test::grabbedOver(card.view, Qt::magenta);
        test::keepPicture(outlined, dark ? "card-opaque-drag-dark" : "card-opaque-drag-light");
        const QPointF topEdge = card.listRect().topLeft() + QPointF(rect.center().x(), rect.top());
        const double contrast = contrastRatio(test::pixel(outlined, topEdge), test::pixel(opaque, topEdge));
        QVERIFY2(contrast >= 3, qPrintable(QString::number(contrast)));
        card.view.dragSelection().publish(std::nullopt);
    }

    void outlinesTheDraggedRectangle() {
        Card card;
        QVERIFY(card.showSettled());
        const QRectF rect(40, 100, 120, 60); // in the list's viewport
        card.view.dragSelection().publish(rect);
        QTRY_VERIFY(card.view.dragSelection().rect());
        QTest::qWait(50);
        const QImage shown = card.picture();
        test::keepPicture(shown, "card-drag-outline");
        const QPointF topEdge = card.listRect().topLeft() + QPointF(rect.center().x(), rect.top());
        QVERIFY(test::near(shown.pixelColor((topEdge * test::pixelRatio).toPoint()), Qt::white, 20));
        // The blue glow lies about the outline, not beside it.
        const auto blueShift = [](const QImage& image, QPointF at) {
            const QColor c = image.pixelColor((at * test::pixelRatio).toPoint());
            return c.blue() - c.red();
        };
        card.view.dragSelection().publish(std::nullopt);
        QTRY_VERIFY(!card.view.dragSelection().rect());
        const QImage plain = card.picture();
        const QPointF nearOutline = topEdge - QPointF(0, 7);
        const QPointF farFromIt = topEdge + QPointF(0, 45 + rect.height());
        QVERIFY(blueShift(shown, nearOutline) > blueShift(plain, nearOutline) + 10);
        QVERIFY(blueShift(shown, farFromIt) < blueShift(plain, farFromIt) + 3);
        QVERIFY(!test::near(plain.pixelColor((topEdge * test::pixelRatio).toPoint()), Qt::white, 20));
    }
};

int main(int argc, char** argv) {
    return test::runAtPanelPixelRatio<TestCalendarPanelView>(argc, argv);
}

#include "TestCalendarPanelView.moc"
