#include "platform/Portal.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusArgument>
#include <QDBusPendingReply>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QMap>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <memory>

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
// How long the permission store has to say whether the program may take screenshots.
constexpr int kStoreTimeoutMs = 1000;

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

// Passes one request's Response to catcher while it lives. The request's path follows from our
// unique name and the token, so the answer is listened for before the call: a portal that
// answers at once is not missed.
class RequestListener {
public:
    RequestListener(QDBusConnection& bus, const QString& token, ResponseCatcher& catcher)
        : bus_(bus), catcher_(catcher) {
        QString sender = bus.baseService().mid(1);
        sender.replace(QLatin1Char('.'), QLatin1Char('_'));
        path_ = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
        listening_ = Connect();
    }
    ~RequestListener() { Stop(); }
    RequestListener(const RequestListener&) = delete;
    RequestListener& operator=(const RequestListener&) = delete;

    bool Listening() const { return listening_; }
    const QString& Path() const { return path_; }

    // Older portals chose their own request path, and name it in the call's reply.
    void Follow(const QDBusPendingCall& pending) {
        const QDBusPendingReply<QDBusObjectPath> reply = pending;
        const QString named = reply.argumentAt<0>().path();
        if (named.isEmpty() || named == path_) return;
        Stop();
        path_ = named;
        listening_ = Connect();
    }

    void Stop() {
        if (!listening_) return;
        bus_.disconnect(QString(), path_, kRequest, QStringLiteral("Response"), &catcher_,
                        SLOT(Response(uint, QVariantMap)));
        listening_ = false;
    }

private:
    bool Connect() {
        return bus_.connect(QString(), path_, kRequest, QStringLiteral("Response"), &catcher_,
                            SLOT(Response(uint, QVariantMap)));
    }

    QDBusConnection& bus_;
    ResponseCatcher& catcher_;
    QString path_;
    bool listening_ = false;
};

// Deletes the screenshot file a portal names in its answer.
void DeleteNamedFile(const QVariantMap& results) {
    const QUrl url(results.value(QStringLiteral("uri")).toString());
    if (!url.isLocalFile()) return;
    const QFileInfo info(url.toLocalFile());
    if (info.isFile() && !info.isSymLink()) QFile::remove(info.filePath());
}

// Listens, for as long as the program runs, on a request that was given up on: a portal that
// answers it after all (the user allowed after the close was sent, say) has written a
// screenshot nobody will read, and that file is deleted.
class LateAnswer : public QObject {
    Q_OBJECT
public:
    LateAnswer(QDBusConnection bus, QString path) : QObject(QCoreApplication::instance()), bus_(bus), path_(path) {
        bus_.connect(kService, path_, kRequest, QStringLiteral("Response"), this, SLOT(Response(uint, QVariantMap)));
    }

public slots:
    void Response(uint code, const QVariantMap& results) {
        if (code == kSuccess) DeleteNamedFile(results);
        bus_.disconnect(kService, path_, kRequest, QStringLiteral("Response"), this, SLOT(Response(uint, QVariantMap)));
        deleteLater();
    }

private:
    QDBusConnection bus_;
    QString path_;
};

// Closes a request we stop waiting for, so that the desktop takes down any question or dialogue
// of it, and keeps listening for a late answer's file.
void GiveUp(QDBusConnection& bus, const QString& requestPath) {
    new LateAnswer(bus, requestPath);
    bus.send(QDBusMessage::createMethodCall(kService, requestPath, kRequest, QStringLiteral("Close")));
}

// The small notice shown while the desktop may be asking the user: Cancel or Escape call the
// request off. While it is up the program's other windows take no input.
class WaitingNotice : public QDialog {
public:
    explicit WaitingNotice(QWidget* parent) : QDialog(parent ? parent->window() : nullptr) {
        setObjectName(QStringLiteral("WaitingForDesktop"));
        setWindowTitle(QStringLiteral("Screenshot"));
        setWindowModality(Qt::ApplicationModal);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(QStringLiteral("Waiting for the desktop to allow the screenshot\u2026"), this));
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
        layout->addWidget(buttons);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    }
};

// The portal's name for a parent window: only X11 windows can be named without a handshake.
QString ParentWindow(QWidget* parent) {
    if (!parent || QGuiApplication::platformName() != QLatin1String("xcb")) return {};
    QWidget* top = parent->window();
    if (!top->windowHandle()) return {};
    return QStringLiteral("x11:%1").arg(top->winId(), 0, 16);
}

enum class Outcome { Picture, Refused, Failed, Cancelled };
enum class Mode { Quiet, Interactive };
enum class Wait { Bounded, ForTheUser };

