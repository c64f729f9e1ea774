/*
 * Pure rules used by the input panels. SpanRules keeps a crop span (position, size, range) inside
 * its range, and EdidRules limits EDID timing by a pixel clock and fixed bounds. PortRules,
 * TileRules and HalfRules read the record for the active port, for the sources a tile may combine
 * and for whether an input has a second half. None of them changes the record; each takes the
 * record or the values it needs and returns a result.
 */
#include "InputRules.h"

#include <QtGlobal>

#include <algorithm>
#include <climits>
#include <cmath>

namespace SpanRules {

namespace {
uint16_t Clamp16(double v)
{
    // Values below 0 become 0 and values above 65535 become 65535 before the cast.
    return uint16_t(std::clamp(v, 0.0, 65535.0));
}
}  // namespace

// A record from the device may already hold a window past its range; the
// fields are unsigned, so every difference is taken only where it cannot go
// below zero, and such a window is brought back whole: at 0, as wide as the
// range.
Span SetPosition(Span s, uint16_t value)
{
    s.pos = value;
    if (int(s.pos) + s.size > s.range) {
        if (s.size <= s.range) {
            // Example: range 1920 and size 800, with the position set to 1500. Since 2300 is past
            // the range, the position becomes 1120.
            s.pos = uint16_t(s.range - s.size);
        } else {
            s.pos = 0;
            s.size = s.range;
        }
    }
    return s;
}

Span SetSize(Span s, uint16_t value, uint16_t minSize)
{
    // The size is never below minSize. Example: position 1000 and range 1920, with the size set to
    // 1200, gives a size of 920.
    s.size = std::max(value, minSize);
    if (int(s.pos) + s.size > s.range) {
        if (s.pos <= s.range) {
            s.size = uint16_t(s.range - s.pos);
        } else {
            s.pos = 0;
            s.size = s.range;
        }
    }
    return s;
}

Span SetRange(Span s, uint16_t value, uint16_t minSize)
{
    s.range = std::max(value, minSize);
    if (int(s.pos) + s.size > s.range) {
        // A window at 0 follows the range. A window that no longer fits is moved left, and one
        // wider than the range is cut to it at 0. Example: position 800 and size 640, with the
        // range set to 1280, moves the position to 640.
        if (s.pos == 0) {
            s.size = s.range;
        } else if (s.size > s.range) {
            s.size = s.range;
            s.pos = 0;
        } else {
            s.pos = uint16_t(s.range - s.size);
        }
    }
    return s;
}

Span MatchTo(Span s, int size)
{
    const uint16_t range = Clamp16(size);
    // A span without range has no scale, so it becomes an empty window at 0 in the new range.
    if (s.range == 0)
        return {0, 0, range};
    const double scale = double(size) / double(s.range);
    s.pos = Clamp16(std::trunc(s.pos * scale));
    // Both values are truncated, and the size never exceeds the new range.
    s.size = Clamp16(std::min(std::trunc(s.size * scale), double(size)));
    s.range = range;
    return s;
}

}  // namespace SpanRules

