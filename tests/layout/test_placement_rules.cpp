// The layer placement rules over records built here: rotation, output-window
// resources, tiles, logo size, parking and re-placing, and indexes out of
// range in what a reply or a project file delivered.
#include "LayerPlacementRules.h"

#include <QtTest>

#include <functional>

using namespace LayerPlacement;

namespace {

// Mosaic mode, DVI output mode, four 1920 x 1080 windows on in a 2 x 2 wall
// (0..3839 x 0..2159); input 0 shows 1920 x 1080 on its port 0, input 1
// 1100 x 1080 on both halves of port 1; all layers off at (100, 100) 800 x 600.
MData DviWall()
{
    // Builds the shared fixture from scratch on each call, so every test and every table case
    // starts from the same wall. Windows 0..3 fill a 2 x 2 grid whose union is 0..3839 x 0..2159.
    // Later tests use that union as the output bounding rectangle and park refused layers at y
    // 2160.
    MData d;
    d.M_AllCfg.workMode = MOSAIC_MODE;
    d.M_OutputData.M_OutputResoCfg.outputMode = DVI_MODE;
    d.M_OutputData.M_OutputResoCfg.hact = 1920;
    d.M_OutputData.M_OutputResoCfg.vact = 1080;
    for (int i = 0; i < 4; ++i) {
        OutputWindowRecord& w = d.M_OutputData.M_OPDisplayCfg[i];
        w.onOff = 1;
        // Window i sits at column i % 2 and row i / 2: window 1 at (1920, 0), window 2 at (0,
        // 1080) and window 3 at (1920, 1080); the seams are at x 1920 and y 1080.
        w.mosaicHs = (i % 2) * 1920;
        w.mosaicVs = (i / 2) * 1080;
        // Both the window size and its mosaic area size are set; boundingRectAndParking shows that
        // the bounding rectangle follows the mosaic area sizes.
        w.hact = w.mosaicHact = 1920;
        w.vact = w.mosaicVact = 1080;
    }
    d.M_InputData.port[0].actId = 0;
    // signal[input].width and height are indexed [half][port], and port[p].actId is set alongside
    // each one.
    d.M_InputData.signal[0].width[0][0] = 1920;
    d.M_InputData.signal[0].height[0][0] = 1080;
    d.M_InputData.port[1].actId = 1;
    // Both halves of port 1 carry 1100 x 1080, so a tile made of input 1's two halves measures
    // 1100 + 1100 = 2200 in width.
    for (int half = 0; half < 2; ++half) {
        d.M_InputData.signal[1].width[half][1] = 1100;
        d.M_InputData.signal[1].height[half][1] = 1080;
    }
    // Layers are left off here, so none counts toward the window resource until a test switches it
    // on.
    for (LayerRecord& l : d.M_MosaicLayerCfg.layer) {
        l.hs = l.vs = 100;
        l.hact = 800;
        l.vact = 600;
    }
    return d;
}

// HDMI output mode: window 4 on at (0, 0), 3840 x 1080 (halves 0..1919 and
// 1920..3839); windows 0..3 stay as they are but do not count.
MData HdmiWall()
{
    MData d = DviWall();
    d.M_OutputData.M_OutputResoCfg.outputMode = HDMI_MODE;
    // Only window 4 is switched on; window 5 stays off as DviWall left it, so the HDMI bounding
    // rectangle is window 4 alone.
    OutputWindowRecord& w = d.M_OutputData.M_OPDisplayCfg[4];
    w.onOff = 1;
    w.hact = w.mosaicHact = 3840;
    w.vact = w.mosaicVact = 1080;
    return d;
}

// Converts to the record's unsigned fields; every caller in this file passes non-negative values.
void Place(LayerRecord& l, int x, int y, int w, int h)
{
    l.hs = uint32_t(x);
    l.vs = uint32_t(y);
    l.hact = uint32_t(w);
    l.vact = uint32_t(h);
}

// Points a layer at a tile with inputId 6 + tile, the numbering refusedSourceChange relies on
// (input 6 is tile 0, input 7 is tile 1). The tile's sources alternate halves 0, 1, 0, 1 by
// position, and its count is the number of inputs given.
void UseTile(MData& d, int layer, int tile, std::initializer_list<int> inputs)
{
    LayerRecord& l = d.M_MosaicLayerCfg.layer[layer];
    l.tileEnable = 1;
    l.tileId = uint8_t(tile);
    l.inputId = uint8_t(6 + tile);
    InputTileCfg& t = d.M_InputData.tile[tile];
    t.count = int(inputs.size());
    int k = 0;
    for (int input : inputs) {
        t.input[k] = input;
        t.half[k] = k % 2;
        ++k;
    }
}

// One row of a boolean rule table: a setup applied to a fresh base record, the layer index passed
// to the rule, and the expected answer.
struct Case {
    const char* name;
    std::function<void(MData&)> setup;
    int layer;
    bool expected;
};

using Build = MData (*)();

// Builds a fresh record for each case, so one case's setup never leaks into the next. A failing
// QVERIFY2 returns from this helper, so the remaining cases of that table are skipped while the
// calling test goes on.
void RunTable(Build base, const std::vector<Case>& cases,
              const std::function<bool(const MData&, int)>& rule)
{
    for (const Case& c : cases) {
        MData d = base();
        c.setup(d);
        QVERIFY2(rule(d, c.layer) == c.expected, c.name);
    }
}

}  // namespace

class TestPlacementRules : public QObject {
    Q_OBJECT
private slots:
    void rotationInDviMode();
    void rotationInHdmiMode();
    void rotationWithIndexesOutOfRange();
    void resourceCountsRegionOverlaps();
    void resourceRefusalParksBelowTheOutputs();
    void storingADrag();
    void resetUnderTheResourceRule();
    void tileRule();
    void layerOnUnderTheRules();
    void refusedSourceChange();
    void logoChecks();
    void logoSwitch();
    void boundingRectAndParking();
    void replacingAfterOutputLayout();
    void messagesKeepTheirTexts();
    void workingLayer_data();
    void workingLayer();
};

