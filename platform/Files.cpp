#include "platform/Files.h"

#include <QSaveFile>

#include "platform/Error.h"
#include "platform/RegularFile.h"

namespace platform {

void WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
    QSaveFile file(QString::fromStdString(path));
    const bool ok = file.open(QIODevice::WriteOnly) &&
                    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size())) ==
                        static_cast<qint64>(bytes.size()) &&
                    file.commit();
    if (!ok) {
        file.cancelWriting();
        throw Error(Format("Cannot create file %s", path));
    }
}

struct AtomicFile::Impl {
    std::string Path;
    QSaveFile File;
    bool Failed = false;
    explicit Impl(const std::string& path) : Path(path), File(QString::fromStdString(path)) {}
};

AtomicFile::AtomicFile(const std::string& path) : impl_(std::make_unique<Impl>(path)) {
    impl_->Failed = !impl_->File.open(QIODevice::WriteOnly);
}

AtomicFile::~AtomicFile() {
    if (impl_->File.isOpen()) impl_->File.cancelWriting();
}

bool AtomicFile::Write(std::span<const std::uint8_t> bytes) {
    impl_->Failed = impl_->Failed ||
                    impl_->File.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size())) !=
                        static_cast<qint64>(bytes.size());
    return !impl_->Failed;
}

bool AtomicFile::SetSize(std::uint64_t size) {
    impl_->Failed = impl_->Failed || !impl_->File.resize(static_cast<qint64>(size));
    return !impl_->Failed;
}

bool AtomicFile::WriteAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) {
    impl_->Failed = impl_->Failed || !impl_->File.seek(static_cast<qint64>(offset));
    return Write(bytes);
}

void AtomicFile::Commit() {
    if (impl_->Failed || !impl_->File.commit()) {
        if (impl_->File.isOpen()) impl_->File.cancelWriting();
        throw Error(Format("Cannot create file %s", impl_->Path));
    }
}

std::vector<std::uint8_t> ReadWholeFile(const std::string& path) {
    auto bytes = ReadRegularFile(path);
    if (!bytes) throw Error(CannotOpenFileText(path));
    return std::move(bytes.Value());
}

}  // namespace platform
