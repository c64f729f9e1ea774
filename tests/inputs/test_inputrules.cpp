// The limits of the crop and EDID panels (the crop window's rules serve the
// layer zoom window as well), the tile rule and the two-halves rule, as
// tables.

#include "InputRules.h"

#include <QtTest>

// Tests, as data-driven Qt tables, the pure rule functions behind the input panels: window spans
// for crop and zoom, EDID field limits, tile source numbering and validity, the two-halves checks
// and active-port traits. Each `_data` slot builds rows of inputs and expected results, and the
// slot of the same name fetches one row and compares every field. The tile and half tests build an
// `MData` device record in place, either through `Record` or by writing the few fields a row
// needs. Rows use raw port, input and source numbers, so the rules are also checked on indices
// past the record and on the 255 empty marker.
Q_DECLARE_METATYPE(SpanRules::Span)

class TestInputRules : public QObject {
    Q_OBJECT

private slots:
    void spans_data();
    void spans();
    void spanMatch_data();
    void spanMatch();
    void edidWidth_data();
    void edidWidth();
    void edidHeight_data();
    void edidHeight();
    void edidRate_data();
    void edidRate();
    void edidBlanking();
    void edidRateRecord_data();
    void edidRateRecord();
    void tileSources();
    void tileRule_data();
    void tileRule();
    void twoHalves_data();
    void twoHalves();
    void activePort_data();
    void activePort();
    void tileSlots_data();
    void tileSlots();
};

using SpanRules::Span;

namespace {
// Kept as int in the table columns and converted back in `spans`, so no extra metatype is needed.
enum Edit { Pos, Size, Range };
}

namespace {
// The crop window's minimum and the layer zoom window's.
constexpr int kCrop = CropRules::kMinSize;
// The zoom minimum is fixed here, while the crop minimum comes from `CropRules`; rows pass one or
// the other as `minSize`.
constexpr int kZoom = 256;
}  // namespace

// Rows are edit, minimum size, span before, the new value, and span after. Span fields are pos,
// size, range. Moves keep pos + size within range: 1900 with size 100 in 1920 gives 1820. Sizes
// take the minimum first and then the room left.
void TestInputRules::spans_data()
{
    QTest::addColumn<int>("edit");
    QTest::addColumn<int>("minSize");
    QTest::addColumn<Span>("before");
    QTest::addColumn<int>("value");
    QTest::addColumn<Span>("after");

    QTest::newRow("position 1900, size 100 in 1920")
        << int(Pos) << kCrop << Span{0, 100, 1920} << 1900 << Span{1820, 100, 1920};
    QTest::newRow("position that fits")
        << int(Pos) << kCrop << Span{0, 100, 1920} << 500 << Span{500, 100, 1920};
    QTest::newRow("position held in range")
        << int(Pos) << kZoom << Span{0, 1920, 1920} << 2000 << Span{0, 1920, 1920};
    QTest::newRow("size 10 becomes 64")
        << int(Size) << kCrop << Span{0, 100, 1920} << 10 << Span{0, 64, 1920};
    QTest::newRow("size 63 becomes 64")
        << int(Size) << kCrop << Span{0, 100, 1920} << 63 << Span{0, 64, 1920};
    QTest::newRow("size 100 becomes 256")
        << int(Size) << kZoom << Span{0, 1000, 1920} << 100 << Span{0, 256, 1920};
    QTest::newRow("size 2000 at 100 in 1920")
        << int(Size) << kCrop << Span{100, 100, 1920} << 2000 << Span{100, 1820, 1920};
    // The room left wins over the minimum: 1920 - 1800 leaves 120, below the zoom minimum of 256.
    QTest::newRow("size 300 at 1800 in 1920")
        << int(Size) << kZoom << Span{1800, 100, 1920} << 300 << Span{1800, 120, 1920};
    // A new range clamps the size to it first and then moves pos back so the window fits: 500 +
    // 800 in 1000 moves pos to 200.
    QTest::newRow("range 1000, position 0, size 1920")
        << int(Range) << kCrop << Span{0, 1920, 1920} << 1000 << Span{0, 1000, 1000};
    QTest::newRow("range 1000, position 200, size 1920")
        << int(Range) << kCrop << Span{200, 1920, 1920} << 1000 << Span{0, 1000, 1000};
    QTest::newRow("range 1000, position 500, size 800")
        << int(Range) << kCrop << Span{500, 800, 1920} << 1000 << Span{200, 800, 1000};
    QTest::newRow("range 1000, position 800, size 500")
        << int(Range) << kZoom << Span{800, 500, 1920} << 1000 << Span{500, 500, 1000};
    QTest::newRow("range that fits")
        << int(Range) << kZoom << Span{100, 500, 1920} << 1000 << Span{100, 500, 1000};
    // The minimum holds for the range as well as the size, so 50 is raised to 64 and the size
    // follows.
    QTest::newRow("range 50 becomes 64")
        << int(Range) << kCrop << Span{0, 64, 1920} << 50 << Span{0, 64, 64};
    QTest::newRow("range 100 becomes 256")
        << int(Range) << kZoom << Span{0, 256, 1920} << 100 << Span{0, 256, 256};
    // Windows the device reported past their range: nothing wraps below 0,
    // and the window comes back inside the range whole.
    QTest::newRow("position with size past range")
        << int(Pos) << kCrop << Span{0, 3000, 1920} << 10 << Span{0, 1920, 1920};
    QTest::newRow("position with zoom size past range")
        << int(Pos) << kZoom << Span{0, 2000, 1920} << 10 << Span{0, 1920, 1920};
    // A position reported past the range brings back the whole range at 0, whatever size was
    // asked.
    QTest::newRow("size with position past range")
        << int(Size) << kCrop << Span{2500, 100, 1920} << 200 << Span{0, 1920, 1920};
    QTest::newRow("zoom size with position past range")
        << int(Size) << kZoom << Span{2500, 300, 1920} << 400 << Span{0, 1920, 1920};
}

