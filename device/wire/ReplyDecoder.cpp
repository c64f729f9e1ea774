/*
 * Maps each data reply code to a handler through a fixed table and runs that handler on one
 * 32-byte payload. DecodeReply finds the row with FindDataReply. The handler checks indices and
 * record extents, with RecordsFit for repeated records, and on failure logs through Refuse and
 * returns without writing; otherwise it writes the values into the sender's MData and appends
 * refresh events in order. Layer replies use LayerEntry to pick the four records of one layer in
 * one of three layer sets. Names missing from the record are copied from the fallback record, and
 * no state is kept between calls.
 */
#include "ReplyDecoder.h"

#include "DeviceLog.h"
#include "Frames.h"

#include <algorithm>
#include <iterator>

namespace {
using namespace MDataLimits;

// Video format replies are data replies, but RaisesHeartbeat leaves this one code out.
constexpr uint16_t kVideoFormatCode = 0x0671;
// HandleTakeData compares the first four payload bytes with these: a match means an item list
// follows, anything else is a status report.
constexpr uint8_t kTakeMarker[] = {0x00, 0x11, 0x22, 0x33};

// Records of `size` bytes at start, start + length, ... (count of them) lie
// inside the payload. Lengths are never negative, so the last record is the
// one that reaches furthest.
bool RecordsFit(int start, int length, int count, int size)
{
    // Example: start 4, length 12, count 2, size 12 gives 4 + 12 + 12 = 28, which fits; count 3
    // gives 40 and fails. A count of zero fits whatever the start, and the handler then writes
    // nothing.
    return count == 0 || (start >= 0 && start + (count - 1) * length + size <= Frame::kPayloadSize);
}

// Only logs; every caller returns right after, so a refused reply leaves the record as it was and
// appends no event.
void Refuse(uint16_t code, const char* why)
{
    DeviceLog("Reply 0x%04X ignored: %s", code, why);
}

// Copies the logo size reported by the device into every layer of one set; N is the set's layer
// count.
template <int N>
void SetLogoSize(LayerSet<N>& set, int width, int height)
{
    for (LayerRecord& layer : set.layer) {
        layer.logoWidth = width;
        layer.logoHeight = height;
    }
}

// One layer of a layer set, all four of its records.
struct LayerEntry {
    // Stays null when the layer index is out of range; EntryOf fills all four together, so
    // HandleLayerData tests only this one.
    LayerRecord* layer = nullptr;
    LayerZoomCfg* zoom = nullptr;
    ChromaKeyCfg* chromaKey = nullptr;
    LayerPictureCfg* picture = nullptr;
};

template <int N>
LayerEntry EntryOf(LayerSet<N>& set, int index)
{
    // All four arrays take the same layer number; the caller checks the bounds before calling.
    return {&set.layer[index], &set.zoom[index], &set.chromaKey[index], &set.picture[index]};
}

// Reads payload bytes 4 to 11 as single bytes and 16 to 31 as four little-endian 32-bit values;
// bytes 0 to 3 hold the mode, group, index and kind that HandleLayerData has already read.
void ReadLayerRecord(const uint8_t* p, LayerRecord& layer)
{
    layer.onOff = p[4];
    layer.tileEnable = p[5];
    layer.tileId = p[6];
    layer.inputId = p[7];
    layer.halfId = p[8];
    layer.logoOnOff = p[9];
    layer.alpha = p[10];
    layer.rotation = p[11];
    layer.hs = ReadLe32(p + 16);
    layer.vs = ReadLe32(p + 20);
    layer.hact = ReadLe32(p + 24);
    layer.vact = ReadLe32(p + 28);
}

// Single bytes only: 4 to 6 for the levels, 9 to 12 for the colour temperature mode and its three
// gains.
void ReadPicture(const uint8_t* p, LayerPictureCfg& picture)
{
    picture.brightness = p[4];
    picture.contrast = p[5];
    picture.saturation = p[6];
    picture.colorTempMode = p[9];
    picture.colorTempR = p[10];
    picture.colorTempG = p[11];
    picture.colorTempB = p[12];
}

// Any nonzero byte 4 turns zoom on; the six geometry values are 16-bit little-endian, covering
// bytes 5 to 16.
void ReadZoom(const uint8_t* p, LayerZoomCfg& zoom)
{
    zoom.onOff = p[4] != 0;
    zoom.hs = ReadLe16(p + 5);
    zoom.vs = ReadLe16(p + 7);
    zoom.hact = ReadLe16(p + 9);
    zoom.vact = ReadLe16(p + 11);
    zoom.hRange = ReadLe16(p + 13);
    zoom.vRange = ReadLe16(p + 15);
}

// The device sends each colour's minimum before its maximum here.
void ReadChromaKey(const uint8_t* p, ChromaKeyCfg& key)
{
    key.onOff = p[4];
    key.minR = p[5];
    key.maxR = p[6];
    key.minG = p[7];
    key.maxG = p[8];
    key.minB = p[9];
    key.maxB = p[10];
}

using ReplyHandler = void (*)(const uint8_t*, MData&, const MData&, RefreshEvents&);
// One table row: a reply whose code matches is passed to this handler.
struct DataReply {
    uint16_t code;
    ReplyHandler handler;
};

// The codes are unique, so the row FindDataReply finds is the only match; two codes share
// HandleSyncLockStatus. A new reply needs a row here and a handler, and IsDataReplyCode and
// RaisesHeartbeat then include it.
constexpr DataReply kDataReplies[] = {
    {0x0000, HandlePresetResult},
    {0x012C, HandleSyncLockStatus},
    {0x0500, HandleSyncLockStatus},
    {0x05F1, HandleTestPattern},
    {0x0600, HandleRequestEnd},
    {0x0602, HandleAllCfg},
    {0x0604, HandlePresetValid},
    {0x0606, HandleLogoData},
    {0x0608, HandleTaskData},
    {0x0612, HandleInputCfg},
    {0x0613, HandleInputSignal},
    {0x0615, HandleInputCrop},
    {0x0617, HandleInputTile},
    {0x0619, HandleInputEdid},
    {0x0631, HandleOutputReso},
    {0x0633, HandleOutputWindow},
    {0x0635, HandleOutputHdmiSetting},
    {0x0661, HandleLayerData},
    {kVideoFormatCode, HandleVideoFormat},
    {0x0701, HandleTakeData},
    {0x0710, HandleMachineVer},
};

const DataReply* FindDataReply(uint16_t code)
{
    // Linear scan over the 21 rows; a code not in the table gives null.
    for (const DataReply& reply : kDataReplies) {
        if (reply.code == code)
            return &reply;
    }
    return nullptr;
}
}  // namespace