void TestPlacementRules::rotationInDviMode()
{
    // The 2176/2177 pair pins the widest source that still rotates. A tile of input 1's two halves
    // measures 1100 + 1100 = 2200 and is refused, while two 1000-wide halves give 2000 and pass. A
    // layer at x 1800..2199 crosses the seam at 1920 and so lies in two windows.
    RunTable(
        DviWall,
        {
            {"inside one window", [](MData&) {}, 0, true},
            {"across two windows",
             [](MData& d) { Place(d.M_MosaicLayerCfg.layer[0], 1800, 100, 400, 300); }, 0, false},
            {"outside every window",
             [](MData& d) { Place(d.M_MosaicLayerCfg.layer[0], 4000, 100, 400, 300); }, 0, false},
            {"logo on", [](MData& d) { d.M_MosaicLayerCfg.layer[0].logoOnOff = 1; }, 0, false},
            {"source 2176 wide", [](MData& d) { d.M_InputData.signal[0].width[0][0] = 2176; }, 0,
             true},
            {"source 2177 wide", [](MData& d) { d.M_InputData.signal[0].width[0][0] = 2177; }, 0,
             false},
            {"tile of two 1100-wide sources",
             [](MData& d) {
                 UseTile(d, 0, 0, {1, 1});
             },
             0, false},
            {"tile of two sources, 1000 wide",
             [](MData& d) {
                 UseTile(d, 0, 1, {1, 1});
                 d.M_InputData.signal[1].width[0][1] = d.M_InputData.signal[1].width[1][1] = 1000;
             },
             0, true},
            {"tile of one source", [](MData& d) { UseTile(d, 0, 0, {0}); }, 0, false},
            {"switcher mode", [](MData& d) { d.M_AllCfg.workMode = SWITCHER_MODE; }, 0, false},
            {"other output mode: no region condition",
             [](MData& d) {
                 // Output mode 2 is neither DVI_MODE nor HDMI_MODE; there the straddling placement
                 // still rotates, so the region condition is not applied in this mode.
                 d.M_OutputData.M_OutputResoCfg.outputMode = 2;
                 Place(d.M_MosaicLayerCfg.layer[0], 1800, 100, 400, 300);
             },
             0, true},
            {"layer outside the set", [](MData&) {}, 4, false},
            {"negative layer", [](MData&) {}, -1, false},
        },
        IsRotationAvailable);
}

void TestPlacementRules::rotationInHdmiMode()
{
    // In HDMI mode the regions are the halves of window 4, 0..1919 and 1920..3839. A layer at
    // 2000..2499 lies in the right half and rotates; one at 1900..1939 crosses x 1920 and does
    // not. With window 4 off there is no region to lie in.
    RunTable(
        HdmiWall,
        {
            {"left half of window 4",
             [](MData& d) { Place(d.M_MosaicLayerCfg.layer[0], 0, 0, 1920, 1080); }, 0, true},
            {"right half of window 4",
             [](MData& d) { Place(d.M_MosaicLayerCfg.layer[0], 2000, 10, 500, 500); }, 0, true},
            {"across the middle",
             [](MData& d) { Place(d.M_MosaicLayerCfg.layer[0], 1900, 0, 40, 100); }, 0, false},
            {"window 4 off", [](MData& d) { d.M_OutputData.M_OPDisplayCfg[4].onOff = 0; }, 0,
             false},
        },
        IsRotationAvailable);
}

void TestPlacementRules::rotationWithIndexesOutOfRange()
{
    // 255 marks an empty slot in the device's replies; any such index is a
    // source of unknown width, which never rotates, and never reads outside
    // the record.
    RunTable(
        DviWall,
        {
            {"input 255", [](MData& d) { d.M_MosaicLayerCfg.layer[0].inputId = 255; }, 0, false},
            {"half 255", [](MData& d) { d.M_MosaicLayerCfg.layer[0].halfId = 255; }, 0, false},
            {"active port 255", [](MData& d) { d.M_InputData.port[0].actId = 255; }, 0, false},
            {"tile 255",
             [](MData& d) {
                 // Tile 0 is filled first, so the only bad value in the record is the 255 tile
                 // index.
                 UseTile(d, 0, 0, {1, 1});
                 d.M_MosaicLayerCfg.layer[0].tileId = 255;
             },
             0, false},
            {"tile count 255",
             [](MData& d) {
                 UseTile(d, 0, 0, {0, 0});
                 // Counts of 255 and -1 both fall outside the tile's source slots; either way the
                 // tile has no known width.
                 d.M_InputData.tile[0].count = 255;
             },
             0, false},
            {"tile count -1",
             [](MData& d) {
                 UseTile(d, 0, 0, {0, 0});
                 d.M_InputData.tile[0].count = -1;
             },
             0, false},
            {"tile source input 255",
             [](MData& d) {
                 UseTile(d, 0, 0, {0, 0});
                 d.M_InputData.tile[0].input[1] = 255;
             },
             0, false},
            {"tile source half 255",
             [](MData& d) {
                 UseTile(d, 0, 0, {0, 0});
                 d.M_InputData.tile[0].half[1] = 255;
             },
             0, false},
        },
        IsRotationAvailable);

    // SignalWidth(input, half) returns 0 for an input or half of 255 or -1. The result also
    // depends on port 0's actId: moving it to 3 makes the same call for input 0, half 0 return 0.
    MData d = DviWall();
    QCOMPARE(SignalWidth(d, 0, 0), 1920);
    QCOMPARE(SignalWidth(d, 255, 0), 0);
    QCOMPARE(SignalWidth(d, 0, 255), 0);
    QCOMPARE(SignalWidth(d, -1, 0), 0);
    d.M_InputData.port[0].actId = 3;
    QCOMPARE(SignalWidth(d, 0, 0), 0);
}

