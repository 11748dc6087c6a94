/*
 * Tests the calendar pane together with a real SubscriptionStore in a test folder and, where a
 * fetch is needed, a local HTTP server. The presenter joins the two sides: clicks and form entries
 * in the view reach the store, and the store's contents and fetch results come back as rows. Tests
 * act on the view and check the store, or change the store or the server's answer and check the
 * rows. Widgets inside a row are found by type and text, so a changed wording in the pane needs
 * the same change here.
 */
#include "FeedFixtures.h"
#include "LocalHttpServer.h"
#include "TestData.h"
#include "design/LatinFont.h"
#include "events/CalendarEvents.h"
#include "events/SubscriptionStore.h"
#include "preferences/AppSettings.h"
#include "settings/CalendarPanePresenter.h"
#include "settings/CalendarPaneView.h"
#include "settings/SettingsActionButton.h"
#include "settings/SettingsLabel.h"
#include "settings/SettingsRow.h"
#include "settings/SettingsSwitch.h"
#include "settings/SettingsTab.h"
#include "settings/SettingsText.h"
#include "settings/SettingsView.h"
#include "update/HttpDownloader.h"

#include <QLineEdit>
#include <QTest>

using namespace tembrel;
using test::LocalHttpServer;

namespace {

// Tests search the shown text for both the folder and the query value, so hiding only one of them
// is not enough.
const QByteArray secretPath = "/private-8c2f/cal.ics?token=s3cr3t";

// Every text the widget shows, its labels' captions included.
QString shownText(const QWidget* widget) {
    // Visibility is not looked at, so a secret in a hidden text or left in an input field counts
    // as shown too. Joining with line breaks keeps a search from matching across two neighbouring
    // texts.
    QStringList texts;
    for (const SettingsText* text : widget->findChildren<SettingsText*>())
        texts << text->text();
    for (const SettingsLabel* label : widget->findChildren<SettingsLabel*>())
        texts << label->title() << label->caption().value_or(QString());
    for (const QLineEdit* edit : widget->findChildren<QLineEdit*>())
        texts << edit->text();
    return texts.join(u'\n');
}

// Gives nullptr when the row holds no SettingsRow; callers use the result at once, so they rely on
// there being one.
SettingsRow* lineOf(QWidget* row) {
    return row->findChild<SettingsRow*>();
}

// Matches the title the button has at this moment. A button that renames itself after a click is
// no longer found under its old title, so keep the pointer in that case.
SettingsActionButton* buttonOf(QWidget* row, const QString& title) {
    for (SettingsActionButton* button : row->findChildren<SettingsActionButton*>()) {
        if (button->title() == title)
            return button;
    }
    // qFatal ends the whole test program, which is why no return follows it.
    qFatal("no button %s", qPrintable(title));
}

// The row's error line, shown or not.
SettingsText* errorOf(QWidget* row) {
    // Matches only the start of the text, since the reason for the failure comes after it. The
    // line exists in rows without an error as well, merely hidden, so callers check isHidden()
    // themselves.
    for (SettingsText* text : row->findChildren<SettingsText*>()) {
        if (text->text().startsWith(QStringLiteral("上次刷新失败")))
            return text;
    }
    qFatal("no error line");
}

// The swatch is recognised by its accessible name, so that name has to stay in step with the pane.
SettingsButton* swatchOf(QWidget* row) {
    for (SettingsButton* button : row->findChildren<SettingsButton*>()) {
        if (button->accessibleName() == QStringLiteral("换一种颜色"))
            return button;
    }
    qFatal("no colour swatch");
}

} // namespace

// One object runs all the tests, so these pointers would carry over from one to the next if
// cleanup() did not clear them. They are declared in the order of their dependence: the presenter,
// last, refers to the store, the events and the pane.
class TestCalendarPane : public QObject {
    Q_OBJECT

    QString m_folder;
    std::unique_ptr<LocalHttpServer> m_server;
    std::unique_ptr<SubscriptionStore> m_store;
    std::unique_ptr<HttpDownloader> m_downloader;
    // Stays null after open(false); the presenter then works without feeds, and waitUntilIdle()
    // must not be called.
    std::unique_ptr<CalendarEvents> m_events;
    std::unique_ptr<CalendarPaneView> m_pane;
    std::unique_ptr<CalendarPanePresenter> m_presenter;

    QString secretAddress() const { return m_server->baseUrl() + QString::fromLatin1(secretPath); }