bool IsDataReplyCode(uint16_t code)
{
    return FindDataReply(code) != nullptr;
}

bool RaisesHeartbeat(uint16_t code)
{
    // True for every code in kDataReplies except the video format code.
    return IsDataReplyCode(code) && code != kVideoFormatCode;
}

RefreshEvents DecodeReply(uint16_t code, const uint8_t* payload, MData& record,
                          const MData& fallback)
{
    // Handlers only append, so the events keep the order each handler pushes them; an unknown code
    // returns this empty list.
    RefreshEvents out;
    if (const DataReply* reply = FindDataReply(code))
        reply->handler(payload, record, fallback, out);
    return out;
}

void HandlePresetResult(const uint8_t* p, MData&, const MData&, RefreshEvents& out)
{
    // Passes byte 2 on as the result; the record is not touched.
    out.push_back({Refresh::PresetOPResult, p[2]});
}

void HandleSyncLockStatus(const uint8_t* p, MData&, const MData&, RefreshEvents& out)
{
    // Two events in fixed order: lock state from byte 6, then HDR status from byte 7.
    out.push_back({Refresh::SyncLock, p[6]});
    out.push_back({Refresh::HDRStatus, p[7]});
}

void HandleTestPattern(const uint8_t* p, MData&, const MData&, RefreshEvents& out)
{
    // Byte 0 selects the report: 0 is a factory-reset result, 1 a test-pattern state with byte 3
    // as second argument, and any other value is ignored.
    if (p[0] == 0) {
        out.push_back({Refresh::ResetFactory, p[1]});
    } else if (p[0] == 1) {
        // The device reports pattern 2 as 0 with P2 set.
        const int status = (p[1] == 0 && p[2] == 1) ? 2 : p[1];
        // For example bytes 1 and 2 of 0 and 1 give status 2, while 0 and 0 give 0.
        out.push_back({Refresh::TestPattern, status, p[3]});
    }
}