void TestInputRules::spans()
{
    QFETCH(int, edit);
    QFETCH(int, minSize);
    QFETCH(Span, before);
    QFETCH(int, value);
    QFETCH(Span, after);
    // Values go to the rules as 16-bit, the width of the span fields.
    const uint16_t v = uint16_t(value), least = uint16_t(minSize);
    const Span got = edit == Pos    ? SpanRules::SetPosition(before, v)
                     : edit == Size ? SpanRules::SetSize(before, v, least)
                                    : SpanRules::SetRange(before, v, least);
    QCOMPARE(got.pos, after.pos);
    QCOMPARE(got.size, after.size);
    QCOMPARE(got.range, after.range);
}

// MatchTo rescales pos and size by source / old range. For example 100 and 1720 of 1920 on 3840
// double to 200 and 3440.
void TestInputRules::spanMatch_data()
{
    QTest::addColumn<Span>("before");
    QTest::addColumn<int>("source");
    QTest::addColumn<Span>("after");

    QTest::newRow("horizontal 100/1720 of 1920 on 3840")
        << Span{100, 1720, 1920} << 3840 << Span{200, 3440, 3840};
    QTest::newRow("vertical 50/980 of 1080 on 2160")
        << Span{50, 980, 1080} << 2160 << Span{100, 1960, 2160};
    QTest::newRow("centre quarter on 4K") << Span{960, 960, 1920} << 3840 << Span{1920, 1920, 3840};
    QTest::newRow("down to 1280") << Span{0, 1920, 1920} << 1280 << Span{0, 1280, 1280};
    QTest::newRow("size held to the source") << Span{0, 1080, 1080} << 720 << Span{0, 720, 720};
    // An old range of 0 cannot be scaled from, so the window comes back empty at 0 on the new
    // range.
    QTest::newRow("old range 0") << Span{10, 300, 0} << 1920 << Span{0, 0, 1920};
    // Scaled values and the range are held to 65535, the largest 16-bit value.
    QTest::newRow("source past 16 bits")
        << Span{65535, 65535, 1} << 70000 << Span{65535, 65535, 65535};
}

void TestInputRules::spanMatch()
{
    QFETCH(Span, before);
    QFETCH(int, source);
    QFETCH(Span, after);
    const Span got = SpanRules::MatchTo(before, source);
    QCOMPARE(got.pos, after.pos);
    QCOMPARE(got.size, after.size);
    QCOMPARE(got.range, after.range);
}

using EdidRules::Fields;
using EdidRules::Port;
Q_DECLARE_METATYPE(Fields)
Q_DECLARE_METATYPE(Port)

