/*
 * Drives the settings pane that shows the application's identity, its update state and its
 * third-party credits, and reads back the texts, buttons and links. Update tests share one
 * pattern: a fixture hands the view model a fake feed, a click or checkNow() starts a fetch, and
 * answer() delivers the result, after which the pane's caption, button and notes are compared.
 * Nothing goes over the network, and opened links are recorded. The clock stands still for the
 * whole run, so the times in the captions are exact. The credits are also compared with the
 * bundled notices and licence texts.
 */
#include "ManualClock.h"
#include "design/LatinFont.h"
#include "preferences/AppSettings.h"
#include "settings/AboutIdentityCard.h"
#include "settings/AboutPaneView.h"
#include "settings/LicencesWindow.h"
#include "settings/SettingsActionButton.h"
#include "settings/SettingsColors.h"
#include "settings/SettingsLabel.h"
#include "settings/SettingsOverlayScrollBar.h"
#include "settings/SettingsRow.h"
#include "settings/SettingsText.h"
#include "settings/ThirdPartyCredits.h"
#include "update/UpdateViewModel.h"

#include <QAccessible>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>

using namespace tembrel;

namespace {

// An update view model whose feed answers when the test says so.
struct UpdateFixture {
    // Counts the fetches started, which shows whether a click led to a check or to something else.
    int fetches = 0;
    // The completion of the latest fetch, held until answer() runs it; empty when no fetch is
    // waiting. A new fetch replaces an unanswered one.
    FeedCompletion pending;
    QList<QUrl> opened;
    // Declared last on purpose: its callbacks use the members above through this, so those have to
    // be built before it and destroyed after it.
    UpdateViewModel viewModel;

    // Without an argument each fixture gets its own empty in-memory store, so no check result
    // passes from one test to the next. A test passes a filled store to play a later run of the
    // application.
    explicit UpdateFixture(
        std::shared_ptr<UpdateDefaults> defaults = std::make_shared<MemoryUpdateDefaults>())
        : viewModel(
              QUrl(QStringLiteral("https://updates.invalid/feed.xml")),
              [this](const QUrl&, FeedCompletion completion) {
                  ++fetches;
                  pending = std::move(completion);
                  // Cancelling does nothing here, so a completion stays in pending even if the
                  // view model cancels its fetch.
                  return CancelFetch([] {});
              },
              std::move(defaults), {}, QStringLiteral("1.1"), QStringLiteral("1")) {
        // Returning true reports the link as opened, without starting a browser.
        viewModel.setUrlOpener([this](const QUrl& url) {
            opened.append(url);
            return true;
        });
    }

    void answer(const UpdateFetchResult& result) {
        // Fails when no fetch is waiting. QVERIFY returns from this helper alone, so the calling
        // test carries on after the failure is recorded.
        QVERIFY(pending);
        // pending is emptied before the call, so a completion that starts another fetch can store
        // a new one without losing it.
        auto completion = std::exchange(pending, {});
        completion(result);
    }

    // Version 1.2 build 2 is above the fixture's running 1.1 build 1, so the view model offers it
    // as an update.
    static UpdateFeedItem release(QStringList notes) {
        UpdateFeedItem item;
        item.version = QStringLiteral("1.2");
        item.build = QStringLiteral("2");
        item.releaseNotes = std::move(notes);
        item.downloadURL = QUrl(QStringLiteral("https://example.org/tembrel-1.2"));
        return item;
    }
};

} // namespace

// QTest runs the slots on one object, so the clock member gives them all the same fixed time.
class TestAboutPane : public QObject {
    Q_OBJECT

    // 10:00 on 8 September 2026 in China, 22:00 the evening before where the tests run.
    test::ManualClock m_clock{Date::from(2026, 9, 8).addingSeconds(10 * 3600)};

private Q_SLOTS:
    // Runs once before the other slots, so the bundled face is there when the first pane is laid
    // out.
    void initTestCase() { QVERIFY(LatinFont::registerBundledFace()); }

