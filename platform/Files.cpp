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

std::vector<std::uint8_t> ReadWholeFile(const std::string& path) {
    auto bytes = ReadRegularFile(path);
    if (!bytes) throw Error(CannotOpenFileText(path));
    return std::move(bytes.Value());
}

}  // namespace platform
