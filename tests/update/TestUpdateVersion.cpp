/*
 * Pins down how version texts are ordered and how they are cut into pieces. A text is split at its
 * dots, each piece is reduced to the number it starts with, and the numbers are compared from the
 * left with missing ones taken as zero. The first pair of slots checks the resulting order through
 * compare() and isNewer(); the second checks the list from components() that shows the
 * intermediate step.
 */
#include "update/UpdateVersion.h"

#include <QTest>

using namespace tembrel;

class TestUpdateVersion : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void compare_data();
    void compare();
    void components_data();
    void components();
};

void TestUpdateVersion::compare_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("order"); // -1: a older, 0: same, 1: a newer

    // As text 1.10 would sort before 1.9, because the character 1 is less than 9. As numbers, 10
    // beats 9.
    QTest::newRow("numeric, not textual") << "1.10"
                                          << "1.9" << 1;
    // The shorter version is treated as if padded with zeros, so 2 reads as 2.0. The next row pads
    // by two pieces.
    QTest::newRow("trailing zero") << "2.0"
                                   << "2" << 0;
    QTest::newRow("trailing zeros both ways") << "1.2"
                                              << "1.2.0.0" << 0;
    QTest::newRow("patch newer") << "1.0.1"
                                 << "1.0" << 1;
    QTest::newRow("equal") << "1.0"
                           << "1.0" << 0;
    QTest::newRow("longer with non-zero tail") << "1.2"
                                               << "1.2.0.1" << -1;
    // Only the digits at the start of a piece count: 2b reads as 2.
    QTest::newRow("trailing letter ignored") << "1.2b"
                                             << "1.2" << 0;
    QTest::newRow("letters count as zero") << "abc"
                                           << "0" << 0;
    // The first piece, v2, does not start with a digit and so counts as 0, not as 2. A tag written
    // with a leading v would therefore rank below its plain form.
    QTest::newRow("leading letter") << "v2.1"
                                    << "0.1" << 0;
    QTest::newRow("suffix after digits") << "1.10-beta"
                                         << "1.9" << 1;
    // The empty piece between the dots is removed, not read as zero; otherwise this would be 1.0.2
    // and older than 1.2.
    QTest::newRow("empty pieces dropped") << "1..2"
                                          << "1.2" << 0;
    // An empty text has no pieces at all, and padding makes it equal to any run of zeros.
    QTest::newRow("empty text") << ""
                                << "0.0" << 0;
    QTest::newRow("empty older than anything") << ""
                                               << "0.1" << -1;
    QTest::newRow("first difference decides") << "2.0.0"
                                              << "1.99.99" << 1;
    // Pieces compare as numbers of any length, not as 64-bit integers.
    QTest::newRow("beyond 64 bits") << "99999999999999999999"
                                    << "9223372036854775807" << 1;
    // The second pieces are 2^64 + 1 and 2^64. They overflow 64 bits, and a double rounds both to
    // the same value, so the digits themselves have to be compared.
    QTest::newRow("beyond 64 bits, last digit decides") << "1.18446744073709551617"
                                                        << "1.18446744073709551616" << 1;
    // The longer number wins although it starts with 1 and the other with 9, so length has to be
    // compared before digits. That works only once leading zeros are gone, which the next two rows
    // check.
    QTest::newRow("more digits, smaller first digit") << "1.100000000000000000000"
                                                      << "1.99999999999999999999" << 1;
    QTest::newRow("leading zeros") << "1.010"
                                   << "1.10" << 0;
    QTest::newRow("zero written long") << "1.000"
                                       << "1" << 0;
    QTest::newRow("non-ASCII digits are zero") << "١.5"
                                               << "0.5" << 0;
}

void TestUpdateVersion::compare() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, order);

    const auto expected = order < 0   ? std::strong_ordering::less
                          : order > 0 ? std::strong_ordering::greater
                                      : std::strong_ordering::equal;
    QVERIFY(UpdateVersion::compare(a, b) == expected);
    // <=> binds tighter than ==, so the right side is 0 <=> expected, which turns less into
    // greater and leaves equal alone. This checks that swapping the arguments reverses the order.
    QVERIFY(UpdateVersion::compare(b, a) == 0 <=> expected);
    // Newer means strictly greater; equal versions such as 2.0 and 2 are not newer in either
    // direction.
    QCOMPARE(UpdateVersion::isNewer(a, b), order > 0);
}

void TestUpdateVersion::components_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("components");

    QTest::newRow("plain") << "1.2.3" << QStringList{"1", "2", "3"};
    QTest::newRow("suffix") << "1.10-beta" << QStringList{"1", "10"};
    QTest::newRow("leading letter") << "v2.1" << QStringList{"0", "1"};
    QTest::newRow("empty") << "" << QStringList{};
    // The second character is a digit, but not an ASCII one, and it spoils the whole run: the
    // piece becomes 0 and not 1. A letter, by contrast, just ends the number, as in the suffix
    // row.
    QTest::newRow("mixed digits in one run") << "1١" << QStringList{"0"};
    // Pieces are kept as digit strings, so the long one survives in full, and 007 loses its zeros
    // so that equal numbers have equal texts.
    QTest::newRow("leading zeros and a long piece")
        << "007.123456789012345678901" << QStringList{"7", "123456789012345678901"};
}

void TestUpdateVersion::components() {
    QFETCH(QString, text);
    QFETCH(QStringList, components);
    QCOMPARE(UpdateVersion::components(text), components);
}

QTEST_GUILESS_MAIN(TestUpdateVersion)
#include "TestUpdateVersion.moc"
