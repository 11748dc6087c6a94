// sway's IPC as the panel uses it: the framing of requests and the checks on replies (against a
// fake sway on a local socket), the workspaces' rectangles and the commands' outcomes read from
// replies as sway 1.7 gives them, and the command that moves a window.
#include "platform/linux/SwayIpc.h"
#include "platform/linux/SwayWindowMover.h"

#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <atomic>
#include <thread>

using namespace tembrel;

namespace {

// get_workspaces with two outputs, a bar 30 points high on both; cut to the fields sway's
// clients read.
const QByteArray twoOutputs = R"([
  { "id": 4, "type": "workspace", "name": "1", "output": "HEADLESS-1", "focused": true, "visible": true,
    "rect": { "x": 0, "y": 30, "width": 1440, "height": 870 },
    "deco_rect": { "x": 0, "y": 0, "width": 0, "height": 0 } },
  { "id": 6, "type": "workspace", "name": "2", "output": "HEADLESS-2", "focused": false, "visible": true,
    "rect": { "x": 1440, "y": 30, "width": 1280, "height": 770 },
    "deco_rect": { "x": 0, "y": 0, "width": 0, "height": 0 } }
])";

// A second workspace on the first output, not on show.
const QByteArray hiddenWorkspace = R"([
  { "id": 4, "type": "workspace", "name": "1", "output": "HEADLESS-1", "focused": false, "visible": false,
    "rect": { "x": 0, "y": 0, "width": 1440, "height": 900 } },
  { "id": 7, "type": "workspace", "name": "3", "output": "HEADLESS-1", "focused": true, "visible": true,
    "rect": { "x": 0, "y": 30, "width": 1440, "height": 870 } }
])";

QByteArray reply(quint32 length, quint32 type, const QByteArray& payload, const char* magic = "i3-ipc") {
    QByteArray bytes(magic, 6);
    bytes.append(reinterpret_cast<const char*>(&length), sizeof(length));
    bytes.append(reinterpret_cast<const char*>(&type), sizeof(type));
    return bytes + payload;
}

} // namespace

