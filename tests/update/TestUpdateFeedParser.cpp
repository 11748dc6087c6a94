/*
 * Runs small RSS documents through UpdateFeedParser::parse and checks which items come out and
 * with what version, build, address, notes and date. Rows mostly supply one fragment, which feed()
 * wraps in a channel; parsedItems() then unpacks the result variant into a plain list. An item
 * without a usable address or version is expected to vanish quietly, while text that is not
 * well-formed XML must give an error instead of a partial list. The tests share no state, so rows
 * can be added or reordered freely.
 */
#include "update/UpdateFeedParser.h"

#include <QFile>
#include <QTest>

using namespace tembrel;

namespace {

// Wraps the items in a channel whose own title is 9.9.9, so a parser that mixed up channel and
// item titles would show that version. The items are joined by concatenation, not by arg(), so a
// percent sign in an item passes through unchanged.
QByteArray feed(const QString& items) {
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<rss version=\"2.0\"><channel>"
                           "<title>9.9.9</title>") +
            items + QStringLiteral("</channel></rss>"))
        .toUtf8();
}

// A parse failure is printed as a warning and comes back as an empty list, so a test that expects
// items then fails on its size check with the reason in the output.
UpdateFeedItems parsedItems(const QByteArray& data) {
    const UpdateFeedParser::Result result = UpdateFeedParser::parse(data);
    if (const auto* error = std::get_if<UpdateFeedError>(&result))
        qWarning("unexpected parse failure: %s", qPrintable(error->description()));
    const auto* items = std::get_if<UpdateFeedItems>(&result);
    return items ? *items : UpdateFeedItems();
}

// The text carries no zone, so Qt reads it as local time. Setting the spec relabels the same clock
// reading as UTC without converting it: 01:30 stays 01:30 on a machine in any zone.
QDateTime utc(const QString& iso) {
    QDateTime value = QDateTime::fromString(iso, Qt::ISODate);
    value.setTimeSpec(Qt::UTC);
    return value;
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data is not a test itself: it fills
// the table of rows for the slot with the same name before the suffix.
class TestUpdateFeedParser : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void versionAndAddress_data();
    void versionAndAddress();
    void aHigherUnusableItemLeavesTheUsableOne();
    void laterEnclosureOverwritesWhatItCarries();
    void releaseNotes_data();
    void releaseNotes();
    void dates_data();
    void dates();
    void readsTheSampleFeedInOrder();
    void malformed_data();
    void malformed();
};