namespace {
// Port rows are: has an EDID record, version, and port type. The type values are the ones the
// constant names give them.
const Port kDviV1{true, 1, 1};
const Port kHdmiV1{true, 1, 2};
const Port kDpV1{true, 1, 4};
const Port kHdmiV2{true, 2, 2};
const Port kDpV2{true, 2, 4};
const Port kNoRecord{false, 0, 0};
}  // namespace

// Rows are Fields {width, height, rate, horizontal blanking, vertical blanking, advanced-blanking
// flag}, the port, and the width the panel shows. The width is bounded to 320..8192 and also
// limited by the port's clock at the given height and rate.
void TestInputRules::edidWidth_data()
{
    QTest::addColumn<Fields>("fields");
    QTest::addColumn<Port>("port");
    QTest::addColumn<int>("shown");

    QTest::newRow("5000 on DVI v1 at 1080p60")
        << Fields{5000, 1080, 60, 0, 0, false} << kDviV1 << 4120;
    QTest::newRow("4000 on HDMI v1") << Fields{4000, 1080, 60, 0, 0, false} << kHdmiV1 << 3840;
    QTest::newRow("4000 on DP v1") << Fields{4000, 1080, 60, 0, 0, false} << kDpV1 << 3840;
    QTest::newRow("4096 on HDMI v2 at 2160p60")
        << Fields{4096, 2160, 60, 0, 0, false} << kHdmiV2 << 4088;
    QTest::newRow("8192 on DP v2 at 2160p30")
        << Fields{8000, 2160, 30, 0, 0, false} << kDpV2 << 8000;
    QTest::newRow("100 becomes 320") << Fields{100, 1080, 60, 0, 0, false} << kDviV1 << 320;
    // The minimum wins over the clock.
    QTest::newRow("320 over the clock") << Fields{1920, 8000, 121, 0, 0, false} << kDviV1 << 320;
    // With advanced blanking the given 600 horizontal blanking is used, and it leaves less width
    // than the default: 3800 against 4120 on the same port.
    QTest::newRow("advanced blanking counts")
        << Fields{5000, 1080, 60, 600, 45, true} << kDviV1 << 3800;
    // A rate of 0, or a port with no record, skips the clock limit, leaving only the 8192 upper
    // bound.
    QTest::newRow("rate 0: bounds only") << Fields{9000, 1080, 0, 0, 0, false} << kDviV1 << 8192;
    QTest::newRow("no record") << Fields{9000, 1080, 0, 0, 0, false} << kNoRecord << 8192;
}

void TestInputRules::edidWidth()
{
    QFETCH(Fields, fields);
    QFETCH(Port, port);
    QFETCH(int, shown);
    QCOMPARE(EdidRules::LimitWidth(fields, port), shown);
}

void TestInputRules::edidHeight_data()
{
    QTest::addColumn<Fields>("fields");
    QTest::addColumn<Port>("port");
    QTest::addColumn<int>("shown");

    // The height has its own cap of 2176 below what the clock allows, and a floor of 320.
    QTest::newRow("2200 becomes 2176 (clock allows 2205)")
        << Fields{1920, 2200, 60, 0, 0, false} << kDviV1 << 2176;
    QTest::newRow("100 becomes 320") << Fields{1920, 100, 60, 0, 0, false} << kDviV1 << 320;
    QTest::newRow("clock limit") << Fields{3840, 2160, 60, 0, 0, false} << kDviV1 << 1156;
    QTest::newRow("v2 clock") << Fields{3840, 2160, 60, 0, 0, false} << kHdmiV2 << 2160;
}

void TestInputRules::edidHeight()
{
    QFETCH(Fields, fields);
    QFETCH(Port, port);
    QFETCH(int, shown);
    QCOMPARE(EdidRules::LimitHeight(fields, port), shown);
}

