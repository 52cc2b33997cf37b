#include "platform/Shell.h"

#include <stdlib.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QStandardPaths>
#include <QUrl>

namespace platform {

void OpenWithAssociatedProgram(const std::string& path) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

std::string ProgramFolder() { return QCoreApplication::applicationDirPath().toStdString() + "/"; }

std::string UserCacheFolder() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (base.isEmpty()) return {};
    const QString folder = base + "/tintmill";
    if (!QDir().mkpath(folder)) return {};
    return folder.toStdString() + "/";
}

bool FolderIsWritable(const std::string& folder) {
    // Trying is the only sure test: permission bits say nothing for root or on a read-only mount.
    std::string probe = folder + ".tintmill-XXXXXX";
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

} // namespace platform