// Whether the portal may ask the user before it gives a quiet screenshot: it does ("Allow apps to
// take screenshots?") while its permission store holds no answer for the program (the entry ""
// is that of every program outside a sandbox). Where the store is not running, or answers, the
// portal asks nothing. Only a running store is asked, and only briefly.
bool MayAskFirst(QDBusConnection& bus) {
    QDBusMessage lookup = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.impl.portal.PermissionStore"),
                                                         QStringLiteral("/org/freedesktop/impl/portal/PermissionStore"),
                                                         QStringLiteral("org.freedesktop.impl.portal.PermissionStore"),
                                                         QStringLiteral("Lookup"));
    lookup << QStringLiteral("screenshot") << QStringLiteral("screenshot");
    lookup.setAutoStartService(false);
    const QDBusMessage reply = bus.call(lookup, QDBus::Block, kStoreTimeoutMs);
    if (reply.type() == QDBusMessage::ErrorMessage)
        return reply.errorName() == QLatin1String("org.freedesktop.portal.Error.NotFound");
    if (reply.arguments().isEmpty()) return false;
    QMap<QString, QStringList> permissions;
    reply.arguments().at(0).value<QDBusArgument>() >> permissions;
    const QStringList own = permissions.value(QString());
    return !own.contains(QStringLiteral("yes")) && !own.contains(QStringLiteral("no"));
}

struct Attempt {
    Outcome Result = Outcome::Failed;
    QString Uri;
    std::string Reason;
    bool Waited = false;
};

