/*
 * Exercises the hero card from its text packing up to painting and input. Subtitle items are
 * packed greedily into lines, at most two of which are kept; a line left over goes first to the
 * anniversaries and then to the holiday notice. Below them an agenda child widget can open, which
 * makes the card taller and handles its own wheel turns and clicks. The tests go through the
 * setters and read back rows, geometry, signals or pixels, so the card has to work its rows out
 * again after a later setter too.
 */
#include "LogCapture.h"
#include "Pixels.h"
#include "design/Constants.h"
#include "design/Typography.h"
#include "panel/views/AgendaView.h"
#include "panel/views/HeroSubtitlePacker.h"
#include "panel/views/HeroView.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

using namespace tembrel;

namespace {

// Counted in the captured log as it stands, so it fits one case alone: three lines packed where
// two may stay. Rewording the warning in the card means rewording it here.
const QString capacityWarning = QStringLiteral("[HeroView] 次标题装箱后有 3 行，超过槽位容量（2），已截断");

QFont subtitleFont() {
    return Typography::panel.cjk(Constants::heroSubtitleFontSize, CJKWeight::regular);
}

// Events with an even index get a link and odd ones none, so row 1 is without. Colours go up by
// one step of blue, 0x2563EB, 0x2563EC and so on, which makes neighbouring rows distinct but
// nearly equal.
std::vector<AgendaItem> agendaOf(int count) {
    std::vector<AgendaItem> items;
    for (int i = 0; i < count; ++i) {
        const QUrl url = i % 2 ? QUrl() : QUrl(QStringLiteral("https://meet.example/%1").arg(i));
        items.push_back({std::uint32_t(0x2563EB + i), false, QStringLiteral("%1:00").arg(9 + i),
                         QStringLiteral("会议 %1").arg(i), url});
    }
    return items;
}

// In the agenda's own coordinates.
QPoint rowCentre(int row) {
    return QPoint(100, int((row + 0.5) * Constants::agendaRowHeight));
}

} // namespace

class TestHeroView : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void packsGreedilyByWidth() {
        const QFont font = subtitleFont();
        const QString sep = QStringLiteral(" · ");
        const QStringList items{QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")};
        // The limit is measured, not written down, so it holds for whatever font the machine has.
        // At exactly that width two items share a line, so the limit is inclusive; half a point
        // less and each item stands alone.
        const double twoFit = HeroSubtitlePacker::width(QStringLiteral("甲 · 乙"), font);
        QCOMPARE(HeroSubtitlePacker::pack(items, sep, twoFit, font), (QStringList{"甲 · 乙", "丙"}));
        QCOMPARE(HeroSubtitlePacker::pack(items, sep, twoFit - 0.5, font), items);
        QCOMPARE(HeroSubtitlePacker::pack(items, sep, 1000, font), QStringList{"甲 · 乙 · 丙"});
        // Too wide on its own: still a line, uncut.
        QCOMPARE(HeroSubtitlePacker::pack({QStringLiteral("很长的一项")}, sep, 5, font),
                 QStringList{"很长的一项"});
        QCOMPARE(HeroSubtitlePacker::pack({}, sep, 100, font), QStringList{});
    }

    void subtitleRowsFitTheCard() {
        test::LogCapture log;
        QCOMPARE(HeroView::subtitleRows({QStringLiteral("二月初十"), QStringLiteral("植树节")}),
                 QStringList{"二月初十 · 植树节"});
        QCOMPARE(HeroView::subtitleRows({}), QStringList{});
        QVERIFY(log.lines().isEmpty());

        // Items of about 100 points each take a line apiece: three lines, cut to two, logged once.
        const QString wide = QStringLiteral("一二三四五六七八");
        // Guards the test's own premise: if two of these items fitted side by side, fewer than
        // three lines would come out and nothing would be cut. The variants with a character added
        // are wider still.
        QVERIFY(HeroSubtitlePacker::width(wide + QStringLiteral(" · ") + wide, subtitleFont()) >
                Constants::heroSubtitleMaxWidth);
        HeroView hero;
        hero.setContent(QStringLiteral("2025-03-10 周一"), {wide, wide + u'甲', wide + u'乙'},
                        QStringLiteral("乙巳年"), QStringLiteral("属蛇"));
        QCOMPARE(hero.subtitleRows(), (QStringList{wide, wide + u'甲'}));
        // The rows have been read once by now, so a count of 1 also shows that reading them does
        // not pack again.
        QCOMPARE(log.count(capacityWarning), 1);
        hero.resize(320, 80);
        hero.grab(); // painting uses the rows as packed, without packing again
        QCOMPARE(log.count(capacityWarning), 1);
    }

