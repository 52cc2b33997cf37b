#include "platform/Shell.h"

#include <algorithm>
#include <vector>

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace platform {

namespace {

// The openers still running. They are never destroyed while they run, as that would kill them
// when the program ends, and with a waiting xdg-open the browser it started goes too.
std::vector<QProcess*>& RunningOpeners() {
    static std::vector<QProcess*> running;
    return running;
}

void Forget(QProcess* process) {
    auto& running = RunningOpeners();
    running.erase(std::remove(running.begin(), running.end(), process), running.end());
    process->deleteLater();
}

}  // namespace

void OpenWithAssociatedProgram(const std::string& path, std::function<void()> onFailure) {
    const QUrl url = QUrl::fromLocalFile(QString::fromStdString(path));
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        if (!QDesktopServices::openUrl(url) && onFailure) onFailure();
        return;
    }
    auto* process = new QProcess;
    RunningOpeners().push_back(process);
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::errorOccurred, [process, onFailure](QProcess::ProcessError error) {
        // Every other error ends in finished as well.
        if (error != QProcess::FailedToStart) return;
        Forget(process);
        if (onFailure) onFailure();
    });
    QObject::connect(process, &QProcess::finished, [process, onFailure](int code, QProcess::ExitStatus status) {
        Forget(process);
        if ((status != QProcess::NormalExit || code != 0) && onFailure) onFailure();
    });
    process->start(opener, {QString::fromLatin1(url.toEncoded())});
}

std::string ProgramFolder() { return QCoreApplication::applicationDirPath().toStdString() + "/"; }

std::string HomeFolder() { return QDir::homePath().toStdString(); }

}  // namespace platform