void TestPlacementRules::resourceCountsRegionOverlaps()
{
    // Each of layers 1..3 on and straddling two windows: 6 overlaps.
    auto threeAcross = [](MData& d) {
        // Each layer spans x 1800..2199 across the window 0/1 seam, on rows starting at 300, 500
        // and 700, all inside the top row of the wall. Each therefore overlaps windows 0 and 1, 6
        // overlaps in all.
        for (int i = 1; i < 4; ++i) {
            d.M_MosaicLayerCfg.layer[i].onOff = 1;
            Place(d.M_MosaicLayerCfg.layer[i], 1800, 100 + 200 * i, 400, 100);
        }
    };
    struct R {
        const char* name;
        std::function<void(MData&)> setup;
        QRect candidate;
        bool exceeds;
    };
    // The limit is 8 window overlaps in all. The 6 taken by the others plus 2 for a candidate on
    // the seam in the top row make 8, which passes. A candidate over y 1000..1199 also crosses y
    // 1080, touches all four windows and makes 10. With layer 3 off, 4 + 4 = 8 passes.
    const std::vector<R> cases = {
        {"8 overlaps pass", threeAcross, QRect(1800, 0, 400, 100), false},
        {"a ninth is too many", threeAcross, QRect(1800, 1000, 400, 200), true},
        {"layer off still counts its candidate",
         [&](MData& d) {
             threeAcross(d);
             d.M_MosaicLayerCfg.layer[0].onOff = 0;
         },
         QRect(1800, 1000, 400, 200), true},
        {"a layer that is off does not count",
         [&](MData& d) {
             threeAcross(d);
             d.M_MosaicLayerCfg.layer[3].onOff = 0;
         },
         QRect(0, 0, 3840, 2160), false},
        {"one layer over all four windows", [](MData&) {}, QRect(0, 0, 3840, 2160), false},
        {"switcher mode has no resource rule",
         [&](MData& d) {
             threeAcross(d);
             d.M_AllCfg.workMode = SWITCHER_MODE;
         },
         QRect(1800, 1000, 400, 200), false},
        {"output mode 2 has no resource rule",
         [&](MData& d) {
             threeAcross(d);
             d.M_OutputData.M_OutputResoCfg.outputMode = 2;
         },
         QRect(1800, 1000, 400, 200), false},
        {"touching an edge is an overlap",
         [&](MData& d) {
             threeAcross(d);
             // Layer 1 now covers only x 1919, inside window 0, so the others take 1 + 4 = 5. The
             // 2 x 2 candidate at (1919, 1079) reaches one pixel into each of the four windows,
             // making 9.
             Place(d.M_MosaicLayerCfg.layer[1], 1919, 0, 1, 1080);  // one window
         },
         QRect(1919, 1079, 2, 2), true},  // 5 + 4
        {"empty candidate", threeAcross, QRect(0, 0, -1, -1), false},
    };
    for (const R& c : cases) {
        MData d = DviWall();
        c.setup(d);
        QVERIFY2(ExceedsWindowResource(d, 0, c.candidate) == c.exceeds, c.name);
    }

    // HDMI mode: each window half is a region of its own.
    MData h = HdmiWall();
    // Layers 1..3 cross the middle of window 4 at x 1920, so each takes both halves: 6 regions.
    // The 400 x 50 candidate at the top crosses too, making 8.
    for (int i = 1; i < 4; ++i) {
        h.M_MosaicLayerCfg.layer[i].onOff = 1;
        Place(h.M_MosaicLayerCfg.layer[i], 1800, 100 * i, 400, 50);
    }
    QVERIFY(!ExceedsWindowResource(h, 0, QRect(1800, 0, 400, 50)));
    // Window 5 copies window 4 one row down, at y 1080. A candidate over y 1000..1199 on the
    // middle seam then touches both halves of both windows: 6 + 4 = 10.
    h.M_OutputData.M_OPDisplayCfg[5] = h.M_OutputData.M_OPDisplayCfg[4];
    h.M_OutputData.M_OPDisplayCfg[5].mosaicVs = 1080;
    QVERIFY(ExceedsWindowResource(h, 0, QRect(1800, 1000, 400, 200)));
}

void TestPlacementRules::resourceRefusalParksBelowTheOutputs()
{
    // Same arrangement as the threeAcross lambda in the previous test: layers 1..3 take 6
    // overlaps.
    MData d = DviWall();
    for (int i = 1; i < 4; ++i) {
        d.M_MosaicLayerCfg.layer[i].onOff = 1;
        Place(d.M_MosaicLayerCfg.layer[i], 1800, 100 + 200 * i, 400, 100);
    }
    Place(d.M_MosaicLayerCfg.layer[0], 10, 20, 640, 480);
    // Kept to check afterwards that refusing layer 0 leaves the other layers untouched.
    const MData before = d;

    // 8 overlaps: the drag may be stored, nothing changes.
    QVERIFY(CheckDrag(d, 0, QRect(1800, 0, 400, 100)).isEmpty());
    QCOMPARE(d.M_MosaicLayerCfg.layer[0].hs, 10u);

    // The ninth: refused, parked at the left edge just below the wall, with
    // its stored size; the requested rectangle is not stored.
    const RuleMessage m = CheckDrag(d, 0, QRect(1800, 1000, 400, 200));
    QCOMPARE(QString::fromLatin1(m.title), QStringLiteral("Resource Constraints"));
    QCOMPARE(QString::fromLatin1(m.text),
             QStringLiteral("Layer Can't Be Applied To Output Windows"));
    // The parked rectangle starts at the left edge of the output bounding rectangle (0, 0, 3840 x
    // 2160), at y 0 + 2160. It lies just below every window, so it no longer counts against the
    // resource.
    const LayerRecord& l = d.M_MosaicLayerCfg.layer[0];
    QCOMPARE(l.hs, 0u);
    QCOMPARE(l.vs, 2160u);
    QCOMPARE(l.hact, 640u);
    QCOMPARE(l.vact, 480u);
    // Parked, it touches no output.
    QVERIFY(!ExceedsWindowResource(d, 0, LayerRect(l)));
    for (const QRect& region : OutputRegions(d))
        QVERIFY(!region.intersects(LayerRect(l)));
    for (int i = 1; i < 4; ++i)
        QCOMPARE(d.M_MosaicLayerCfg.layer[i].hs, before.M_MosaicLayerCfg.layer[i].hs);
}

void TestPlacementRules::storingADrag()
{
    // Mosaic: position and size; a logo keeps its size.
    MData d = DviWall();
    // In mosaic mode both position and size are stored; with a logo on, only the position moves
    // and the earlier 300 x 200 stays.
    QVERIFY(StoreDraggedRect(d, 1, QRect(10, 20, 300, 200)));
    QCOMPARE(LayerRect(d.M_MosaicLayerCfg.layer[1]), QRect(10, 20, 300, 200));
    d.M_MosaicLayerCfg.layer[1].logoOnOff = 1;
    QVERIFY(StoreDraggedRect(d, 1, QRect(30, 40, 500, 500)));
    QCOMPARE(LayerRect(d.M_MosaicLayerCfg.layer[1]), QRect(30, 40, 300, 200));
    // Layer 4 is outside the mosaic set, so nothing is stored and the call reports false.
    QVERIFY(!StoreDraggedRect(d, 4, QRect(0, 0, 1, 1)));

    // Switcher: group 1's record.
    d.M_AllCfg.workMode = SWITCHER_MODE;
    // In switcher mode layer n maps to switch record 3 + n; layer 2 writes record 5, and record 2
    // stays at 0.
    QVERIFY(StoreDraggedRect(d, 2, QRect(5, 6, 7, 8)));
    QCOMPARE(LayerRect(d.M_SwitchLayerCfg.layer[5]), QRect(5, 6, 7, 8));
    QCOMPARE(d.M_SwitchLayerCfg.layer[2].hs, 0u);

    // Backup: the partner follows; its logo decides the size of both.
    struct B {
        const char* name;
        int bMain1;
        int partnerLogo;
        int partner;
        bool sized;
    };
    // Record 0 is always the one dragged. When record 1's bMain is 1, it gets the same rectangle.
    // When that partner has its logo on, both move to (100, 200) but keep their 10 x 10 size.
    const B cases[] = {
        {"record 1 is the partner", 1, 0, 1, true},
        {"record 0 is the partner", 0, 0, 0, true},
        {"the partner's logo keeps both sizes", 1, 1, 1, false},
    };
    for (const B& c : cases) {
        MData b = DviWall();
        b.M_AllCfg.workMode = BACKUP_MODE;
        for (LayerRecord& l : b.M_BackupLayerCfg.layer)
            Place(l, 1, 1, 10, 10);
        b.M_BackupLayerCfg.layer[1].bMain = uint8_t(c.bMain1);
        b.M_BackupLayerCfg.layer[c.partner].logoOnOff = uint8_t(c.partnerLogo);
        QVERIFY2(StoreDraggedRect(b, 0, QRect(100, 200, 300, 400)), c.name);
        const QRect expected = c.sized ? QRect(100, 200, 300, 400) : QRect(100, 200, 10, 10);
        QVERIFY2(LayerRect(b.M_BackupLayerCfg.layer[0]) == expected, c.name);
        QVERIFY2(LayerRect(b.M_BackupLayerCfg.layer[c.partner]) == expected, c.name);
    }
}