class TestSwayIpc : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theVisibleWorkspacesAreTheRoomTheBarsLeave_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QList<QRect>>("areas");
        QTest::newRow("two outputs") << twoOutputs
                                     << QList<QRect>{QRect(0, 30, 1440, 870), QRect(1440, 30, 1280, 770)};
        QTest::newRow("one workspace hidden") << hiddenWorkspace << QList<QRect>{QRect(0, 30, 1440, 870)};
    }
    void theVisibleWorkspacesAreTheRoomTheBarsLeave() {
        QFETCH(QByteArray, reply);
        QFETCH(QList<QRect>, areas);
        QCOMPARE(SwayIpc::visibleWorkspaceAreas(reply), std::optional(areas));
    }

    // The panel then goes by the screen as Qt knows it.
    void aReplyOutOfShapeGivesNoAreas_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("not JSON") << QByteArray("[{\"rect\":");
        QTest::newRow("an object") << QByteArray(R"({"success": false, "error": "Unknown"})");
        QTest::newRow("no workspaces") << QByteArray("[]");
        QTest::newRow("none on show")
            << QByteArray(R"([{"visible": false, "rect": {"x": 0, "y": 30, "width": 1440, "height": 870}}])");
        QTest::newRow("one without a rectangle") << QByteArray(
            R"([{"visible": true, "rect": {"x": 0, "y": 30, "width": 1440, "height": 870}}, {"visible": true}])");
    }
    void aReplyOutOfShapeGivesNoAreas() {
        QFETCH(QByteArray, reply);
        QCOMPARE(SwayIpc::visibleWorkspaceAreas(reply), std::nullopt);
    }

    void commandsSucceedOnlyWhenEachOneDid_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("succeeded");
        QTest::newRow("moved") << QByteArray(R"([{"success": true}])") << true;
        QTest::newRow("no such window yet")
            << QByteArray(R"([{"success": false, "parse_error": false, "error": "No matching node."}])")
            << false;
        QTest::newRow("one of two failed")
            << QByteArray(R"([{"success": true}, {"success": false, "parse_error": true,
            "error": "Unknown\/invalid command 'bogus'"}])")
            << false;
        QTest::newRow("nothing") << QByteArray("[]") << false;
        QTest::newRow("not JSON") << QByteArray("success") << false;
    }
    void commandsSucceedOnlyWhenEachOneDid() {
        QFETCH(QByteArray, reply);
        QFETCH(bool, succeeded);
        QCOMPARE(SwayIpc::commandsSucceeded(reply), succeeded);
    }

    // A Wayland window is found by the process and its whole title, read as a regular expression.
    void theMoveNamesTheWindowByItsExactTitle_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("criteria");
        QTest::newRow("plain") << QStringLiteral("日历面板") << QStringLiteral("title=\"^日历面板$\"");
        QTest::newRow("quotes and brackets")
            << QStringLiteral("a \"b\" (c) [d]") << QStringLiteral("title=\"^a \\\"b\\\" \\(c\\) \\[d\\]$\"");
        QTest::newRow("regex metacharacters")
            << QStringLiteral("1.5*x+y?|$^\\") << QStringLiteral("title=\"^1\\.5\\*x\\+y\\?\\|\\$\\^\\\\$\"");
    }
    void theMoveNamesTheWindowByItsExactTitle() {
        QFETCH(QString, title);
        QFETCH(QString, criteria);
        QWindow window;
        window.setTitle(title);
        QCOMPARE(SwayWindowMover::command(window, QPoint(1100, 30)),
                 QStringLiteral("[pid=%1 %2] move absolute position 1100 30")
                     .arg(QCoreApplication::applicationPid())
                     .arg(criteria));
    }

    // What goes out is i3's framing; what comes back is taken only when it answers the request
    // in its own framing.
    void aRequestTakesOnlyAnAnswerInShape_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<std::optional<QByteArray>>("payload");
        const QByteArray ok = R"([{"success": true}])";
        QTest::newRow("the answer") << reply(quint32(ok.size()), 0, ok) << std::optional(ok);
        QTest::newRow("cut short") << reply(quint32(ok.size()) + 10, 0, ok) << std::optional<QByteArray>();
        QTest::newRow("another protocol")
            << reply(quint32(ok.size()), 0, ok, "i4-ipc") << std::optional<QByteArray>();
        QTest::newRow("the answer to another request")
            << reply(quint32(ok.size()), 1, ok) << std::optional<QByteArray>();
        QTest::newRow("a length beyond reason") << reply(0xfffffff0u, 0, ok) << std::optional<QByteArray>();
        QTest::newRow("silence") << QByteArray() << std::optional<QByteArray>();
    }
    void aRequestTakesOnlyAnAnswerInShape() {
        QFETCH(QByteArray, answer);
        QFETCH(std::optional<QByteArray>, payload);
        QTemporaryDir folder;
        QLocalServer sway;
        const QString path = folder.filePath(QStringLiteral("sway-ipc.sock"));
        QVERIFY(sway.listen(path));
        QByteArray received;
        connect(&sway, &QLocalServer::newConnection, this, [&] {
            QLocalSocket* client = sway.nextPendingConnection();
            connect(client, &QLocalSocket::readyRead, client, [&, client] {
                received += client->readAll();
                if (received.size() >= 14 + 3)
                    client->write(answer);
            });
        });
        // The request blocks the thread it runs on: it runs on one of its own while this
        // one serves.
        std::optional<QByteArray> got;
        std::atomic<bool> done = false;
        std::thread asking([&] {
            got = SwayIpc::request(path, SwayIpc::Message::runCommand, QByteArrayLiteral("nop"));
            done = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(done, 5000);
        asking.join();
        QCOMPARE(received, reply(3, 0, QByteArrayLiteral("nop")));
        QCOMPARE(got, payload);
    }
};

QTEST_MAIN(TestSwayIpc)
#include "TestSwayIpc.moc"