    void identifiesTheApplication() {
        QCOMPARE(AboutIdentityCard::versionText(), QStringLiteral("1.1 (1)"));
        UpdateFixture f;
        AboutPaneView pane(f.viewModel);
        // findChildren searches the whole tree, so texts inside cards and rows are found too. The
        // comparison is with whole texts: a changed separator or line break counts as missing.
        QStringList texts;
        for (const SettingsText* text : pane.findChildren<SettingsText*>()) {
            texts.append(text->text());
        }
        for (const QString& expected :
             {QStringLiteral("tembrel"), QStringLiteral("1.1 (1)"),
              QStringLiteral("轻量、常驻系统托盘的日历应用。"), QStringLiteral("更新"),
              QStringLiteral("检查更新"), QStringLiteral("第三方归属"),
              QStringLiteral("本项目使用的开源组件"),
              QStringLiteral(
                  "Qt 6 (LGPL-3.0) · ICU (Unicode) · libxcb (MIT) · libical (MPL-2.0) · Barlow (SIL OFL "
                  "1.1) · Lucide (ISC)"),
              QStringLiteral("节假日数据来自 holiday-cn (MIT) · 农历依据香港天文台对照表\n节气依据 VSOP87D "
                             "行星理论计算")}) {
            QVERIFY2(texts.contains(expected), qPrintable(expected));
        }
    }

    void creditsAreTheNoticesSectionsWithTheirLicences() {
        const QString notices = thirdPartyNotices();
        QVERIFY(notices.startsWith(QStringLiteral("Third-party software and data in tembrel")));
        QStringList credited;
        // Walks both lists by address to avoid copying them; the two functions return references,
        // so the pointers stay good through the loop.
        for (const QList<ThirdPartyCredit>* credits : {&softwareCredits(), &dataCredits()}) {
            for (const ThirdPartyCredit& credit : *credits) {
                credited.append(credit.name);
                for (const QString& file : credit.licenceFiles) {
                    // The floor of 500 characters makes an empty or stub licence text fail, not
                    // just a missing one.
                    QVERIFY2(licenceText(file).size() > 500, qPrintable(file));
                    QVERIFY2(notices.contains(file), qPrintable(file));
                }
            }
        }
        // Each section of the notices (the paragraphs after the title and the introduction, headed by
        // their first line) is a credit, and the other way round; the Chinese fonts are the
        // system's, not shipped.
        QStringList sections;
        // Sections are separated by blank lines, so a blank line inside a section would make its
        // second half count as another section. mid(2) drops the title and the introduction.
        for (const QString& paragraph : notices.split(QStringLiteral("\n\n")).mid(2)) {
            sections.append(paragraph.section(QLatin1Char('\n'), 0, 0));
        }
        QStringList unmatched = sections;
        // A heading is matched when it begins with a credit's name, so it may go on after the
        // name. What remains has no credit.
        unmatched.removeIf([&credited](const QString& section) {
            return std::any_of(credited.cbegin(), credited.cend(),
                               [&section](const QString& name) { return section.startsWith(name); });
        });
        QCOMPARE(unmatched, QStringList{QStringLiteral("Chinese fonts")});
        // One is taken off for the Chinese fonts. This catches the other direction, a credit
        // without a section: ten headings need exactly nine credits.
        QCOMPARE(sections.size() - 1, credited.size());
        // The pane names the data where the footer says where the calendar comes from.
        const QString footer = AboutPaneView::footerText();
        for (const QString& source :
             {QStringLiteral("holiday-cn (MIT)"), QStringLiteral("香港天文台"), QStringLiteral("VSOP87D")}) {
            QVERIFY2(footer.contains(source), qPrintable(source));
        }
    }