void TestPlacementRules::resetUnderTheResourceRule()
{
    // A layer that is not rotated has no output area: 0, 0, 1920 x 1080.
    MData d = DviWall();
    // With no rotation the reset rectangle is 0, 0, 1920 x 1080, and no window is looked up.
    QVERIFY(ApplyReset(d, 0).isEmpty());
    QCOMPARE(LayerRect(d.M_MosaicLayerCfg.layer[0]), QRect(0, 0, 1920, 1080));

    // A rotated layer inside window 3 takes the window.
    Place(d.M_MosaicLayerCfg.layer[0], 2000, 1200, 100, 100);
    // At (2000, 1200) the layer is inside window 3, which spans 1920..3839 x 1080..2159, and the
    // reset gives it exactly that window.
    d.M_MosaicLayerCfg.layer[0].rotation = ROTATE_90;
    QVERIFY(ApplyReset(d, 0).isEmpty());
    QCOMPARE(LayerRect(d.M_MosaicLayerCfg.layer[0]), QRect(1920, 1080, 1920, 1080));

    // Eight overlaps taken by the others: the reset layer is parked.
    d = DviWall();
    for (int i = 1; i < 3; ++i) {
        d.M_MosaicLayerCfg.layer[i].onOff = 1;
        // The layers span y 920..1319 and 940..1339 at x 1800..2199, crossing both seams, so each
        // takes 4 windows, 8 in all. The reset rectangle 0, 0, 1920 x 1080 adds window 0 as the
        // ninth, so layer 0 is parked at (0, 2160) with the reset size.
        Place(d.M_MosaicLayerCfg.layer[i], 1800, 900 + 20 * i, 400, 400);  // 4 windows each
    }
    QCOMPARE(ApplyReset(d, 0).text, kResourceRefused.text);
    QCOMPARE(LayerRect(d.M_MosaicLayerCfg.layer[0]), QRect(0, 2160, 1920, 1080));

    // Backup mode: no area and no rule.
    MData b = DviWall();
    // Backup mode gives the plain reset rectangle with no refusal.
    b.M_AllCfg.workMode = BACKUP_MODE;
    QVERIFY(ApplyReset(b, 1).isEmpty());
    QCOMPARE(LayerRect(b.M_BackupLayerCfg.layer[1]), QRect(0, 0, 1920, 1080));
}

void TestPlacementRules::tileRule()
{
    struct T {
        const char* name;
        std::function<void(MData&)> setup;
        int layer;
        bool allowed;
    };
    auto on = [](MData& d, std::initializer_list<int> layers) {
        for (int i : layers)
            d.M_MosaicLayerCfg.layer[i].onOff = 1;
    };
    // Each case starts from DviWall with every layer off; only the layers named by on() are
    // switched on. Layer 7 is outside the set and is allowed, whereas the rotation rule refuses
    // layers outside the set.
    const std::vector<T> cases = {
        {"no tiles: every layer",
         [&](MData& d) {
             on(d, {0, 1, 2, 3});
         },
         2, true},
        {"4-source tile on layer 0 refuses layer 1",
         [&](MData& d) {
             UseTile(d, 0, 0, {0, 1, 0, 1});
             on(d, {0});
         },
         1, false},
        {"4-source tile on layer 0 that is off lets layer 1 on",
         [&](MData& d) {
             // Same tile as the case above but with layer 0 left off, and layer 1 is then allowed.
             UseTile(d, 0, 0, {0, 1, 0, 1});
         },
         1, true},
        {"4-source tile on layer 0 with layer 3 on",
         [&](MData& d) {
             UseTile(d, 0, 0, {0, 1, 0, 1});
             on(d, {3});
         },
         0, false},
        {"2-source tile on layer 0 with layer 2 on",
         [&](MData& d) {
             UseTile(d, 0, 0, {0, 1});
             on(d, {2});
         },
         0, false},
        {"2-source tile on layer 0 with layer 3 on",
         [&](MData& d) {
             UseTile(d, 0, 0, {0, 1});
             on(d, {3});
         },
         0, true},
        {"two 2-source tiles coexist",
         [&](MData& d) {
             UseTile(d, 0, 0, {0, 1});
             UseTile(d, 1, 1, {1, 0});
             on(d, {0, 1});
         },
         1, true},
        {"3-source tile on layer 1 beside a tile on layer 0",
         [&](MData& d) {
             UseTile(d, 0, 0, {0, 1});
             UseTile(d, 1, 1, {1, 0, 1});
             on(d, {0});
         },
         1, false},
        {"3-source tile on layer 1 with layer 2 on",
         [&](MData& d) {
             UseTile(d, 1, 1, {1, 0, 1});
             on(d, {2});
         },
         1, false},
        {"layer 2 never takes a tile",
         [](MData& d) {
             UseTile(d, 2, 0, {0, 1});
         },
         2, false},
        {"layer 3 beside a 2-source tile on layer 0",
         [](MData& d) {
             // Layer 0 is not switched on in this case or the next, yet the 3-source tile refuses
             // layer 3 while the 2-source tile does not.
             UseTile(d, 0, 0, {0, 1});
         },
         3, true},
        {"layer 3 beside a 3-source tile on layer 0",
         [](MData& d) {
             UseTile(d, 0, 0, {0, 1, 0});
         },
         3, false},
        {"own tile index 255 is refused",
         [](MData& d) {
             UseTile(d, 0, 0, {0, 1});
             d.M_MosaicLayerCfg.layer[0].tileId = 255;
         },
         0, false},
        {"own tile count 255 is refused",
         [](MData& d) {
             UseTile(d, 1, 1, {0, 1});
             d.M_InputData.tile[1].count = 255;
         },
         1, false},
        {"another layer's tile index 255 counts as no known size",
         [&](MData& d) {
             // With tile index 255, layer 0's tile has no known source count and no longer
             // excludes layer 1. A layer's own 255 index, by contrast, refuses it.
             UseTile(d, 0, 0, {0, 1, 0, 1});
             d.M_MosaicLayerCfg.layer[0].tileId = 255;
             on(d, {0});
         },
         1, true},
        {"switcher: layer 0 takes a tile",
         [](MData& d) {
             d.M_AllCfg.workMode = SWITCHER_MODE;
             // In switcher mode layer n reads switch record 3 + n, so record 3 is layer 0 and
             // record 4 is layer 1. A tile on record 1, in group 0, is ignored.
             d.M_SwitchLayerCfg.layer[3].tileEnable = 1;
         },
         0, true},
        {"switcher: layer 1 does not",
         [](MData& d) {
             d.M_AllCfg.workMode = SWITCHER_MODE;
             d.M_SwitchLayerCfg.layer[4].tileEnable = 1;
         },
         1, false},
        {"switcher: group 0's tiles do not count",
         [](MData& d) {
             d.M_AllCfg.workMode = SWITCHER_MODE;
             d.M_SwitchLayerCfg.layer[1].tileEnable = 1;
         },
         1, true},
        {"backup: no rule",
         [](MData& d) {
             d.M_AllCfg.workMode = BACKUP_MODE;
             UseTile(d, 2, 0, {0, 1});
         },
         2, true},
        {"layer outside the set", [](MData&) {}, 7, true},
    };
    for (const T& c : cases) {
        MData d = DviWall();
        c.setup(d);
        QVERIFY2(IsLayerSourceAllowed(d, c.layer) == c.allowed, c.name);
    }
}

