#include "platform/Files.h"

#include <QFile>
#include <QSaveFile>

#include "platform/Error.h"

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
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) throw Error(Format("Cannot open file %s", path));
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError) throw Error(Format("Cannot open file %s", path));
    return std::vector<std::uint8_t>(data.begin(), data.end());
}

} // namespace platform
