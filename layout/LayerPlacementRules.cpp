/*
 * Decides whether a layer's drag, switch-on, source, logo or reset fits the output windows'
 * resources, and writes accepted values into the MData record. Geometry uses inclusive 64-bit
 * Boxes. RegionsOf turns the output windows that are on into up to four regions, and
 * ExceedsWindowResource counts how many regions all lit mosaic layers cross. A refused layer is
 * moved by ParkRefusedLayer to just below OutputBoundingRect. Results come back as a RuleMessage
 * or a result struct that tells the caller what to show and which layers changed.
 */
#include "LayerPlacementRules.h"

#include "InputNames.h"
#include "InputRules.h"

#include <QCoreApplication>
#include <limits>

namespace LayerPlacement {

namespace {

// The panel translates its messages in its own context.
const char* const kContext = "LayerSettingDlg";

// Edges of an inclusive rectangle in 64 bits: record positions and sizes are
// 32-bit device values whose sums must not overflow on the way.
struct Box {
    // The defaults give right < left, so a default Box is empty and intersects nothing.
    qint64 left = 0, top = 0, right = -1, bottom = -1;

    bool empty() const { return right < left || bottom < top; }
    bool intersects(const Box& o) const
    {
        // Edges are inclusive, so boxes spanning 0..99 and 99..199 share column 99 and intersect,
        // while 0..99 and 100..199 do not.
        return !empty() && !o.empty() && left <= o.right && o.left <= right && top <= o.bottom &&
               o.top <= bottom;
    }
    bool contains(const Box& o) const
    {
        // Emptiness of o is not tested here, so callers that need a real rectangle check it
        // themselves, as IsRotationAvailable does.
        return o.left >= left && o.top >= top && o.right <= right && o.bottom <= bottom;
    }
};

Box FromSize(qint64 x, qint64 y, qint64 w, qint64 h)
{
    // Example: x 100 and width 50 give columns 100..149. A width of 0 gives right = x - 1, an
    // empty box.
    return {x, y, x + w - 1, y + h - 1};
}

Box FromRect(const QRect& r)
{
    return {r.left(), r.top(), r.right(), r.bottom()};
}

QRect ToRect(const Box& b)
{
    auto fits = [](qint64 v) {
        return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
    };
    // An empty box, or an edge outside the int range, becomes QRect(0, 0, -1, -1), which QRect
    // reports as empty.
    if (b.empty() || !fits(b.left) || !fits(b.top) || !fits(b.right) || !fits(b.bottom))
        return QRect(0, 0, -1, -1);
    return QRect(QPoint(int(b.left), int(b.top)), QPoint(int(b.right), int(b.bottom)));
}

Box LayerBox(const LayerRecord& l, bool useLogo)
{
    // The logo size replaces the layer size only when the caller asks for it and the layer's logo
    // is on.
    if (useLogo && l.logoOnOff)
        return FromSize(l.hs, l.vs, l.logoWidth, l.logoHeight);
    return FromSize(l.hs, l.vs, l.hact, l.vact);
}

// Fixed storage: the rules run on every drag and must not allocate.
struct Regions {
    Box box[4];
    int count = 0;
};

Regions RegionsOf(const MData& data)
{
    Regions r;
    const OutputWindowRecord* w = data.M_OutputData.M_OPDisplayCfg;
    const int mode = data.M_OutputData.M_OutputResoCfg.outputMode;
    // DVI output gives one region per window among 0..3 that is on, sized by hact and vact. HDMI
    // output splits each window 4 and 5 that is on into left and right halves. Other output modes
    // give no regions. At most four boxes result in every case.
    if (mode == DVI_MODE) {
        for (int i = 0; i < 4; ++i)
            if (w[i].onOff)
                r.box[r.count++] = FromSize(w[i].mosaicHs, w[i].mosaicVs, w[i].hact, w[i].vact);
    } else if (mode == HDMI_MODE) {
        for (int i = 4; i < 6; ++i) {
            if (!w[i].onOff)
                continue;
            // Example: a window at mosaicHs 0 with hact 3840 gives halves over columns 0..1919 and
            // 1920..3839.
            const qint64 half = w[i].hact / 2;
            const qint64 bottom = qint64(w[i].mosaicVs) + w[i].vact - 1;
            r.box[r.count++] = {w[i].mosaicHs, w[i].mosaicVs, w[i].mosaicHs + half - 1, bottom};
            r.box[r.count++] = {w[i].mosaicHs + half, w[i].mosaicVs, w[i].mosaicHs + 2 * half - 1,
                                bottom};
        }
    }
    return r;
}

int Overlaps(const Regions& regions, const Box& b)
{
    // Each region counts once if the box touches it at all, however small the overlap.
    int n = 0;
    for (int i = 0; i < regions.count; ++i)
        n += regions.box[i].intersects(b) ? 1 : 0;
    return n;
}

bool ValidHalf(int half)
{
    return half >= 0 && half < MDataLimits::kHalves;
}
bool ValidTile(int tile)
{
    return tile >= 0 && tile < MDataLimits::kTiles;
}

// The source count of a tile, 0 for a tile index or count out of range.
int TileCount(const MData& data, int tile)
{
    if (!ValidTile(tile))
        return 0;
    const int count = data.M_InputData.tile[tile].count;
    // A count that is negative or above kTileSources gives 0, so a bad record never looks like a
    // tile with sources.
    return count >= 0 && count <= MDataLimits::kTileSources ? count : 0;
}

bool ShowsTile(const LayerRecord& l)
{
    return l.tileEnable != 0;
}

}  // namespace

const RuleMessage kResourceRefused = {
    QT_TRANSLATE_NOOP("LayerSettingDlg", "Resource Constraints"),
    QT_TRANSLATE_NOOP("LayerSettingDlg", "Layer Can't Be Applied To Output Windows")};
const RuleMessage kSourceRefused = {
    QT_TRANSLATE_NOOP("LayerSettingDlg", "Resource Constraints"),
    QT_TRANSLATE_NOOP("LayerSettingDlg", "Layer Input Srouce Settings Cannot Be Applied.")};
const RuleMessage kLogoMissing = {QT_TRANSLATE_NOOP("LayerSettingDlg", "Tips"),
                                  QT_TRANSLATE_NOOP("LayerSettingDlg", "LOGO Is Not Exist")};
const RuleMessage kLogoOtherMode = {
    QT_TRANSLATE_NOOP("LayerSettingDlg", "Tips"),
    QT_TRANSLATE_NOOP("LayerSettingDlg", "Current Work Mode LOGO Is Not Exist")};
const RuleMessage kLogoExceedsOutput = {
    QT_TRANSLATE_NOOP("LayerSettingDlg", "Cannot Open Logo"),
    QT_TRANSLATE_NOOP("LayerSettingDlg", "Logo Size Exceed Output Resolution.")};
const RuleMessage kLogoExceedsLayer = {
    QT_TRANSLATE_NOOP("LayerSettingDlg", "Cannot Open Logo"),
    QT_TRANSLATE_NOOP("LayerSettingDlg", "Logo Size Exceed Layer Restrict Size.")};

QString RuleMessage::translatedTitle() const
{
    return title ? QCoreApplication::translate(kContext, title) : QString();
}

QString RuleMessage::translatedText() const
{
    return text ? QCoreApplication::translate(kContext, text) : QString();
}

QVector<QRect> OutputRegions(const MData& data)
{
    const Regions r = RegionsOf(data);
    QVector<QRect> out;
    for (int i = 0; i < r.count; ++i)
        out.append(ToRect(r.box[i]));
    return out;
}

QRect LayerRect(const LayerRecord& layer, bool useLogo)
{
    return ToRect(LayerBox(layer, useLogo));
}

int SignalWidth(const MData& data, int input, int half)
{
    const int port = PortRules::ActivePort(data, input);
    // A width of 0 means an input with no active port or a half outside 0..kHalves-1.
    if (port < 0 || !ValidHalf(half))
        return 0;
    return data.M_InputData.signal[input].width[half][port];
}

int LayerSourceWidth(const MData& data, int n)
{
    // Only mosaic layers have a source width here. -1 means a width cannot be known: the index is
    // out of range, the source is unknown, or the tile is bad.
    if (n < 0 || n >= MDataLimits::kMosaicLayers)
        return -1;
    const LayerRecord& l = data.M_MosaicLayerCfg.layer[n];
    auto known = [&data](int input, int half) {
        return ValidHalf(half) && PortRules::ActivePort(data, input) >= 0;
    };
    if (!ShowsTile(l))
        return known(l.inputId, l.halfId) ? SignalWidth(data, l.inputId, l.halfId) : -1;
    if (!ValidTile(l.tileId))
        return -1;
    const InputTileCfg& tile = data.M_InputData.tile[l.tileId];
    // A tile is counted only with 2..kTileSources sources, and every source must be known, or the
    // whole width is -1. Otherwise the widths add, since the sources sit side by side.
    if (tile.count < 2 || tile.count > MDataLimits::kTileSources)
        return -1;
    int sum = 0;
    for (int k = 0; k < tile.count; ++k) {
        if (!known(tile.input[k], tile.half[k]))
            return -1;
        sum += SignalWidth(data, tile.input[k], tile.half[k]);
    }
    return sum;
}

bool IsRotationAvailable(const MData& data, int n)
{
    // Rotation needs mosaic mode, the logo off, and a known source width no more than
    // kMaxRotationWidth.
    if (data.M_AllCfg.workMode != MOSAIC_MODE || n < 0 || n >= MDataLimits::kMosaicLayers)
        return false;
    const LayerRecord& l = data.M_MosaicLayerCfg.layer[n];
    if (l.logoOnOff)
        return false;
    const int width = LayerSourceWidth(data, n);
    if (width < 0 || width > kMaxRotationWidth)
        return false;
    const int mode = data.M_OutputData.M_OutputResoCfg.outputMode;
    // Only DVI and HDMI output have regions. In those modes, exactly one region must hold the
    // whole layer box. An empty box, or a layer across two halves, gives 0 holders and false.
    if (mode != DVI_MODE && mode != HDMI_MODE)
        return true;
    const Regions regions = RegionsOf(data);
    const Box rect = LayerBox(l, false);
    int holders = 0;
    for (int i = 0; i < regions.count; ++i)
        if (!rect.empty() && regions.box[i].contains(rect))
            ++holders;
    return holders == 1;
}

bool ExceedsWindowResource(const MData& data, int n, const QRect& rect)
{
    const int mode = data.M_OutputData.M_OutputResoCfg.outputMode;
    if (data.M_AllCfg.workMode != MOSAIC_MODE || (mode != DVI_MODE && mode != HDMI_MODE))
        return false;
    const Regions regions = RegionsOf(data);
    int count = 0;
    // Layer n is counted with the candidate rectangle whether it is on or not. Every other layer
    // counts only when on, with its own size and not its logo size. Example: if two other layers
    // each cross two regions and the candidate crosses one, the count is 5.
    for (int i = 0; i < MDataLimits::kMosaicLayers; ++i) {
        if (i == n) {
            count += Overlaps(regions, FromRect(rect));
            continue;
        }
        const LayerRecord& l = data.M_MosaicLayerCfg.layer[i];
        if (l.onOff)
            count += Overlaps(regions, LayerBox(l, false));
    }
    return count > kMaxRegionOverlaps;
}

bool IsLayerSourceAllowed(const MData& data, int n)
{
    switch (data.M_AllCfg.workMode) {
    case SWITCHER_MODE:
        // In switcher mode, group 1 layers 1 and 2 refuse any tile, and layer 0 accepts any
        // source.
        if (n == 1 || n == 2)
            return !data.M_SwitchLayerCfg.layer[MDataLimits::kSwitchGroupLayers + n].tileEnable;
        return true;
    case MOSAIC_MODE:
        break;
    default:
        return true;
    }
    const LayerRecord* l = data.M_MosaicLayerCfg.layer;
    auto on = [l](int i) { return l[i].onOff != 0; };
    auto tiled = [l](int i) { return l[i].tileEnable != 0; };
    auto count = [&data, l](int i) { return TileCount(data, l[i].tileId); };
    switch (n) {
    case 0:
    case 1: {
        const int other = 1 - n;
        // Layer 0 excludes layer 2 with any tile, layer 1 excludes layer 3.
        const int below = n + 2;
        // Untiled layer 0 or 1 is refused only when its partner is on with a 4-source tile.
        if (!tiled(n))
            return !on(other) || !tiled(other) || count(other) != 4;
        // A tile index from a reply or file that names no tile: the device
        // cannot show it, so the source is refused.
        if (!ValidTile(l[n].tileId) || data.M_InputData.tile[l[n].tileId].count < 0 ||
            data.M_InputData.tile[l[n].tileId].count > MDataLimits::kTileSources)
            return false;
        // A 2-source tile needs the layer below off and the partner off, untiled or also on 2
        // sources. A 3-source tile needs layers 2 and 3 off and the partner off or untiled. A
        // 4-source tile needs all three others off. Any other count is allowed.
        switch (count(n)) {
        case 2:
            return !on(below) && (!on(other) || !tiled(other) || count(other) == 2);
        case 3:
            return !on(2) && !on(3) && (!on(other) || !tiled(other));
        case 4:
            return !on(other) && !on(2) && !on(3);
        default:
            return true;
        }
    }
    case 2:
        // Layers 2 and 3 are checked against tiles whatever their on state. Layer 2 needs itself
        // and layer 0 untiled, and layer 1 untiled or on a 2-source tile. Layer 3 mirrors this
        // with layers 1 and 0.
        return !tiled(2) && !tiled(0) && (!tiled(1) || count(1) == 2);
    case 3:
        return !tiled(3) && !tiled(1) && (!tiled(0) || count(0) == 2);
    default:
        return true;
    }
}

QRect OutputBoundingRect(const MData& data)
{
    const int workMode = data.M_AllCfg.workMode;
    // Switcher mode, and HDMI output in mosaic or backup mode, use windows 4..5; every other case
    // uses windows 0..3.
    const bool hdmi =
        workMode == SWITCHER_MODE || ((workMode == MOSAIC_MODE || workMode == BACKUP_MODE) &&
                                      data.M_OutputData.M_OutputResoCfg.outputMode == HDMI_MODE);
    const int first = hdmi ? 4 : 0, last = hdmi ? 5 : 3;
    Box b{std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::max(),
          std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::min()};
    bool any = false;
    for (int i = first; i <= last; ++i) {
        const OutputWindowRecord& w = data.M_OutputData.M_OPDisplayCfg[i];
        if (!w.onOff)
            continue;
        any = true;
        b.left = std::min<qint64>(b.left, w.mosaicHs);
        b.top = std::min<qint64>(b.top, w.mosaicVs);
        // The union uses mosaicHact and mosaicVact. Example: two windows at x 0 and x 1920, each
        // 1920x1080, give columns 0..3839 and rows 0..1079. With no window on, the result is
        // empty.
        b.right = std::max<qint64>(b.right, qint64(w.mosaicHs) + w.mosaicHact - 1);
        b.bottom = std::max<qint64>(b.bottom, qint64(w.mosaicVs) + w.mosaicVact - 1);
    }
    return any ? ToRect(b) : QRect(0, 0, -1, -1);
}

bool ParkLayer(LayerRecord& layer, const QRect& bounding)
{
    // Device positions are unsigned: a bounding rectangle left of or above
    // the origin gives no place a record can hold.
    if (bounding.isEmpty() || bounding.left() < 0 || bounding.bottom() < -1)
        return false;
    // The layer keeps its size and moves to the left edge of the output area, one row below its
    // bottom. A bounding rectangle of 0..3839 by 0..1079 puts it at hs 0, vs 1080.
    layer.hs = uint32_t(bounding.left());
    layer.vs = uint32_t(qint64(bounding.bottom()) + 1);
    return true;
}

RuleMessage ParkRefusedLayer(MData& data, int n)
{
    // The message is returned even when n is out of range and nothing moved, so the caller always
    // reports the refusal.
    if (n >= 0 && n < MDataLimits::kMosaicLayers)
        ParkLayer(data.M_MosaicLayerCfg.layer[n], OutputBoundingRect(data));
    return kResourceRefused;
}

RuleMessage CheckDrag(MData& data, int n, const QRect& rect)
{
    // An empty RuleMessage means the drag is accepted and nothing in the record changed. Otherwise
    // the layer has already been parked.
    if (!ExceedsWindowResource(data, n, rect))
        return {};
    return ParkRefusedLayer(data, n);
}

bool StoreDraggedRect(MData& data, int n, const QRect& rect)
{
    LayerRecord* l = WorkingLayer(data, n);
    // Empty rectangles and rectangles with a negative origin are refused before anything is
    // written. The position is always stored, but the size only when no logo is on, because the
    // logo fixes the size.
    if (!l || rect.isEmpty() || rect.left() < 0 || rect.top() < 0)
        return false;
    const auto hs = uint32_t(rect.left()), vs = uint32_t(rect.top());
    const auto hact = uint32_t(rect.width()), vact = uint32_t(rect.height());
    l->hs = hs;
    l->vs = vs;
    if (data.M_AllCfg.workMode != BACKUP_MODE) {
        if (!l->logoOnOff) {
            l->hact = hact;
            l->vact = vact;
        }
        return true;
    }
    LayerRecord* b = data.M_BackupLayerCfg.layer;
    // In backup mode, the partner is record 1 if its bMain is 1, and record 0 otherwise. The
    // partner takes the same position, and both records take the size when the partner has no
    // logo.
    LayerRecord& partner = b[1].bMain == 1 ? b[1] : b[0];
    partner.hs = hs;
    partner.vs = vs;
    if (!partner.logoOnOff) {
        l->hact = partner.hact = hact;
        l->vact = partner.vact = vact;
    }
    return true;
}

RuleMessage CheckLayerOn(MData& data, int n)
{
    const int mode = data.M_AllCfg.workMode;
    // Only mosaic and switcher modes have on-rules. The source check runs first. In mosaic mode
    // the resource check then uses the logo size if the logo is on.
    if (mode != MOSAIC_MODE && mode != SWITCHER_MODE)
        return {};
    if (!IsLayerSourceAllowed(data, n))
        return kSourceRefused;
    if (mode == MOSAIC_MODE && n >= 0 && n < MDataLimits::kMosaicLayers) {
        LayerRecord& l = data.M_MosaicLayerCfg.layer[n];
        if (ExceedsWindowResource(data, n, LayerRect(l, true))) {
            // The refused layer is switched off in the record as well as parked, so the caller
            // must send both changes.
            l.onOff = 0;
            return ParkRefusedLayer(data, n);
        }
    }
    return {};
}

namespace {
void SetSource(LayerRecord& l, int gid, int half)
{
    l.inputId = uint8_t(gid);
    l.halfId = uint8_t(half);
    // inputId keeps gid even for a tile. The tile index is derived from it, and tileEnable follows
    // which side of kTileBase gid falls on.
    if (gid >= SourceSlots::kTileBase) {
        l.tileEnable = 1;
        l.tileId = uint8_t(SourceSlots::TileOf(gid));
    } else {
        l.tileEnable = 0;
    }
}
}  // namespace

SourceChange ApplySourceChange(MData& data, int n, int gid, int half)
{
    SourceChange change;
    LayerRecord* l = WorkingLayer(data, n);
    if (!l)
        return change;
    change.oldInputId = l->inputId;
    change.oldHalfId = l->halfId;
    // The new source is written first, so IsLayerSourceAllowed judges the record as it would be.
    SetSource(*l, gid, half);
    const int mode = data.M_AllCfg.workMode;
    if ((mode == MOSAIC_MODE || mode == SWITCHER_MODE) && !IsLayerSourceAllowed(data, n)) {
        change.message = kSourceRefused;
        // Only a layer that is on gets its old source back. An off layer keeps the refused source,
        // and the message is still set.
        if (l->onOff) {
            SetSource(*l, change.oldInputId, change.oldHalfId);
            change.restored = true;
        }
    }
    return change;
}

LogoPlacement CheckLogoOn(const MData& data, int n)
{
    LogoPlacement p;
    const LogoInfo& logo = data.M_LogoInfo;
    // A state of 0 means no logo, and a logo made for another working mode is refused as well.
    // Mosaic and backup layers take the logo at their current position with no size check.
    if (logo.state == 0) {
        p.message = kLogoMissing;
        return p;
    }
    const int mode = data.M_AllCfg.workMode;
    if (logo.workMode != mode) {
        p.message = kLogoOtherMode;
        return p;
    }
    const LayerRecord* l = WorkingLayer(data, n);
    if (!l)
        return p;
    p.hs = l->hs;
    p.vs = l->vs;
    if (mode != SWITCHER_MODE)
        return p;
    // Switcher only: the logo must fit both the output resolution and the layer's output area. An
    // empty area counts as 0 x 0 and refuses any logo.
    const qint64 W = data.M_OutputData.M_OutputResoCfg.hact;
    const qint64 H = data.M_OutputData.M_OutputResoCfg.vact;
    const qint64 w = logo.width, h = logo.height;
    if (w > W || h > H) {
        p.message = kLogoExceedsOutput;
        return p;
    }
    const QRect area = LayerOutputArea(data, n);
    const qint64 areaW = area.isEmpty() ? 0 : area.width();
    const qint64 areaH = area.isEmpty() ? 0 : area.height();
    if (w > areaW || h > areaH) {
        p.message = kLogoExceedsLayer;
        return p;
    }
    // The position is pulled back so the logo ends at the output edge. Example: W 1920, logo width
    // 400 and hs 1700 give 2100 > 1920, so hs becomes 1520 and moved is set.
    if (qint64(p.hs) + w > W) {
        p.hs = uint32_t(W - w);
        p.moved = true;
    }
    if (qint64(p.vs) + h > H) {
        p.vs = uint32_t(H - h);
        p.moved = true;
    }
    return p;
}

LogoSwitch ApplyLogoSwitch(MData& data, int n, bool checked)
{
    LogoSwitch out;
    const LogoInfo& logo = data.M_LogoInfo;
    const uint8_t on = checked ? 1 : 0;
    if (checked) {
        const LogoPlacement p = CheckLogoOn(data, n);
        // A refused switch-on returns before any write, with applied left false.
        if (!p.message.isEmpty()) {
            out.refused = p.message;
            return out;
        }
        LayerRecord* l = WorkingLayer(data, n);
        if (l && data.M_AllCfg.workMode == SWITCHER_MODE) {
            out.moved = p.moved;
            l->hs = p.hs;
            l->vs = p.vs;
        }
    }
    LayerRecord* l = WorkingLayer(data, n);
    if (!l)
        return out;
    out.applied = true;
    l->logoOnOff = on;
    // Unchecked in switcher mode only the state changes: the layer keeps the
    // size the logo had.
    if (checked || data.M_AllCfg.workMode != SWITCHER_MODE) {
        l->logoWidth = logo.width;
        l->logoHeight = logo.height;
    }
    switch (data.M_AllCfg.workMode) {
    case MOSAIC_MODE:
        if (ExceedsWindowResource(data, n, LayerRect(*l, true)))
            out.resource = ParkRefusedLayer(data, n);
        if (checked) {
            l->rotation = ROTATE_NONE;
            out.rotationReset = true;
        }
        break;
    case BACKUP_MODE:
        // Every backup record with bMain 1 follows the logo state and size, and its index goes to
        // followers so the caller can send it too.
        for (int k = 0; k < MDataLimits::kBackupLayers; ++k) {
            LayerRecord& b = data.M_BackupLayerCfg.layer[k];
            if (b.bMain != 1)
                continue;
            b.logoOnOff = on;
            b.logoWidth = logo.width;
            b.logoHeight = logo.height;
            out.followers.append(k);
        }
        break;
    default:
        break;
    }
    return out;
}

QRect ResetRect(const MData& data, int n)
{
    const QRect area = LayerOutputArea(data, n);
    // An empty output area falls back to 1920x1080 at the origin.
    return area.isEmpty() ? QRect(0, 0, 1920, 1080) : area;
}

namespace {
void TakeRect(LayerRecord& l, const QRect& r)
{
    l.hs = uint32_t(r.left());
    l.vs = uint32_t(r.top());
    l.hact = uint32_t(r.width());
    l.vact = uint32_t(r.height());
}
}  // namespace

RuleMessage ApplyReset(MData& data, int n)
{
    LayerRecord* l = WorkingLayer(data, n);
    if (!l)
        return {};
    const QRect r = ResetRect(data, n);
    // An area with a negative origin cannot be stored as device positions, so the record is left
    // unchanged and no message is given.
    if (r.left() < 0 || r.top() < 0)
        return {};
    TakeRect(*l, r);
    // Only mosaic mode checks resources after a reset. A refused layer keeps the reset size but is
    // parked below the output area.
    if (data.M_AllCfg.workMode == MOSAIC_MODE && ExceedsWindowResource(data, n, r))
        return ParkRefusedLayer(data, n);
    return {};
}

int FirstLiveInput(const MData& data)
{
    for (int i = 0; i < MDataLimits::kInputs; ++i) {
        const int port = PortRules::ActivePort(data, i);
        if (port < 0)
            continue;
        const InputSignalInfo& s = data.M_InputData.signal[i];
        // Only half 0 of the active port is tested, and a live input needs both a nonzero width
        // and height. -1 means no input qualifies.
        if (s.width[0][port] && s.height[0][port])
            return i;
    }
    return -1;
}

Replacement ReplaceAfterOutputLayout(MData& data)
{
    Replacement out;
    const QRect bounds = OutputBoundingRect(data);
    // Device coordinates are not negative; a window placed left of or above
    // the origin gives no rectangle a record can hold.
    const bool usable = !bounds.isEmpty() && bounds.left() >= 0 && bounds.top() >= 0;
    const int live = FirstLiveInput(data);
    switch (data.M_AllCfg.workMode) {
    case MOSAIC_MODE: {
        // Mosaic mode: layer 0 takes the live input (if any) and the whole output area and is
        // switched on, while layers 1..3 are switched off. The lists tell the caller which records
        // to send.
        LayerRecord* l = data.M_MosaicLayerCfg.layer;
        if (live >= 0) {
            l[0].inputId = uint8_t(live);
            l[0].halfId = 0;
        }
        if (usable)
            TakeRect(l[0], bounds);
        for (int i = 1; i < MDataLimits::kMosaicLayers; ++i) {
            if (l[i].onOff) {
                l[i].onOff = 0;
                out.switchedOff.append(i);
            }
        }
        out.placed.append(0);
        if (!l[0].onOff) {
            l[0].onOff = 1;
            out.switchedOn = true;
        }
        out.sourced.append(0);
        break;
    }
    case BACKUP_MODE:
        for (int k = 0; k < MDataLimits::kBackupLayers; ++k) {
            LayerRecord& b = data.M_BackupLayerCfg.layer[k];
            // Backup mode: only records that are on with bMain 0 or 1 are placed, and only bMain 0
            // takes the live input. Switcher mode changes nothing.
            if (!b.onOff || b.bMain > 1)
                continue;
            if (b.bMain == 0 && live >= 0) {
                b.inputId = uint8_t(live);
                b.halfId = 0;
            }
            if (usable)
                TakeRect(b, bounds);
            out.placed.append(k);
            if (b.bMain == 0)
                out.sourced.append(k);
        }
        break;
    default:
        break;
    }
    return out;
}

LayerRecord* WorkingLayer(MData& data, int n)
{
    // Runs the const overload's index mapping and casts the result back, since the caller passed
    // non-const data.
    return const_cast<LayerRecord*>(WorkingLayer(static_cast<const MData&>(data), n));
}

const LayerRecord* WorkingLayer(const MData& data, int n)
{
    // Returns null for a negative index, an index past the mode's set, or an unknown working mode.
    // Switcher index n maps to group 1 record kSwitchGroupLayers + n.
    if (n < 0)
        return nullptr;
    switch (data.M_AllCfg.workMode) {
    case MOSAIC_MODE:
        return n < MDataLimits::kMosaicLayers ? &data.M_MosaicLayerCfg.layer[n] : nullptr;
    case SWITCHER_MODE:
        return n < MDataLimits::kSwitchGroupLayers
                   ? &data.M_SwitchLayerCfg.layer[MDataLimits::kSwitchGroupLayers + n]
                   : nullptr;
    case BACKUP_MODE:
        return n < MDataLimits::kBackupLayers ? &data.M_BackupLayerCfg.layer[n] : nullptr;
    default:
        return nullptr;
    }
}

}  // namespace LayerPlacement
