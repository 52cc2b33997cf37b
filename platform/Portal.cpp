#include "platform/Portal.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <QWindow>

#include <unistd.h>

namespace platform::Portal {

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Screenshot");
const QString kRequest = QStringLiteral("org.freedesktop.portal.Request");

// Response codes of a portal request.
constexpr uint kSuccess = 0;
constexpr uint kCancelled = 1;

// Catches the Request object's Response signal and ends the wait.
class ResponseCatcher : public QObject {
    Q_OBJECT
public:
    explicit ResponseCatcher(QEventLoop& loop) : loop_(loop) {}
    bool Answered = false;
    uint Code = 0;
    QVariantMap Results;

public slots:
    void Response(uint code, const QVariantMap& results) {
        Answered = true;
        Code = code;
        Results = results;
        loop_.quit();
    }

private:
    QEventLoop& loop_;
};

// The portal's name for a parent window: only X11 windows can be named without a handshake.
QString ParentWindow(QWidget* parent) {
    if (!parent || QGuiApplication::platformName() != QLatin1String("xcb")) return {};
    QWidget* top = parent->window();
    if (!top->windowHandle()) return {};
    return QStringLiteral("x11:%1").arg(top->winId(), 0, 16);
}

enum class Outcome { Picture, Refused, Failed };

struct Attempt {
    Outcome Result = Outcome::Failed;
    QString Uri;
    std::string Reason;
};

Attempt Ask(QDBusConnection& bus, QWidget* parent, bool interactive, const QDeadlineTimer& deadline) {
    static int serial = 0;
    const QString token = QStringLiteral("tintmill_%1_%2").arg(getpid()).arg(++serial);
    // The request's path follows from our unique name and the token, so the answer can be
    // listened for before the call: a portal that answers at once is not missed.
    QString sender = bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    QString requestPath = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);

    QEventLoop loop;
    ResponseCatcher catcher(loop);
    auto listen = [&](const QString& path) {
        return bus.connect(QString(), path, kRequest, QStringLiteral("Response"), &catcher,
                           SLOT(Response(uint, QVariantMap)));
    };
    auto unlisten = [&](const QString& path) {
        bus.disconnect(QString(), path, kRequest, QStringLiteral("Response"), &catcher,
                       SLOT(Response(uint, QVariantMap)));
    };
    if (!listen(requestPath)) return {Outcome::Failed, {}, "The session bus refused to pass on the portal's answer."};

    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Screenshot"));
    QVariantMap options;
    options.insert(QStringLiteral("handle_token"), token);
    options.insert(QStringLiteral("interactive"), interactive);
    options.insert(QStringLiteral("modal"), true);
    call << ParentWindow(parent) << options;

    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    auto waitFor = [&](auto done) {
        while (!done() && !deadline.hasExpired()) {
            timer.start(std::max<qint64>(1, deadline.remainingTime()));
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        }
        timer.stop();
    };

    QDBusPendingCall pending = bus.asyncCall(call, std::max<qint64>(1, deadline.remainingTime()));
    QDBusPendingCallWatcher watcher(pending);
    QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, &loop, &QEventLoop::quit);
    waitFor([&] { return watcher.isFinished() || catcher.Answered; });
    if (!watcher.isFinished() && !catcher.Answered) {
        unlisten(requestPath);
        return {Outcome::Failed, {}, "The desktop portal did not answer within 10 seconds."};
    }
    if (watcher.isFinished() && watcher.isError()) {
        unlisten(requestPath);
        const QDBusError error = watcher.error();
        const std::string reason = error.message().isEmpty() ? error.name().toStdString()
                                                             : error.message().toStdString();
        // No portal at all is not worth a second try; a portal that said no may say yes to the user.
        if (error.type() == QDBusError::ServiceUnknown || error.type() == QDBusError::UnknownObject ||
            error.type() == QDBusError::UnknownInterface || error.type() == QDBusError::UnknownMethod ||
            error.type() == QDBusError::NoReply || error.type() == QDBusError::Timeout) {
            return {Outcome::Failed, {}, "The desktop portal could not be reached: " + reason};
        }
        return {Outcome::Refused, {}, "The desktop portal refused: " + reason};
    }
    if (!catcher.Answered) {
        // Older portals chose their own request path; follow the one they name.
        const QDBusPendingReply<QDBusObjectPath> reply = pending;
        const QString named = reply.argumentAt<0>().path();
        if (!named.isEmpty() && named != requestPath) {
            unlisten(requestPath);
            requestPath = named;
            listen(requestPath);
        }
        waitFor([&] { return catcher.Answered; });
    }
    unlisten(requestPath);
    if (!catcher.Answered) return {Outcome::Failed, {}, "The desktop portal did not answer within 10 seconds."};
    if (catcher.Code == kSuccess) {
        const QString uri = catcher.Results.value(QStringLiteral("uri")).toString();
        if (uri.isEmpty()) return {Outcome::Failed, {}, "The desktop portal named no screenshot file."};
        return {Outcome::Picture, uri, {}};
    }
    if (catcher.Code == kCancelled) return {Outcome::Failed, {}, "The screenshot was cancelled."};
    return {Outcome::Refused, {}, "The desktop portal refused the screenshot."};
}

}  // namespace

Screenshot ReadPicture(const std::string& uri) {
    const QUrl url(QString::fromStdString(uri));
    if (!url.isLocalFile()) return {{}, "The screenshot is not a local file: " + uri};
    const QString path = url.toLocalFile();
    const QFileInfo info(path);
    if (!info.isFile()) return {{}, "The screenshot file cannot be read: " + path.toStdString()};
    struct Remove {
        QString Path;
        ~Remove() { QFile::remove(Path); }
    } remove{path};

    QImageReader reader(path, "png");
    const QSize size = reader.size();
    if (!reader.canRead() || !size.isValid())
        return {{}, "The screenshot is not a readable PNG: " + path.toStdString()};
    if (size.width() > kLargestSide || size.height() > kLargestSide) {
        return {{},
                "The screenshot is larger than " + std::to_string(kLargestSide) + " x " + std::to_string(kLargestSide) +
                    " pixels (" + std::to_string(size.width()) + " x " + std::to_string(size.height()) + ")."};
    }
    // The reader's own limit is far below the largest screenshot taken (4 bytes a pixel).
    const int before = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(kLargestSide / 1024 * kLargestSide / 1024 * 4 + 16);
    QImage picture = reader.read();
    QImageReader::setAllocationLimit(before);
    if (picture.isNull()) {
        return {{}, "The screenshot is not a readable PNG: " + reader.errorString().toStdString()};
    }
    if (picture.format() != QImage::Format_RGB32) picture = picture.convertToFormat(QImage::Format_RGB32);
    return {picture, {}};
}

Screenshot Take(QWidget* parent, int timeoutMs) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        const QString why = bus.lastError().message();
        return {{}, "There is no session bus" + (why.isEmpty() ? std::string(".") : ": " + why.toStdString())};
    }
    const QDeadlineTimer deadline(timeoutMs);
    Attempt attempt = Ask(bus, parent, false, deadline);
    if (attempt.Result == Outcome::Refused && !deadline.hasExpired()) attempt = Ask(bus, parent, true, deadline);
    if (attempt.Result != Outcome::Picture) return {{}, attempt.Reason};
    return ReadPicture(attempt.Uri.toStdString());
}

}  // namespace platform::Portal

#include "Portal.moc"