void TestPlacementRules::layerOnUnderTheRules()
{
    // The tile rule first: the record stays as it was.
    MData d = DviWall();
    // With layer 0 on and carrying a 4-source tile, layer 1 is refused, and its onOff and position
    // stay exactly as before.
    UseTile(d, 0, 0, {0, 1, 0, 1});
    d.M_MosaicLayerCfg.layer[0].onOff = 1;
    MData before = d;
    QCOMPARE(QString::fromLatin1(CheckLayerOn(d, 1).text),
             QStringLiteral("Layer Input Srouce Settings Cannot Be Applied."));
    QCOMPARE(d.M_MosaicLayerCfg.layer[1].onOff, before.M_MosaicLayerCfg.layer[1].onOff);
    QCOMPARE(d.M_MosaicLayerCfg.layer[1].hs, before.M_MosaicLayerCfg.layer[1].hs);

    // Then the resource rule, with the logo's size in place of the layer's.
    d = DviWall();
    for (int i = 1; i < 4; ++i) {
        d.M_MosaicLayerCfg.layer[i].onOff = 1;
        Place(d.M_MosaicLayerCfg.layer[i], 1800, 100 + 200 * i, 400, 100);
    }
    LayerRecord& l = d.M_MosaicLayerCfg.layer[0];
    // At x 1800..1899 and y 1000..1049 the layer sits in window 0 alone, for 6 + 1 = 7. The 400 x
    // 200 logo reaches x 2199 and y 1199, covering all four windows: 6 + 4 = 10, so the layer is
    // switched off and parked at y 2160.
    Place(l, 1800, 1000, 100, 50);  // within window 0 with its own size
    l.logoOnOff = 1;
    l.logoWidth = 400;  // across all four with the logo
    l.logoHeight = 200;
    l.onOff = 1;
    QCOMPARE(CheckLayerOn(d, 0).text, kResourceRefused.text);
    QCOMPARE(l.onOff, uint8_t(0));
    QCOMPARE(l.vs, 2160u);
    l.logoOnOff = 0;
    // With the logo off and the layer back at y 1000, its own size counts again: 7 overlaps, so it
    // may go on.
    l.vs = 1000;
    QVERIFY(CheckLayerOn(d, 0).isEmpty());

    // Backup mode: no rules.
    d.M_AllCfg.workMode = BACKUP_MODE;
    // Backup mode skips both the tile rule and the resource rule.
    QVERIFY(CheckLayerOn(d, 1).isEmpty());
}

void TestPlacementRules::refusedSourceChange()
{
    // Layer 0 on with input 0; layer 1 on with tile 1 (two sources); tile 0
    // has four.
    MData d = DviWall();
    d.M_MosaicLayerCfg.layer[0].onOff = 1;
    UseTile(d, 1, 1, {0, 1});
    // Layer 2 only serves to fill tile 0 with four sources; its tile flag is cleared at once so it
    // takes no part in the rule.
    UseTile(d, 2, 0, {0, 1, 0, 1});
    d.M_MosaicLayerCfg.layer[2].tileEnable = 0;
    d.M_MosaicLayerCfg.layer[1].onOff = 1;
    d.M_MosaicLayerCfg.layer[1].halfId = 1;

    // Tile 0 on layer 1 would exclude layer 0: the old tile comes back with
    // its own tile index.
    SourceChange c = ApplySourceChange(d, 1, 6, 0);
    QCOMPARE(c.message.text, kSourceRefused.text);
    QVERIFY(c.restored);
    QCOMPARE(c.oldInputId, uint8_t(7));
    QCOMPARE(c.oldHalfId, uint8_t(1));
    const LayerRecord& l1 = d.M_MosaicLayerCfg.layer[1];
    QCOMPARE(l1.inputId, uint8_t(7));
    QCOMPARE(l1.halfId, uint8_t(1));
    QCOMPARE(l1.tileEnable, uint8_t(1));
    QCOMPARE(l1.tileId, uint8_t(1));

    // A plain input comes back without a tile.
    d.M_MosaicLayerCfg.layer[1].inputId = 2;
    d.M_MosaicLayerCfg.layer[1].tileEnable = 0;
    c = ApplySourceChange(d, 1, 6, 0);
    QVERIFY(c.restored);
    QCOMPARE(l1.inputId, uint8_t(2));
    QCOMPARE(l1.tileEnable, uint8_t(0));

    // A layer that is off keeps the refused source.
    d.M_MosaicLayerCfg.layer[1].onOff = 0;
    // With the layer off, the refused source is written anyway (input 6, tileId 0) and nothing is
    // reported as restored.
    c = ApplySourceChange(d, 1, 6, 0);
    QCOMPARE(c.message.text, kSourceRefused.text);
    QVERIFY(!c.restored);
    QCOMPARE(l1.inputId, uint8_t(6));
    QCOMPARE(l1.tileId, uint8_t(0));

    // An allowed change: the new source, plain.
    c = ApplySourceChange(d, 1, 3, 1);
    QVERIFY(c.message.isEmpty());
    QCOMPARE(l1.inputId, uint8_t(3));
    QCOMPARE(l1.tileEnable, uint8_t(0));

    // An index outside the working mode's set changes nothing.
    d.M_AllCfg.workMode = BACKUP_MODE;
    const MData before = d;
    // Layer 2 is outside the backup set, which workingLayer shows holds only 0 and 1, so no record
    // changes and no message comes back.
    c = ApplySourceChange(d, 2, 6, 0);
    QVERIFY(c.message.isEmpty());
    QCOMPARE(d.M_BackupLayerCfg.layer[0].inputId, before.M_BackupLayerCfg.layer[0].inputId);
}