namespace EdidRules {

namespace {
constexpr double kClock = 297000000.0;
constexpr double kClockV2 = 594000000.0;
// Blanking assumed while the advanced fields are hidden.
constexpr int kHblankDefault = 280;
constexpr int kVblankDefault = 45;
constexpr int kMinActive = 320;
constexpr int kMaxHeight = 2176;
constexpr double kMinRate = 23.0;
constexpr double kMaxRate = 121.0;

int Hb(const Fields& f)
{
    return f.advanced ? f.hblank : kHblankDefault;
}

int Vb(const Fields& f)
{
    return f.advanced ? f.vblank : kVblankDefault;
}
}  // namespace

double PixelClock(const Port& port)
{
    // A port of version 2 gets the higher clock; a port that is not present uses the lower one.
    return port.present && port.version == 2 ? kClockV2 : kClock;
}

int MaxWidth(const Port& port)
{
    if (!port.present)
        return 8192;
    // Version 2 ports of type 2 stop at 4088. Other versions stop at 3840 for types 2 and 4.
    // Everything else, including a port that is not present, stops at 8192.
    if (port.version == 2)
        return port.type == 2 ? 4088 : 8192;
    return port.type == 2 || port.type == 4 ? 3840 : 8192;
}

// A rate of 0 (an empty field) gives no clock limit: the bounds alone apply.
int LimitWidth(const Fields& f, const Port& port)
{
    int h = f.hact;
    const double divisor = double(f.vact + Vb(f)) * f.rate;
    if (divisor > 0) {
        const double limit = std::trunc(PixelClock(port) / divisor);
        if (h + Hb(f) > limit)
            h = int(std::max(limit - Hb(f), double(INT_MIN / 2)));
    }
    // A width below 320 gives 320; a width above the port's maximum gives that maximum.
    if (h < kMinActive)
        return kMinActive;
    return std::min(h, MaxWidth(port));
}

int LimitHeight(const Fields& f, const Port& port)
{
    int v = f.vact;
    const double divisor = double(f.hact + Hb(f)) * f.rate;
    if (divisor > 0) {
        const double limit = std::trunc(PixelClock(port) / divisor);
        if (v + Vb(f) > limit)
            v = int(std::max(limit - Vb(f), double(INT_MIN / 2)));
    }
    // The height is held to 320..2176 after the clock limit, so 2176 wins over a larger clock
    // limit and 320 over a smaller one.
    return std::max(std::min(v, kMaxHeight), kMinActive);
}

// The total size in 64 bits: the blanking fields have no validator and a
// product of large values would overflow 32.
double LimitRate(const Fields& f, const Port& port)
{
    double rate = std::min(std::max(f.rate, kMinRate), kMaxRate);
    // Example: 1920 + 280 by 1080 + 45 is 2475000 pixels, and 297000000 / 2475000 = 120, so an
    // entered 121 becomes 120. An empty field, with rate 0, first becomes 23.
    const long long total = (long long)(f.hact + Hb(f)) * (long long)(f.vact + Vb(f));
    if (total > 0)
        rate = std::min(rate, PixelClock(port) / double(total));
    return rate;
}

int LimitHblank(int value)
{
    return qBound(32, value, 960);
}

int LimitVblank(int value)
{
    return qBound(8, value, 512);
}

QString RateText(double hz)
{
    // The text has up to six significant digits and no trailing zeros: 59.94 gives "59.94" and 60
    // gives "60".
    return QString::number(hz, 'g', 6);
}

uint16_t RateToRecord(double hz)
{
    // The rate is stored in hundredths, rounded and held to 16 bits, so 59.94 gives 5994.
    return uint16_t(qBound(0.0, std::round(hz * 100.0), 65535.0));
}

}  // namespace EdidRules

namespace PortRules {

int ActivePort(const MData& data, int input)
{
    if (input < 0 || input >= MDataLimits::kInputs)
        return -1;
    const int port = data.M_InputData.port[input].actId;
    // An actId that the tables have no entry for gives -1.
    return port < MDataLimits::kPorts ? port : -1;
}

Traits TraitsOf(const MData& data, int source)
{
    Traits t;
    const int port = ActivePort(data, source);
    // With no active port, the default Traits are returned.
    if (port < 0)
        return t;
    t.twoHalves = HalfRules::TwoHalves(data, source, port);
    t.type = data.M_InputData.port[source].inputType[port];
    return t;
}

}  // namespace PortRules

