/*
 * Packs whole tables of a device record into batch areas for EncodeBatch, which picks the table by
 * command type. Each helper walks its table, builds one item payload at a time with the shared
 * single-item payload builders, and hands it to a BatchWriter. The writer turns each payload into
 * a complete short frame, checksum included, and appends it to the area. The layer command gives
 * three areas, mosaic then switch then backup; every other known type gives one.
 */
#include "BatchEncoder.h"

#include "CommandEncoder.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int kCustomResoId = 27;  // the resolution table's custom timing

// Accumulates short frames back to back in one BatchArea and counts them, so the count always
// matches the frames written.
class BatchWriter {
public:
    // Prefills the whole area, so the bytes after the last appended frame keep the fill value.
    BatchWriter() { batch_.area.fill(Frame::kFill); }

    void append(uint16_t code, const Payload& payload)
    {
        // Callers must stay under kLongMaxFrames appends, because frame n is copied to offset n *
        // kShortSize with no bounds check of its own.
        Q_ASSERT(batch_.count < Frame::kLongMaxFrames);
        const ShortFrame frame = BuildShortFrame(code, payload.data());
        std::copy(frame.begin(), frame.end(),
                  batch_.area.begin() + batch_.count * Frame::kShortSize);
        ++batch_.count;
    }

    const BatchArea& result() const { return batch_; }

private:
    BatchArea batch_;
};

// Four frames per layer: record, picture, zoom, chroma key. addressOf(k) gives
// the second address byte and the layer index of set entry k.
template <int N, typename AddressOf>
BatchArea LayerSetBatch(const LayerSet<N>& set, uint8_t mode, AddressOf addressOf)
{
    BatchWriter w;
    for (int k = 0; k < N; ++k) {
        // Each layer gives four consecutive frames in a fixed order, so layer k's record frame
        // sits at frame index 4k.
        const auto [second, index] = addressOf(k);
        w.append(DeviceCode::kLayerItem, LayerRecordPayload(set.layer[k], mode, second, index));
        w.append(DeviceCode::kLayerItem,
                 LayerPicturePayload(set.picture[k], mode, second, index));
        w.append(DeviceCode::kLayerItem, LayerZoomPayload(set.zoom[k], mode, second, index));
        w.append(DeviceCode::kLayerItem, ChromaKeyPayload(set.chromaKey[k], mode, second, index));
    }
    return w.result();
}

using LayerAddress = std::pair<uint8_t, uint8_t>;

std::vector<BatchArea> LayerBatches(const MData& data)
{
    using namespace MDataLimits;
    // The order here is the sending order that the header documents: mosaic, switch, backup.
    return {
        LayerSetBatch(data.M_MosaicLayerCfg, MOSAIC_MODE,
                      [](int k) { return LayerAddress(0, k); }),
        LayerSetBatch(data.M_SwitchLayerCfg, SWITCHER_MODE,
                      [](int k) {
                          // Splits the flat switch index into group and layer within the group;
                          // with a group size of 4, k = 5 gives group 1, layer 1.
                          return LayerAddress(k / kSwitchGroupLayers, k % kSwitchGroupLayers);
                      }),
        LayerSetBatch(data.M_BackupLayerCfg, BACKUP_MODE,
                      [](int k) { return LayerAddress(k, k); }),
    };
}

BatchArea CropBatch(const InputData& inputs)
{
    BatchWriter w;
    // Gives one frame per input and port, kInputs * kPorts in all; each frame carries both halves
    // of that port.
    for (int i = 0; i < MDataLimits::kInputs; ++i)
        for (int port = 0; port < MDataLimits::kPorts; ++port)
            w.append(DeviceCode::kInputCrop, CropPayload(inputs.crop[i], static_cast<uint8_t>(i),
                                                         static_cast<uint8_t>(port)));
    return w.result();
}

BatchArea OutputBatch(const OutputData& outputs)
{
    BatchWriter w;
    const OutputResoCfg& reso = outputs.M_OutputResoCfg;
    // Only the custom resolution id is sent as timing kind 2 (custom with advanced timings); every
    // table resolution is sent as 0, and kind 1 never appears in a batch.
    w.append(DeviceCode::kOutputReso,
             OutputResoPayload(reso, reso.resoId == kCustomResoId ? 2 : 0));
    // The window frames follow the single resolution frame, one per entry, in table order.
    for (const OutputWindowRecord& window : outputs.M_OPDisplayCfg)
        w.append(DeviceCode::kOutputWindow, OutputWindowPayload(window));
    return w.result();
}

BatchArea TaskBatch(const TaskCfg& tasks)
{
    static_assert(MDataLimits::kTasks % 2 == 0, "two tasks per frame");
    BatchWriter w;
    // Pairs tasks j and j + 1 into one frame, giving kTasks / 2 frames.
    for (int j = 0; j < MDataLimits::kTasks; j += 2)
        w.append(DeviceCode::kTask, TaskPayload(tasks.task[j], tasks.task[j + 1]));
    return w.result();
}

}  // namespace

// The vector may hold several areas; an unknown type gives an empty vector, so the caller sends
// nothing.
std::vector<BatchArea> EncodeBatch(const MData& data, int type)
{
    switch (type) {
    case SEND_ALLCROPCMD:
        return {CropBatch(data.M_InputData)};
    case SEND_ALLOUTPUTCMD:
        return {OutputBatch(data.M_OutputData)};
    case SEND_ALLLAYERCMD:
        return LayerBatches(data);
    case SEND_ALLTASKCMD:
        return {TaskBatch(data.M_TaskCfg)};
    default:
        return {};
    }
}