// Expected rates are text as `RateText` writes them: six significant digits, with an exponent for
// tiny values. This lets clock-limited rates be compared without float tolerance.
void TestInputRules::edidRate_data()
{
    QTest::addColumn<Fields>("fields");
    QTest::addColumn<Port>("port");
    QTest::addColumn<QString>("shown");

    QTest::newRow("144 becomes 120 at 1080p")
        << Fields{1920, 1080, 144, 0, 0, false} << kDviV1 << "120";
    // The rate is raised to at least 23 and, at 1080p, capped at 120.
    QTest::newRow("10 becomes 23") << Fields{1920, 1080, 10, 0, 0, false} << kDviV1 << "23";
    QTest::newRow("59.94 stays") << Fields{1920, 1080, 59.94, 0, 0, false} << kDviV1 << "59.94";
    QTest::newRow("60 at 2160p on 297 MHz")
        << Fields{3840, 2160, 60, 0, 0, false} << kHdmiV1 << "32.6927";
    // The clock wins over the minimum.
    QTest::newRow("8192 x 2176 on DVI")
        << Fields{8192, 2176, 60, 0, 0, false} << kDviV1 << "15.7842";
    QTest::newRow("60 at 2160p on 594 MHz")
        << Fields{3840, 2160, 60, 0, 0, false} << kHdmiV2 << "60";
    // Blanking near the int limit must not wrap the pixel total; the result is a tiny positive
    // rate, not a negative or huge one.
    QTest::newRow("huge blanking does not overflow")
        << Fields{9999, 9999, 60, 2000000000, 2000000000, true} << kDviV1 << "7.42493e-11";
}

void TestInputRules::edidRate()
{
    QFETCH(Fields, fields);
    QFETCH(Port, port);
    QFETCH(QString, shown);
    QCOMPARE(EdidRules::RateText(EdidRules::LimitRate(fields, port)), shown);
}

// Blanking clamps: horizontal to 32..960 and vertical to 8..512, with values inside kept. For
// example 0 becomes 32 and 600 becomes 512.
void TestInputRules::edidBlanking()
{
    const QList<std::pair<int, int>> h = {{10, 32}, {1000, 960}, {0, 32}, {280, 280}};
    for (const auto& [in, out] : h)
        QCOMPARE(EdidRules::LimitHblank(in), out);
    const QList<std::pair<int, int>> v = {{4, 8}, {600, 512}, {45, 45}};
    for (const auto& [in, out] : v)
        QCOMPARE(EdidRules::LimitVblank(in), out);
}

// The record stores the rate in hundredths, rounded to nearest.
void TestInputRules::edidRateRecord_data()
{
    QTest::addColumn<double>("hz");
    QTest::addColumn<int>("record");
    QTest::newRow("60") << 60.0 << 6000;
    QTest::newRow("59.94 rounds") << 59.94 << 5994;
    // Passed through float on purpose: 23.976f is not exact, yet 2397.6 must still round to 2398.
    QTest::newRow("23.976") << double(23.976f) << 2398;
    QTest::newRow("0") << 0.0 << 0;
}

void TestInputRules::edidRateRecord()
{
    QFETCH(double, hz);
    QFETCH(int, record);
    QCOMPARE(int(EdidRules::RateToRecord(hz)), record);
}

// Sources 0..3 are inputs 0..3 whole. Sources 4 and 5 are the left and right halves of input 4,
// and 6 and 7 those of input 5. SourceFor inverts the pair for each of the eight.
void TestInputRules::tileSources()
{
    const int inputs[] = {0, 1, 2, 3, 4, 4, 5, 5};
    const int halves[] = {0, 0, 0, 0, 0, 1, 0, 1};
    for (int s = 0; s < 8; ++s) {
        QCOMPARE(TileRules::SourceInput(s), inputs[s]);
        QCOMPARE(TileRules::SourceHalf(s), halves[s]);
        QCOMPARE(TileRules::SourceFor(inputs[s], halves[s]), s);
    }
    // The empty slot 255 reads as input 0, half 0, so callers must check for it themselves. An
    // input with no sources maps to -1.
    QCOMPARE(TileRules::SourceInput(255), 0);
    QCOMPARE(TileRules::SourceHalf(255), 0);
    QCOMPARE(TileRules::SourceFor(6, 0), -1);
}

namespace {
// One source's reported signal. A zero width and height means no signal.
struct Sig {
    int w, h;
    bool interlaced;
};

// Sources 0..7 with these signals: inputs 1..4 on their port 0, inputs 5 and
// 6 split on port 1.
MData Record(int mode, const QList<Sig>& sources)
{
    // Inputs 0..3 get active port 0 and inputs 4 and 5 active port 1. Each listed source's signal
    // is written at its input's half on that active port, so the rules see it where they look.
    // Sources not listed stay at the default record.
    MData d;
    d.M_AllCfg.workMode = mode;
    for (int i = 0; i < 6; ++i)
        d.M_InputData.port[i].actId = i < 4 ? 0 : 1;
    for (int s = 0; s < sources.size(); ++s) {
        const int in = TileRules::SourceInput(s), half = TileRules::SourceHalf(s);
        const int port = d.M_InputData.port[in].actId;
        d.M_InputData.signal[in].width[half][port] = uint16_t(sources[s].w);
        d.M_InputData.signal[in].height[half][port] = uint16_t(sources[s].h);
        d.M_InputData.signal[in].interlaced[half][port] = sources[s].interlaced;
    }
    return d;
}
// A 1920 x 1080 progressive signal. The 2048 and 2049 widths sit either side of the width where
// backup mode changes how many sources it takes.
const Sig k1080{1920, 1080, false};
const Sig k2048{2048, 1080, false};
const Sig k2049{2049, 1080, false};
const Sig kNone{0, 0, false};
const Sig kInterlaced{1920, 1080, true};
}  // namespace

