#include "icons/core/IconReader.h"

#include "icons/core/IconDecode.h"
#include "base/ByteReader.h"
#include "gfx/formats/Ico.h"
#include "io/RegularFile.h"

#include <algorithm>

namespace icons {

const char* IconErrorText(IconError error) {
    switch (error) {
    case IconError::NotSupported: return "File holds no icons";
    case IconError::CannotOpen: return io::kCannotOpenFile;
    case IconError::TooLarge: return "File is too large";
    case IconError::NoSuchIcon: return "No such icon in file";
    case IconError::BadGroup: return "Icon group is not valid";
    case IconError::BadImage: return gfx::kIconImageNotValid;
    case IconError::OverBudget: return "Icon images are above the decoding limit";
    }
    return gfx::kIconImageNotValid;
}

namespace {

using base::ByteReader;
using Bytes = std::span<const std::uint8_t>;
using Extracted = base::Result<ArgbImage, IconError>;
using detail::ImageEntry;

constexpr std::uint16_t RtIcon = 3;
constexpr std::uint16_t MaxSections = 96;
constexpr std::uint16_t RtGroupIcon = 14;

// The bytes [offset, offset + size) when they lie inside the file, checked without overflow.
std::optional<Bytes> Slice(Bytes bytes, std::uint64_t offset, std::uint64_t size) {
    if (offset > bytes.size() || size > bytes.size() - offset) return std::nullopt;
    return bytes.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(size));
}

// The file offset of the new-style header ("PE" or "NE"), named at 0x3C of the DOS header.
std::optional<std::size_t> NewHeader(Bytes bytes, std::uint16_t signature) {
    ByteReader r(bytes);
    if (!r.Has(0x40) || r.ReadU16LE() != 0x5A4D) return std::nullopt;  // "MZ"
    r.Seek(0x3C);
    std::uint32_t at = r.ReadU32LE();
    if (!r.HasAt(at, 2)) return std::nullopt;
    r.Seek(at);
    if (r.ReadU16LE() != signature) return std::nullopt;
    return at;
}

// A group directory (GRPICONDIR) lists its images: 6 bytes of header, then 14-byte entries
// whose last field is the image's resource ID.
std::vector<std::uint16_t> GroupImageIds(Bytes group) {
    ByteReader r(group);
    std::vector<std::uint16_t> ids;
    if (!r.Has(6)) return ids;
    r.ReadU16LE();
    if (r.ReadU16LE() != 1) return ids;
    std::uint16_t count = r.ReadU16LE();
    for (std::uint16_t i = 0; i < count && r.Has(14); ++i) {
        r.Skip(12);
        ids.push_back(r.ReadU16LE());
    }
    return ids;
}

// ---- PE: the resource directory is a three-level tree (type, name, language).

struct PeDirEntry {
    bool Named = false;
    std::uint32_t Id = 0;
    bool IsDirectory = false;
    std::uint32_t Offset = 0;  // from the start of the resource directory
};

class PeResources {
public:
    static std::optional<PeResources> Open(Bytes bytes) {
        auto pe = NewHeader(bytes, 0x4550);  // "PE", followed by two zero bytes
        if (!pe) return std::nullopt;
        ByteReader r(bytes, *pe);
        if (!r.Has(24) || r.ReadU32LE() != 0x00004550u) return std::nullopt;
        r.ReadU16LE();  // machine
        std::uint16_t sections = r.ReadU16LE();
        r.Skip(12);
        std::uint16_t optionalSize = r.ReadU16LE();
        r.ReadU16LE();  // characteristics
        std::size_t optional = r.Position();
        std::uint16_t magic = r.ReadU16LE();
        std::size_t dirCountAt;
        if (magic == 0x10B) dirCountAt = optional + 92;        // 32-bit
        else if (magic == 0x20B) dirCountAt = optional + 108;  // 64-bit
        else return std::nullopt;
        r.Seek(dirCountAt);
        std::uint32_t dirCount = r.ReadU32LE();
        // Data directory 2 holds the resources; each directory is an RVA and a size.
        if (r.Overrun() || dirCount < 3 || dirCountAt + 4 + 3 * 8 > optional + optionalSize) return std::nullopt;
        r.Seek(dirCountAt + 4 + 2 * 8);
        std::uint32_t rva = r.ReadU32LE();
        if (r.Overrun() || rva == 0) return std::nullopt;

        PeResources res(bytes);
        std::size_t table = optional + optionalSize;
        if (!r.HasAt(table, static_cast<std::size_t>(sections) * 40)) return std::nullopt;
        // The loader maps no more than 96 sections; the cap also bounds every RVA lookup.
        for (std::uint16_t i = 0; i < std::min<std::uint16_t>(sections, MaxSections); ++i) {
            r.Seek(table + i * 40u + 8);
            Section s;
            s.VirtualSize = r.ReadU32LE();
            s.VirtualAddress = r.ReadU32LE();
            s.RawSize = r.ReadU32LE();
            s.RawOffset = r.ReadU32LE();
            res.sections_.push_back(s);
        }
        auto base = res.RvaToOffset(rva, 16);
        if (!base) return std::nullopt;
        res.base_ = *base;
        return res;
    }