    // Builds the chain from the store up to the presenter, each part taking references to earlier
    // ones. The pane is sized but not shown, which is why tests ask isHidden() or isVisibleTo()
    // and not isVisible(). Opening again in the same test reads the same config folder, so earlier
    // subscriptions come back.
    void open(bool withFeeds) {
        m_store = std::make_unique<SubscriptionStore>(m_folder + QStringLiteral("/config"));
        // Needed for changes that another store object writes to the same folder, as at the end of
        // rowsChangeTheStore().
        m_store->watch();
        if (withFeeds) {
            m_downloader = std::make_unique<HttpDownloader>(HttpDownloader::Timeouts{});
            m_events = std::make_unique<CalendarEvents>(*m_store, *m_downloader);
            m_events->start();
        }
        m_pane = std::make_unique<CalendarPaneView>();
        m_pane->resize(560, 700);
        m_presenter = std::make_unique<CalendarPanePresenter>(*m_store, m_events.get(), *m_pane);
    }

    void waitUntilIdle() {
        // Events are processed while waiting, so replies can arrive; the limit is 10 seconds.
        QVERIFY(QTest::qWaitFor([&] { return m_events->isIdle(); }, 10000));
    }

    // Overwrites both fields, so nothing from a refused attempt gets into the next one. Without a
    // name the row is titled from the feed.
    void addThroughTheForm(const QString& address, const QString& name = QString()) {
        m_pane->addressField()->setText(address);
        m_pane->nameField()->setText(name);
        QTest::mouseClick(m_pane->addButton(), Qt::LeftButton);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(LatinFont::registerBundledFace()); }
    void init() {
        // Data rows of one test share this name, so the second row counts on getting an empty
        // folder again.
        m_folder = test::freshTestFolder(QString::fromLatin1(QTest::currentTestFunction()));
        // Must be set before open() creates anything that caches, so that the cache lands in the
        // test folder.
        qputenv("XDG_CACHE_HOME", QFile::encodeName(m_folder + QStringLiteral("/cache")));
        m_server = std::make_unique<LocalHttpServer>();
    }
    // Goes from the users back to what they use: the presenter before the pane, the events before
    // the downloader and the store. Calling it twice is harmless, because resetting an empty
    // unique_ptr does nothing; withoutFeedsTheCacheTells() relies on that.
    void cleanup() {
        m_presenter.reset();
        m_pane.reset();
        m_events.reset();
        m_downloader.reset();
        m_store.reset();
        m_server.reset();
    }

    // A calendar added by its secret address shows its host alone, then how the fetch went and
    // the feed's own name; the form empties.
    void addingShowsTheCalendarWithoutItsSecret() {
        // The answer is in place before the address is added, because adding starts the fetch.
        m_server->serve(secretPath, {200,
                                     test::feedFile(QStringLiteral("weekly-meeting.ics")),
                                     LocalHttpServer::Behaviour::answer,
                                     {}});
        open(true);
        QVERIFY(!m_pane->emptyText()->isHidden());
        addThroughTheForm(secretAddress());
        // The store has the calendar as soon as the click returns, before the fetch is waited for.
        QCOMPARE(m_store->subscriptions().size(), 1);
        QVERIFY(m_pane->addressField()->text().isEmpty());
        QVERIFY(m_pane->addProblemText()->isHidden());
        waitUntilIdle();
        QCOMPARE(m_pane->rows().size(), 1);
        QVERIFY(m_pane->emptyText()->isHidden());
        const SettingsRow* line = lineOf(m_pane->rows().first());
        QCOMPARE(line->label()->title(), QStringLiteral("工作"));
        const QString caption = line->label()->caption().value_or(QString());
        // The path and query are replaced by a single ellipsis after the host.
        QVERIFY2(caption.startsWith(m_server->baseUrl() + QStringLiteral("/… · ")), qPrintable(caption));
        QVERIFY2(caption.endsWith(QStringLiteral("更新，4 个日程")), qPrintable(caption));
        QVERIFY(errorOf(m_pane->rows().first())->isHidden());
        // Searches the whole pane, so the form and its messages are covered along with the row.
        const QString shown = shownText(m_pane.get());
        QVERIFY(!shown.contains(QStringLiteral("s3cr3t")) && !shown.contains(QStringLiteral("private-8c2f")));
    }