void TestUpdateFeedParser::versionAndAddress_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("version"); // empty: the item is dropped
    QTest::addColumn<QString>("build");   // empty: no build

    const QString url = QStringLiteral("url=\"https://example.com/t.tar.gz\"");
    QTest::newRow("short version and build")
        << QStringLiteral("<item><enclosure %1 sparkle:shortVersionString=\"1.4.0\" sparkle:version=\"57\"/>"
                          "</item>")
               .arg(url)
        << "1.4.0"
        << "57";
    // An empty short version counts as absent, so the build 57 serves as both version and build.
    QTest::newRow("empty short version falls back to build")
        << QStringLiteral(
               "<item><enclosure %1 sparkle:shortVersionString=\"\" sparkle:version=\"57\"/></item>")
               .arg(url)
        << "57"
        << "57";
    // White space around the title is trimmed, leaving 1.3.2. A title only supplies the version,
    // so the build stays absent.
    QTest::newRow("title when the enclosure has no version")
        << QStringLiteral("<item><title>\n  1.3.2  </title><enclosure %1/></item>").arg(url) << "1.3.2"
        << "";
    QTest::newRow("enclosure version beats title")
        << QStringLiteral("<item><title>old</title><enclosure %1 sparkle:shortVersionString=\"2.0\"/></item>")
               .arg(url)
        << "2.0"
        << "";
    // The other rows use the sparkle prefix without declaring it, because feed() adds no xmlns.
    // The parser therefore has to accept an unbound prefix as well as one bound to a namespace, as
    // here.
    QTest::newRow("declared namespace reads the same")
        << QStringLiteral(
               "<item xmlns:sparkle=\"urn:tembrel:test\"><enclosure %1 sparkle:version=\"9\"/></item>")
               .arg(url)
        << "9"
        << "9";
    // The item has a title and a build, so the missing url attribute is the one reason to drop it.
    QTest::newRow("no address: dropped")
        << QStringLiteral("<item><title>1.0</title><enclosure sparkle:version=\"3\"/></item>") << ""
        << "";
    // The space inside the host name makes the address unparsable, though the attribute is present
    // and not empty.
    QTest::newRow("invalid address: dropped")
        << QStringLiteral("<item><title>1.0</title><enclosure url=\"http://exa mple.com/%%\"/></item>") << ""
        << "";
    // The 下载 button can open a web page only.
    for (const char* address : {"javascript:alert(1)", "file:///etc/passwd", "/downloads/t.tar.gz",
                                "t.tar.gz", "https:///t.tar.gz", "ftp://example.com/t.tar.gz"}) {
        // Every address comes with build 9, so the item has a version and can be dropped for its
        // address alone. The list covers other schemes, relative addresses without a scheme, and
        // an https address with an empty host.
        QTest::addRow("unusable address %s: dropped", address)
            << QStringLiteral("<item><enclosure url=\"%1\" sparkle:version=\"9\"/></item>")
                   .arg(QLatin1String(address))
            << ""
            << "";
    }
    QTest::newRow("no version and no title: dropped")
        << QStringLiteral("<item><enclosure %1/></item>").arg(url) << ""
        << "";
    // Trimming leaves nothing of this title, and an empty title is no version.
    QTest::newRow("blank title: dropped")
        << QStringLiteral("<item><title>  </title><enclosure %1/></item>").arg(url) << ""
        << "";
    // The channel title 9.9.9 from feed() is in scope here. If it leaked into the item, the item
    // would be kept with that version instead of being dropped.
    QTest::newRow("channel title is not an item's title")
        << QStringLiteral("<item><enclosure %1/></item>").arg(url) << ""
        << "";
    // The stray enclosure has both an address and a version. Were it remembered for the item that
    // follows, that item would gain an address and be kept.
    QTest::newRow("enclosure outside an item is ignored")
        << QStringLiteral("<enclosure %1 sparkle:version=\"4\"/><item><title>1.0</title></item>").arg(url)
        << ""
        << "";
    // The inner start tag discards what the outer item had gathered, so build 1 must not appear in
    // the result. The second closing tag must not add another item either, since the test expects
    // exactly one.
    QTest::newRow("unfinished item is replaced by the next")
        << QStringLiteral(
               "<item><enclosure %1 sparkle:version=\"1\"/><item><title>2</title><enclosure %1/></item>"
               "</item>")
               .arg(url)
        << "2"
        << "";
}

void TestUpdateFeedParser::versionAndAddress() {
    QFETCH(QString, item);
    QFETCH(QString, version);
    QFETCH(QString, build);

    const UpdateFeedItems items = parsedItems(feed(item));
    // An empty version column stands for a dropped item, so there is nothing further to compare.
    if (version.isEmpty()) {
        QVERIFY(items.isEmpty());
        return;
    }
    QCOMPARE(items.size(), 1);
    QCOMPARE(items[0].version, version);
    // value_or() makes an absent build look like an empty one. The next check separates them: a
    // build that is present but empty would pass here and fail there.
    QCOMPARE(items[0].build.value_or(QString()), build);
    QCOMPARE(items[0].build.has_value(), !build.isEmpty());
    QCOMPARE(items[0].downloadURL, QUrl(QStringLiteral("https://example.com/t.tar.gz")));
}

// The dropped item has the higher version, 99.0, and must leave the 2.0 item untouched. The
// upper-case HTTPS also shows that the scheme is matched without regard to case.
void TestUpdateFeedParser::aHigherUnusableItemLeavesTheUsableOne() {
    const UpdateFeedItems items = parsedItems(feed(QStringLiteral(
        "<item><enclosure url=\"javascript:void(0)\" sparkle:shortVersionString=\"99.0\"/></item>"
        "<item><enclosure url=\"HTTPS://example.com/t.tar.gz\" "
        "sparkle:shortVersionString=\"2.0\"/></item>")));
    QCOMPARE(items.size(), 1);
    QCOMPARE(items[0].version, QStringLiteral("2.0"));
}