    // The entries of the directory at `offset`; none when it does not fit in the file.
    std::vector<PeDirEntry> Directory(std::uint32_t offset) const {
        std::vector<PeDirEntry> entries;
        ByteReader r(bytes_);
        std::uint64_t at = std::uint64_t{base_} + offset;
        if (!r.HasAt(at, 16)) return entries;
        r.Seek(static_cast<std::size_t>(at) + 12);
        std::size_t named = r.ReadU16LE();
        std::size_t ids = r.ReadU16LE();
        if (!r.Has((named + ids) * 8)) return entries;
        entries.reserve(named + ids);
        for (std::size_t i = 0; i < named + ids; ++i) {
            std::uint32_t name = r.ReadU32LE();
            std::uint32_t target = r.ReadU32LE();
            entries.push_back(
                {(name & 0x80000000u) != 0, name & 0x7FFFFFFFu, (target & 0x80000000u) != 0, target & 0x7FFFFFFFu});
        }
        return entries;
    }

    std::vector<PeDirEntry> TypeEntries(std::uint16_t type) const {
        for (const auto& e : Directory(0))
            if (!e.Named && e.Id == type && e.IsDirectory) return Directory(e.Offset);
        return {};
    }

    // The data of a name-level entry: its first language's data entry.
    std::optional<Bytes> Data(const PeDirEntry& nameEntry) const {
        PeDirEntry leaf = nameEntry;
        if (leaf.IsDirectory) {
            auto languages = Directory(leaf.Offset);
            if (languages.empty()) return std::nullopt;
            leaf = languages.front();
            if (leaf.IsDirectory) return std::nullopt;
        }
        ByteReader r(bytes_);
        std::uint64_t at = std::uint64_t{base_} + leaf.Offset;
        if (!r.HasAt(at, 16)) return std::nullopt;
        r.Seek(static_cast<std::size_t>(at));
        std::uint32_t rva = r.ReadU32LE();
        std::uint32_t size = r.ReadU32LE();
        auto offset = RvaToOffset(rva, size);
        if (!offset) return std::nullopt;
        return bytes_.subspan(*offset, size);
    }

private:
    struct Section {
        std::uint32_t VirtualSize, VirtualAddress, RawSize, RawOffset;
    };

    explicit PeResources(Bytes bytes) : bytes_(bytes) {}

    // The file offset of [rva, rva + size) when it lies in one section's raw data and the file.
    std::optional<std::size_t> RvaToOffset(std::uint32_t rva, std::uint32_t size) const {
        for (const auto& s : sections_) {
            if (rva < s.VirtualAddress) continue;
            std::uint64_t into = std::uint64_t{rva} - s.VirtualAddress;
            if (into >= s.RawSize || size > s.RawSize - into) continue;
            std::uint64_t offset = std::uint64_t{s.RawOffset} + into;
            if (!Slice(bytes_, offset, size)) return std::nullopt;
            return static_cast<std::size_t>(offset);
        }
        return std::nullopt;
    }