namespace TileRules {

namespace {
// Sources 4..7 map to input 4 left and right, then input 5 left and right.
constexpr int kSourceInput[4] = {4, 4, 5, 5};
constexpr int kSourceHalf[4] = {0, 1, 0, 1};
}  // namespace

int SourceInput(int source)
{
    if (source >= 0 && source < 4)
        return source;
    if (source >= 4 && source < kSources)
        return kSourceInput[source - 4];
    // Any other source falls back to input 0.
    return 0;
}

int SourceHalf(int source)
{
    if (source >= 4 && source < kSources)
        return kSourceHalf[source - 4];
    return 0;
}

int SourceFor(int input, int half)
{
    if (input < 0 || input >= MDataLimits::kInputs)
        return -1;
    if (input < 4)
        return input;
    // This is the inverse of SourceInput and SourceHalf. Input 4 with half 1 gives 5, and input 5
    // with half 0 gives 6; inputs 0..3 ignore the half.
    return (input == 4 ? 4 : 6) + (half != 0 ? 1 : 0);
}

SourceSignal SignalOf(const MData& data, int source)
{
    const int input = SourceInput(source);
    const int half = SourceHalf(source);
    const int port = PortRules::ActivePort(data, input);
    SourceSignal s;
    // An active port the records have no entry for has no signal.
    if (port < 0)
        return s;
    const InputSignalInfo& info = data.M_InputData.signal[input];
    s.width = info.width[half][port];
    s.height = info.height[half][port];
    s.interlaced = info.interlaced[half][port];
    return s;
}

bool IsValid(const MData& data, int count, const uint8_t s[4])
{
    if (count < 2 || count > 4)
        return false;
    const uint8_t mode = uint8_t(data.M_AllCfg.workMode);
    // The switcher mode accepts exactly two sources.
    if (mode == SWITCHER_MODE && count != 2)
        return false;
    const SourceSignal first = SignalOf(data, s[0]);
    // The backup scaler takes four sources only up to 2048 pixels wide.
    if (mode == BACKUP_MODE && first.width > 2048 && count > 2)
        return false;
    for (int i = 0; i < count; ++i) {
        // Each source must be a known one, carry a progressive signal with non-zero size and match
        // the first source's width and height.
        if (s[i] >= kSources)
            return false;
        const SourceSignal sig = SignalOf(data, s[i]);
        if (sig.width == 0 || sig.height == 0 || sig.interlaced)
            return false;
        if (i > 0 && (sig.width != first.width || sig.height != first.height))
            return false;
    }
    return true;
}

Slots SlotsOf(const MData& data, int tile, const Slots& held)
{
    Slots s;
    s.fill(kNoSource);
    if (tile < 0 || tile >= MDataLimits::kTiles)
        return s;
    const InputTileCfg& t = data.M_InputData.tile[tile];
    if (t.count < 2 || t.count > 4)
        return s;
    for (int i = 0; i < t.count; ++i) {
        const int in = t.input[i];
        // An input the record has no entry for is not drawn again.
        s[i] = in >= 0 && in < MDataLimits::kInputs ? uint8_t(SourceFor(in, t.half[i] != 0 ? 1 : 0))
                                                    : held[i];
    }
    return s;
}

bool SlotsValid(const MData& data, const Slots& sources)
{
    int filled = 0;
    // Counts the slots that hold a source and checks that many from the front, so filled slots are
    // taken to come first.
    for (uint8_t v : sources)
        filled += v < kSources ? 1 : 0;
    return IsValid(data, filled, sources.data());
}

bool TileValid(const MData& data, int tile, const Slots& held)
{
    if (tile < 0 || tile >= MDataLimits::kTiles)
        return false;
    const int count = data.M_InputData.tile[tile].count;
    // The record's count is checked before the slots that are built from it.
    return count >= 2 && count <= 4 && SlotsValid(data, SlotsOf(data, tile, held));
}

}  // namespace TileRules

namespace HalfRules {

bool HasSignal(const MData& data, int input, int half, int port)
{
    if (input < 0 || input >= MDataLimits::kInputs || half < 0 || half >= MDataLimits::kHalves ||
        port < 0 || port >= MDataLimits::kPorts)
        return false;
    const InputSignalInfo& s = data.M_InputData.signal[input];
    // A port has a signal on a half only when both width and height are non-zero.
    return s.width[half][port] != 0 && s.height[half][port] != 0;
}

bool TwoHalves(const MData& data, int input, int port)
{
    // An input has two halves on a port when its right half, half 1, has a signal.
    return HasSignal(data, input, 1, port);
}

bool TwoHalvesOnActivePort(const MData& data, int input)
{
    return TwoHalves(data, input, PortRules::ActivePort(data, input));
}

bool WideOnActivePort(const MData& data, int input)
{
    const int port = PortRules::ActivePort(data, input);
    if (port < 0)
        return false;
    const InputSignalInfo& s = data.M_InputData.signal[input];
    // Only the width is checked on both halves, not the height.
    return s.width[0][port] != 0 && s.width[1][port] != 0;
}

bool ShownSplit(const MData& data, int input, int port)
{
    // The bounds checks in TwoHalves run first, so chnlId is indexed only with a valid input and
    // port.
    return TwoHalves(data, input, port) && data.M_InputData.port[input].chnlId[port] == 2;
}

bool ListsHalves(const MData& data, int input, int port)
{
    // Only inputs 4 and 5 qualify, and only on ports whose chnlId is 2. The port is bounded before
    // it indexes chnlId.
    return (input == 4 || input == 5) && port >= 0 && port < MDataLimits::kPorts &&
           data.M_InputData.port[input].chnlId[port] == 2;
}

bool HasRightHalfEntry(const MData& data, int input, int port)
{
    return ListsHalves(data, input, port) && TwoHalves(data, input, port);
}

}  // namespace HalfRules
