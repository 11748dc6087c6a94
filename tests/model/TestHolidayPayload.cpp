/*
 * Checks how a yearly holiday document becomes a HolidayPayload and goes back to bytes. Whole
 * documents are read from the shared test data, while malformed and unusual ones are written
 * inline as JSON. Decoding yields either a complete payload or nothing plus an error text, and the
 * slots look at both outcomes. Encoding is tested through decoding: what encode writes must decode
 * to an equal payload.
 */
#include "TestData.h"
#include "model/HolidayPayload.h"

#include <QFile>
#include <QTest>

using tembrel::HolidayDay;
using tembrel::HolidayPayload;

namespace {

// A missing file ends the whole test program through qFatal, since this helper is outside a test
// slot and has no result to report a failure with.
QByteArray sharedDocument(int year) {
    QFile file(tembrel::test::sharedDataPath(QStringLiteral("holiday-cn/%1.json").arg(year)));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing holiday document %d", year);
    return file.readAll();
}

} // namespace

class TestHolidayPayload : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void decodesThePublishedDocuments_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("dayCount");
        QTest::addColumn<HolidayDay>("firstDay");
        QTest::newRow("2024") << 2024 << 36 << HolidayDay{"元旦", "2024-01-01", true};
        QTest::newRow("2025") << 2025 << 33 << HolidayDay{"元旦", "2025-01-01", true};
        QTest::newRow("2026") << 2026 << 39 << HolidayDay{"元旦", "2026-01-01", true};
        // A document that lists no days yet is valid and decodes to an empty list. The empty
        // HolidayDay only fills the column; the slot does not compare it when the count is 0.
        QTest::newRow("2027 placeholder") << 2027 << 0 << HolidayDay{};
    }
    void decodesThePublishedDocuments() {
        QFETCH(int, year);
        QFETCH(int, dayCount);
        QFETCH(HolidayDay, firstDay);
        QString error;
        const auto payload = HolidayPayload::decode(sharedDocument(year), &error);
        QVERIFY2(payload, qPrintable(error));
        QCOMPARE(payload->year, year);
        // QCOMPARE wants the same type on both sides, so the unsigned size is cast to match the
        // int column.
        QCOMPARE(int(payload->days.size()), dayCount);
        // Calling front() on an empty vector is undefined, so the guard is needed for the 2027
        // row.
        if (dayCount > 0)
            QCOMPARE(payload->days.front(), firstDay);
    }

    // A make-up working day carries the name of the holiday it belongs to, and only isOffDay =
    // false tells it from a day off. Code that looks at the name alone would take 26 January 2025
    // for a holiday.
    void makeUpWorkDaysKeepTheirHolidayName() {
        QString error;
        const auto payload = HolidayPayload::decode(sharedDocument(2025), &error);
        QVERIFY(payload);
        const auto workDay = std::find_if(payload->days.begin(), payload->days.end(),
                                          [](const HolidayDay& day) { return day.date == "2025-01-26"; });
        QVERIFY(workDay != payload->days.end());
        // The extra parentheses keep the preprocessor from splitting the braced value into several
        // macro arguments at its commas.
        QCOMPARE(*workDay, (HolidayDay{"春节", "2025-01-26", false}));
    }

    void encodingKeepsOnlyTheKnownKeysAndDecodesBackEqual() {
        QString error;
        const auto payload = HolidayPayload::decode(sharedDocument(2025), &error);
        QVERIFY(payload);
        const QByteArray cached = payload->encode();
        // The search runs over the raw bytes, so it would find the key at whatever depth it was
        // written.
        QVERIFY(!cached.contains("papers"));
        QVERIFY(!cached.contains("$schema"));
        const auto again = HolidayPayload::decode(cached, &error);
        QVERIFY2(again, qPrintable(error));
        QCOMPARE(*again, *payload);
    }

    void rejectsBadDocumentsWhole_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("reason");
        // A valid entry to put before a bad one. The error must then name days[1], and the good
        // entry must not be returned on its own.
        const QByteArray good = R"({"name":"国庆节","date":"2025-10-01","isOffDay":true})";
        QTest::newRow("not json") << QByteArray("<html>502 Bad Gateway</html>")
                                  << "illegal value at offset 1";
        // The first 20 bytes of the entry end just after the comma that follows the name: 9 bytes
        // of opening, 9 for the three characters in UTF-8, then the quote and the comma. The
        // reason stays empty, so the slot accepts whatever non-empty error comes back.
        QTest::newRow("truncated") << QByteArray(R"({"year":2025,"days":[)") + good.left(20) << QString();
        QTest::newRow("array") << QByteArray("[]") << "the document is not a JSON object";
        QTest::newRow("no year") << QByteArray(R"({"days":[]})") << R"("year" is missing or not an integer)";
        QTest::newRow("year as text")
            << QByteArray(R"({"year":"2025","days":[]})") << R"("year" is missing or not an integer)";
        // JSON has a single number type, so a fraction has to be refused by value and not by type.
        QTest::newRow("fractional year")
            << QByteArray(R"({"year":2025.5,"days":[]})") << R"("year" is missing or not an integer)";
        QTest::newRow("year before 1901")
            << QByteArray(R"({"year":1900,"days":[]})") << R"("year" 1900 is outside 1901...2099)";
        QTest::newRow("year after 2099")
            << QByteArray(R"({"year":123456789,"days":[]})") << R"("year" 123456789 is outside 1901...2099)";
        QTest::newRow("no days") << QByteArray(R"({"year":2025})") << R"("days" is missing or not an array)";
        QTest::newRow("days as object")
            << QByteArray(R"({"year":2025,"days":{}})") << R"("days" is missing or not an array)";
        QTest::newRow("day not an object")
            << QByteArray(R"({"year":2025,"days":[)" + good + R"(,7]})") << "days[1]: not an object";
        QTest::newRow("no isOffDay") << QByteArray(R"({"year":2025,"days":[)" + good +
                                                   R"(,{"name":"国庆节","date":"2025-10-02"}]})")
                                     << R"(days[1]: "isOffDay" is missing or not a boolean)";
        // Types are not converted: 1 does not count as true, just as the text "2025" does not
        // count as a year above.
        QTest::newRow("isOffDay as number")
            << QByteArray(R"({"year":2025,"days":[{"name":"a","date":"2025-10-02","isOffDay":1}]})")
            << R"(days[0]: "isOffDay" is missing or not a boolean)";
        QTest::newRow("name null")
            << QByteArray(R"({"year":2025,"days":[{"name":null,"date":"2025-10-02","isOffDay":true}]})")
            << R"(days[0]: "name" is missing or not a string)";
        QTest::newRow("date as number")
            << QByteArray(R"({"year":2025,"days":[{"name":"a","date":20251002,"isOffDay":true}]})")
            << R"(days[0]: "date" is missing or not a string)";
    }
    void rejectsBadDocumentsWhole() {
        QFETCH(QByteArray, json);
        QFETCH(QString, reason);
        QString error;
        QVERIFY(!HolidayPayload::decode(json, &error));
        QVERIFY(!error.isEmpty());
        // Rows with a reason compare the exact wording, so changing a message in the decoder means
        // changing this table too.
        if (!reason.isEmpty())
            QCOMPARE(error, reason);
    }

    // A name from the server must not set the terminal's title, clear the screen, fake lines
    // or turn the text around it.
    void namesLoseControlAndBidiCharacters_data() {
        // The names are raw string literals, so the backslash escapes reach the JSON parser
        // unchanged and turn into control characters only there. Filtering the bytes before
        // parsing would miss them.
        QTest::addColumn<QByteArray>("jsonName");
        QTest::addColumn<QString>("name");
        // Just the control characters ESC and BEL go. The printable rest of the sequence stays,
        // because without them it is ordinary text.
        QTest::newRow("title sequence") << QByteArray(R"(\u001b]0;pwned\u0007国庆节)") << "]0;pwned国庆节";
        QTest::newRow("clear screen") << QByteArray(R"(\u001b[2J\u001b[H春节)") << "[2J[H春节";
        // U+009B does in one character what ESC followed by "[" does in two, so removing ESC alone
        // is not enough.
        QTest::newRow("one-character CSI") << QByteArray(R"(\u009b31m元旦)") << "31m元旦";
        // The line separator U+2028 is removed like CR and LF, and nothing is put in their place,
        // so the parts join up.
        QTest::newRow("fake line") << QByteArray(R"(清明节\r\n[CalendarDataService] ok\u2028x)")
                                   << "清明节[CalendarDataService] okx";
        QTest::newRow("bidi override and isolate")
            << QByteArray(R"(\u202e节午端\u202c\u2066x\u2069\u200f)") << "节午端x";
        QTest::newRow("DEL and NUL") << QByteArray(R"(劳动\u007f节\u0000)") << "劳动节";
        // The emoji takes two UTF-16 units in a QString, and the filter must leave both of them.
        QTest::newRow("plain text and emoji stay")
            << QByteArray("中秋节 🥮 Mid-Autumn") << "中秋节 🥮 Mid-Autumn";
    }
    void namesLoseControlAndBidiCharacters() {
        QFETCH(QByteArray, jsonName);
        QFETCH(QString, name);
        QString error;
        const auto payload = HolidayPayload::decode(R"({"year":2030,"days":[{"name":")" + jsonName +
                                                        R"(","date":"2030-10-01","isOffDay":true}]})",
                                                    &error);
        QVERIFY2(payload, qPrintable(error));
        QCOMPARE(payload->days.front().name, name);
        // A cleaned name passes through encode and a second decode unchanged, so a payload read
        // back from its own bytes equals the first one.
        QCOMPARE(HolidayPayload::decode(payload->encode(), &error), payload);
    }

    // Unknown keys are skipped at both levels, "extra" in the document and "note" inside a day, so
    // a publisher can add fields without the document being refused.
    void ignoresUnknownKeys() {
        QString error;
        const auto payload = HolidayPayload::decode(
            R"({"year":2030,"extra":[1],"days":[{"name":"劳动节","date":"2030-05-01","isOffDay":true,"note":"x"}]})",
            &error);
        QVERIFY2(payload, qPrintable(error));
        QCOMPARE(payload->days, (std::vector<HolidayDay>{{"劳动节", "2030-05-01", true}}));
    }
};

QTEST_GUILESS_MAIN(TestHolidayPayload)
#include "TestHolidayPayload.moc"