Attempt Ask(QDBusConnection& bus, QWidget* parent, Mode mode, Wait wait, int timeoutMs) {
    static int serial = 0;
    const QString token = QStringLiteral("tintmill_%1_%2").arg(getpid()).arg(++serial);
    QEventLoop loop;
    ResponseCatcher catcher(loop);
    RequestListener listener(bus, token, catcher);
    if (!listener.Listening()) return {Outcome::Failed, {}, "The session bus refused to pass on the portal's answer."};

    const bool interactive = mode == Mode::Interactive;
    const bool forTheUser = wait == Wait::ForTheUser;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Screenshot"));
    QVariantMap options;
    options.insert(QStringLiteral("handle_token"), token);
    options.insert(QStringLiteral("interactive"), interactive);
    options.insert(QStringLiteral("modal"), true);
    call << ParentWindow(parent) << options;

    // Only the answer to an interactive request may wait for the user; the call itself is
    // answered at once by a working portal, and given timeoutMs in any case.
    const QDeadlineTimer deadline = forTheUser ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(timeoutMs);
    std::unique_ptr<WaitingNotice> notice;
    bool cancelled = false;
    QTimer noticeTimer;
    noticeTimer.setSingleShot(true);
    QObject::connect(&noticeTimer, &QTimer::timeout, &loop, [&] {
        notice = std::make_unique<WaitingNotice>(parent);
        QObject::connect(notice.get(), &QDialog::rejected, &loop, [&] {
            cancelled = true;
            loop.quit();
        });
        notice->show();
        notice->raise();
        notice->activateWindow();
        // The wait goes on taking input from now on.
        loop.quit();
    });
    if (forTheUser) noticeTimer.start(interactive ? kNoticeDelayMs : kQuietNoticeDelayMs);

    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    auto waitFor = [&](auto done, const QDeadlineTimer& until) {
        while (!done() && !cancelled && !until.hasExpired()) {
            if (!until.isForever()) timer.start(std::max<qint64>(1, until.remainingTime()));
            // Once the notice is up the user may answer it, and the program's other windows are
            // blocked by it; before, all input waits.
            loop.exec(notice ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
        }
        timer.stop();
    };
    auto stop = [&](Attempt attempt) {
        attempt.Waited = notice != nullptr;
        listener.Stop();
        noticeTimer.stop();
        notice.reset();
        return attempt;
    };
    auto giveUp = [&](Attempt attempt) {
        GiveUp(bus, listener.Path());
        return stop(std::move(attempt));
    };
    const Attempt late{Outcome::Failed, {}, "The desktop portal did not answer within 10 seconds."};
    const Attempt called{Outcome::Cancelled, {}, "The screenshot was cancelled."};

    QDBusPendingCall pending = bus.asyncCall(call, timeoutMs);
    QDBusPendingCallWatcher watcher(pending);
    QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, &loop, &QEventLoop::quit);
    waitFor([&] { return watcher.isFinished() || catcher.Answered; }, deadline);
    if (!watcher.isFinished() && !catcher.Answered) return giveUp(cancelled ? called : late);
    if (watcher.isFinished() && watcher.isError()) {
        const QDBusError error = watcher.error();
        const std::string reason = error.message().isEmpty() ? error.name().toStdString()
                                                             : error.message().toStdString();
        // No portal at all is not worth a second try; a portal that said no may say yes to the user.
        if (error.type() == QDBusError::ServiceUnknown || error.type() == QDBusError::UnknownObject ||
            error.type() == QDBusError::UnknownInterface || error.type() == QDBusError::UnknownMethod) {
            return stop({Outcome::Failed, {}, "The desktop portal could not be reached: " + reason});
        }
        // No reply in time: the portal may still make the request and answer it.
        if (error.type() == QDBusError::NoReply || error.type() == QDBusError::Timeout)
            return giveUp({Outcome::Failed, {}, "The desktop portal could not be reached: " + reason});
        return stop({Outcome::Refused, {}, "The desktop portal refused: " + reason});
    }
    if (!catcher.Answered) {
        listener.Follow(pending);
        waitFor([&] { return catcher.Answered; }, deadline);
    }
    if (!catcher.Answered) return giveUp(cancelled ? called : late);
    if (cancelled && catcher.Code == kSuccess) {
        // Answered as the user called it off: the call-off stands, and the file goes.
        DeleteNamedFile(catcher.Results);
        return stop(called);
    }
    if (catcher.Code == kSuccess) {
        const QString uri = catcher.Results.value(QStringLiteral("uri")).toString();
        if (uri.isEmpty()) return stop({Outcome::Failed, {}, "The desktop portal named no screenshot file."});
        return stop({Outcome::Picture, uri, {}});
    }
    if (catcher.Code == kCancelled) return stop({Outcome::Failed, {}, "The screenshot was cancelled."});
    return stop({Outcome::Refused, {}, "The desktop portal refused the screenshot."});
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

PickedColour PickColor() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return {PickedColour::Outcome::NotOffered, 0, "There is no session bus."};
    static int serial = 0;
    const QString token = QStringLiteral("tintmill_pick_%1_%2").arg(getpid()).arg(++serial);
    QEventLoop loop;
    ResponseCatcher catcher(loop);
    RequestListener listener(bus, token, catcher);
    if (!listener.Listening()) return {PickedColour::Outcome::NotOffered, 0, "The session bus refused the answer."};

    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("PickColor"));
    QVariantMap options;
    options.insert(QStringLiteral("handle_token"), token);
    call << QString() << options;
    QDBusPendingCall pending = bus.asyncCall(call, kTimeoutMs);
    QDBusPendingCallWatcher watcher(pending);
    QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, &loop, &QEventLoop::quit);
    // The user is choosing on the portal's own picker, for as long as they take.
    while (!watcher.isFinished() && !catcher.Answered) loop.exec();
    if (watcher.isFinished() && watcher.isError())
        return {PickedColour::Outcome::NotOffered, 0, watcher.error().message().toStdString()};
    if (!catcher.Answered) {
        listener.Follow(pending);
        while (!catcher.Answered) loop.exec();
    }
    listener.Stop();
    if (catcher.Code == kCancelled) return {PickedColour::Outcome::Cancelled, 0, {}};
    if (catcher.Code != kSuccess) return {PickedColour::Outcome::NotOffered, 0, "The portal's picker failed."};
    const QVariant value = catcher.Results.value(QStringLiteral("color"));
    if (!value.canConvert<QDBusArgument>()) return {PickedColour::Outcome::NotOffered, 0, "The portal gave no colour."};
    const QDBusArgument colour = value.value<QDBusArgument>();
    double channels[3] = {0, 0, 0};
    colour.beginStructure();
    colour >> channels[0] >> channels[1] >> channels[2];
    colour.endStructure();
    std::uint32_t rgb = 0;
    for (const double c : channels) {
        const double v = std::clamp(std::isfinite(c) ? c : 0.0, 0.0, 1.0) * 255;
        rgb = rgb << 8 | static_cast<std::uint32_t>(std::floor(v + 0.5));
    }
    return {PickedColour::Outcome::Picked, rgb, {}};
}

Screenshot Take(QWidget* parent, int timeoutMs) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        const QString why = bus.lastError().message();
        return {{}, "There is no session bus" + (why.isEmpty() ? std::string(".") : ": " + why.toStdString())};
    }
    // A quiet request keeps to timeoutMs unless the portal may put its permission question first.
    Attempt attempt = Ask(bus, parent, Mode::Quiet, MayAskFirst(bus) ? Wait::ForTheUser : Wait::Bounded, timeoutMs);
    if (attempt.Result == Outcome::Refused) attempt = Ask(bus, parent, Mode::Interactive, Wait::ForTheUser, timeoutMs);
    if (attempt.Result == Outcome::Cancelled) return {{}, attempt.Reason, true, attempt.Waited};
    if (attempt.Result != Outcome::Picture) return {{}, attempt.Reason, false, attempt.Waited};
    Screenshot shot = ReadPicture(attempt.Uri.toStdString());
    shot.WaitedForUser = attempt.Waited;
    return shot;
}

}  // namespace platform::Portal

#include "Portal.moc"