    Bytes bytes_;
    std::vector<Section> sections_;
    std::size_t base_ = 0;
};

// ---- NE: one resource table of type records, each followed by its resources.

struct NeResource {
    std::uint16_t Type;
    std::uint16_t Id;
    std::uint64_t Offset, Length;
};

std::vector<NeResource> NeResources(Bytes bytes) {
    std::vector<NeResource> out;
    auto ne = NewHeader(bytes, 0x454E);  // "NE"
    if (!ne) return out;
    ByteReader r(bytes, *ne + 0x24);
    std::uint16_t tableOffset = r.ReadU16LE();
    std::uint16_t residentNames = r.ReadU16LE();
    if (r.Overrun() || tableOffset == 0 || tableOffset == residentNames) return out;  // no resources
    r.Seek(*ne + tableOffset);
    std::uint16_t shift = r.ReadU16LE();
    if (r.Overrun() || shift > 24) return out;
    // Every record takes at least 8 bytes, so the walk ends within the file.
    while (r.Has(2)) {
        std::uint16_t type = r.ReadU16LE();
        if (type == 0) break;
        std::uint16_t count = r.ReadU16LE();
        r.Skip(4);
        if (r.Overrun() || !r.Has(std::size_t{count} * 12)) break;
        for (std::uint16_t i = 0; i < count; ++i) {
            std::uint64_t offset = std::uint64_t{r.ReadU16LE()} << shift;
            std::uint64_t length = std::uint64_t{r.ReadU16LE()} << shift;
            r.ReadU16LE();  // flags
            std::uint16_t id = r.ReadU16LE();
            r.Skip(4);  // handle, usage
            out.push_back({type, id, offset, length});
        }
    }
    return out;
}

// An NE resource's bytes; the length is rounded up to the alignment, so the last one may run
// past the end of the file and is cut there.
std::optional<Bytes> NeData(Bytes bytes, const NeResource& res) {
    if (res.Offset >= bytes.size()) return std::nullopt;
    return Slice(bytes, res.Offset, std::min<std::uint64_t>(res.Length, bytes.size() - res.Offset));
}

constexpr std::uint16_t NeGroupIcon = 0x8000 | RtGroupIcon;
constexpr std::uint16_t NeIcon = 0x8000 | RtIcon;

// ---- ICO: the images its directory points at; entries outside the file are passed over.

std::vector<ImageEntry> IcoImages(Bytes bytes) {
    std::vector<ImageEntry> entries;
    auto directory = gfx::ReadIcoDirectory(bytes);
    if (!directory) return entries;
    for (const gfx::IcoEntry& e : *directory)
        if (e.Data) entries.push_back({*e.Data});
    return entries;
}

// The image resources by ID, sorted, so that each group finds its images by binary search;
// of several with one ID the first in the file wins.
template <typename T>
void SortById(std::vector<T>& v) {
    std::stable_sort(v.begin(), v.end(), [](const T& a, const T& b) { return a.Id < b.Id; });
}

template <typename T>
const T* FindId(const std::vector<T>& v, std::uint32_t id) {
    auto it = std::lower_bound(v.begin(), v.end(), id, [](const T& e, std::uint32_t key) { return e.Id < key; });
    return it != v.end() && it->Id == id ? &*it : nullptr;
}

}  // namespace

FileKind DetectKind(std::span<const std::uint8_t> bytes) {
    if (NewHeader(bytes, 0x4550)) return FileKind::Pe;
    if (NewHeader(bytes, 0x454E)) return FileKind::Ne;
    if (gfx::ReadIcoDirectory(bytes)) return FileKind::Ico;
    return FileKind::Unknown;
}

struct IconLibrary::Index {
    std::optional<PeResources> Pe;
    std::vector<PeDirEntry> PeGroups, PeIcons;
    std::vector<NeResource> NeGroups, NeIcons;
    detail::ImageCache Images;
};

