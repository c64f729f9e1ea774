/*
 * Maps a panel layer index to the records of the working mode's layer set and applies the zoom
 * window edits one direction at a time. Each edit turns the LayerZoomCfg fields into a Span, lets
 * the span rules of InputRules.h correct it, and writes the result back. SourceSize reads the
 * input record for the size that Match To Input scales to. The chroma presets and the fade buffer
 * are a fixed table and a byte builder. Every function changes only the records the caller passes
 * in.
 */
#include "LayerPanelRules.h"

#include "InputRules.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace LayerPanelRules {

namespace {

using SpanRules::Span;

// Clamps before the narrowing cast so that out-of-range values saturate instead of wrapping: -5
// becomes 0 and 70000 becomes 65535.
uint16_t U16(int v)
{
    return uint16_t(std::clamp(v, 0, 0xFFFF));
}

// One direction of the zoom window, as the span rules see it.
struct Axis {
    // Pointers to members let one SpanOf, Store and SetRange serve both directions; kHorizontal
    // selects hs, hact and hRange, and kVertical selects their vertical twins.
    uint16_t LayerZoomCfg::*pos;
    uint16_t LayerZoomCfg::*act;
    uint16_t LayerZoomCfg::*range;
};
constexpr Axis kHorizontal{&LayerZoomCfg::hs, &LayerZoomCfg::hact, &LayerZoomCfg::hRange};
constexpr Axis kVertical{&LayerZoomCfg::vs, &LayerZoomCfg::vact, &LayerZoomCfg::vRange};

Span SpanOf(const LayerZoomCfg& z, const Axis& a)
{
    return {z.*a.pos, z.*a.act, z.*a.range};
}

void Store(LayerZoomCfg& z, const Axis& a, const Span& s)
{
    z.*a.pos = s.pos;
    z.*a.act = s.size;
    z.*a.range = s.range;
}

bool SetRange(LayerZoomCfg& z, const Axis& a, int v)
{
    const Span before = SpanOf(z, a);
    const Span after = SpanRules::SetRange(before, U16(v), kMinZoomSize);
    Store(z, a, after);
    // True if the stored range differs from the clamped typed value, or if the window moved or
    // resized, so the caller must reload the edits from the record. A value taken as typed with no
    // move gives false.
    return after.range != U16(v) || after.pos != before.pos || after.size != before.size;
}

}  // namespace

std::optional<LayerSlot> SlotOf(MData& data, int layer)
{
    LayerSlot s;
    // The slot follows the record's working mode, not the panel. addr is the mode byte (0, 2 or
    // 4), then bMain for mosaic and backup or a fixed 1 for the switcher, then the layer index.
    switch (data.M_AllCfg.workMode) {
    case MOSAIC_MODE: {
        if (layer < 0 || layer >= MDataLimits::kMosaicLayers)
            return std::nullopt;
        auto& set = data.M_MosaicLayerCfg;
        s.layer = &set.layer[layer];
        s.zoom = &set.zoom[layer];
        s.chroma = &set.chromaKey[layer];
        s.addr = {0, set.layer[layer].bMain, uint8_t(layer)};
        return s;
    }
    case SWITCHER_MODE: {
        // The panels edit group 1, stored after group 0.
        if (layer < 0 || layer >= MDataLimits::kSwitchGroupLayers)
            return std::nullopt;
        auto& set = data.M_SwitchLayerCfg;
        // Panel layer 0 is record kSwitchGroupLayers, so group 0's records are never reached from
        // here.
        const int i = MDataLimits::kSwitchGroupLayers + layer;
        s.layer = &set.layer[i];
        s.zoom = &set.zoom[i];
        s.chroma = &set.chromaKey[i];
        s.addr = {2, 1, uint8_t(layer)};
        return s;
    }
    case BACKUP_MODE: {
        if (layer < 0 || layer >= MDataLimits::kBackupLayers)
            return std::nullopt;
        auto& set = data.M_BackupLayerCfg;
        s.layer = &set.layer[layer];
        s.zoom = &set.zoom[layer];
        s.chroma = &set.chromaKey[layer];
        s.addr = {4, set.layer[layer].bMain, uint8_t(layer)};
        return s;
    }
    default:
        return std::nullopt;
    }
}

void SetHpos(LayerZoomCfg& z, int v)
{
    Store(z, kHorizontal, SpanRules::SetPosition(SpanOf(z, kHorizontal), U16(v)));
}

void SetVpos(LayerZoomCfg& z, int v)
{
    Store(z, kVertical, SpanRules::SetPosition(SpanOf(z, kVertical), U16(v)));
}

void SetHact(LayerZoomCfg& z, int v)
{
    Store(z, kHorizontal, SpanRules::SetSize(SpanOf(z, kHorizontal), U16(v), kMinZoomSize));
}

void SetVact(LayerZoomCfg& z, int v)
{
    Store(z, kVertical, SpanRules::SetSize(SpanOf(z, kVertical), U16(v), kMinZoomSize));
}

bool SetHRange(LayerZoomCfg& z, int v)
{
    return SetRange(z, kHorizontal, v);
}

bool SetVRange(LayerZoomCfg& z, int v)
{
    return SetRange(z, kVertical, v);
}

void Reset(LayerZoomCfg& z)
{
    // Offsets go to 0 and the size to the full range, so the window again covers the whole source.
    z.hs = 0;
    z.vs = 0;
    z.hact = z.hRange;
    z.vact = z.vRange;
}