Q_DECLARE_METATYPE(MData)
Q_DECLARE_METATYPE(TileRules::Slots)

void TestInputRules::tileRule_data()
{
    // Each row gives a record with its work mode, the sources in tile order, and whether `IsValid`
    // accepts them.
    QTest::addColumn<MData>("record");
    QTest::addColumn<QList<int>>("sources");
    QTest::addColumn<bool>("valid");

    const QList<Sig> all1080 = QVector<Sig>(8, k1080).toList();
    // Switcher mode takes at most two sources.
    QTest::newRow("switcher: two") << Record(SWITCHER_MODE, all1080) << QList<int>{0, 1} << true;
    QTest::newRow("switcher: three refused")
        << Record(SWITCHER_MODE, all1080) << QList<int>{0, 1, 2} << false;
    // Backup mode takes only two sources when they are 2049 wide, but four when 2048 wide.
    QTest::newRow("backup: two of 2049")
        << Record(BACKUP_MODE, QVector<Sig>(8, k2049).toList()) << QList<int>{0, 1} << true;
    QTest::newRow("backup: three of 2049 refused")
        << Record(BACKUP_MODE, QVector<Sig>(8, k2049).toList()) << QList<int>{0, 1, 2} << false;
    QTest::newRow("backup: four of 2048")
        << Record(BACKUP_MODE, QVector<Sig>(8, k2048).toList()) << QList<int>{0, 1, 2, 3} << true;
    QTest::newRow("mosaic: four equal")
        << Record(MOSAIC_MODE, all1080) << QList<int>{0, 1, 2, 3} << true;
    // The four halves of inputs 4 and 5 count as four separate sources.
    QTest::newRow("mosaic: four halves of 5 and 6")
        << Record(MOSAIC_MODE, all1080) << QList<int>{4, 5, 6, 7} << true;
    QTest::newRow("one source") << Record(MOSAIC_MODE, all1080) << QList<int>{0} << false;
    QTest::newRow("five sources") << Record(MOSAIC_MODE, all1080) << QList<int>{0, 1, 2, 3, 4}
                                  << false;
    QTest::newRow("width differs")
        << Record(MOSAIC_MODE, {k1080, k2048}) << QList<int>{0, 1} << false;
    QTest::newRow("height differs")
        << Record(MOSAIC_MODE, {k1080, {1920, 1200, false}}) << QList<int>{0, 1} << false;
    QTest::newRow("second without signal")
        << Record(MOSAIC_MODE, {k1080, kNone}) << QList<int>{0, 1} << false;
    QTest::newRow("first without signal")
        << Record(MOSAIC_MODE, {kNone, k1080}) << QList<int>{0, 1} << false;
    QTest::newRow("interlaced") << Record(MOSAIC_MODE, {k1080, kInterlaced}) << QList<int>{0, 1}
                                << false;
    // Repeating a source is accepted.
    QTest::newRow("same source twice") << Record(MOSAIC_MODE, all1080) << QList<int>{2, 2} << true;
    // A 255 slot within the count is refused rather than skipped.
    QTest::newRow("empty slot inside count")
        << Record(MOSAIC_MODE, all1080) << QList<int>{0, 255} << false;
    MData badPort = Record(MOSAIC_MODE, all1080);
    // An active port past the port records is refused, not read out of bounds.
    badPort.M_InputData.port[1].actId = 7;
    QTest::newRow("active port past the records") << badPort << QList<int>{0, 1} << false;
}

