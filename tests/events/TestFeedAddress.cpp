/*
 * Checks what FeedAddress makes of the text a user types and how much of an address it shows
 * afterwards. parse() returns a variant that holds either the normalized QUrl or a QString with
 * the reason for refusing, and one table of typed texts covers both outcomes. redacted() and
 * defaultName() take finished URLs and are compared with the short forms made from host or file
 * name. The tests share no state, so their order does not matter.
 */
#include "events/FeedAddress.h"

#include <QDir>
#include <QTest>

using namespace tembrel;

class TestFeedAddress : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void typedAddresses_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("address"); // empty: refused
        // The blanks around the address are dropped, but the %40 in its path has to come back
        // still encoded.
        QTest::newRow("https") << " https://calendar.example.com/ical/a%40b/private-0f3c/basic.ics "
                               << "https://calendar.example.com/ical/a%40b/private-0f3c/basic.ics";
        QTest::newRow("webcal is https") << "webcal://p01-caldav.example.com/published/2/MTIz"
                                         << "https://p01-caldav.example.com/published/2/MTIz";
        QTest::newRow("webcals, in capitals") << "WEBCALS://cal.example.org/x.ics?token=1"
                                              << "https://cal.example.org/x.ics?token=1";
        QTest::newRow("the fragment is never sent") << "https://cal.example.org/x.ics#part"
                                                    << "https://cal.example.org/x.ics";
        // Dot segments are resolved, so /home/me/../me/cal.ics and /home/me/cal.ics give one and
        // the same address.
        QTest::newRow("a file path") << "/home/me/../me/cal.ics"
                                     << "file:///home/me/cal.ics";
        QTest::newRow("a file URL") << "file:///srv/cal.ics"
                                    << "file:///srv/cal.ics";
        QTest::newRow("http to this machine") << "http://127.0.0.1:8080/cal.ics"
                                              << "http://127.0.0.1:8080/cal.ics";
        QTest::newRow("http elsewhere: the secret would travel in the clear")
            << "http://cal.example.org/secret.ics"
            << "";
        QTest::newRow("another scheme") << "ftp://cal.example.org/a.ics"
                                        << "";
        QTest::newRow("no host") << "https:///a.ics"
                                 << "";
        QTest::newRow("a relative path") << "cal.ics"
                                         << "";
        QTest::newRow("nothing") << "   "
                                 << "";
    }
    void typedAddresses() {
        QFETCH(QString, typed);
        QFETCH(QString, address);
        const auto parsed = FeedAddress::parse(typed);
        if (address.isEmpty()) {
            QVERIFY(std::holds_alternative<QString>(parsed));
            // An empty message would leave the caller with a refusal and nothing to tell the user.
            QVERIFY(!std::get<QString>(parsed).isEmpty());
        } else {
            // std::get on the wrong alternative throws, so the refusal is looked for first and the
            // test fails with its text.
            if (const auto* refusal = std::get_if<QString>(&parsed))
                QFAIL(qPrintable(*refusal));
            QCOMPARE(std::get<QUrl>(parsed).toString(), address);
        }
    }

    void homeFolderPaths() {
        const auto parsed = FeedAddress::parse(QStringLiteral("~/cals/work.ics"));
        QCOMPARE(std::get<QUrl>(parsed),
                 QUrl::fromLocalFile(QDir::homePath() + QStringLiteral("/cals/work.ics")));
    }

    // Shown and logged: never the path, query or user name that carry the secret.
    void redactedShowsOnlyWhere_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("shown");
        QTest::newRow("secret path") << "https://calendar.example.com/ical/me%40x/private-99ab/basic.ics"
                                     << "https://calendar.example.com/…";
        QTest::newRow("secret query") << "https://cal.example.org/?token=abc"
                                      << "https://cal.example.org/…";
        // Nothing but "/" follows the host here, so there is no ellipsis: it marks a path or query
        // that was cut off.
        QTest::newRow("user and password") << "https://me:pw@cal.example.org/"
                                           << "https://cal.example.org";
        QTest::newRow("port") << "http://127.0.0.1:8080/a.ics"
                              << "http://127.0.0.1:8080/…";
        // A local file has no host to show; its last name stays and the folders above it are cut.
        QTest::newRow("file") << "file:///home/me/private/work.ics"
                              << "…/work.ics";
    }
    void redactedShowsOnlyWhere() {
        QFETCH(QString, address);
        QFETCH(QString, shown);
        QCOMPARE(FeedAddress::redacted(QUrl(address)), shown);
    }

    void defaultNames() {
        QCOMPARE(FeedAddress::defaultName(QUrl(QStringLiteral("https://cal.example.org/x/y.ics"))),
                 QStringLiteral("cal.example.org"));
        // For a file the name comes without its folder and suffix, while a web address gives its
        // host and ignores y.ics.
        QCOMPARE(FeedAddress::defaultName(QUrl::fromLocalFile(QStringLiteral("/home/me/家庭.ics"))),
                 QStringLiteral("家庭"));
    }
};

// The class has Q_OBJECT inside a .cpp file, so the moc output is included below, after the class
// it refers to.
QTEST_GUILESS_MAIN(TestFeedAddress)
#include "TestFeedAddress.moc"