    void theLicenceTextsAreAClickAway() {
        UpdateFixture f;
        QWidget window;
        // The window owns the pane and is declared after the fixture, so the pane is gone before
        // the view model it refers to.
        auto* pane = new AboutPaneView(f.viewModel, &window);
        window.resize(344, pane->sizeHint().height());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(QAccessible::queryAccessibleInterface(pane->licencesButton())->text(QAccessible::Name),
                 QStringLiteral("查看许可证"));
        // Set before the first click, so that the licences window comes up in the dark theme. The
        // settings object is shared between tests, hence the return to light at the end.
        AppSettings::shared().setThemeMode(AppThemeMode::dark);
        QTest::mouseClick(pane->licencesButton(), Qt::LeftButton);
        // Fetched after the click that opens it. The pointer is kept to show below that the second
        // click reuses this window.
        LicencesWindow* licences = pane->licencesWindow();
        QVERIFY(licences);
        QVERIFY(QTest::qWaitForWindowExposed(licences));
        QCOMPARE(licences->windowTitle(), QStringLiteral("第三方许可证 — tembrel"));
        const QString text = licences->text()->toPlainText();
        // One telling phrase for each text that has to be included, so a failure names the licence
        // that is missing.
        for (const QString& mark :
             {QStringLiteral("Third-party software and data in tembrel"),
              QStringLiteral("GNU LESSER GENERAL PUBLIC LICENSE"),
              QStringLiteral("GNU GENERAL PUBLIC LICENSE"), QStringLiteral("Unicode, Inc."),
              QStringLiteral("Bart Massey"), QStringLiteral("Mozilla Public License"),
              QStringLiteral("SIL OPEN FONT LICENSE"), QStringLiteral("Cole Bemis"),
              QStringLiteral("NateScarlet")}) {
            QVERIFY2(text.contains(mark), qPrintable(mark));
        }
        // In the theme, with the thin bar instead of the stock one.
        QCOMPARE(settingsColorScheme(licences), ColorScheme::dark);
        QVERIFY(!licences->text()->verticalScrollBar()->isVisible());
        QVERIFY(licences->text()->findChild<SettingsOverlayScrollBar*>()->isVisible());
        // A second click brings the same window back; Esc closes it.
        QTest::keyClick(licences, Qt::Key_Escape);
        // Esc hides the window without destroying it; the pane and this test go on using the same
        // pointer.
        QVERIFY(!licences->isVisible());
        QTest::mouseClick(pane->licencesButton(), Qt::LeftButton);
        QCOMPARE(pane->licencesWindow(), licences);
        QVERIFY(licences->isVisible());
        AppSettings::shared().setThemeMode(AppThemeMode::light);
    }

    void idleUpToDateAndFailedOfferACheck() {
        UpdateFixture f;
        AboutPaneView pane(f.viewModel);
        SettingsActionButton* button = pane.updateButton();
        // Works out the expected caption from the view model's present state, so the same check
        // serves idle, up to date and failed. Its QCOMPAREs return from the lambda, not from the
        // test.
        auto expectCheckButton = [&] {
            QCOMPARE(button->title(), QStringLiteral("检查更新"));
            QVERIFY(!button->isProminent());
            // The status, and when a check was made, when.
            const QString when =
                f.viewModel.lastCheckedAt() ? QStringLiteral("\n上次检查：今天 22:00") : QString();
            QCOMPARE(pane.updateRow()->label()->caption(),
                     std::optional<QString>(f.viewModel.statusText() + when));
        };
        expectCheckButton(); // idle
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(f.fetches, 1);
        // The release is reset to the running version and build, 1.1 (1), so the feed has nothing
        // newer and the status becomes up to date.
        f.answer(UpdateFeedItems{[] {
            UpdateFeedItem same = UpdateFixture::release({});
            same.version = QStringLiteral("1.1");
            same.build = QStringLiteral("1");
            return same;
        }()});
        QCOMPARE(f.viewModel.status().kind(), UpdateStatus::Kind::upToDate);
        expectCheckButton();
        QTest::mouseClick(button, Qt::LeftButton);
        // A failed check still counts as made: the caption checked next carries its time as well.
        f.answer(UpdateFetchFailure{
            UpdateNetworkError{QNetworkReply::HostNotFoundError, QStringLiteral("no host")}});
        QCOMPARE(f.viewModel.status().kind(), UpdateStatus::Kind::failed);
        expectCheckButton();
        // Two clicks, two fetches: building or refreshing the pane starts none by itself.
        QCOMPARE(f.fetches, 2);
        QVERIFY(pane.releaseNotesLines().isEmpty());
    }