void HandleRequestEnd(const uint8_t* p, MData&, const MData&, RefreshEvents& out)
{
    // Only this value of byte 2 raises the event; any other is ignored.
    if (p[2] == 0xAA)
        out.push_back({Refresh::RequstCmdEnd});
}

void HandleAllCfg(const uint8_t* p, MData& record, const MData&, RefreshEvents& out)
{
    AllCfg& cfg = record.M_AllCfg;
    // 0xFF carries the full set of fields, with byte 6 skipped; 6 carries only the freeze flag in
    // byte 1; other values change nothing.
    if (p[0] == 0xFF) {
        cfg.workMode = p[1];
        cfg.brightLevel = p[2];
        cfg.gammaMode = p[3];
        cfg.gammaValue = p[4];
        cfg.syncLock = p[5];
        cfg.freeze = p[7];
        cfg.autoBackup = p[8];
        out.push_back({Refresh::AllCfg});
    } else if (p[0] == 6) {
        cfg.freeze = p[1];
        out.push_back({Refresh::Freeze});
    }
}

void HandlePresetValid(const uint8_t* p, MData& record, const MData& fallback, RefreshEvents& out)
{
    // Only sub-command 1 carries preset flags.
    if (p[0] != 1)
        return;
    const int mode = p[1];
    // The mode comes from a byte, so only the upper bound needs checking.
    if (mode >= kWorkModes) {
        Refuse(0x0604, "working mode out of range");
        return;
    }
    for (int i = 0; i < kPresets; ++i) {
        // Flags start at byte 2, one byte per preset.
        record.M_PresetValid[mode][i] = p[2 + i];
        QString& name = record.M_PresetName[mode][i];
        // A name the record already has is kept; only an empty one takes the fallback's name for
        // the same mode and slot.
        if (name.isEmpty())
            name = fallback.M_PresetName[mode][i];
    }
    out.push_back({Refresh::PresetValid});
}

void HandleLogoData(const uint8_t* p, MData& record, const MData&, RefreshEvents& out)
{
    LogoInfo& logo = record.M_LogoInfo;
    logo.op = p[0];
    logo.workMode = p[1];
    logo.state = p[4];
    logo.progress = p[5];
    logo.valueA = ReadLe16(p + 6);
    logo.valueB = ReadLe16(p + 8);
    logo.width = ReadLe16(p + 10);
    logo.height = ReadLe16(p + 12);
    // The logo size goes into every layer of all three layer sets, whatever mode byte 1 names.
    SetLogoSize(record.M_MosaicLayerCfg, logo.width, logo.height);
    SetLogoSize(record.M_SwitchLayerCfg, logo.width, logo.height);
    SetLogoSize(record.M_BackupLayerCfg, logo.width, logo.height);
    out.push_back({Refresh::LogoData, p[0]});
}