// Enclosures of one item are merged in order: an attribute that a later enclosure carries replaces
// the earlier value, and one it lacks leaves that value alone. The first item thus takes 2.0 from
// its second enclosure but keeps build 5 and the address from its first.
void TestUpdateFeedParser::laterEnclosureOverwritesWhatItCarries() {
    const UpdateFeedItems items = parsedItems(
        feed(QStringLiteral("<item>"
                            "<enclosure url=\"https://a.example/1\" sparkle:shortVersionString=\"1.0\" "
                            "sparkle:version=\"5\"/>"
                            "<enclosure sparkle:shortVersionString=\"2.0\"/>"
                            "</item><item>"
                            "<enclosure url=\"https://a.example/2\" sparkle:shortVersionString=\"1.0\" "
                            "sparkle:version=\"5\"/>"
                            "<enclosure url=\"https://b.example/2\" sparkle:version=\"7\"/>"
                            "</item>")));
    QCOMPARE(items.size(), 2);
    QCOMPARE(items[0].version, QStringLiteral("2.0"));
    QCOMPARE(items[0].build, QStringLiteral("5"));
    QCOMPARE(items[0].downloadURL, QUrl(QStringLiteral("https://a.example/1")));
    // The second enclosure has a build but no short version. Its build 7 becomes the version too
    // and replaces the 1.0 found earlier, so version and build never come from two different
    // releases here.
    QCOMPARE(items[1].version, QStringLiteral("7"));
    QCOMPARE(items[1].build, QStringLiteral("7"));
    QCOMPARE(items[1].downloadURL, QUrl(QStringLiteral("https://b.example/2")));
}

void TestUpdateFeedParser::releaseNotes_data() {
    QTest::addColumn<QString>("notesElement");
    QTest::addColumn<QStringList>("notes");

    const QStringList two{QStringLiteral("- Fixed A"), QStringLiteral("- Added B")};
    // Splitting at line feeds gives five pieces: empty, Fixed A, empty, Added B, empty. Each piece
    // is trimmed and the empty ones are dropped, which leaves two; the leading hyphens are kept.
    QTest::newRow("five lines, two notes")
        << QStringLiteral("<sparkle:releaseNotes>\n   - Fixed A\n\n  - Added B  \n</sparkle:releaseNotes>")
        << two;
    QTest::newRow("CDATA")
        << QStringLiteral(
               "<sparkle:releaseNotes><![CDATA[\n   - Fixed A\n\n  - Added B  \n]]></sparkle:releaseNotes>")
        << two;
    // Plain text and CDATA reach the parser as separate chunks. They have to be joined before the
    // split into lines, or the second chunk would overwrite the first.
    QTest::newRow("text and CDATA together")
        << QStringLiteral("<sparkle:releaseNotes>- Fixed A\n<![CDATA[- Added B]]></sparkle:releaseNotes>")
        << two;
    QTest::newRow("entities decoded")
        << QStringLiteral("<sparkle:releaseNotes>A &amp; B</sparkle:releaseNotes>")
        << QStringList{QStringLiteral("A & B")};
    // The carriage return is written as a character reference because XML turns a literal CR LF
    // into a single LF before the parser sees it. The reference survives, and the resulting CR LF
    // pair must stay inside one note.
    QTest::newRow("CR LF pair does not split")
        << QStringLiteral("<sparkle:releaseNotes>A&#13;\nB</sparkle:releaseNotes>")
        << QStringList{QStringLiteral("A\r\nB")};
    // The null string puts no notes element into the item at all, and the result is an empty list.
    QTest::newRow("none") << QString() << QStringList();
}

void TestUpdateFeedParser::releaseNotes() {
    QFETCH(QString, notesElement);
    QFETCH(QStringList, notes);

    const UpdateFeedItems items = parsedItems(
        feed(QStringLiteral("<item><title>1.0</title>%1<enclosure url=\"https://example.com/t\"/></item>")
                 .arg(notesElement)));
    QCOMPARE(items.size(), 1);
    QCOMPARE(items[0].releaseNotes, notes);
}

void TestUpdateFeedParser::dates_data() {
    QTest::addColumn<QString>("pubDate");
    QTest::addColumn<QDateTime>("expected"); // invalid: no date

    // Offsets are subtracted to reach UTC: 09:30 at +0800 is 01:30. In the next row 20:15:30 at
    // -0500 becomes 01:15:30 on the following day, so the date has to move as well.
    QTest::newRow("RFC 822 with offset") << "Tue, 04 Mar 2025 09:30:00 +0800" << utc("2025-03-04T01:30:00");
    QTest::newRow("negative offset") << "Sat, 01 Feb 2025 20:15:30 -0500" << utc("2025-02-02T01:15:30");
    QTest::newRow("padded") << "  Tue, 04 Mar 2025 09:30:00 +0000\n" << utc("2025-03-04T09:30:00");
    QTest::newRow("ISO date only") << "2025-03-04" << QDateTime();
    // The date in front is valid, but text left over after it makes the whole value unusable; no
    // prefix is accepted.
    QTest::newRow("trailing text") << "Tue, 04 Mar 2025 09:30:00 +0800 x" << QDateTime();
    QTest::newRow("empty") << "" << QDateTime();
}