void TestPlacementRules::logoChecks()
{
    // Switcher fixture with a 1000 x 100 logo stored for switcher mode; the output is 1920 x 1080
    // from DviWall's resolution.
    auto switcher = [] {
        MData d = DviWall();
        d.M_AllCfg.workMode = SWITCHER_MODE;
        d.M_LogoInfo.state = 1;
        d.M_LogoInfo.workMode = SWITCHER_MODE;
        d.M_LogoInfo.width = 1000;
        d.M_LogoInfo.height = 100;
        return d;
    };
    struct L {
        const char* name;
        std::function<void(MData&)> setup;
        int layer;
        const char* text;  // null: allowed
        uint32_t hs, vs;
        bool moved;
    };
    // Layers 1 and 2 allow 960 in width: 1000 is refused, while 960 fits. Layer 0 is moved inside
    // the output: 1500 + 1000 passes 1920, so hs becomes 920. Likewise 1000 + 100 passes 1080, so
    // vs becomes 980. At hs 900 the logo ends at 1900 and stays. In mosaic mode the layer's own
    // (100, 100) comes back unmoved, even for a 5000-wide logo.
    const std::vector<L> cases = {
        {"layer 1's half is 960 wide", [](MData&) {}, 1, kLogoExceedsLayer.text, 0, 0, false},
        {"layer 2's half too", [](MData&) {}, 2, kLogoExceedsLayer.text, 0, 0, false},
        {"layer 0 at hs 1500 moves to 920", [](MData& d) { d.M_SwitchLayerCfg.layer[3].hs = 1500; },
         0, nullptr, 920, 0, true},
        {"layer 0 at vs 1000 moves to 980", [](MData& d) { d.M_SwitchLayerCfg.layer[3].vs = 1000; },
         0, nullptr, 0, 980, true},
        {"layer 0 at 900 stays", [](MData& d) { d.M_SwitchLayerCfg.layer[3].hs = 900; }, 0, nullptr,
         900, 0, false},
        {"wider than the output", [](MData& d) { d.M_LogoInfo.width = 1921; }, 0,
         kLogoExceedsOutput.text, 0, 0, false},
        {"higher than the output", [](MData& d) { d.M_LogoInfo.height = 1081; }, 0,
         kLogoExceedsOutput.text, 0, 0, false},
        {"a 960-wide logo fits layer 1", [](MData& d) { d.M_LogoInfo.width = 960; }, 1, nullptr, 0,
         0, false},
        {"no logo stored", [](MData& d) { d.M_LogoInfo.state = 0; }, 0, kLogoMissing.text, 0, 0,
         false},
        {"logo of another mode", [](MData& d) { d.M_LogoInfo.workMode = MOSAIC_MODE; }, 0,
         kLogoOtherMode.text, 0, 0, false},
        {"mosaic: no size check",
         [](MData& d) {
             d.M_AllCfg.workMode = d.M_LogoInfo.workMode = MOSAIC_MODE;
             d.M_LogoInfo.width = 5000;
         },
         0, nullptr, 100, 100, false},
    };
    for (const L& c : cases) {
        MData d = switcher();
        c.setup(d);
        const LogoPlacement p = CheckLogoOn(d, c.layer);
        QVERIFY2(p.message.text == c.text, c.name);
        // Position and the moved flag are checked only for allowed cases; refused ones are checked
        // by message alone.
        if (!c.text) {
            QVERIFY2(p.hs == c.hs && p.vs == c.vs && p.moved == c.moved, c.name);
        }
    }
    QCOMPARE(QString::fromLatin1(kLogoExceedsLayer.text),
             QStringLiteral("Logo Size Exceed Layer Restrict Size."));
    QCOMPARE(QString::fromLatin1(kLogoExceedsLayer.title), QStringLiteral("Cannot Open Logo"));
}