void HandleTaskData(const uint8_t* p, MData& record, const MData&, RefreshEvents& out)
{
    constexpr int kTaskSize = 12;
    // Sub-command 0 carries task records and raises no event; 2 carries the status and raises
    // TaskData; other values are ignored.
    if (p[0] == 0) {
        const int length = p[1];
        const int count = p[2];
        // Records start at byte 4, each length bytes after the last, and need 12 bytes; length 12
        // with count 3 ends at 40 and is refused.
        if (!RecordsFit(4, length, count, kTaskSize)) {
            Refuse(0x0608, "task records run past the payload");
            return;
        }
        // Every task index is checked before any is written, so one bad record drops the whole
        // reply.
        for (int k = 0; k < count; ++k) {
            if (p[4 + k * length] >= kTasks) {
                Refuse(0x0608, "task index out of range");
                return;
            }
        }
        for (int k = 0; k < count; ++k) {
            const uint8_t* r = p + 4 + k * length;
            // The record's own first byte picks the slot, not its position in the reply.
            ScheduleTask& task = record.M_TaskCfg.task[r[0]];
            task.index = r[0];
            task.year = r[1];
            task.month = r[2];
            task.day = r[3];
            task.hour = r[4];
            task.minute = r[5];
            task.second = r[6];
            task.option = r[7];
            task.period = ReadLe16(r + 8);
            task.flag = r[10];
            task.presetId = r[11];
        }
    } else if (p[0] == 2) {
        record.M_TaskCfg.status = p[1];
        out.push_back({Refresh::TaskData});
    }
}

void HandleInputCfg(const uint8_t* p, MData& record, const MData& fallback, RefreshEvents& out)
{
    constexpr int kPortRecordSize = 8;  // portNum, actId, three (chnlId, inputType)
    const int first = p[0];
    const int length = p[1];
    const int count = p[2];
    DeviceLog("startId:%d num:%d", first, count);
    // first and count are bytes, so this bounds both ends; with first 4 the reply may carry at
    // most kInputs - 4 records.
    if (first >= kInputs || first + count > kInputs) {
        Refuse(0x0612, "input index out of range");
        return;
    }
    if (!RecordsFit(4, length, count, kPortRecordSize)) {
        Refuse(0x0612, "input records run past the payload");
        return;
    }
    // Record k fills port first + k and is read from byte 4 + k * length.
    for (int k = 0; k < count; ++k) {
        const uint8_t* r = p + 4 + k * length;
        InputPortCfg& port = record.M_InputData.port[first + k];
        port.portNum = r[0];
        port.actId = r[1];
        for (int j = 0; j < kPorts; ++j) {
            port.chnlId[j] = r[2 + 2 * j];
            port.inputType[j] = r[3 + 2 * j];
        }
        // A rename already in the record is kept; only an empty one is taken from the fallback.
        if (port.inputRename.isEmpty())
            port.inputRename = fallback.M_InputData.port[first + k].inputRename;
    }
    // The series of input replies ends with the one that reaches the last input.
    if (first + count == kInputs)
        out.push_back({Refresh::InputCfg});
}

void HandleInputSignal(const uint8_t* p, MData& record, const MData&, RefreshEvents& out)
{
    constexpr int kHalfSize = 11;
    const int input = p[0];
    // Byte 1 holds the size of both half records together, so half is the step between them; 22
    // puts the half records at bytes 5 and 16.
    const int half = p[1] / 2;
    const int port = p[3];
    if (input >= kInputs || port >= kPorts) {
        Refuse(0x0613, "input or port index out of range");
        return;
    }
    // Each half needs 11 bytes from byte 5; an odd byte 1 rounds down.
    if (!RecordsFit(5, half, kHalves, kHalfSize)) {
        Refuse(0x0613, "half records run past the payload");
        return;
    }
    InputSignalInfo& signal = record.M_InputData.signal[input];
    // One reply fills one port of one input in every half; bytes 5 and 6 of each half record are
    // not read.
    for (int h = 0; h < kHalves; ++h) {
        const uint8_t* r = p + 5 + h * half;
        signal.interlaced[h][port] = r[0] != 0;
        signal.width[h][port] = ReadLe16(r + 1);
        signal.height[h][port] = ReadLe16(r + 3);
        signal.infoA[h][port] = ReadLe16(r + 7);
        signal.infoB[h][port] = ReadLe16(r + 9);
    }
    out.push_back({Refresh::InputSignal, input, port});
}