bool MatchTo(LayerZoomCfg& z, int w, int h)
{
    // The size check comes before both stores, so neither direction is rescaled on its own.
    if (w <= 0 || h <= 0)
        return false;
    Store(z, kHorizontal, SpanRules::MatchTo(SpanOf(z, kHorizontal), w));
    Store(z, kVertical, SpanRules::MatchTo(SpanOf(z, kVertical), h));
    return true;
}

QSize SourceSize(const MData& data, const LayerRecord& layer)
{
    const InputData& in = data.M_InputData;
    // Every index here comes from the device; one it does not know gives no
    // size rather than a read outside the record.
    auto inputSize = [&data, &in](int input, int half) {
        const int port = PortRules::ActivePort(data, input);
        if (port < 0 || half < 0 || half >= MDataLimits::kHalves)
            return QSize(0, 0);
        const InputSignalInfo& s = in.signal[input];
        return QSize(s.width[half][port], s.height[half][port]);
    };
    auto tileSize = [&](int tile) {
        if (tile < 0 || tile >= MDataLimits::kTiles)
            return QSize(0, 0);
        const InputTileCfg& t = in.tile[tile];
        // Only the first min(count, kTileSources) sources are read, so a count larger than the
        // arrays cannot index past them.
        const int n = std::min(t.count, int32_t(MDataLimits::kTileSources));
        if (n < 1)
            return QSize(0, 0);
        int w = 0, h = 0;
        // Widths add because the tile's sources sit side by side, and the height is the last
        // source's. For example, two 1920x1080 sources give 3840x1080. A source with no active
        // port adds 0.
        for (int i = 0; i < n; ++i) {
            const QSize s = inputSize(t.input[i], t.half[i]);
            w += s.width();
            h = s.height();
        }
        return QSize(w, h);
    };
    // tileEnable wins over inputId. Otherwise an inputId at or above kTileBase still names a tile,
    // through TileOf.
    if (layer.tileEnable)
        return tileSize(layer.tileId);
    if (layer.inputId < SourceSlots::kTileBase)
        return inputSize(layer.inputId, layer.halfId);
    return tileSize(SourceSlots::TileOf(layer.inputId));
}

// Names are only marked for translation in the ChromaKeyDlg context and stay untranslated here.
// The six values of each row follow the field order of QuickSet::v.
const QuickSet kQuickSetTable[kQuickSets] = {
    {QT_TRANSLATE_NOOP("ChromaKeyDlg", "Pure Red"), {1, 255, 0, 0, 0, 0}},
    {QT_TRANSLATE_NOOP("ChromaKeyDlg", "Pure Green"), {0, 0, 1, 255, 0, 0}},
    {QT_TRANSLATE_NOOP("ChromaKeyDlg", "Pure Blue"), {0, 0, 0, 0, 1, 255}},
    {QT_TRANSLATE_NOOP("ChromaKeyDlg", "Red Screen Matting"), {0, 192, 0, 255, 0, 255}},
    {QT_TRANSLATE_NOOP("ChromaKeyDlg", "Green Screen Matting"), {0, 255, 0, 192, 0, 255}},
    {QT_TRANSLATE_NOOP("ChromaKeyDlg", "Blue Screen Matting"), {0, 255, 0, 255, 0, 192}},
    {QT_TRANSLATE_NOOP("ChromaKeyDlg", "Red On Black"), {192, 255, 0, 128, 0, 128}},
    {QT_TRANSLATE_NOOP("ChromaKeyDlg", "Green On Black"), {0, 128, 192, 255, 0, 128}},
    {QT_TRANSLATE_NOOP("ChromaKeyDlg", "Blue On Black"), {0, 128, 0, 128, 192, 255}},
    {QT_TRANSLATE_NOOP("ChromaKeyDlg", "Red On White"), {192, 255, 0, 128, 0, 128}},
    {QT_TRANSLATE_NOOP("ChromaKeyDlg", "Green On White"), {0, 128, 192, 255, 0, 128}},
    {QT_TRANSLATE_NOOP("ChromaKeyDlg", "Blue On White"), {0, 128, 0, 128, 192, 255}},
    {QT_TRANSLATE_NOOP("ChromaKeyDlg", "Black On White"), {0, 64, 0, 64, 0, 64}},
    {QT_TRANSLATE_NOOP("ChromaKeyDlg", "White On Black"), {192, 255, 192, 255, 192, 255}},
};

void ApplyQuickSet(ChromaKeyCfg& c, int k)
{
    // An index outside 0..kQuickSets-1 leaves the key as it was.
    if (k < 0 || k >= kQuickSets)
        return;
    const uint8_t* v = kQuickSetTable[k].v;
    c.minR = v[0];
    c.maxR = v[1];
    c.minG = v[2];
    c.maxG = v[3];
    c.minB = v[4];
    c.maxB = v[5];
}

QByteArray FadeBuffer(const bool ticked[4], bool fadeIn, uint8_t duration)
{
    // Every byte starts as 0x55, so the three bytes of an unticked layer keep that value. Bytes 0
    // and 1 are written only once some layer is ticked.
    QByteArray b(14, char(0x55));
    bool any = false;
    for (int j = 0; j < 4; ++j) {
        if (!ticked[j])
            continue;
        any = true;
        b[0] = char(0x0A);
        b[1] = char(0x55);
        // Example: with layer 1 ticked, a fade in and a duration of 20, bytes 5, 6 and 7 become 1,
        // 1 and 20.
        b[2 + 3 * j] = char(j);
        b[3 + 3 * j] = char(fadeIn ? 1 : 0);
        b[4 + 3 * j] = char(duration);
    }
    return any ? b : QByteArray();
}

}  // namespace LayerPanelRules