void TestPlacementRules::logoSwitch()
{
    // A 1000 x 100 logo stored for the working mode.
    auto withLogo = [](int mode) {
        MData d = DviWall();
        d.M_AllCfg.workMode = mode;
        d.M_LogoInfo.state = 1;
        d.M_LogoInfo.workMode = mode;
        d.M_LogoInfo.width = 1000;
        d.M_LogoInfo.height = 100;
        return d;
    };

    // Mosaic, on: the rotation goes first, the logo size is the layer's.
    MData d = withLogo(MOSAIC_MODE);
    LayerRecord& m = d.M_MosaicLayerCfg.layer[0];
    m.rotation = ROTATE_90;
    // Switching on in mosaic mode clears rotation 90 first and reports it. The logo is then on,
    // and LayerRect with true gives the logo's 1000 x 100 at the layer's (100, 100).
    LogoSwitch s = ApplyLogoSwitch(d, 0, true);
    QVERIFY(s.refused.isEmpty() && s.resource.isEmpty() && s.applied);
    QVERIFY(s.rotationReset);
    QCOMPARE(m.rotation, int32_t(ROTATE_NONE));
    QCOMPARE(m.logoOnOff, uint8_t(1));
    QCOMPARE(LayerRect(m, true), QRect(100, 100, 1000, 100));
    // Off: no rotation command; the logo size is written all the same.
    d.M_LogoInfo.width = 500;
    s = ApplyLogoSwitch(d, 0, false);
    QVERIFY(s.applied && !s.rotationReset);
    QCOMPARE(m.logoOnOff, uint8_t(0));
    QCOMPARE(m.logoWidth, 500);

    // Mosaic, on, with the logo across all four windows beside 6 overlaps:
    // parked, and the edit goes on.
    d = withLogo(MOSAIC_MODE);
    for (int i = 1; i < 4; ++i) {
        d.M_MosaicLayerCfg.layer[i].onOff = 1;
        Place(d.M_MosaicLayerCfg.layer[i], 1800, 100 + 200 * i, 400, 100);
    }
    // With the logo, the layer covers 1500..2499 x 1000..1099 and crosses both seams: 6 + 4 = 10.
    // The layer is parked at (0, 2160) with the logo size, and the switch is still applied, with
    // the resource message alongside.
    Place(d.M_MosaicLayerCfg.layer[0], 1500, 1000, 10, 10);
    s = ApplyLogoSwitch(d, 0, true);
    QCOMPARE(s.resource.text, kResourceRefused.text);
    QVERIFY(s.rotationReset && s.applied);
    QCOMPARE(LayerRect(d.M_MosaicLayerCfg.layer[0], true), QRect(0, 2160, 1000, 100));

    // Switcher: moved inside the output; refused for a half too narrow; off
    // keeps the size.
    d = withLogo(SWITCHER_MODE);
    // Same numbers as logoChecks: 1500 + 1000 passes 1920, so hs becomes 920.
    d.M_SwitchLayerCfg.layer[3].hs = 1500;
    s = ApplyLogoSwitch(d, 0, true);
    QVERIFY(s.moved && s.applied && !s.rotationReset);
    QCOMPARE(d.M_SwitchLayerCfg.layer[3].hs, 920u);
    QCOMPARE(d.M_SwitchLayerCfg.layer[3].logoOnOff, uint8_t(1));
    // Width 10 must not reach the record: switching off in switcher mode leaves logoWidth at 1000.
    d.M_LogoInfo.width = 10;
    s = ApplyLogoSwitch(d, 0, false);
    QCOMPARE(d.M_SwitchLayerCfg.layer[3].logoOnOff, uint8_t(0));
    QCOMPARE(d.M_SwitchLayerCfg.layer[3].logoWidth, 1000);
    d.M_LogoInfo.width = 1000;
    // Layer 1 is switch record 4, which allows 960 in width; the 1000-wide logo is refused and
    // record 4 stays off.
    s = ApplyLogoSwitch(d, 1, true);
    QCOMPARE(s.refused.text, kLogoExceedsLayer.text);
    QVERIFY(!s.applied);
    QCOMPARE(d.M_SwitchLayerCfg.layer[4].logoOnOff, uint8_t(0));

    // No logo on the device: refused before anything changes.
    d = withLogo(MOSAIC_MODE);
    d.M_LogoInfo.state = 0;
    s = ApplyLogoSwitch(d, 0, true);
    QCOMPARE(s.refused.text, kLogoMissing.text);
    QCOMPARE(d.M_MosaicLayerCfg.layer[0].logoOnOff, uint8_t(0));

    // Backup: the records with bMain 1 follow.
    d = withLogo(BACKUP_MODE);
    // Record 1, with bMain 1, follows record 0: it is listed in followers and gets the same logo
    // state and width.
    d.M_BackupLayerCfg.layer[1].bMain = 1;
    s = ApplyLogoSwitch(d, 0, true);
    QCOMPARE(s.followers, QVector<int>({1}));
    QCOMPARE(d.M_BackupLayerCfg.layer[1].logoOnOff, uint8_t(1));
    QCOMPARE(d.M_BackupLayerCfg.layer[1].logoWidth, 1000);

    // A working mode without layers: nothing.
    d = withLogo(1);
    // Mode 1 has no layer set here, so nothing is applied and no refusal comes back.
    s = ApplyLogoSwitch(d, 0, true);
    QVERIFY(!s.applied && s.refused.isEmpty());
}

void TestPlacementRules::boundingRectAndParking()
{
    struct B {
        const char* name;
        std::function<void(MData&)> setup;
        QRect expected;
    };
    // The invalid QRect with width and height -1 is the result when no window counts.
    const QRect none(0, 0, -1, -1);
    const std::vector<B> cases = {
        {"four DVI windows", [](MData&) {}, QRect(0, 0, 3840, 2160)},
        {"area sizes, not window sizes",
         [](MData& d) { d.M_OutputData.M_OPDisplayCfg[3].mosaicHact = 1000; },
         QRect(0, 0, 3840, 2160)},
        {"window 3's area smaller",
         [](MData& d) {
             // Window 3's area alone being narrowed to 1000 changes nothing, because window 1
             // still reaches x 3840. With window 1 off, window 3's area ends at 1920 + 1000 =
             // 2920.
             d.M_OutputData.M_OPDisplayCfg[1].onOff = 0;
             d.M_OutputData.M_OPDisplayCfg[3].mosaicHact = 1000;
         },
         QRect(0, 0, 2920, 2160)},
        {"only window 0",
         [](MData& d) {
             for (int i = 1; i < 4; ++i)
                 d.M_OutputData.M_OPDisplayCfg[i].onOff = 0;
         },
         QRect(0, 0, 1920, 1080)},
        {"none on",
         [](MData& d) {
             for (int i = 0; i < 4; ++i)
                 d.M_OutputData.M_OPDisplayCfg[i].onOff = 0;
         },
         none},
        {"HDMI output mode: windows 4 and 5", [](MData& d) { d = HdmiWall(); },
         QRect(0, 0, 3840, 1080)},
        {"switcher mode: windows 4 and 5, none on",
         [](MData& d) { d.M_AllCfg.workMode = SWITCHER_MODE; }, none},
    };
    // The HDMI wall has only window 4 on, 3840 x 1080 at the origin. In switcher mode windows 4
    // and 5 are the ones counted, and DviWall leaves both off.
    for (const B& c : cases) {
        MData d = DviWall();
        c.setup(d);
        QVERIFY2(OutputBoundingRect(d) == c.expected, c.name);
    }

    LayerRecord l;
    Place(l, 5, 6, 7, 8);
    // With an empty bounding rectangle there is nowhere to park, so the call fails and the record
    // stays. Otherwise the layer moves to x 10 and y 20 + 50 = 70, keeping its 7 x 8 size.
    QVERIFY(!ParkLayer(l, none));
    QCOMPARE(l.hs, 5u);
    QVERIFY(ParkLayer(l, QRect(10, 20, 100, 50)));
    QCOMPARE(l.hs, 10u);
    QCOMPARE(l.vs, 70u);
    QCOMPARE(l.hact, 7u);
}

