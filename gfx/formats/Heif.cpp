#include "gfx/formats/Heif.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "gfx/formats/IsoBox.h"

namespace gfx {
namespace {

// ipma associations of one item are counted in a byte.
constexpr std::size_t kMaxAssociations = 255;

using Box = IsoBox;

Result<Box, FormatError> NextBox(ByteReader& r) {
    return NextIsoBox(r, FormatError::HeifTruncated, FormatError::HeifBadBox);
}

// The first child of the given type among the boxes that fill `body`; a malformed child fails.
Result<std::optional<Box>, FormatError> FindChild(std::span<const std::uint8_t> body, std::uint32_t type) {
    ByteReader r(body);
    while (r.Position() < r.Size()) {
        auto box = NextBox(r);
        if (!box) return base::Fail(box.Error());
        if (box->Type == type) return std::optional<Box>(*box);
    }
    return std::optional<Box>();
}

// A full box's body after its version and flags.
struct FullBox {
    std::uint8_t Version = 0;
    std::uint32_t Flags = 0;
    ByteReader Rest;
};
std::optional<FullBox> OpenFull(std::span<const std::uint8_t> body) {
    ByteReader r(body);
    if (!r.Has(4)) return std::nullopt;
    const std::uint32_t word = r.ReadU32BE();
    return FullBox{static_cast<std::uint8_t>(word >> 24), word & 0xFFFFFFu, r};
}

std::uint64_t ReadSized(ByteReader& r, unsigned bytes) {
    if (bytes == 4) return r.ReadU32BE();
    if (bytes == 8) {
        const std::uint64_t hi = r.ReadU32BE();
        return hi << 32 | r.ReadU32BE();
    }
    if (bytes != 0) r.Skip(bytes);
    return 0;
}

constexpr std::array<std::uint32_t, 2> kAvifBrands = {FourCc("avif"), FourCc("avis")};
constexpr std::array<std::uint32_t, 9> kHeifBrands = {FourCc("mif1"), FourCc("msf1"), FourCc("heic"),
                                                      FourCc("heix"), FourCc("heim"), FourCc("heis"),
                                                      FourCc("hevc"), FourCc("hevx"), FourCc("miaf")};

template <std::size_t N>
bool OneOf(std::uint32_t brand, const std::array<std::uint32_t, N>& brands) {
    for (auto b : brands)
        if (b == brand) return true;
    return false;
}

// A 2 x 2 integer matrix on (x, y) with y down: how a turn moves the picture.
struct Turn {
    int A = 1, B = 0, C = 0, D = 1;  // x' = A x + B y, y' = C x + D y
    Turn Then(const Turn& next) const {
        return {next.A * A + next.B * C, next.A * B + next.B * D, next.C * A + next.D * C, next.C * B + next.D * D};
    }
    bool operator==(const Turn&) const = default;
};

// The eight EXIF orientations as turns from the stored picture to the shown one.
constexpr std::array<Turn, 8> kOrientationTurns = {{
    {1, 0, 0, 1},    // 1: as stored
    {-1, 0, 0, 1},   // 2: mirrored left to right
    {-1, 0, 0, -1},  // 3: turned half round
    {1, 0, 0, -1},   // 4: mirrored top to bottom
    {0, 1, 1, 0},    // 5: mirrored, then a quarter anticlockwise (transposed)
    {0, -1, 1, 0},   // 6: a quarter clockwise
    {0, -1, -1, 0},  // 7: mirrored, then a quarter clockwise (transversed)
    {0, 1, -1, 0},   // 8: a quarter anticlockwise
}};

int OrientationOf(const Turn& t) {
    for (std::size_t i = 0; i < kOrientationTurns.size(); ++i)
        if (kOrientationTurns[i] == t) return static_cast<int>(i) + 1;
    return 1;
}

// Every item's extents by iloc lie inside the file; those in idat (construction method 1) are
// inside the meta box already. A derived primary image's tiles are items of their own, so all
// are checked.
std::optional<FormatError> CheckItemData(std::span<const std::uint8_t> iloc, std::size_t fileSize) {
    auto full = OpenFull(iloc);
    if (!full || full->Version > 2) return FormatError::HeifBadBox;
    ByteReader& r = full->Rest;
    const std::uint8_t sizes = r.ReadU8();
    const std::uint8_t more = r.ReadU8();
    const unsigned offsetSize = sizes >> 4, lengthSize = sizes & 15, baseSize = more >> 4;
    const unsigned indexSize = full->Version >= 1 ? (more & 15) : 0;
    for (unsigned size : {offsetSize, lengthSize, baseSize, indexSize})
        if (size != 0 && size != 4 && size != 8) return FormatError::HeifBadBox;
    // Extents of no bytes at all are all the same (offset and length 0): one check stands for
    // them, so a count of 65535 of them costs nothing.
    const bool emptyExtents = offsetSize + lengthSize + indexSize == 0;
    const std::uint32_t count = full->Version < 2 ? r.ReadU16BE() : r.ReadU32BE();
    // Every item and extent takes at least two bytes, so a count past the box ends the walk.
    for (std::uint32_t i = 0; i < count && !r.Overrun(); ++i) {
        if (full->Version < 2) r.ReadU16BE();  // item id
        else r.ReadU32BE();
        unsigned method = 0;
        if (full->Version >= 1) method = r.ReadU16BE() & 15;
        r.Skip(2);  // data reference index
        const std::uint64_t base = ReadSized(r, baseSize);
        const std::uint16_t extents = r.ReadU16BE();
        const std::uint16_t walked = emptyExtents ? std::min<std::uint16_t>(extents, 1) : extents;
        for (std::uint16_t e = 0; e < walked && !r.Overrun(); ++e) {
            ReadSized(r, indexSize);
            const std::uint64_t offset = ReadSized(r, offsetSize);
            const std::uint64_t length = ReadSized(r, lengthSize);
            if (method != 0) continue;
            const std::uint64_t start = base + offset;
            if (start < base || start + length < start || start + length > fileSize) return FormatError::HeifTruncated;
        }
    }
    return r.Overrun() ? std::optional(FormatError::HeifBadBox) : std::nullopt;
}

// The sample count of the first track of an image sequence (moov/trak/mdia/minf/stbl/stsz).
Result<std::uint32_t, FormatError> SequenceFrames(std::span<const std::uint8_t> moov) {
    std::span<const std::uint8_t> body = moov;
    for (std::string_view type : {"trak", "mdia", "minf", "stbl", "stsz"}) {
        auto child = FindChild(body, FourCc(type));
        if (!child) return base::Fail(child.Error());
        if (!*child) return base::Fail(FormatError::HeifNoPrimaryItem);
        body = (*child)->Body;
    }
    // stsz: version and flags, the common sample size, then the sample count.
    auto full = OpenFull(body);
    if (!full || !full->Rest.Has(8)) return base::Fail(FormatError::HeifBadBox);
    full->Rest.ReadU32BE();
    return full->Rest.ReadU32BE();
}

}  // namespace

HeifResult ReadHeifInfo(std::span<const std::uint8_t> file) {
    ByteReader top(file);
    auto ftyp = NextBox(top);
    if (!ftyp) return base::Fail(ftyp.Error());
    if (ftyp->Type != FourCc("ftyp")) return base::Fail(FormatError::HeifBadSignature);

    // ftyp: the major brand, a minor version, then compatible brands.
    HeifInfo info;
    bool known = false, avif = false, sequence = false;
    {
        ByteReader b(ftyp->Body);
        if (!b.Has(8)) return base::Fail(FormatError::HeifBadBox);
        auto look = [&](std::uint32_t brand) {
            if (OneOf(brand, kAvifBrands)) avif = known = true;
            if (OneOf(brand, kHeifBrands)) known = true;
            if (brand == FourCc("avis") || brand == FourCc("msf1") || brand == FourCc("hevc")) sequence = true;
        };
        look(b.ReadU32BE());
        b.Skip(4);
        while (b.Has(4)) look(b.ReadU32BE());
    }
    if (!known) return base::Fail(FormatError::HeifBadSignature);
    info.Kind = avif ? HeifKind::Avif : HeifKind::Heif;

    // Every top-level box lies inside the file.
    std::optional<Box> meta, moov;
    while (top.Position() < top.Size()) {
        auto box = NextBox(top);
        if (!box) return base::Fail(box.Error());
        if (box->Type == FourCc("meta") && !meta) meta = *box;
        if (box->Type == FourCc("moov") && !moov) moov = *box;
    }
    // The meta box is what every still image needs: a file that ends without it was cut.
    if (!meta) return base::Fail(FormatError::HeifTruncated);
    auto metaFull = OpenFull(meta->Body);
    if (!metaFull) return base::Fail(FormatError::HeifBadBox);
    const auto children = meta->Body.subspan(4);

    auto find = [&](std::span<const std::uint8_t> body, std::string_view type) {
        return FindChild(body, FourCc(type));
    };

    // pitm: the primary item's id, 16 bits in version 0, 32 after.
    auto pitm = find(children, "pitm");
    if (!pitm) return base::Fail(pitm.Error());
    if (!*pitm) return base::Fail(FormatError::HeifNoPrimaryItem);
    auto pitmFull = OpenFull((*pitm)->Body);
    if (!pitmFull) return base::Fail(FormatError::HeifBadBox);
    const std::uint32_t primary = pitmFull->Version == 0 ? pitmFull->Rest.ReadU16BE() : pitmFull->Rest.ReadU32BE();
    if (pitmFull->Rest.Overrun()) return base::Fail(FormatError::HeifBadBox);

    // iinf: the item entries (infe) must name the primary item.
    auto iinf = find(children, "iinf");
    if (!iinf) return base::Fail(iinf.Error());
    if (!*iinf) return base::Fail(FormatError::HeifNoPrimaryItem);
    {
        auto full = OpenFull((*iinf)->Body);
        if (!full) return base::Fail(FormatError::HeifBadBox);
        ByteReader& r = full->Rest;
        if (full->Version == 0) r.ReadU16BE();
        else r.ReadU32BE();
        if (r.Overrun()) return base::Fail(FormatError::HeifBadBox);
        bool found = false;
        while (r.Position() < r.Size() && !found) {
            auto infe = NextBox(r);
            if (!infe) return base::Fail(infe.Error());
            if (infe->Type != FourCc("infe")) continue;
            auto entry = OpenFull(infe->Body);
            if (!entry) return base::Fail(FormatError::HeifBadBox);
            if (entry->Version < 2) continue;  // versions 0 and 1 name no item type; images use 2 and 3
            const std::uint32_t id = entry->Version == 2 ? entry->Rest.ReadU16BE() : entry->Rest.ReadU32BE();
            if (entry->Rest.Overrun()) return base::Fail(FormatError::HeifBadBox);
            found = id == primary;
        }
        if (!found) return base::Fail(FormatError::HeifNoPrimaryItem);
    }

    // The primary item's coded data lies inside the file.
    auto iloc = find(children, "iloc");
    if (!iloc) return base::Fail(iloc.Error());
    if (*iloc)
        if (auto error = CheckItemData((*iloc)->Body, file.size())) return base::Fail(*error);

    // iprp holds the properties (ipco) and their associations to items (ipma).
    auto iprp = find(children, "iprp");
    if (!iprp) return base::Fail(iprp.Error());
    if (!*iprp) return base::Fail(FormatError::HeifNoSize);
    auto ipco = find((*iprp)->Body, "ipco");
    auto ipma = find((*iprp)->Body, "ipma");
    if (!ipco) return base::Fail(ipco.Error());
    if (!ipma) return base::Fail(ipma.Error());
    if (!*ipco || !*ipma) return base::Fail(FormatError::HeifNoSize);

    // ipma: for each item, its property indices (1-based into ipco), 7 or 15 bits each.
    std::array<std::uint16_t, kMaxAssociations> props{};
    std::size_t propCount = 0;
    {
        auto full = OpenFull((*ipma)->Body);
        if (!full) return base::Fail(FormatError::HeifBadBox);
        ByteReader& r = full->Rest;
        const std::uint32_t entries = r.ReadU32BE();
        for (std::uint32_t i = 0; i < entries && !r.Overrun(); ++i) {
            const std::uint32_t id = full->Version < 1 ? r.ReadU16BE() : r.ReadU32BE();
            const std::uint8_t count = r.ReadU8();
            for (std::uint8_t a = 0; a < count && !r.Overrun(); ++a) {
                const std::uint16_t index = (full->Flags & 1) ? (r.ReadU16BE() & 0x7FFF) : (r.ReadU8() & 0x7F);
                if (id == primary && propCount < props.size()) props[propCount++] = index;
            }
            if (id == primary) break;
        }
        if (r.Overrun()) return base::Fail(FormatError::HeifBadBox);
    }

    // The properties in their association order; a crop or turn means nothing before the size.
    std::optional<base::Size> stored;
    base::Size shown;
    Turn turn;
    for (std::size_t p = 0; p < propCount; ++p) {
        if (props[p] == 0) continue;  // 0 means no property
        ByteReader r((*ipco)->Body);
        std::optional<Box> prop;
        for (std::uint16_t index = 1; index <= props[p] && r.Position() < r.Size(); ++index) {
            auto box = NextBox(r);
            if (!box) return base::Fail(box.Error());
            if (index == props[p]) prop = *box;
        }
        if (!prop) continue;
        if (prop->Type == FourCc("ispe") && !stored) {
            // ispe: version and flags, then width and height.
            auto full = OpenFull(prop->Body);
            if (!full || !full->Rest.Has(8)) return base::Fail(FormatError::HeifBadBox);
            const std::uint32_t w = full->Rest.ReadU32BE(), h = full->Rest.ReadU32BE();
            if (w == 0 || h == 0 || w > kMaxDimension || h > kMaxDimension)
                return base::Fail(FormatError::HeifBadDimensions);
            stored = base::Size{static_cast<int>(w), static_cast<int>(h)};
            shown = *stored;
        } else if (prop->Type == FourCc("clap") && stored) {
            // clap: width, height and the centre's offsets, each a numerator over a denominator.
            ByteReader c(prop->Body);
            if (!c.Has(32)) return base::Fail(FormatError::HeifBadBox);
            const std::uint32_t wn = c.ReadU32BE(), wd = c.ReadU32BE();
            const std::uint32_t hn = c.ReadU32BE(), hd = c.ReadU32BE();
            if (wd == 0 || hd == 0 || wn % wd != 0 || hn % hd != 0) return base::Fail(FormatError::HeifBadCrop);
            const std::uint64_t w = wn / wd, h = hn / hd;
            if (w == 0 || h == 0 || w > static_cast<std::uint64_t>(shown.Width) ||
                h > static_cast<std::uint64_t>(shown.Height))
                return base::Fail(FormatError::HeifBadCrop);
            shown = {static_cast<int>(w), static_cast<int>(h)};
        } else if (prop->Type == FourCc("irot") && stored) {
            // irot: the low 2 bits are the anticlockwise quarter turns.
            ByteReader c(prop->Body);
            if (!c.Has(1)) return base::Fail(FormatError::HeifBadBox);
            const int quarters = c.ReadU8() & 3;
            for (int q = 0; q < quarters; ++q) turn = turn.Then({0, 1, -1, 0});
            if (quarters % 2 == 1) shown = {shown.Height, shown.Width};
        } else if (prop->Type == FourCc("imir") && stored) {
            // imir: bit 0 is the mode, 0 top and bottom trade places, 1 left and right (as the
            // AV1 image format's own encoder and the browsers' decoder read it).
            ByteReader c(prop->Body);
            if (!c.Has(1)) return base::Fail(FormatError::HeifBadBox);
            turn = turn.Then((c.ReadU8() & 1) == 0 ? Turn{1, 0, 0, -1} : Turn{-1, 0, 0, 1});
        }
    }
    if (!stored) return base::Fail(FormatError::HeifNoSize);
    info.Image.Stored = *stored;
    info.Image.Displayed = shown;
    info.Image.Orientation = OrientationOf(turn);

    if (sequence && moov) {
        auto frames = SequenceFrames(moov->Body);
        if (!frames) return base::Fail(frames.Error());
        info.Image.Frames = std::max<std::uint32_t>(*frames, 1);
    }
    return info;
}

}  // namespace gfx