    void theKeptCheckIsShownWithItsTime_data() {
        QTest::addColumn<QString>("checkedAt");
        QTest::addColumn<QString>("when");
        // 01:15 UTC is 21:15 the evening before in New York (UTC-4), where the clock stands at
        // 22:00 on that same 7 September, so it counts as today.
        QTest::newRow("today") << QStringLiteral("2026-09-08T01:15:00Z") << QStringLiteral("今天 21:15");
        QTest::newRow("yesterday") << QStringLiteral("2026-09-07T01:15:00Z") << QStringLiteral("昨天 21:15");
        // New York is on winter time in early March (UTC-5), so 13:00 UTC reads 08:00; September's
        // offset would give 09:00.
        QTest::newRow("this year") << QStringLiteral("2026-03-02T13:00:00Z")
                                   << QStringLiteral("3月2日 08:00");
        // A date in another year also shows the year.
        QTest::newRow("last year") << QStringLiteral("2025-12-30T13:00:00Z")
                                   << QStringLiteral("2025年12月30日 08:00");
    }

    void theKeptCheckIsShownWithItsTime() {
        QFETCH(QString, checkedAt);
        QFETCH(QString, when);
        // What an earlier run kept: a newer release with a note.
        auto kept = std::make_shared<MemoryUpdateDefaults>();
        // The store is filled before the fixture is made, so the view model finds the result of an
        // earlier check when it is built. The row's time goes in at %1.
        kept->setValue(
            UpdateKeys::lastCheckResult,
            QStringLiteral("{\"checkedAt\":\"%1\",\"outcome\":\"available\",\"item\":{\"version\":"
                           "\"1.2\",\"notes\":[\"- 新增纪念日\"],\"downloadURL\":\"https://example.org/t\"}}")
                .arg(checkedAt));
        UpdateFixture f(kept);
        AboutPaneView pane(f.viewModel);
        QCOMPARE(pane.updateRow()->label()->caption(),
                 std::optional<QString>(QStringLiteral("1.2 可以更新\n上次检查：") + when));
        QCOMPARE(pane.updateButton()->title(), QStringLiteral("下载更新"));
        QCOMPARE(pane.releaseNotesLines(),
                 QStringList({QStringLiteral("更新内容"), QStringLiteral("· 新增纪念日")}));
        // The kept result was shown without asking the feed.
        QCOMPARE(f.fetches, 0);

        // While the next check runs only that is said; then its own time.
        f.viewModel.checkNow();
        QCOMPARE(pane.updateRow()->label()->caption(), std::optional<QString>(QStringLiteral("正在检查…")));
        f.answer(UpdateFetchFailure{UpdateNetworkError{QNetworkReply::TimeoutError, QString()}});
        // The new check's time, taken from the clock, replaces the kept one even though the check
        // failed.
        QCOMPARE(pane.updateRow()->label()->caption(),
                 std::optional<QString>(QStringLiteral("检查失败：网络超时\n上次检查：今天 22:00")));
        // The notes belonged to the kept release and go when the status is no longer an available
        // update.
        QVERIFY(pane.releaseNotesLines().isEmpty());
    }

    void checkingLeavesTheDecisionToTheViewModel() {
        UpdateFixture f;
        AboutPaneView pane(f.viewModel);
        f.viewModel.checkNow();
        QCOMPARE(pane.updateButton()->title(), QStringLiteral("检查中…"));
        // The button stays enabled during a check, so the click below does reach the view model,
        // which has to ignore it.
        QVERIFY(pane.updateButton()->isEnabled());
        QCOMPARE(pane.updateRow()->label()->caption(), std::optional<QString>(QStringLiteral("正在检查…")));
        QTest::mouseClick(pane.updateButton(), Qt::LeftButton);
        QCOMPARE(f.fetches, 1); // the view model does not start a second check
    }