void TestPlacementRules::replacingAfterOutputLayout()
{
    MData d = DviWall();
    for (int i = 1; i < 4; ++i)
        d.M_MosaicLayerCfg.layer[i].onOff = 1;
    // Height 0 leaves input 0 without a picture. Layer 0's input 5, half 1 is then replaced by
    // input 1, half 0, whose 1100 x 1080 signal is present.
    d.M_InputData.signal[0].height[0][0] = 0;  // input 0 shows nothing
    d.M_MosaicLayerCfg.layer[0].inputId = 5;
    d.M_MosaicLayerCfg.layer[0].halfId = 1;
    // In mosaic mode layers 1..3 are switched off. Layer 0 is placed over the whole output union,
    // 0, 0, 3840 x 2160, switched on and given a source.
    Replacement r = ReplaceAfterOutputLayout(d);
    QCOMPARE(r.switchedOff, QVector<int>({1, 2, 3}));
    QCOMPARE(r.placed, QVector<int>({0}));
    QVERIFY(r.switchedOn);
    QCOMPARE(r.sourced, QVector<int>({0}));
    const LayerRecord& l0 = d.M_MosaicLayerCfg.layer[0];
    QCOMPARE(l0.inputId, uint8_t(1));
    QCOMPARE(l0.halfId, uint8_t(0));
    QCOMPARE(LayerRect(l0), QRect(0, 0, 3840, 2160));
    for (int i = 1; i < 4; ++i)
        QCOMPARE(d.M_MosaicLayerCfg.layer[i].onOff, uint8_t(0));

    // No output on and no picture: the layer keeps its place and source.
    for (int i = 0; i < 4; ++i)
        d.M_OutputData.M_OPDisplayCfg[i].onOff = 0;
    // With no window on there is no rectangle to place, and actId 255 on port 1 leaves input 1
    // without a picture. Layer 0 keeps its place and input 1, and is not switched on.
    d.M_InputData.port[1].actId = 255;
    Place(d.M_MosaicLayerCfg.layer[0], 1, 2, 3, 4);
    r = ReplaceAfterOutputLayout(d);
    QVERIFY(!r.switchedOn);
    QCOMPARE(LayerRect(l0), QRect(1, 2, 3, 4));
    QCOMPARE(l0.inputId, uint8_t(1));

    // Backup mode: records that are on, by their bMain.
    MData b = DviWall();
    b.M_AllCfg.workMode = BACKUP_MODE;
    b.M_BackupLayerCfg.layer[0].onOff = 1;
    // Record 0, with bMain 1, keeps input 4; record 1, with bMain 0, is re-sourced to input 0.
    // Both are placed over the whole output.
    b.M_BackupLayerCfg.layer[0].bMain = 1;
    b.M_BackupLayerCfg.layer[0].inputId = 4;
    b.M_BackupLayerCfg.layer[1].onOff = 1;
    b.M_BackupLayerCfg.layer[1].inputId = 4;
    r = ReplaceAfterOutputLayout(b);
    QCOMPARE(r.placed, QVector<int>({0, 1}));
    QCOMPARE(r.sourced, QVector<int>({1}));
    QCOMPARE(b.M_BackupLayerCfg.layer[0].inputId, uint8_t(4));
    QCOMPARE(b.M_BackupLayerCfg.layer[1].inputId, uint8_t(0));
    QCOMPARE(LayerRect(b.M_BackupLayerCfg.layer[1]), QRect(0, 0, 3840, 2160));

    // Switcher mode: nothing.
    MData s = DviWall();
    // Switcher mode gets no replacement: nothing is placed, switched off or re-sourced.
    s.M_AllCfg.workMode = SWITCHER_MODE;
    r = ReplaceAfterOutputLayout(s);
    QVERIFY(r.placed.isEmpty() && r.switchedOff.isEmpty() && r.sourced.isEmpty());
}

void TestPlacementRules::messagesKeepTheirTexts()
{
    // The panel shows them through its translations: titles and texts are
    // the source texts, as the language packs know them.
    const struct {
        RuleMessage m;
        const char* title;
        const char* text;
    } cases[] = {
        {kResourceRefused, "Resource Constraints", "Layer Can't Be Applied To Output Windows"},
        {kSourceRefused, "Resource Constraints", "Layer Input Srouce Settings Cannot Be Applied."},
        {kLogoMissing, "Tips", "LOGO Is Not Exist"},
        {kLogoOtherMode, "Tips", "Current Work Mode LOGO Is Not Exist"},
        {kLogoExceedsOutput, "Cannot Open Logo", "Logo Size Exceed Output Resolution."},
        {kLogoExceedsLayer, "Cannot Open Logo", "Logo Size Exceed Layer Restrict Size."},
    };
    for (const auto& c : cases) {
        QCOMPARE(c.m.translatedTitle(), QString::fromLatin1(c.title));
        QCOMPARE(c.m.translatedText(), QString::fromLatin1(c.text));
    }
    // A default RuleMessage is empty, the value the rule calls are checked against with isEmpty
    // throughout when nothing is refused.
    QVERIFY(RuleMessage().isEmpty());
}

void TestPlacementRules::workingLayer_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("set");  // 0 none, 1 mosaic, 2 switch, 3 backup
    QTest::addColumn<int>("index");  // in the set's array

    // Mosaic layers 0..3 map straight onto the mosaic array; 4 and -1 are outside it.
    QTest::newRow("mosaic 0") << int(MOSAIC_MODE) << 0 << 1 << 0;
    QTest::newRow("mosaic 3") << int(MOSAIC_MODE) << 3 << 1 << 3;
    QTest::newRow("mosaic 4") << int(MOSAIC_MODE) << 4 << 0 << 0;
    QTest::newRow("mosaic -1") << int(MOSAIC_MODE) << -1 << 0 << 0;
    // Group 1 of the switch set is the one on the output.
    QTest::newRow("switcher 0") << int(SWITCHER_MODE) << 0 << 2 << 3;
    // Switcher layer n is switch record 3 + n for n from 0 to 2; 3 is outside the set.
    QTest::newRow("switcher 2") << int(SWITCHER_MODE) << 2 << 2 << 5;
    QTest::newRow("switcher 3") << int(SWITCHER_MODE) << 3 << 0 << 0;
    QTest::newRow("switcher -1") << int(SWITCHER_MODE) << -1 << 0 << 0;
    // Only backup layers 0 and 1 exist; 1000 checks that a large index yields null.
    QTest::newRow("backup 1") << int(BACKUP_MODE) << 1 << 3 << 1;
    QTest::newRow("backup 2") << int(BACKUP_MODE) << 2 << 0 << 0;
    QTest::newRow("backup -1") << int(BACKUP_MODE) << -1 << 0 << 0;
    QTest::newRow("backup, index past any set") << int(BACKUP_MODE) << 1000 << 0 << 0;
    // Mode 3 has no set, so even layer 0 yields null.
    QTest::newRow("another mode") << 3 << 0 << 0 << 0;
}

void TestPlacementRules::workingLayer()
{
    QFETCH(int, mode);
    QFETCH(int, n);
    QFETCH(int, set);
    QFETCH(int, index);
    MData d;
    d.M_AllCfg.workMode = mode;
    const LayerRecord* sets[] = {nullptr, d.M_MosaicLayerCfg.layer, d.M_SwitchLayerCfg.layer,
                                 d.M_BackupLayerCfg.layer};
    // The expected pointer is computed into this same record, so the check is by address:
    // WorkingLayer must return the element inside d itself.
    const LayerRecord* expected = set == 0 ? nullptr : sets[set] + index;
    // The cast to const MData& selects the const overload; the next line calls the non-const one,
    // and both must agree.
    QCOMPARE(WorkingLayer(static_cast<const MData&>(d), n), expected);
    QCOMPARE(static_cast<const LayerRecord*>(WorkingLayer(d, n)), expected);
}

QTEST_APPLESS_MAIN(TestPlacementRules)
#include "test_placement_rules.moc"