    // What the store refuses stays in the form with the reason; nothing is added.
    void aRefusedAddressKeepsTheForm_data() {
        // Each row has its own reason: the first address has a scheme that would send it in the
        // clear, the second has none. QtTest stores the plain literals as QString, matching the
        // columns.
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("reason");
        QTest::newRow("plain http elsewhere")
            << "http://calendar.example.com/a.ics"
            << "日历地址会随请求明文传送，请使用 https:// 或 webcal:// 地址";
        QTest::newRow("no scheme") << "calendar.example.com/a.ics"
                                   << "请填写以 https:// 或 webcal:// 开头的日历地址，或本地 .ics 文件的路径";
    }
    void aRefusedAddressKeepsTheForm() {
        QFETCH(QString, address);
        QFETCH(QString, reason);
        // Refusal happens when adding, so no feeds are needed.
        open(false);
        addThroughTheForm(address, QStringLiteral("家"));
        QVERIFY(m_store->subscriptions().isEmpty());
        QVERIFY(!m_pane->addProblemText()->isHidden());
        QCOMPARE(m_pane->addProblemText()->text(), reason);
        QCOMPARE(m_pane->addressField()->text(), address);
        QCOMPARE(m_pane->nameField()->text(), QStringLiteral("家"));
        // A good one clears the reason.
        addThroughTheForm(QStringLiteral(TEMBREL_EVENT_FEEDS "/all-day.ics"));
        // The second address is a local file, accepted without any fetch.
        QVERIFY(m_pane->addProblemText()->isHidden());
        QCOMPARE(m_store->subscriptions().size(), 1);
    }

    // Rename, colour, hide and remove reach the store, and the rows follow it.
    void rowsChangeTheStore() {
        open(false);
        addThroughTheForm(QStringLiteral(TEMBREL_EVENT_FEEDS "/all-day.ics"), QStringLiteral("家"));
        addThroughTheForm(QStringLiteral(TEMBREL_EVENT_FEEDS "/weekly-meeting.ics"));
        QCOMPARE(m_pane->rows().size(), 2);
        // Rows are later renamed and removed, so the calendars are followed by id and not by
        // position.
        const QString first = m_store->subscriptions().at(0).id;
        const QString second = m_store->subscriptions().at(1).id;

        QWidget* row = m_pane->rows().at(0);
        QTest::mouseClick(buttonOf(row, QStringLiteral("重命名")), Qt::LeftButton);
        auto* newName = row->findChildren<QLineEdit*>().first();
        // Asks whether the field would be visible if the row were, as the pane itself is not on
        // screen.
        QVERIFY(newName->isVisibleTo(row));
        // The spaces around the name check that it is trimmed before it is stored.
        newName->setText(QStringLiteral("  家里  "));
        QTest::mouseClick(buttonOf(row, QStringLiteral("保存")), Qt::LeftButton);
        QCOMPARE(m_store->find(first)->name, QStringLiteral("家里"));
        // The store changes at once but the row may follow later, so the check retries and fetches
        // the row anew each time.
        QTRY_COMPARE(lineOf(m_pane->rows().at(0))->label()->title(), QStringLiteral("家里"));

        const QStringList& palette = SubscriptionStore::palette();
        // The second calendar added starts with palette entry 1, and one click on the swatch moves
        // it to entry 2.
        QCOMPARE(m_store->find(second)->color, palette.at(1));
        QTest::mouseClick(swatchOf(m_pane->rows().at(1)), Qt::LeftButton);
        QCOMPARE(m_store->find(second)->color, palette.at(2));

        QTest::mouseClick(m_pane->rows().at(1)->findChild<SettingsSwitch*>(), Qt::LeftButton);
        QVERIFY(m_store->find(second)->hidden);
        QTRY_VERIFY(!m_pane->rows().at(1)->findChild<SettingsSwitch*>()->isOn());
        // Hiding the second calendar must leave the first alone.
        QVERIFY(!m_store->find(first)->hidden);

        // One click of 删除 only asks; the second removes.
        SettingsActionButton* remove = buttonOf(m_pane->rows().at(0), QStringLiteral("删除"));
        // The same pointer serves both clicks, as a search for 删除 would miss the button once it
        // reads 确认删除.
        QTest::mouseClick(remove, Qt::LeftButton);
        QCOMPARE(m_store->subscriptions().size(), 2);
        QCOMPARE(remove->title(), QStringLiteral("确认删除"));
        QTest::mouseClick(remove, Qt::LeftButton);
        QCOMPARE(m_store->subscriptions().size(), 1);
        QTRY_COMPARE(m_pane->rows().size(), 1);
        QCOMPARE(m_pane->shownRows().first().id, second);

        QTest::mouseClick(m_pane->localTimeSwitch(), Qt::LeftButton);
        QVERIFY(m_store->useLocalTime());
        QVERIFY(m_pane->localTimeSwitch()->isOn());
        // Changes by another program (the terminal) show as well.
        SubscriptionStore(m_folder + QStringLiteral("/config")).setUseLocalTime(false);
        // The change was written by a separate store object, so m_store has to notice it in the
        // folder first; hence the retries.
        QTRY_VERIFY(!m_pane->localTimeSwitch()->isOn());
    }