    void availableReleaseOffersTheDownloadAndItsNotes() {
        UpdateFixture f;
        AboutPaneView pane(f.viewModel);
        f.viewModel.checkNow();
        f.answer(UpdateFeedItems{UpdateFixture::release({QStringLiteral("修复跨年时的节气显示")})});
        QCOMPARE(pane.updateButton()->title(), QStringLiteral("下载更新"));
        QVERIFY(pane.updateButton()->isProminent());
        // The first line is the block's heading; the notes follow, each behind the pane's own
        // bullet.
        QCOMPARE(pane.releaseNotesLines(),
                 QStringList({QStringLiteral("更新内容"), QStringLiteral("· 修复跨年时的节气显示")}));
        // With a release on offer the same button opens its download link; the fetch count staying
        // at 1 shows that no new check was started.
        QTest::mouseClick(pane.updateButton(), Qt::LeftButton);
        QCOMPARE(f.opened, QList<QUrl>{QUrl(QStringLiteral("https://example.org/tembrel-1.2"))});
        QCOMPARE(f.fetches, 1);
    }

    void aNoteKeepsOneBulletOnly_data() {
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("line");
        QTest::newRow("plain") << QStringLiteral("修复跨年时的节气显示")
                               << QStringLiteral("· 修复跨年时的节气显示");
        QTest::newRow("dash") << QStringLiteral("- 修复跨年时的节气显示")
                              << QStringLiteral("· 修复跨年时的节气显示");
        // All the space after the marker goes with it, here two blanks.
        QTest::newRow("star") << QStringLiteral("*  新增纪念日") << QStringLiteral("· 新增纪念日");
        // This marker is recognised without a space after it, while a hyphen needs one, as the
        // negative number below shows.
        QTest::newRow("bullet without space")
            << QStringLiteral("•新增纪念日") << QStringLiteral("· 新增纪念日");
        QTest::newRow("middle dot") << QStringLiteral("· 新增纪念日") << QStringLiteral("· 新增纪念日");
        // One marker only; what follows is the author's.
        QTest::newRow("nested") << QStringLiteral("- - 两层") << QStringLiteral("· - 两层");
        // Not list markers: a sign, an option, a lone marker.
        QTest::newRow("negative number")
            << QStringLiteral("-1 天的偏差已修正") << QStringLiteral("· -1 天的偏差已修正");
        QTest::newRow("option") << QStringLiteral("--offline 更快") << QStringLiteral("· --offline 更快");
        // Stripping a lone marker would leave an empty line, so it is kept as the note's text.
        QTest::newRow("lone bullet") << QStringLiteral("•") << QStringLiteral("· •");
    }

    void aNoteKeepsOneBulletOnly() {
        QFETCH(QString, note);
        QFETCH(QString, line);
        UpdateFixture f;
        AboutPaneView pane(f.viewModel);
        f.viewModel.checkNow();
        f.answer(UpdateFeedItems{UpdateFixture::release({note})});
        QCOMPARE(pane.releaseNotesLines(), QStringList({QStringLiteral("更新内容"), line}));
    }

    void availableReleaseWithoutNotesShowsNoBlock() {
        UpdateFixture f;
        AboutPaneView pane(f.viewModel);
        f.viewModel.checkNow();
        f.answer(UpdateFeedItems{UpdateFixture::release({QStringLiteral("旧说明")})});
        // Heading plus one note. The first answer fills the block so that the second, without
        // notes, has something to clear; the heading must go too.
        QCOMPARE(pane.releaseNotesLines().size(), 2);
        f.viewModel.checkNow();
        f.answer(UpdateFeedItems{UpdateFixture::release({})});
        QCOMPARE(pane.updateButton()->title(), QStringLiteral("下载更新"));
        QVERIFY(pane.releaseNotesLines().isEmpty());
    }
};

QTEST_MAIN(TestAboutPane)
#include "TestAboutPane.moc"