void TestInputRules::tileRule()
{
    QFETCH(MData, record);
    QFETCH(QList<int>, sources);
    QFETCH(bool, valid);
    // Unused slots stay 255. The count is passed as given, so the five-source row claims five with
    // only four slots filled.
    uint8_t s[4] = {255, 255, 255, 255};
    for (int i = 0; i < sources.size() && i < 4; ++i)
        s[i] = uint8_t(sources[i]);
    QCOMPARE(TileRules::IsValid(record, sources.size(), s), valid);
}

namespace {
// Which of the two-halves rules hold: on the port asked, on the input's
// active port, shown split, with a right-half entry in the layer list.
enum Holds { None = 0, OnPort = 1, OnActive = 2, Split = 4, RightEntry = 8 };
}  // namespace

// Rows give the input, the port asked (where the right half's signal is written), the input's
// active port, the port's version, the right half's size and the rules expected to hold. From the
// rows: a two-halves signal needs both right-half dimensions nonzero, a split view also needs
// version 2, and a right-half entry exists only for inputs 4 and 5.
void TestInputRules::twoHalves_data()
{
    QTest::addColumn<int>("input");
    QTest::addColumn<int>("port");  // asked, and where the signal is reported
    QTest::addColumn<int>("active");
    QTest::addColumn<int>("version");  // CHNLID of the port asked
    QTest::addColumn<int>("width");  // of the right half
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("holds");

    const int all = OnPort | OnActive | Split | RightEntry;
    QTest::newRow("input 6, version-2 port") << 5 << 1 << 1 << 2 << 1920 << 2160 << all;
    QTest::newRow("input 5, version-2 port") << 4 << 0 << 0 << 2 << 1920 << 2160 << all;
    QTest::newRow("input 1: no right-half entry")
        << 0 << 0 << 0 << 2 << 1920 << 2160 << (OnPort | OnActive | Split);
    QTest::newRow("version-1 port: not shown split")
        << 5 << 1 << 1 << 1 << 1920 << 2160 << (OnPort | OnActive);
    QTest::newRow("right half without height") << 5 << 1 << 1 << 2 << 1920 << 0 << int(None);
    QTest::newRow("right half without width") << 5 << 1 << 1 << 2 << 0 << 2160 << int(None);
    // Asking a port other than the active one keeps the port's own rules, but not the active-port
    // rule.
    QTest::newRow("a port that is not the active one")
        << 5 << 2 << 1 << 2 << 1920 << 2160 << (OnPort | Split | RightEntry);
    QTest::newRow("active port past the records")
        << 5 << 1 << 7 << 2 << 1920 << 2160 << (OnPort | Split | RightEntry);
    // Port 3, input 6 and negative numbers are past the record, so every rule is false for them.
    QTest::newRow("port past the records") << 5 << 3 << 1 << 2 << 1920 << 2160 << int(None);
    QTest::newRow("negative port") << 5 << -1 << 1 << 2 << 1920 << 2160 << int(None);
    QTest::newRow("input past the record") << 6 << 1 << 1 << 2 << 1920 << 2160 << int(None);
    QTest::newRow("negative input") << -1 << 1 << 1 << 2 << 1920 << 2160 << int(None);
}

void TestInputRules::twoHalves()
{
    QFETCH(int, input);
    QFETCH(int, port);
    QFETCH(int, active);
    QFETCH(int, version);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, holds);
    MData d;
    // The record has no entry for an index past it: the rules are asked
    // about one all the same.
    const bool inputKnown = input >= 0 && input < MDataLimits::kInputs;
    // Only fields inside the record are written; an unknown input or port leaves the record at its
    // defaults.
    const bool portKnown = port >= 0 && port < MDataLimits::kPorts;
    if (inputKnown)
        d.M_InputData.port[input].actId = uint8_t(active);
    if (inputKnown && portKnown) {
        d.M_InputData.port[input].chnlId[port] = uint8_t(version);
        d.M_InputData.signal[input].width[1][port] = uint16_t(width);
        d.M_InputData.signal[input].height[1][port] = uint16_t(height);
    }
    QCOMPARE(HalfRules::TwoHalves(d, input, port), (holds & OnPort) != 0);
    QCOMPARE(HalfRules::TwoHalvesOnActivePort(d, input), (holds & OnActive) != 0);
    QCOMPARE(HalfRules::ShownSplit(d, input, port), (holds & Split) != 0);
    QCOMPARE(HalfRules::HasRightHalfEntry(d, input, port), (holds & RightEntry) != 0);
    // Listing halves depends only on the input, a known port and version 2, not on any signal.
    QCOMPARE(HalfRules::ListsHalves(d, input, port),
             (input == 4 || input == 5) && portKnown && version == 2);
    // The right half's signal says nothing of the left one's.
    QCOMPARE(HalfRules::HasSignal(d, input, 1, port), (holds & OnPort) != 0);
    // Half 0 was never written, so only half 1 can report a signal. Halves 2 and -1 do not exist.
    QVERIFY(!HalfRules::HasSignal(d, input, 0, port));
    QVERIFY(!HalfRules::HasSignal(d, input, 2, port));
    QVERIFY(!HalfRules::HasSignal(d, input, -1, port));
}