    void anniversaryRowsTakeTheFreeLines_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("freeRows");
        QTest::addColumn<QStringList>("rows");
        // Four lines into two rows show the first and leave 4 - 1 = 3 for the closing count. With
        // a single row for two lines neither is shown by itself, so the count covers both and is
        // worded differently.
        const QStringList two{"妈妈生日 · 农历八月十五 · 60 岁", "结婚 · 10 周年"};
        QTest::newRow("both fit") << two << 2 << two;
        QTest::newRow("one line for two") << two << 1 << QStringList{"这天有 2 个纪念日"};
        QTest::newRow("the last line counts the rest")
            << (two + QStringList{"c", "d"}) << 2 << QStringList{two[0], "还有 3 个纪念日"};
        QTest::newRow("no line left") << two << 0 << QStringList{};
        QTest::newRow("none") << QStringList{} << 2 << QStringList{};
    }
    void anniversaryRowsTakeTheFreeLines() {
        QFETCH(QStringList, lines);
        QFETCH(int, freeRows);
        QTEST(HeroView::anniversaryRows(lines, freeRows), "rows");
    }

    // The day's own facts keep their lines; the anniversaries get what is left, also when the
    // facts change after them.
    void anniversariesFollowTheSubtitle() {
        HeroView hero;
        const QStringList lines{"妈妈生日 · 农历八月十五 · 60 岁"};
        hero.setContent("2026-09-25 周五", {"农历八月十五"}, "丙午年", "属马");
        hero.setAnniversaryLines(lines);
        QCOMPARE(hero.subtitleRows(), QStringList{"农历八月十五"});
        QCOMPARE(hero.anniversaryRows(), lines);
        const QString wide = QStringLiteral("一二三四五六七八");
        // These facts are too wide to share a line, so they fill both and none is free. The
        // anniversary lines are not set again in this test: the card has to keep them while they
        // are out of sight, or the next setContent() could not bring them back.
        hero.setContent("2026-09-25 周五", {wide, wide + u'甲'}, "丙午年", "属马");
        QCOMPARE(hero.anniversaryRows(), QStringList{});
        hero.setContent("2026-09-25 周五", {}, "丙午年", "属马");
        QCOMPARE(hero.anniversaryRows(), lines);
    }

    // The notice is the quietest: it shows only in a line the facts and anniversaries leave.
    void theHolidayNoticeTakesALineLeftFree() {
        HeroView hero;
        const QString notice = QStringLiteral("2027 年放假安排尚未公布");
        hero.setContent("2027-01-05 周二", {"冬月廿七"}, "丙午年", "属马");
        hero.setHolidayNotice(notice);
        QCOMPARE(hero.holidayNoticeRow(), notice);
        // One fact and one anniversary use up both lines. The notice stays stored meanwhile, as it
        // returns below without being set a second time; setting an empty one is what takes it
        // away.
        hero.setAnniversaryLines({"妈妈生日 · 农历冬月廿七"});
        QCOMPARE(hero.holidayNoticeRow(), QString());
        hero.setAnniversaryLines({});
        QCOMPARE(hero.holidayNoticeRow(), notice);
        hero.setHolidayNotice({});
        QCOMPARE(hero.holidayNoticeRow(), QString());
    }

    void pillAndClick() {
        HeroView hero;
        hero.resize(hero.sizeHint());
        QCOMPARE(hero.sizeHint(), QSize(320, 80));
        hero.setContent(QStringLiteral("2025-03-10 周一"), {}, QStringLiteral("乙巳年"),
                        QStringLiteral("属蛇"));
        QCOMPARE(hero.pillText(), QStringLiteral("乙巳年 属蛇"));
        const QRectF pill = hero.pillRect();
        QCOMPARE(pill.right(), 320 - Constants::contentPaddingH);
        QCOMPARE(pill.center().y(), 40.0);

        QSignalSpy clicks(&hero, &HeroView::clicked);
        QTest::mouseClick(&hero, Qt::LeftButton, {}, QPoint(60, 40));
        QCOMPARE(clicks.count(), 1);
        QTest::mouseClick(&hero, Qt::RightButton, {}, QPoint(60, 40));
        QCOMPARE(clicks.count(), 1);
    }

    // Without calendars the card keeps its height; with them it grows by a row per event (one
    // saying there are none) up to a fixed number, and scrolls through the rest; the pill and the
    // lines stay where they were.
    void agendaGrowsToItsCap_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("rows");
        QTest::newRow("no events") << 0 << 1;
        QTest::newRow("two") << 2 << 2;
        QTest::newRow("at the cap") << Constants::agendaMaxRows << Constants::agendaMaxRows;
        QTest::newRow("beyond") << 9 << Constants::agendaMaxRows;
    }
    void agendaGrowsToItsCap() {
        QFETCH(int, count);
        QFETCH(int, rows);
        HeroView hero;
        hero.resize(hero.sizeHint());
        hero.setContent(QStringLiteral("2026-03-05 周四"), {}, QStringLiteral("丙午年"),
                        QStringLiteral("属马"));
        const QRectF pill = hero.pillRect();
        // No value and an empty list are different states: nullopt closes the agenda, while an
        // empty list opens it with one row.
        hero.setAgenda(std::nullopt);
        QCOMPARE(hero.height(), 80);
        QVERIFY(hero.agenda()->isHidden());

        hero.setAgenda(agendaOf(count));
        QVERIFY(!hero.agenda()->isHidden());
        QCOMPARE(hero.agenda()->height(), AgendaView::heightFor(std::size_t(count)));
        QCOMPARE(hero.agenda()->height(),
                 qRound(rows * Constants::agendaRowHeight + Constants::agendaBottomPadding));
        // QRect::bottom() is top + height - 1, so the added 1 gives the true lower edge; the card
        // must end just there.
        QCOMPARE(hero.height(), hero.agenda()->geometry().bottom() + 1);
        QVERIFY(hero.agenda()->y() >= 80 - Constants::heroVerticalPadding);
        QCOMPARE(hero.pillRect(), pill);

        // A wheel turn goes down a row while there is more below, then no further.
        QWheelEvent wheel(QPointF(60, 5), QPointF(60, 5), QPoint(), QPoint(0, -120), Qt::NoButton, {},
                          Qt::NoScrollPhase, false);
        // Twenty turns are more than a list of nine can use, so the last ones must have no effect.
        // With no events the count is below the single row shown, 0 - 1, and max() holds the
        // expected offset at 0.
        for (int i = 0; i < 20; ++i)
            QCoreApplication::sendEvent(hero.agenda(), &wheel);
        QCOMPARE(hero.agenda()->scrollOffset(), std::max(0, count - rows) * Constants::agendaRowHeight);

        hero.setAgenda(std::nullopt);
        QCOMPARE(hero.height(), 80);
        QVERIFY(hero.agenda()->isHidden());
    }

    // A row with a web address opens it, and never the system calendar; one without does not; the
    // agenda's rows are drawn in their calendars' colours.
    void agendaRowsOpenTheirLinks() {
        HeroView hero;
        hero.resize(hero.sizeHint());
        hero.setAgenda(agendaOf(3));
        QSignalSpy links(&hero, &HeroView::linkClicked);
        QSignalSpy clicks(&hero, &HeroView::clicked);
        // The clicks go to the agenda widget itself. Qt passes a mouse event that a child ignores
        // on to its parent, so the zero count of clicks below covers both rows: neither the one
        // with a link nor the one without may reach the card.
        QTest::mouseClick(hero.agenda(), Qt::LeftButton, {}, rowCentre(1));
        QCOMPARE(links.count(), 0);
        QTest::mouseClick(hero.agenda(), Qt::LeftButton, {}, rowCentre(2));
        QCOMPARE(links.count(), 1);
        QCOMPARE(links[0][0].toUrl(), QUrl(QStringLiteral("https://meet.example/2")));
        QCOMPARE(clicks.count(), 0);
        QTest::mouseClick(&hero, Qt::LeftButton, {}, QPoint(60, 30));
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(links.count(), 1);

        // Having an address is not enough: this one has the file scheme, and the count of links
        // stays where it was.
        hero.setAgenda(
            std::vector<AgendaItem>{{0x2563EB, false, QStringLiteral("09:00"), QStringLiteral("本地"),
                                     QUrl(QStringLiteral("file:///etc/passwd"))}});
        QTest::mouseClick(hero.agenda(), Qt::LeftButton, {}, rowCentre(0));
        QCOMPARE(links.count(), 1);

        hero.setAgenda(agendaOf(2));
        const QImage picture = hero.grab().toImage();
        const QRect agenda = hero.agenda()->geometry();
        const auto rowArea = [&](int row) {
            return QRectF(agenda.left(), agenda.top() + row * Constants::agendaRowHeight, agenda.width(),
                          Constants::agendaRowHeight);
        };
        QVERIFY(test::countPixels(picture, rowArea(0), QColor(0x2563EB), 8) > 4);
        QVERIFY(test::countPixels(picture, rowArea(1), QColor(0x2563EC), 8) > 4);
        // The two colours lie one step of blue apart, so a tolerance of 8 lets either pass for the
        // other. This exact match is what shows that row 1 is not painted in the colour of row 0.
        QCOMPARE(test::countPixels(picture, rowArea(1), QColor(0x2563EB), 0), 0);
    }

    void pointingHandStaysBalanced() {
        // Override cursors form a stack shared by the whole application: each push needs its own
        // pop, or the hand stays on after the pointer has left. Two enters followed by one leave
        // would reveal a double push, as overrideCursor() is null just when the stack is empty.
        HeroView hero;
        hero.resize(hero.sizeHint());
        hero.show();
        QVERIFY(QTest::qWaitForWindowExposed(&hero));
        QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
        QCoreApplication::sendEvent(&hero, &enter);
        QCoreApplication::sendEvent(&hero, &enter); // a second enter pushes nothing more
        QVERIFY(hero.isPointingHandPushed());
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::PointingHandCursor);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&hero, &leave);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);

        // Closed under the pointer: no leave comes, the hide pops.
        QCoreApplication::sendEvent(&hero, &enter);
        hero.hide();
        QVERIFY(!hero.isPointingHandPushed());
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }
};

QTEST_MAIN(TestHeroView)
#include "TestHeroView.moc"
