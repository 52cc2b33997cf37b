#include "gfx/FindPicture.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace gfx {

namespace {

constexpr std::uint32_t kRgb = 0x00FFFFFFu;

// A probe is a run of one row of the picture, looked for in the shot as it is. It must change
// colour often along its length, or it would match all over a plain part of the shot, and often
// from the rows above and below, or it would match at each row of a band whose rows are alike.
constexpr int kProbeLength = 32;
constexpr int kMinChanges = 10;
// The picture is cut into this many bands each way, and each part gives its most changeful run
// as a probe: one of them lies on the shot however the picture hangs off its edges.
constexpr int kBands = 2;

// Each of the three sets of pixels a place is checked over holds about this many; fewer than
// the least makes a picture too plain to place.
constexpr std::size_t kSetSize = 1536;
constexpr std::size_t kLeastSetSize = 64;
// A place is taken when no more than this share (per mille) of any set differs there...
constexpr std::size_t kAcceptPerMille = 50;
// ...and no other place comes within this share: two near answers make neither sure.
constexpr std::size_t kRivalPerMille = 200;
// Places matching a probe beyond this many mean a picture made of repeats.
constexpr std::size_t kMostCandidates = 256;

// How far each of red, green and blue may be off and still count as the same: a compositor may
// blend a window that is all but opaque, or round its colours on the way to the display.
constexpr int kTolerance = 2;

bool Same(std::uint32_t a, std::uint32_t b) {
    for (int shift = 0; shift <= 16; shift += 8) {
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (d > kTolerance || d < -kTolerance) return false;
    }
    return true;
}

struct Probe {
    int X = 0;
    int Y = 0;
    int Length = 0;
    // The fewer of its changes along the row and across it.
    int Changes = -1;
    // The run's pixel looked for first: the one whose colour is the picture's rarest.
    int Anchor = 0;
};

using Samples = std::vector<base::Point>;

// The checks: a grid over the whole picture, which sees a wrong ground; the pixels that differ
// from the one above or below, which a place a row or more off gets wrong; and those that
// differ from the one left or right, which a place a column or more off gets wrong.
struct Checks {
    Samples Grid;
    Samples Rows;
    Samples Columns;
};

Checks MakeChecks(ConstSurface p) {
    Checks checks;
    const std::size_t area = static_cast<std::size_t>(p.Width) * static_cast<std::size_t>(p.Height);
    int step = 1;
    while (area / (static_cast<std::size_t>(step) * step) > kSetSize) ++step;
    for (int y = step / 2; y < p.Height; y += step)
        for (int x = step / 2; x < p.Width; x += step) checks.Grid.push_back({x, y});

    auto edgeAcross = [&](int x, int y) {
        const std::uint32_t c = p.Row(y)[x];
        return (y > 0 && !Same(c, p.Row(y - 1)[x])) || (y + 1 < p.Height && !Same(c, p.Row(y + 1)[x]));
    };
    auto edgeAlong = [&](int x, int y) {
        const std::uint32_t* row = p.Row(y);
        return (x > 0 && !Same(row[x], row[x - 1])) || (x + 1 < p.Width && !Same(row[x], row[x + 1]));
    };
    std::size_t across = 0, along = 0;
    for (int y = 0; y < p.Height; ++y)
        for (int x = 0; x < p.Width; ++x) {
            across += edgeAcross(x, y);
            along += edgeAlong(x, y);
        }
    // Every n-th of each kind, spread over the whole picture.
    const std::size_t everyAcross = std::max<std::size_t>(1, across / kSetSize);
    const std::size_t everyAlong = std::max<std::size_t>(1, along / kSetSize);
    std::size_t seenAcross = 0, seenAlong = 0;
    for (int y = 0; y < p.Height; ++y)
        for (int x = 0; x < p.Width; ++x) {
            if (edgeAcross(x, y) && seenAcross++ % everyAcross == 0) checks.Rows.push_back({x, y});
            if (edgeAlong(x, y) && seenAlong++ % everyAlong == 0) checks.Columns.push_back({x, y});
        }
    return checks;
}

std::vector<Probe> ChooseProbes(ConstSurface p, const Samples& grid) {
    const int length = std::min(kProbeLength, p.Width);
    std::vector<Probe> best(kBands * kBands);
    std::vector<int> along(static_cast<std::size_t>(p.Width)), across(static_cast<std::size_t>(p.Width));
    for (int y = 0; y < p.Height; ++y) {
        const std::uint32_t* row = p.Row(y);
        const std::uint32_t* above = y > 0 ? p.Row(y - 1) : nullptr;
        const std::uint32_t* below = y + 1 < p.Height ? p.Row(y + 1) : nullptr;
        for (int x = 0; x < p.Width; ++x) {
            along[x] = x + 1 < p.Width && !Same(row[x], row[x + 1]);
            across[x] = (above && !Same(row[x], above[x])) || (below && !Same(row[x], below[x]));
        }
        const int band = y * kBands / p.Height;
        // The changes along and across the run starting at x, slid along the row.
        int changes = 0, changesAcross = 0;
        for (int x = 0; x + 1 < length; ++x) changes += along[x];
        for (int x = 0; x < length; ++x) changesAcross += across[x];
        for (int x = 0; x + length <= p.Width; ++x) {
            if (x > 0) {
                changes += along[x + length - 2] - along[x - 1];
                changesAcross += across[x + length - 1] - across[x - 1];
            }
            const int score = std::min(changes, changesAcross);
            Probe& b = best[static_cast<std::size_t>(band * kBands + x * kBands / p.Width)];
            if (score > b.Changes) b = Probe{x, y, length, score, 0};
        }
    }

    std::vector<std::uint32_t> colours;
    colours.reserve(grid.size());
    for (const base::Point& s : grid) colours.push_back(p.Row(s.Y)[s.X] & kRgb);
    std::sort(colours.begin(), colours.end());
    std::vector<Probe> probes;
    for (Probe& probe : best) {
        if (probe.Changes < kMinChanges) continue;
        std::ptrdiff_t rarest = -1;
        for (int i = 0; i < probe.Length; ++i) {
            const std::uint32_t c = p.Row(probe.Y)[probe.X + i] & kRgb;
            const auto [from, to] = std::equal_range(colours.begin(), colours.end(), c);
            if (rarest < 0 || to - from < rarest) {
                rarest = to - from;
                probe.Anchor = i;
            }
        }
        probes.push_back(probe);
    }
    return probes;
}

// Whether at least half of a picture at this place lies on the shot.
bool MostlyOn(ConstSurface shot, ConstSurface p, base::Point at) {
    const long long w = std::min(at.X + p.Width, shot.Width) - std::max(at.X, 0);
    const long long h = std::min(at.Y + p.Height, shot.Height) - std::max(at.Y, 0);
    return w > 0 && h > 0 && 2 * w * h >= static_cast<long long>(p.Width) * p.Height;
}

// The first x from from to to (inclusive) at which row has the colour c (as Same takes it), or
// past to when there is none. The scan that most of the search's time goes on: eight pixels at
// a time where the processor can.
int NextOf(const std::uint32_t* row, int from, int to, std::uint32_t c) {
    int x = from;
#if defined(__SSE2__)
    const __m128i rgb = _mm_set1_epi32(static_cast<int>(kRgb));
    const __m128i want = _mm_set1_epi32(static_cast<int>(c));
    const __m128i tolerance = _mm_set1_epi8(static_cast<char>(kTolerance));
    const __m128i zero = _mm_setzero_si128();
    // All ones in the pixels whose three colour bytes are each within the tolerance of c's.
    auto near = [&](__m128i v) {
        const __m128i off = _mm_or_si128(_mm_subs_epu8(v, want), _mm_subs_epu8(want, v));
        const __m128i within = _mm_cmpeq_epi8(_mm_subs_epu8(off, tolerance), zero);
        return _mm_cmpeq_epi32(_mm_and_si128(within, rgb), rgb);
    };
    for (; x + 7 <= to; x += 8) {
        const __m128i hitA = near(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x)));
        const __m128i hitB = near(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x + 4)));
        if (_mm_movemask_epi8(_mm_or_si128(hitA, hitB)) == 0) continue;
        const int first = _mm_movemask_epi8(hitA);
        return first ? x + __builtin_ctz(static_cast<unsigned>(first)) / 4
                     : x + 4 + __builtin_ctz(static_cast<unsigned>(_mm_movemask_epi8(hitB))) / 4;
    }