// Rows give the input, its active port, the widths of both halves, the right half's height, and
// the expected active port, traits and wide flag.
void TestInputRules::activePort_data()
{
    QTest::addColumn<int>("input");
    QTest::addColumn<int>("actId");
    QTest::addColumn<int>("leftWidth");  // of the active port's halves
    QTest::addColumn<int>("rightWidth");
    QTest::addColumn<int>("rightHeight");
    QTest::addColumn<int>("port");  // ActivePort
    QTest::addColumn<bool>("twoHalves");  // TraitsOf
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("wide");  // WideOnActivePort

    // The type follows the active port, not the input: port 1 gives 3 and port 2 gives 4.
    QTest::newRow("one picture") << 0 << 1 << 1920 << 0 << 0 << 1 << false << 3 << false;
    QTest::newRow("two halves") << 5 << 2 << 1920 << 1920 << 2160 << 2 << true << 4 << true;
    // The tile cell's text looks at the widths only, the other pages at the
    // right half's width and height.
    QTest::newRow("right half without height")
        << 4 << 0 << 1920 << 1920 << 0 << 0 << false << 2 << true;
    // Two halves need the right half's width and height, so a missing left width still counts as
    // two halves but is not wide.
    QTest::newRow("left half without width")
        << 4 << 0 << 0 << 1920 << 2160 << 0 << true << 2 << false;
    // An active port past the records, inputs 6 and 7, and -1 all give port -1 and type -1.
    QTest::newRow("active port past the records")
        << 4 << 3 << 1920 << 1920 << 2160 << -1 << false << -1 << false;
    QTest::newRow("tile 1") << 6 << 0 << 1920 << 1920 << 2160 << -1 << false << -1 << false;
    QTest::newRow("tile 2") << 7 << 0 << 1920 << 1920 << 2160 << -1 << false << -1 << false;
    QTest::newRow("negative") << -1 << 0 << 1920 << 1920 << 2160 << -1 << false << -1 << false;
}

void TestInputRules::activePort()
{
    QFETCH(int, input);
    QFETCH(int, actId);
    QFETCH(int, leftWidth);
    QFETCH(int, rightWidth);
    QFETCH(int, rightHeight);
    QFETCH(int, port);
    QFETCH(bool, twoHalves);
    QFETCH(int, type);
    QFETCH(bool, wide);
    // The left height is fixed at 2160 on every port, so rows vary only the widths and the right
    // height.
    MData d;
    // Port p of every input has type p + 2 (HDMI, SDI, DP): each port tells
    // its own.
    for (int i = 0; i < MDataLimits::kInputs; ++i) {
        d.M_InputData.port[i].actId = uint8_t(actId);
        for (int p = 0; p < MDataLimits::kPorts; ++p) {
            // Each port gets a different type so the result shows which port was read.
            d.M_InputData.port[i].inputType[p] = p + 2;
            d.M_InputData.signal[i].width[0][p] = uint16_t(leftWidth);
            d.M_InputData.signal[i].height[0][p] = 2160;
            d.M_InputData.signal[i].width[1][p] = uint16_t(rightWidth);
            d.M_InputData.signal[i].height[1][p] = uint16_t(rightHeight);
        }
    }
    QCOMPARE(PortRules::ActivePort(d, input), port);
    const PortRules::Traits traits = PortRules::TraitsOf(d, input);
    QCOMPARE(traits.twoHalves, twoHalves);
    QCOMPARE(traits.type, type);
    QCOMPARE(HalfRules::WideOnActivePort(d, input), wide);
}