IconLibrary::IconLibrary(std::span<const std::uint8_t> bytes) : bytes_(bytes), kind_(DetectKind(bytes)) {
    auto index = std::make_shared<Index>();
    Index& x = *index;
    index_ = index;
    switch (kind_) {
    case FileKind::Pe:
        x.Pe = PeResources::Open(bytes);
        if (!x.Pe) break;
        x.PeGroups = x.Pe->TypeEntries(RtGroupIcon);
        for (const auto& e : x.Pe->TypeEntries(RtIcon))
            if (!e.Named) x.PeIcons.push_back(e);
        SortById(x.PeIcons);
        count_ = static_cast<int>(std::min<std::size_t>(x.PeGroups.size(), MaxIcons));
        break;
    case FileKind::Ne:
        for (const auto& r : NeResources(bytes)) {
            if (r.Type == NeGroupIcon) x.NeGroups.push_back(r);
            else if (r.Type == NeIcon) x.NeIcons.push_back(r);
        }
        SortById(x.NeIcons);
        count_ = static_cast<int>(std::min<std::size_t>(x.NeGroups.size(), MaxIcons));
        break;
    case FileKind::Ico: count_ = 1; break;
    case FileKind::Unknown: break;
    }
}

base::Result<ArgbImage, IconError> IconLibrary::Extract(int index, const PngDecoder& png) const {
    if (kind_ == FileKind::Unknown) return Extracted::Fail(IconError::NotSupported);
    if (index < 0 || index >= count_) return Extracted::Fail(IconError::NoSuchIcon);
    Index& x = *index_;
    std::vector<ImageEntry> entries;
    if (kind_ == FileKind::Ico) {
        entries = IcoImages(bytes_);
    } else if (kind_ == FileKind::Pe) {
        auto group = x.Pe->Data(x.PeGroups[static_cast<std::size_t>(index)]);
        if (!group) return Extracted::Fail(IconError::BadGroup);
        for (std::uint16_t id : GroupImageIds(*group)) {
            if (const PeDirEntry* e = FindId(x.PeIcons, id))
                if (auto data = x.Pe->Data(*e)) entries.push_back({*data});
        }
    } else {
        auto group = NeData(bytes_, x.NeGroups[static_cast<std::size_t>(index)]);
        if (!group) return Extracted::Fail(IconError::BadGroup);
        for (std::uint16_t id : GroupImageIds(*group)) {
            // An integer ID has its top bit set in the table.
            if (const NeResource* r = FindId(x.NeIcons, 0x8000u | id))
                if (auto data = NeData(bytes_, *r)) entries.push_back({*data});
        }
    }
    return detail::DecodeGroup(entries, png, &x.Images);
}

int IconCount(std::span<const std::uint8_t> bytes) {
    switch (DetectKind(bytes)) {
    case FileKind::Pe: {
        // Counting needs the group directory alone.
        auto res = PeResources::Open(bytes);
        return res ? static_cast<int>(std::min<std::size_t>(res->TypeEntries(RtGroupIcon).size(), MaxIcons)) : 0;
    }
    case FileKind::Ne:
    case FileKind::Ico: return IconLibrary(bytes).Count();
    case FileKind::Unknown: break;
    }
    return 0;
}

base::Result<ArgbImage, IconError> ExtractIcon(std::span<const std::uint8_t> bytes, int index, const PngDecoder& png) {
    return IconLibrary(bytes).Extract(index, png);
}

base::Result<std::vector<std::uint8_t>, IconError> ReadIconFile(const std::string& path) {
    using Read = base::Result<std::vector<std::uint8_t>, IconError>;
    auto bytes = io::ReadRegularFile(path, MaxIconFileSize);
    if (bytes) return std::move(bytes.Value());
    return Read::Fail(bytes.Error() == io::FileReadError::TooLarge ? IconError::TooLarge : IconError::CannotOpen);
}

int IconCountOfFile(const std::string& path) {
    auto bytes = ReadIconFile(path);
    return bytes ? IconCount(*bytes) : 0;
}

base::Result<ArgbImage, IconError> ExtractIconFromFile(const std::string& path, int index, const PngDecoder& png) {
    auto bytes = ReadIconFile(path);
    if (!bytes) return Extracted::Fail(bytes.Error());
    return ExtractIcon(*bytes, index, png);
}

}  // namespace icons
