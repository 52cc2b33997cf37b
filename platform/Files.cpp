#include "platform/Files.h"

#include <algorithm>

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
    // Straight into the result: a picture file can be tens of megabytes.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::max<qint64>(0, file.size())));
    qint64 got = 0;
    while (got < static_cast<qint64>(bytes.size())) {
        const qint64 n = file.read(reinterpret_cast<char*>(bytes.data()) + got, static_cast<qint64>(bytes.size()) - got);
        if (n <= 0) break;
        got += n;
    }
    if (file.error() != QFileDevice::NoError) throw Error(Format("Cannot open file %s", path));
    bytes.resize(static_cast<std::size_t>(got));
    // A file that grew while it was read, or one whose size the system does not tell (a pipe).
    const QByteArray rest = file.readAll();
    if (file.error() != QFileDevice::NoError) throw Error(Format("Cannot open file %s", path));
    bytes.insert(bytes.end(), rest.begin(), rest.end());
    return bytes;
}

} // namespace platform