// Rows give a tile's count, its four input and half entries, the held slots passed in, and the
// expected slots and validity. `SlotsOf` turns each entry up to the count into a source number.
void TestInputRules::tileSlots_data()
{
    using Slots = TileRules::Slots;
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("inputs");
    QTest::addColumn<QList<int>>("halves");
    QTest::addColumn<Slots>("held");
    QTest::addColumn<Slots>("expected");
    QTest::addColumn<bool>("valid");

    const Slots none{255, 255, 255, 255};
    const Slots held{3, 2, 1, 0};
    // Only the first `count` slots are filled, and the rest become 255 whatever is held.
    QTest::newRow("two inputs") << 2 << QList<int>{0, 1, 2, 3} << QList<int>{0, 0, 0, 0} << held
                                << Slots{0, 1, 255, 255} << true;
    QTest::newRow("halves of input 5") << 2 << QList<int>{4, 4, 0, 0} << QList<int>{0, 1, 0, 0}
                                       << none << Slots{4, 5, 255, 255} << true;
    QTest::newRow("four, right half of input 6")
        << 4 << QList<int>{0, 1, 2, 5} << QList<int>{0, 0, 0, 1} << none << Slots{0, 1, 2, 7}
        << true;
    // Any half other than 0 means the right half: input 5 with half 3 gives source 7.
    QTest::newRow("any half but 0 is the right one")
        << 2 << QList<int>{5, 5, 0, 0} << QList<int>{0, 3, 0, 0} << none << Slots{6, 7, 255, 255}
        << true;
    // A count outside 2..4 gives all-empty slots and an invalid tile.
    QTest::newRow("count 1: empty")
        << 1 << QList<int>{0, 1, 2, 3} << QList<int>{0, 0, 0, 0} << held << none << false;
    QTest::newRow("count 5: empty")
        << 5 << QList<int>{0, 1, 2, 3} << QList<int>{0, 0, 0, 0} << held << none << false;
    // An input past the record keeps the held slot at that position: held[1] is 2.
    QTest::newRow("input past the record keeps the cell's")
        << 2 << QList<int>{0, 6, 0, 0} << QList<int>{0, 0, 0, 0} << held << Slots{0, 2, 255, 255}
        << true;
    QTest::newRow("negative input keeps the cell's, an empty one")
        << 2 << QList<int>{0, -1, 0, 0} << QList<int>{0, 0, 0, 0} << none << Slots{0, 255, 255, 255}
        << false;
    // Input 3 is source 3, which has no signal here, so the slots come out right but the tile is
    // invalid.
    QTest::newRow("source without signal") << 2 << QList<int>{0, 3, 0, 0} << QList<int>{0, 0, 0, 0}
                                           << none << Slots{0, 3, 255, 255} << false;
}

void TestInputRules::tileSlots()
{
    QFETCH(int, count);
    QFETCH(QList<int>, inputs);
    QFETCH(QList<int>, halves);
    QFETCH(TileRules::Slots, held);
    QFETCH(TileRules::Slots, expected);
    QFETCH(bool, valid);
    // Every source has 1920 x 1080 but that of input 4 (source 3).
    QList<Sig> sources = QVector<Sig>(8, k1080).toList();
    // Source 3 has no signal, for the "source without signal" row.
    sources[3] = kNone;
    MData d = Record(MOSAIC_MODE, sources);
    for (int t = 0; t < MDataLimits::kTiles; ++t) {
        // Both tiles alike, the other one left empty: each is read on its own.
        InputTileCfg& tile = d.M_InputData.tile[t];
        tile.count = count;
        for (int i = 0; i < 4; ++i) {
            tile.input[i] = inputs[i];
            tile.half[i] = halves[i];
        }
        // Clearing the other tile checks that each tile index reads only its own entry.
        d.M_InputData.tile[1 - t] = InputTileCfg();
        QCOMPARE(TileRules::SlotsOf(d, t, held), expected);
        QCOMPARE(TileRules::TileValid(d, t, held), valid);
        QCOMPARE(TileRules::SlotsOf(d, 1 - t, held), (TileRules::Slots{255, 255, 255, 255}));
        QVERIFY(!TileRules::TileValid(d, 1 - t, held));
    }
    // Tile indices outside the two tiles give empty slots and are never valid.
    QCOMPARE(TileRules::SlotsOf(d, 2, held), (TileRules::Slots{255, 255, 255, 255}));
    QVERIFY(!TileRules::TileValid(d, -1, held));
}

QTEST_APPLESS_MAIN(TestInputRules)
#include "test_inputrules.moc"