void TestUpdateFeedParser::dates() {
    QFETCH(QString, pubDate);
    QFETCH(QDateTime, expected);

    const UpdateFeedItems items = parsedItems(
        feed(QStringLiteral(
                 "<item><title>1.0</title><pubDate>%1</pubDate><enclosure url=\"https://example.com/t\"/>"
                 "</item>")
                 .arg(pubDate)));
    // A date that cannot be read costs the item its date, not its place in the list, so one item
    // is expected for the invalid rows too.
    QCOMPARE(items.size(), 1);
    QCOMPARE(items[0].publishedAt.has_value(), expected.isValid());
    if (expected.isValid())
        QCOMPARE(*items[0].publishedAt, expected);
}

void TestUpdateFeedParser::readsTheSampleFeedInOrder() {
    // TEMBREL_UPDATE_FEEDS has to be defined as a string literal, since it is joined to the file
    // name at compile time.
    QFile file(QStringLiteral(TEMBREL_UPDATE_FEEDS "/appcast.xml"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const UpdateFeedItems items = parsedItems(file.readAll());

    // The values in each brace follow the field order of UpdateFeedItem: version, build, notes,
    // address, date. The items are listed in feed order, 1.2.0 before 1.10.0; choosing the newest
    // is not the parser's task.
    const UpdateFeedItems expected{
        {QStringLiteral("1.2.0"),
         QStringLiteral("40"),
         {QStringLiteral("- 修复农历月份名")},
         QUrl(QStringLiteral("https://example.com/tembrel/tembrel-1.2.0.tar.gz")),
         utc("2025-01-06T08:00:00")},
        {QStringLiteral("1.10.0"),
         QStringLiteral("58"),
         {QStringLiteral("- Fixed A & B"), QStringLiteral("- 新增节气提醒")},
         QUrl(QStringLiteral("https://example.com/tembrel/tembrel-1.10.0.tar.gz")),
         utc("2025-03-04T01:30:00")},
    };
    QCOMPARE(items, expected);
}

void TestUpdateFeedParser::malformed_data() {
    QTest::addColumn<QByteArray>("data");

    const QByteArray whole =
        feed(QStringLiteral("<item><title>1.0</title><enclosure url=\"https://e.x/t\"/></item>"));
    // The tag name with its bracket is 10 characters, so 12 characters keep a space and the first
    // letter of url. The text ends in the middle of an attribute name.
    QTest::newRow("truncated inside an element") << whole.left(whole.indexOf("<enclosure") + 12);
    // The item is complete here, but channel and rss are still open. An item read before the break
    // must not turn the result into a success.
    QTest::newRow("truncated after an item") << whole.left(whole.indexOf("</channel>"));
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not XML") << QByteArray("HTTP error page");
    // XML predefines five entities and nbsp is not one of them. Without a DTD to declare it, the
    // document is not well-formed.
    QTest::newRow("undeclared entity") << feed(QStringLiteral("<item><title>&nbsp;</title></item>"));
    QTest::newRow("mismatched tags") << QByteArray("<rss><channel></rss></channel>");
}

void TestUpdateFeedParser::malformed() {
    QFETCH(QByteArray, data);

    // Calls parse() directly, because parsedItems() would turn the error into an empty list and
    // lose its kind.
    const UpdateFeedParser::Result result = UpdateFeedParser::parse(data);
    const auto* error = std::get_if<UpdateFeedError>(&result);
    QVERIFY(error);
    QCOMPARE(error->kind(), UpdateFeedError::Kind::malformed);
    QVERIFY(!error->description().isEmpty());
}

// Starts the tests with a QCoreApplication, so no display is needed. The moc include after it is
// required because a class with Q_OBJECT is defined in a source file.
QTEST_GUILESS_MAIN(TestUpdateFeedParser)
#include "TestUpdateFeedParser.moc"