    // A failing feed says why under its row, and keeps saying it until a refresh succeeds;
    // 立即刷新 asks again.
    void aFailingFeedShowsItsError() {
        m_server->serve(secretPath, {503, "busy", LocalHttpServer::Behaviour::answer, {}});
        open(true);
        addThroughTheForm(secretAddress(), QStringLiteral("团队"));
        waitUntilIdle();
        SettingsText* error = errorOf(m_pane->rows().first());
        QVERIFY(!error->isHidden());
        QVERIFY2(error->text().contains(QStringLiteral("503")), qPrintable(error->text()));
        // The message may name the status but must not quote the address that failed.
        QVERIFY(!error->text().contains(QStringLiteral("s3cr3t")));
        QVERIFY(lineOf(m_pane->rows().first())->label()->caption()->endsWith(QStringLiteral("尚未取得")));

        // Replaces the answer for the same path, so the next request succeeds without the
        // subscription changing.
        m_server->serve(secretPath, {200,
                                     test::feedFile(QStringLiteral("weekly-meeting.ics")),
                                     LocalHttpServer::Behaviour::answer,
                                     {}});
        QVERIFY(!m_pane->refreshButton()->isHidden());
        QTest::mouseClick(m_pane->refreshButton(), Qt::LeftButton);
        // Relies on the click making the events busy before it returns; otherwise this wait would
        // end before the refresh began.
        waitUntilIdle();
        // The error line is looked up again, because the row may have been rebuilt since the first
        // lookup.
        QVERIFY(errorOf(m_pane->rows().first())->isHidden());
        QVERIFY(lineOf(m_pane->rows().first())->label()->caption()->endsWith(QStringLiteral("4 个日程")));
    }

    // Without the application's feeds the pane shows what the cache recorded, and offers no refresh.
    void withoutFeedsTheCacheTells() {
        m_server->serve(secretPath, {404, "gone", LocalHttpServer::Behaviour::answer, {}});
        open(true);
        addThroughTheForm(secretAddress());
        waitUntilIdle();
        // Ends the first session but leaves the config and cache folders. The following
        // open(false) creates no downloader, so the 404 checked below can only come from what was
        // recorded on disk.
        cleanup();
        m_server = std::make_unique<LocalHttpServer>();
        open(false);
        QVERIFY(m_pane->refreshButton()->isHidden());
        QCOMPARE(m_pane->rows().size(), 1);
        QVERIFY(errorOf(m_pane->rows().first())->text().contains(QStringLiteral("404")));
    }

    // For a look in both themes (TEMBREL_PICTURES names a folder): the tab in the window.
    void picture() {
        SubscriptionStore store;
        // add() returns a variant; std::get further down throws if the address was refused.
        const auto added =
            store.add(QStringLiteral(TEMBREL_EVENT_FEEDS "/weekly-meeting.ics"), QStringLiteral("工作"));
        store.add(QStringLiteral("https://calendar.example.com/private-8c2f/basic.ics"),
                  QStringLiteral("团队"));
        store.setHidden(std::get<CalendarSubscription>(added).id, true);
        SettingsTabState::shared().setSelection(SettingsTab::calendars);
        for (const AppThemeMode mode : {AppThemeMode::light, AppThemeMode::dark}) {
            AppSettings::shared().setThemeMode(mode);
            SettingsView view;
            view.resize(560, 820);
            // The cast is unchecked and relies on the calendars tab holding a CalendarPaneView.
            auto* pane = static_cast<CalendarPaneView*>(view.pane(SettingsTab::calendars));
            // Declared after the view, so it is destroyed before the pane it refers to. With no
            // events passed, nothing is fetched.
            CalendarPanePresenter presenter(store, nullptr, *pane);
            QCOMPARE(pane->rows().size(), 2);
            QVERIFY(!shownText(pane).contains(QStringLiteral("private-8c2f")));
            const QString folder = qEnvironmentVariable("TEMBREL_PICTURES");
            // Without the variable only the checks above run and no picture is written.
            if (!folder.isEmpty())
                view.grab().save(folder + QStringLiteral("/calendar-pane-%1.png")
                                              .arg(mode == AppThemeMode::light ? "light" : "dark"));
        }
        // The theme belongs to the shared settings and would otherwise stay dark.
        AppSettings::shared().setThemeMode(AppThemeMode::system);
    }
};

QTEST_MAIN(TestCalendarPane)
#include "TestCalendarPane.moc"