void HandleInputCrop(const uint8_t* p, MData& record, const MData&, RefreshEvents& out)
{
    constexpr int kHalfSize = 13;
    const int input = p[0];
    // Same layout as the signal reply, but the half records start at byte 4 and need 13 bytes.
    const int half = p[1] / 2;
    const int port = p[3];
    if (input >= kInputs || port >= kPorts) {
        Refuse(0x0615, "input or port index out of range");
        return;
    }
    if (!RecordsFit(4, half, kHalves, kHalfSize)) {
        Refuse(0x0615, "half records run past the payload");
        return;
    }
    InputCropCfg& crop = record.M_InputData.crop[input];
    for (int h = 0; h < kHalves; ++h) {
        const uint8_t* r = p + 4 + h * half;
        // Crop arrays are flat, one kPorts-wide row per half; half 1, port 0 lands at index
        // kPorts.
        const int x = h * kPorts + port;
        crop.onOff[x] = r[0] != 0;
        crop.hs[x] = ReadLe16(r + 1);
        crop.vs[x] = ReadLe16(r + 3);
        crop.hact[x] = ReadLe16(r + 5);
        crop.vact[x] = ReadLe16(r + 7);
        crop.hRange[x] = ReadLe16(r + 9);
        crop.vRange[x] = ReadLe16(r + 11);
    }
    out.push_back({Refresh::InputCrop, input, port});
}

void HandleInputTile(const uint8_t* p, MData& record, const MData&, RefreshEvents& out)
{
    constexpr int kTileSize = 9;  // count, four (input, half)
    const int first = p[0];
    const int length = p[1];
    const int count = p[2];
    // Same bound as the input config reply, with tile numbers.
    if (first >= kTiles || first + count > kTiles) {
        Refuse(0x0617, "tile index out of range");
        return;
    }
    // Tile t sits at its own place in the reply, P4 + t * length.
    if (!RecordsFit(4 + first * length, length, count, kTileSize)) {
        Refuse(0x0617, "tile records run past the payload");
        return;
    }
    for (int t = first; t < first + count; ++t) {
        const uint8_t* r = p + 4 + t * length;
        InputTileCfg& tile = record.M_InputData.tile[t];
        tile.count = r[0];
        for (int k = 0; k < kTileSources; ++k) {
            tile.input[k] = r[1 + 2 * k];
            tile.half[k] = r[2 + 2 * k];
        }
    }
    // One event for the whole reply, with no arguments.
    out.push_back({Refresh::InputTile});
}

void HandleInputEdid(const uint8_t* p, MData& record, const MData&, RefreshEvents& out)
{
    constexpr int kEdidSize = 12;
    const int length = p[1];
    const int count = p[2];
    // Byte 0 is not read; each record names its own input and port.
    if (!RecordsFit(4, length, count, kEdidSize)) {
        Refuse(0x0619, "EDID records run past the payload");
        return;
    }
    // All records are checked first, so a bad index in a later record drops the whole reply,
    // earlier valid records included.
    for (int k = 0; k < count; ++k) {
        const uint8_t* r = p + 4 + k * length;
        if (r[0] >= kInputs || r[1] >= kPorts) {
            Refuse(0x0619, "input or port index out of range");
            return;
        }
    }
    for (int k = 0; k < count; ++k) {
        const uint8_t* r = p + 4 + k * length;
        const int input = r[0];
        const int port = r[1];
        InputEdidCfg& edid = record.M_InputData.edid[input];
        edid.hact[port] = ReadLe16(r + 2);
        edid.vact[port] = ReadLe16(r + 4);
        edid.rate[port] = ReadLe16(r + 6);
        edid.hblank[port] = ReadLe16(r + 8);
        edid.vblank[port] = ReadLe16(r + 10);
        // One event per record: three records raise three events.
        out.push_back({Refresh::InputEdid, input, port});
    }
}

