/*
 * Maps output-window records to grid cells and back, lays out the switched-on records around the
 * first of them, fits window sizes to an output resolution, parses edit text, and converts HDMI
 * setting fields to and from two-button rows. HdmiOutputsInUse decides whether the records from
 * kFirstHdmi up are in play, and RecordOfCell, CellOfRecord and LayoutRange all shift by
 * kFirstHdmi on that one answer, so they agree with each other. HdmiButtonOf reads a field through
 * HdmiField and finds which of the row's two button values matches it, and SetHdmiField writes a
 * value back. The functions keep no state between calls.
 */
#include "OutputWindowRules.h"

#include "WorkModeNames.h"

#include <QCoreApplication>

#include <algorithm>

namespace OutputWindowRules {

// Switcher mode uses the HDMI records whatever the output mode. Mosaic and backup use them only
// when the output mode is HDMI, and any other work mode uses the lower records.
bool HdmiOutputsInUse(int workMode, int outputMode)
{
    if (workMode == SWITCHER_MODE)
        return true;
    return (workMode == MOSAIC_MODE || workMode == BACKUP_MODE) && outputMode == HDMI_MODE;
}

int RecordOfCell(int cell, int workMode, int outputMode)
{
    // With HDMI in use, cell 0 becomes record kFirstHdmi. A result outside 0..kWindows-1 gives -1,
    // so a caller can test for it before indexing the records.
    const int record = HdmiOutputsInUse(workMode, outputMode) ? cell + kFirstHdmi : cell;
    return record >= 0 && record < kWindows ? record : -1;
}

int CellOfRecord(int record, int workMode, int outputMode)
{
    // This has no range check: with HDMI in use, a record below kFirstHdmi gives a negative cell.
    return HdmiOutputsInUse(workMode, outputMode) ? record - kFirstHdmi : record;
}

Range LayoutRange(int workMode, int outputMode)
{
    if (HdmiOutputsInUse(workMode, outputMode))
        return {kFirstHdmi, kWindows - 1};
    return {0, kFirstHdmi - 1};
}

QVector<int> Arrange(OutputWindowRecord* w, Range range, Layout layout)
{
    QVector<int> on;
    // The bounds are clamped to the record array, so a range wider than the records never indexes
    // outside w.
    for (int i = std::max(range.first, 0); i <= std::min(range.last, kWindows - 1); ++i) {
        if (w[i].onOff)
            on.append(i);
    }
    if (on.isEmpty())
        return on;
    // The first switched-on record is the anchor and is never moved. The others are placed from
    // its right and bottom edges.
    const OutputWindowRecord& anchor = w[on.first()];
    const int right = anchor.mosaicHs + anchor.mosaicHact;
    const int bottom = anchor.mosaicVs + anchor.mosaicVact;
    int x = right;
    int y = bottom;
    for (int k = 1; k < on.size(); ++k) {
        const int i = on[k];
        OutputWindowRecord& o = w[i];
        switch (layout) {
        case Layout::Horizontal:
            o.mosaicHs = x;
            o.mosaicVs = anchor.mosaicVs;
            // Each window starts where the previous one ended. For example, an anchor at Hs 0 and
            // width 1920 followed by widths 1280 and 640 puts the next two at Hs 1920 and 3200.
            x += o.mosaicHact;
            break;
        case Layout::Vertical:
            o.mosaicVs = y;
            o.mosaicHs = anchor.mosaicHs;
            y += o.mosaicVact;
            break;
        case Layout::Grid:
            // The outputs meet at the anchor's lower right corner: odd
            // records to its right, even ones below it.
            if (i % 2 == 1) {
                // The parity is that of the record index i, not of its place in on. Record
                // range.first+1 is raised by its own height so its bottom meets the anchor's
                // bottom edge.
                o.mosaicHs = right;
                o.mosaicVs = i == range.first + 1 ? bottom - o.mosaicVact : bottom;
            } else {
                // An even record ends at the anchor's right edge: it starts its own width to the
                // left of it.
                o.mosaicHs = right - o.mosaicHact;
                o.mosaicVs = bottom;
            }
            break;
        }
    }
    // Holds the indices of the switched-on records in order, anchor first. An empty result means
    // no record was moved.
    return on;
}

Size ClipToOutput(int width, int height, const OutputResoCfg& reso)
{
    // Each side is clipped on its own, and clipped is set if either side was too large. For
    // example, 4000x1000 on a 3840x2160 output gives 3840x1000 with clipped true.
    Size s{width, height, false};
    if (s.width > reso.hact) {
        s.width = reso.hact;
        s.clipped = true;
    }
    if (s.height > reso.vact) {
        s.height = reso.vact;
        s.clipped = true;
    }
    return s;
}

void Reset(OutputWindowRecord& w, const OutputResoCfg& reso)
{
    // The reset size is kResetWidth x kResetHeight, cut down to the output's active size. Both the
    // mosaic and raster fields get it, at origin 0,0.
    const int width = std::min<int>(kResetWidth, reso.hact);
    const int height = std::min<int>(kResetHeight, reso.vact);
    w.mosaicHs = 0;
    w.mosaicVs = 0;
    w.mosaicHact = width;
    w.mosaicVact = height;
    w.hs = 0;
    w.vs = 0;
    w.hact = uint16_t(width);
    w.vact = uint16_t(height);
}

int EditValue(const QString& text)
{
    bool ok = false;
    // Empty or non-numeric text gives 0, not an error.
    const int v = text.trimmed().toInt(&ok, 10);
    return ok ? v : 0;
}

uint16_t RasterPosition(int value)
{
    // Clamps the value to 0..kMaxPosition before narrowing it to 16 bits, so a negative value
    // becomes 0.
    return uint16_t(std::clamp(value, 0, kMaxPosition));
}

// Each row holds two button object names and the field value each button stands for. In the RGB
// range and HDR rows the first button carries 1.
const HdmiButtons kHdmiRowButtons[kHdmiRows] = {
    {"pushButton", "pushButton_2", {0, 1}},  // colour space: RGB444, YUV444
    {"pushButton_3", "pushButton_4", {0, 1}},  // colour depth: 8 bit, 10 bit
    {"pushButton_5", "pushButton_6", {1, 0}},  // RGB range: Limited, Full
    {"pushButton_13", "pushButton_12", {1, 0}},  // HDR: ON, OFF
    {"pushButton_17", "pushButton_18", {0, 1}},  // signal: DVI, HDMI
    {"pushButton_19", "pushButton_20", {0, 1}},  // output port: DVI, HDMI
};

int HdmiField(const HdmiSettingCfg& c, int row)
{
    switch (row) {
    case ColorSpace:
        return c.colorSpace;
    case ColorDepth:
        return c.colorDepth;
    case RgbRange:
        return c.rgbRange;
    case Hdr:
        return c.hdr;
    case DviHdmi:
        return c.dviHdmi;
    case OutputPort:
        return c.outputPort;
    default:
        // An unknown row gives -1. That value matches no button, so HdmiButtonOf also returns -1.
        return -1;
    }
}

void SetHdmiField(HdmiSettingCfg& c, int row, int value)
{
    switch (row) {
    case ColorSpace:
        c.colorSpace = value;
        break;
    case ColorDepth:
        c.colorDepth = value;
        break;
    case RgbRange:
        c.rgbRange = value;
        break;
    case Hdr:
        c.hdr = uint8_t(value);
        break;
    case DviHdmi:
        c.dviHdmi = uint8_t(value);
        break;
    case OutputPort:
        c.outputPort = uint8_t(value);
        break;
    default:
        break;
    }
}

int HdmiButtonOf(const HdmiSettingCfg& c, int row)
{
    if (row < 0 || row >= kHdmiRows)
        return -1;
    const int v = HdmiField(c, row);
    // Returns the first button whose value equals the stored field, or -1 when the field holds
    // neither value.
    for (int b = 0; b < 2; ++b) {
        if (kHdmiRowButtons[row].value[b] == v)
            return b;
    }
    return -1;
}

SwitcherVariant VariantOf(int switcherType)
{
    // The name comes from WorkModeNames for every type. QT_TRANSLATE_NOOP only marks the port
    // label for translation in the OpParamSet context and returns it untranslated. Types 3 and 4
    // clear the third flag, only type 1 sets the last, and types 3 and unlisted ones get an empty
    // label.
    const char* name = WorkModeNames::SwitcherName(switcherType);
    switch (switcherType) {
    case 0:
        return {name, QT_TRANSLATE_NOOP("OpParamSet", "HDMI"), true, false};
    case 1:
        return {name, QT_TRANSLATE_NOOP("OpParamSet", "DP"), true, true};
    case 4:
        return {name, QT_TRANSLATE_NOOP("OpParamSet", "HDMI"), false, false};
    case 3:
        return {name, "", false, false};
    default:
        return {name, "", true, false};
    }
}

}  // namespace OutputWindowRules
