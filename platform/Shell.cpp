#include "platform/Shell.h"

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

std::string HomeFolder() { return QDir::homePath().toStdString(); }

std::string UserCacheFolder() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (base.isEmpty()) return {};
    const QString folder = base + "/tintmill";
    if (!QDir().mkpath(folder)) return {};
    return folder.toStdString() + "/";
}

} // namespace platform