#endif
    while (x <= to && !Same(row[x], c)) ++x;
    return x;
}

// Adds to places every place of the picture at which the probe's run is in the shot exactly;
// false once there are too many to be told apart.
bool FindProbe(ConstSurface shot, ConstSurface p, const Probe& probe, std::vector<base::Point>& places) {
    if (probe.Length > shot.Width) return true;
    const std::uint32_t* run = p.Row(probe.Y) + probe.X;
    const std::uint32_t anchor = run[probe.Anchor];
    for (int y = 0; y < shot.Height; ++y) {
        const std::uint32_t* row = shot.Row(y);
        const int last = shot.Width - probe.Length + probe.Anchor;
        for (int x = NextOf(row, probe.Anchor, last, anchor); x <= last; x = NextOf(row, x + 1, last, anchor)) {
            const std::uint32_t* at = row + x - probe.Anchor;
            int i = 0;
            while (i < probe.Length && Same(at[i], run[i])) ++i;
            if (i < probe.Length) continue;
            const base::Point place{x - probe.Anchor - probe.X, y - probe.Y};
            if (!MostlyOn(shot, p, place) || std::find(places.begin(), places.end(), place) != places.end()) continue;
            if (places.size() == kMostCandidates) return false;
            places.push_back(place);
        }
    }
    return true;
}