void HandleOutputReso(const uint8_t* p, MData& record, const MData&, RefreshEvents& out)
{
    OutputResoCfg& reso = record.M_OutputData.M_OutputResoCfg;
    reso.outputMode = p[2];
    reso.resoId = p[3];
    // Nine consecutive 16-bit values from byte 4 in this order; entry i reads bytes 4 + 2i, so the
    // last ends at byte 21.
    uint16_t* const timings[] = {&reso.hact, &reso.vact,   &reso.fps,   &reso.htotal, &reso.hsync,
                                 &reso.hbp,  &reso.vtotal, &reso.vsync, &reso.vbp};
    for (size_t i = 0; i < std::size(timings); ++i)
        *timings[i] = ReadLe16(p + 4 + 2 * i);
    out.push_back({Refresh::OutputReso});
}

void HandleOutputWindow(const uint8_t* p, MData& record, const MData&, RefreshEvents& out)
{
    const int id = p[0];
    // The id is a byte, so only the upper bound is checked; the same byte is stored as portID.
    if (id >= kOutputWindows) {
        Refuse(0x0633, "output window out of range");
        return;
    }
    OutputWindowRecord& window = record.M_OutputData.M_OPDisplayCfg[id];
    window.portID = p[0];
    window.onOff = p[1];
    window.hs = ReadLe16(p + 2);
    window.vs = ReadLe16(p + 4);
    window.hact = ReadLe16(p + 6);
    window.vact = ReadLe16(p + 8);
    // Read as 32-bit and reinterpreted as signed, so the mosaic values can be negative.
    window.mosaicHs = static_cast<int32_t>(ReadLe32(p + 10));
    window.mosaicVs = static_cast<int32_t>(ReadLe32(p + 14));
    window.mosaicHact = static_cast<int32_t>(ReadLe32(p + 18));
    window.mosaicVact = static_cast<int32_t>(ReadLe32(p + 22));
    DeviceLog("id:%d MData->M_OutputData.M_OPDisplayCfg[id] OnOff:%d", id, p[1]);
    out.push_back({Refresh::OutputWindow, id});
}

void HandleOutputHdmiSetting(const uint8_t* p, MData& record, const MData&, RefreshEvents& out)
{
    // Only 0xFF and 0x00 carry settings; both write the same fields, and only 0xFF is logged.
    if (p[0] != 0xFF && p[0] != 0x00)
        return;
    HdmiSettingCfg& hdmi = record.M_OutputData.M_HdmiSettingCfg;
    hdmi.colorSpace = p[1];
    hdmi.rgbRange = p[2];
    hdmi.colorDepth = p[3];
    hdmi.hdr = p[4];
    hdmi.dviHdmi = p[5];
    hdmi.outputPort = p[6];
    if (p[0] == 0xFF)
        DeviceLog("HDROnoff:%d", p[4]);
    out.push_back({Refresh::OutputHdmiSetting, 0});
}

void HandleLayerData(const uint8_t* p, MData& record, const MData&, RefreshEvents& out)
{
    // Header bytes: working mode, group in the switch set, layer index within the set or group,
    // and which of the four records follows.
    const int mode = p[0];
    const int group = p[1];
    const int index = p[2];
    const int kind = p[3];
    LayerEntry entry;
    switch (mode) {
    case MOSAIC_MODE:
        if (index < kMosaicLayers)
            entry = EntryOf(record.M_MosaicLayerCfg, index);
        break;
    case SWITCHER_MODE:
        if (group < kSwitchGroups && index < kSwitchGroupLayers)
            entry = EntryOf(record.M_SwitchLayerCfg, group * kSwitchGroupLayers + index);
        break;
    case BACKUP_MODE:
        if (index < kBackupLayers)
            entry = EntryOf(record.M_BackupLayerCfg, index);
        break;
    default:
        return;  // names no layer set
    }
    // An unknown mode or kind returns silently; only a known mode with an out-of-range group or
    // index is logged below.
    if (kind > 3)
        return;
    if (!entry.layer) {
        Refuse(0x0661, "layer or group index out of range");
        return;
    }

    // The record is always written, but events are raised only when the reply's mode is the one
    // the record is working in.
    const bool live = mode == record.M_AllCfg.workMode;
    switch (kind) {
    case 0:
        ReadLayerRecord(p, *entry.layer);
        // Non-mosaic layers store byte 1, the group byte, as bMain; mosaic layers keep their
        // value.
        if (mode != MOSAIC_MODE)
            entry.layer->bMain = p[1];
        if (live)
            out.push_back({Refresh::LayerData, index});
        break;
    case 1:
        ReadPicture(p, *entry.picture);
        // The picture pages show group 1 of the switch set only.
        if (live && !(mode == SWITCHER_MODE && group != 1))
            out.push_back({Refresh::PictureData, index});
        break;
    case 2:
        ReadZoom(p, *entry.zoom);
        if (live)
            out.push_back({Refresh::LayerZoomData, index});
        break;
    case 3:
        ReadChromaKey(p, *entry.chromaKey);
        if (live)
            out.push_back({Refresh::LayerChromaKey, index});
        break;
    }
}

