// The limits of the input page's panels and the input rules, apart from any
// widget: the crop window of a port (a window in a range, as the layer
// page's zoom window is), the EDID timing a port offers, which
// sources may form a tile in each working mode, and when an input delivers
// its picture as two halves.
#pragma once

#include "MData.h"

#include <QString>

#include <array>
#include <cstdint>

// One direction of a window that a panel places inside a range: the crop
// window of an input port here, the zoom window of a layer on the layer page.
namespace SpanRules {

// Position and size inside the range.
struct Span {
    uint16_t pos = 0;
    uint16_t size = 0;
    uint16_t range = 0;
};

// Each rule stores the typed value and then brings position + size back
// within the range. The position edit keeps the size, the size edit the
// position, the range edit the size where it can. A size or range below the
// panel's minimum (the smallest window its device takes) is raised to it
// first.
Span SetPosition(Span s, uint16_t value);
Span SetSize(Span s, uint16_t value, uint16_t minSize);
Span SetRange(Span s, uint16_t value, uint16_t minSize);

// "Match To Input": the window keeps its place and proportion while the range
// becomes the source's size (held to 16 bits). A window without range has
// nothing to keep: position and size become 0.
Span MatchTo(Span s, int size);

}  // namespace SpanRules

namespace CropRules {

// The device refuses crop windows smaller than this in either direction.
constexpr uint16_t kMinSize = 64;

}  // namespace CropRules

namespace EdidRules {

// What the limits of one port depend on.
struct Port {
    bool present = true;  // false: no current record
    int version = 0;  // CHNLID
    int type = 1;  // INPUTTYPE
};

struct Fields {
    int hact = 0;
    int vact = 0;
    double rate = 0;  // Hz
    int hblank = 0;
    int vblank = 0;
    bool advanced = false;  // the blanking fields count only while shown
};

double PixelClock(const Port& port);
int MaxWidth(const Port& port);

int LimitWidth(const Fields& f, const Port& port);
int LimitHeight(const Fields& f, const Port& port);
double LimitRate(const Fields& f, const Port& port);
int LimitHblank(int value);
int LimitVblank(int value);

// The rate as the field shows it: shortest form, six significant digits.
QString RateText(double hz);
// The rate in hundredths of a hertz as the record keeps it, rounded: the
// field's 59.94 is 5994 (truncating the binary product would give 5993).
uint16_t RateToRecord(double hz);

}  // namespace EdidRules

namespace PortRules {

// The input's active port (ACTID); -1 for an input outside the record or an
// active port the device names past the three the record has entries for.
int ActivePort(const MData& data, int input);

// What a choice of layer source (0..5 an input, 6 and 7 a tile) carries
// besides its index: whether the input delivers two halves on its active
// port, and that port's type (INPUTTYPE). A tile, or an input without a
// usable active port, carries neither (false, -1).
struct Traits {
    bool twoHalves = false;
    int type = -1;
};
Traits TraitsOf(const MData& data, int source);

}  // namespace PortRules

namespace TileRules {

constexpr uint8_t kNoSource = 255;
constexpr int kSources = 8;

// Input index and half of a tile source 0..7; any other value is input 0,
// half 0.
int SourceInput(int source);
int SourceHalf(int source);
// The source that shows (input, half); -1 for an input outside 0..5.
int SourceFor(int input, int half);

// What the rule needs to know of each source: the signal on the active port
// of its input, for its half.
struct SourceSignal {
    uint16_t width = 0;
    uint16_t height = 0;
    bool interlaced = false;
};
SourceSignal SignalOf(const MData& data, int source);

// May these sources (the first count of s) form a tile in this working mode?
// Switcher: exactly two. Backup: a third or fourth source only while the
// first is at most 2048 wide. Every source has a progressive signal of the
// first one's size.
bool IsValid(const MData& data, int count, const uint8_t s[4]);

// The slot sources a tile cell takes from the record's tile (0 or 1): with a
// count of 2..4, the slots below count get the sources of their (input,
// half), a slot whose input lies outside 0..5 keeping the one the cell holds
// (held); every other slot is empty. Any other count empties all four.
using Slots = std::array<uint8_t, 4>;
Slots SlotsOf(const MData& data, int tile, const Slots& held);
// Whether the slots make a usable tile: IsValid over the filled slots' number
// and the four in slot order.
bool SlotsValid(const MData& data, const Slots& sources);
// The record's tile as its cell shows it: is it usable?
bool TileValid(const MData& data, int tile, const Slots& held);

}  // namespace TileRules

namespace HalfRules {

// Half (0 left, 1 right) of input has a signal on port: the device reports
// it a width and a height. False for an input, half or port outside the
// record: the indices come from the device.
bool HasSignal(const MData& data, int input, int half, int port);

// Input delivers its picture as two halves on port: the right half has a
// signal of its own.
bool TwoHalves(const MData& data, int input, int port);
// The same on the input's active port; false while the device names an
// active port outside the record.
bool TwoHalvesOnActivePort(const MData& data, int input);

// The tile cell's slot text marks a left half ("-L") where both halves of
// the input's active port have a width: the tile editor looks at the widths
// alone.
bool WideOnActivePort(const MData& data, int input);

// The pages show the halves apart ("-L", "-R") where a version-2 port
// (CHNLID 2) delivers two halves.
bool ShownSplit(const MData& data, int input, int port);
// The layer panel's list shows halves only for inputs 5 and 6 (indices 4
// and 5), and only on a version-2 port.
bool ListsHalves(const MData& data, int input, int port);
// ... and has their right-half entries while such a port delivers two halves.
bool HasRightHalfEntry(const MData& data, int input, int port);

}  // namespace HalfRules
