// The device link's log under the logging rules the program starts with
// (none set) and under the one switch that turns its diagnostics on: a
// failure of a transport is a warning in "ledz.device", shown either way; a
// diagnostic (a frame's checksum error) is a debug line, shown only when
// asked for. Loopback only: nothing leaves this machine.
#include "CoreBroadcastUdp.h"
#include "DeviceLog.h"
#include "Frames.h"
#include "SyncTcpClient.h"
#include "TestSupport.h"

#include <QLoggingCategory>
#include <QTcpServer>
#include <QUdpSocket>
#include <QtTest>

#include <cstdint>
#include <functional>

using TestSupport::LogCapture;

namespace {
const QString kLoopback = QStringLiteral("127.0.0.1");

// A loopback port nothing listens on (the system gave it out and it was let go).
quint16 FreeTcpPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress(kLoopback), 0);
    return probe.serverPort();
}

// The broadcast transport, which does not ask to share its address, cannot
// bind beside another socket on the same port.
void BindTakenPort()
{
    QUdpSocket squatter;
    QVERIFY(squatter.bind(QHostAddress(kLoopback), 0, QAbstractSocket::DontShareAddress));
    CoreBroadcastUdp udp;
    QVERIFY(!udp.openPort(kLoopback, squatter.localPort()));
}

void ConnectToClosedPort()
{
    SyncTcpClient client;
    QVERIFY(!client.connectTo(kLoopback, FreeTcpPort()));
}

void BadChecksum()
{
    const uint8_t frame[] = {1, 2, 3};
    QVERIFY(!VerifyChecksum(frame, 3, 0));
}
}  // namespace

class TestDeviceLog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void lines_data();
    void lines();
};

void TestDeviceLog::initTestCase()
{
    // The program's own start: no rules from outside.
    QVERIFY(qEnvironmentVariableIsEmpty("QT_LOGGING_RULES"));
}

void TestDeviceLog::cleanup()
{
    QLoggingCategory::setFilterRules(QString());
}

void TestDeviceLog::lines_data()
{
    QTest::addColumn<QString>("rules");
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("type");  // a QtMsgType
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("shown");
    const QString none, debugOn = QStringLiteral("ledz.*.debug=true");
    const int warning = QtWarningMsg, debug = QtDebugMsg;
    QTest::newRow("bind failure, default") << none << 0 << warning << "Exception: " << true;
    QTest::newRow("connect failure, default") << none << 1 << warning << "Exception: " << true;
    QTest::newRow("checksum error, default") << none << 2 << debug << "Checksum Error" << false;
    QTest::newRow("bind failure, switch on") << debugOn << 0 << warning << "Exception: " << true;
    QTest::newRow("checksum error, switch on") << debugOn << 2 << debug << "Checksum Error" << true;
}

void TestDeviceLog::lines()
{
    QFETCH(QString, rules);
    QFETCH(int, action);
    QFETCH(int, type);
    QFETCH(QString, line);
    QFETCH(bool, shown);
    QLoggingCategory::setFilterRules(rules);
    const std::function<void()> actions[] = {BindTakenPort, ConnectToClosedPort, BadChecksum};
    LogCapture log;
    actions[action]();
    QCOMPARE(log.count(QtMsgType(type), "ledz.device", line), shown ? 1 : 0);
    // Nothing else: a failure is told once, at its one level.
    QCOMPARE(log.lines().size(), shown ? 1 : 0);
}

LEDZ_TEST_GUILESS_MAIN(TestDeviceLog)
#include "test_devicelog.moc"