// The share (per mille) of one set that differs at a place, counting only what lies on the
// shot; past kRivalPerMille it stops counting and gives more than that.
std::size_t Differing(ConstSurface shot, ConstSurface p, base::Point at, const Samples& set) {
    const std::size_t far = kRivalPerMille + 1;
    const std::size_t giveUp = set.size() * kRivalPerMille / 1000;
    std::size_t on = 0, differ = 0;
    for (const base::Point& s : set) {
        const int x = at.X + s.X, y = at.Y + s.Y;
        if (!shot.Contains(x, y)) continue;
        ++on;
        if (!Same(shot.Row(y)[x], p.Row(s.Y)[s.X]) && ++differ > giveUp) return far;
    }
    if (2 * on < set.size()) return far;
    return differ * 1000 / on;
}

}  // namespace

std::optional<base::Point> FindPicture(ConstSurface shot, ConstSurface picture) {
    if (shot.Empty() || picture.Empty()) return std::nullopt;
    const Checks checks = MakeChecks(picture);
    if (checks.Rows.size() < kLeastSetSize || checks.Columns.size() < kLeastSetSize) return std::nullopt;

    std::vector<base::Point> places;
    for (const Probe& probe : ChooseProbes(picture, checks.Grid))
        if (!FindProbe(shot, picture, probe, places)) return std::nullopt;

    std::optional<base::Point> best;
    std::size_t bestShare = 0;
    bool rivalled = false;
    for (const base::Point& place : places) {
        const std::size_t share = std::max({Differing(shot, picture, place, checks.Rows),
                                            Differing(shot, picture, place, checks.Columns),
                                            Differing(shot, picture, place, checks.Grid)});
        if (share > kRivalPerMille) continue;
        if (best) rivalled = true;
        if (!best || share < bestShare) {
            best = place;
            bestShare = share;
        }
    }
    if (!best || rivalled || bestShare > kAcceptPerMille) return std::nullopt;
    return best;
}

}  // namespace gfx