void HandleVideoFormat(const uint8_t* p, MData&, const MData&, RefreshEvents& out)
{
    out.push_back({Refresh::IpBoardVideoFormat, p[0]});
}

void HandleTakeData(const uint8_t* p, MData& record, const MData&, RefreshEvents& out)
{
    // Without the marker, byte 4 is a take status and nothing is written.
    if (!std::equal(std::begin(kTakeMarker), std::end(kTakeMarker), p)) {
        out.push_back({Refresh::TakeStatus, p[4]});
        return;
    }
    constexpr int kItemSize = 2;  // working mode, duration
    const int length = p[4];
    const int count = p[5];
    // Items start at byte 6 and need 2 bytes; length 2 with count 13 ends at 32 and fits, count 14
    // ends at 34 and is refused.
    if (!RecordsFit(6, length, count, kItemSize)) {
        Refuse(0x0701, "take items run past the payload");
        return;
    }
    for (int k = 0; k < count; ++k) {
        const uint8_t* item = p + 6 + k * length;
        // An item naming no known mode is skipped; a later item for the same mode overwrites an
        // earlier one.
        switch (item[0]) {
        case MOSAIC_MODE:
            record.M_MosaicLayerCfg.durationTime = item[1];
            break;
        case SWITCHER_MODE:
            record.M_SwitchLayerCfg.durationTime = item[1];
            break;
        case BACKUP_MODE:
            record.M_BackupLayerCfg.durationTime = item[1];
            break;
        default:
            break;
        }
    }
    out.push_back({Refresh::TakeData});
}

void HandleMachineVer(const uint8_t* p, MData& record, const MData&, RefreshEvents& out)
{
    MachineInfo& info = record.M_MachineInfo;
    const int kind = p[0];
    switch (kind) {
    case VER_MAINBOARD:
    case VER_UIBOARD: {
        // Both boards are stored in board[] at the index equal to their kind byte.
        BoardVersion& board = info.board[kind];
        // versionB comes from bytes 2 and 3, before versionA from bytes 4 and 5.
        board.versionB = ReadLe16(p + 2);
        board.versionA = ReadLe16(p + 4);
        // Exactly as reported, zero bytes included.
        board.buildDate =
            QString::fromLatin1(reinterpret_cast<const char*>(p + 6), kBuildDateLength);
        if (kind == VER_MAINBOARD) {
            // Only the mainboard report carries the switcher type, in the payload's last byte.
            record.M_SwitcherType = p[31];
            DeviceLog("buff[31]:%d", p[31]);
        }
        out.push_back({Refresh::MachineVer, kind});
        break;
    }
    case VER_ELECTRIC:
        // Standard values are read from byte 2 and measured values from byte 16, two bytes each.
        for (int i = 0; i < kVoltages; ++i) {
            info.stdVoltage[i] = ReadLe16(p + 2 + 2 * i);
            info.voltage[i] = ReadLe16(p + 16 + 2 * i);
        }
        out.push_back({Refresh::MachineElectric});
        break;
    case VER_ETHBOARD:
        info.ethVersion = ReadLe16(p + 2);
        out.push_back({Refresh::MachineVer, VER_ETHBOARD});
        break;
    // Other kinds change nothing and raise no event.
    default:
        break;
    }
}
