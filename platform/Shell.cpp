#include "platform/Shell.h"

#include <algorithm>
#include <vector>

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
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

struct ChildProcess::Impl {
    QProcess Process;
    QByteArray Out, Err, Pending;
    bool Done = true;
};

ChildProcess::ChildProcess() : impl_(std::make_unique<Impl>()) {}

ChildProcess::~ChildProcess() {
    impl_->Process.disconnect();
    if (impl_->Process.state() != QProcess::NotRunning) {
        impl_->Process.kill();
        impl_->Process.waitForFinished(2000);
    }
}

bool ChildProcess::Running() const { return !impl_->Done; }

void ChildProcess::Start(const std::string& program, const std::vector<std::string>& arguments,
                         std::function<void(const std::string& line)> onErrorLine,
                         std::function<void(int status, const std::string& out, const std::string& err)> onFinished) {
    Impl& i = *impl_;
    i.Process.disconnect();
    i.Out.clear();
    i.Err.clear();
    i.Pending.clear();
    i.Done = false;
    // Names are bytes: QFile's decoding gives them back to the child unchanged.
    QStringList args;
    for (const std::string& a : arguments) args << QFile::decodeName(QByteArray::fromStdString(a));
    i.Process.setStandardInputFile(QProcess::nullDevice());
    QObject::connect(&i.Process, &QProcess::readyReadStandardOutput,
                     [&i] { i.Out += i.Process.readAllStandardOutput(); });
    QObject::connect(&i.Process, &QProcess::readyReadStandardError, [&i, onErrorLine] {
        const QByteArray chunk = i.Process.readAllStandardError();
        i.Err += chunk;
        i.Pending += chunk;
        for (qsizetype end = i.Pending.indexOf('\n'); end >= 0; end = i.Pending.indexOf('\n')) {
            const std::string line = i.Pending.left(end).toStdString();
            i.Pending.remove(0, end + 1);
            if (onErrorLine) onErrorLine(line);
        }
    });
    const auto finish = [&i, onFinished](int status) {
        if (i.Done) return;
        i.Done = true;
        i.Out += i.Process.readAllStandardOutput();
        i.Err += i.Process.readAllStandardError();
        if (onFinished) onFinished(status, i.Out.toStdString(), i.Err.toStdString());
    };
    QObject::connect(&i.Process, &QProcess::errorOccurred, [finish](QProcess::ProcessError error) {
        // Every other error ends in finished as well.
        if (error == QProcess::FailedToStart) finish(-1);
    });
    QObject::connect(&i.Process, &QProcess::finished, [finish](int code, QProcess::ExitStatus status) {
        finish(status == QProcess::NormalExit ? code : -1);
    });
    i.Process.start(QFile::decodeName(QByteArray::fromStdString(program)), args);
}

}  // namespace platform
