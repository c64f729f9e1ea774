// The "INFO" drag record: its bytes as the layout canvas reads them.

#include "DragMime.h"
#include "GuiTest.h"
#include "InputDragInfo.h"

#include <QMimeData>
#include <QtTest>
#include <memory>

// Registering InputDragInfo as a metatype lets QTest::addColumn use it as a data-table column in
// goldenBytes_data.
Q_DECLARE_METATYPE(InputDragInfo)

class TestInputDragInfo : public QObject {
    Q_OBJECT

private slots:
    void goldenBytes_data();
    void goldenBytes();
    void shortDataIsRefused();
    void mimeCarriesRecord();
    void typeNames();
};

void TestInputDragInfo::goldenBytes_data()
{
    QTest::addColumn<InputDragInfo>("info");
    QTest::addColumn<QByteArray>("bytes");

    // make fills the five fields in record order. Each field takes four little-endian bytes, even
    // split, which is a uint8_t. In the extremes row, 0xFF travels as "ff000000", so every record
    // is 20 bytes.
    auto make = [](int32_t source, int32_t port, int32_t half, uint8_t split, int32_t type) {
        InputDragInfo i;
        i.source = source;
        i.port = port;
        i.half = half;
        i.split = split;
        i.type = type;
        return i;
    };
    QTest::newRow("input 5 split, right half, HDMI on port 1")
        << make(4, 1, 1, 1, 2)
        << QByteArray::fromHex("04000000" "01000000" "01000000" "01000000" "02000000");
    QTest::newRow("input 2, DP on port 2")
        << make(1, 2, 0, 0, 4)
        << QByteArray::fromHex("01000000" "02000000" "00000000" "00000000" "04000000");
    QTest::newRow("tile 2")
        << make(7, 0, 0, 0, 0)
        << QByteArray::fromHex("07000000" "00000000" "00000000" "00000000" "00000000");
    // Values no producer writes still travel whole, in little-endian order.
    QTest::newRow("extremes")
        << make(-1, 0x12345678, int32_t(0x80000000), 0xFF, 0x7FFFFFFF)
        << QByteArray::fromHex("ffffffff" "78563412" "00000080" "ff000000" "ffffff7f");
}

// Each row is checked both ways: toBytes must give the exact bytes, and fromBytes must give back
// every field.
void TestInputDragInfo::goldenBytes()
{
    QFETCH(InputDragInfo, info);
    QFETCH(QByteArray, bytes);
    QCOMPARE(info.toBytes(), bytes);
    const auto back = InputDragInfo::fromBytes(bytes);
    QVERIFY(back);
    QCOMPARE(back->source, info.source);
    QCOMPARE(back->port, info.port);
    QCOMPARE(back->half, info.half);
    QCOMPARE(back->split, info.split);
    QCOMPARE(back->type, info.type);
}

void TestInputDragInfo::shortDataIsRefused()
{
    // Every size up to 19, one byte short of the 20-byte record, must give no record.
    for (int size : {0, 1, 12, 19})
        QVERIFY2(!InputDragInfo::fromBytes(QByteArray(size, '\x01')), qPrintable(QString::number(size)));
    // Longer data is read as far as the record goes.
    QByteArray longer = QByteArray::fromHex("05000000" "00000000" "01000000" "01000000" "03000000")
                        + QByteArray(8, '\x7f');
    // The eight trailing 0x7f bytes are ignored: source 5 and type 3 come only from the first 20
    // bytes.
    const auto info = InputDragInfo::fromBytes(longer);
    QVERIFY(info);
    QCOMPARE(info->source, 5);
    QCOMPARE(info->type, 3);
}

void TestInputDragInfo::mimeCarriesRecord()
{
    InputDragInfo info;
    info.source = 6;
    QCOMPARE(QByteArray(InputDragInfo::kFormat), QByteArray("INFO"));
    // The "INFO" entry that DragMime writes must be exactly kSize bytes, one whole record.
    std::unique_ptr<QMimeData> mime = DragMime(info);
    QCOMPARE(mime->data("INFO").size(), InputDragInfo::kSize);
    const auto back = InputDragInfo::fromMime(mime.get());
    QVERIFY(back);
    QCOMPARE(back->source, 6);

    // fromMime gives no record in three cases: data without the "INFO" format, a null pointer, or
    // an "INFO" entry shorter than the record.
    QMimeData other;
    other.setText("6");
    QVERIFY(!InputDragInfo::fromMime(&other));
    QVERIFY(!InputDragInfo::fromMime(nullptr));
    QMimeData shortInfo;
    shortInfo.setData("INFO", QByteArray(4, '\0'));
    QVERIFY(!InputDragInfo::fromMime(&shortInfo));
}

void TestInputDragInfo::typeNames()
{
    // Type numbers 0 to 4 map to these names in this order. The other numbers tried give an empty
    // name: negative, one past the list, 255 and the lowest int32.
    const QStringList names = {"VGA", "DVI", "HDMI", "SDI", "DP"};
    for (int t = 0; t < names.size(); ++t)
        QCOMPARE(InputTypeName(t), names[t]);
    for (int t : {-1, 5, 255, int(0x80000000)})
        QVERIFY(InputTypeName(t).isEmpty());
}

LEDZ_GUI_TEST_MAIN(TestInputDragInfo)
#include "test_inputdraginfo.moc"
