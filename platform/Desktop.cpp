#include "platform/Desktop.h"

#include <cmath>
#include <memory>

#include <sys/stat.h>
#include <optional>

#include <QGuiApplication>
#include <QHash>
#include <QMetaObject>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QRect>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "gfx/FindPicture.h"
#include "platform/Canvas.h"
#include "platform/Dialogs.h"
#include "platform/Portal.h"

namespace platform::Desktop {

namespace {

QScreen* Primary() { return QGuiApplication::primaryScreen(); }

// Device pixels for each of Qt's pixels on the primary display (QT_SCALE_FACTOR, a scaled
// output); the desktop's coordinates are device pixels, so the picker and the screen copy read
// and copy what the display really holds.
int Scale() {
    QScreen* screen = Primary();
    return screen ? std::max(1, qRound(screen->devicePixelRatio())) : 1;
}

// The screenshot the portal gave last; Grab reads it while the portal is the source.
QImage& Held() {
    static QImage held;
    return held;
}

// Whether the held screenshot was taken for a press that waited for the desktop, and is kept
// for the next press to drag over.
bool& HeldForNextPress() {
    static bool kept = false;
    return kept;
}

// Whether a window's idea of its own place on the desktop is only a guess: a Wayland
// compositor never tells a client where its windows are.
bool PlacesGuessed() { return QGuiApplication::platformName().startsWith("wayland"); }

// Puts window over the whole primary display and gives the picture's own pixels for each of
// Qt's, which picture is drawn at: at a fractional output scale (1.5) the compositor gives Qt
// the next whole one, and only the picture tells the truth.
qreal CoverDisplay(QWidget& window, QImage& picture) {
    QScreen* screen = Primary();
    if (!screen) return 1;
    window.setGeometry(screen->geometry());
    const qreal scale = screen->geometry().width() > 0 ? qreal(picture.width()) / screen->geometry().width()
                                                       : screen->devicePixelRatio();
    picture.setDevicePixelRatio(scale);
    return scale;
}

// A window event's pointer place, in fractions of a window pixel, as the picture's pixel under it.
QPoint DevicePoint(QPointF at, qreal scale) {
    return {static_cast<int>(std::floor(at.x() * scale)), static_cast<int>(std::floor(at.y() * scale))};
}

// The held screenshot, shown 1:1 in device pixels over the whole primary display. While a drag
// ends over it, the first pointer event it gets tells exactly where the pointer is: a window
// that covers the display has its own place and the display's as one.
class FrozenPicture : public QWidget {
public:
    explicit FrozenPicture(const QImage& picture)
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus), picture_(picture) {
        setObjectName("FrozenDesktop");
        setWindowTitle("Desktop");
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setCursor(Qt::CrossCursor);
        scale_ = CoverDisplay(*this, picture_);
        create();
        windowHandle()->installEventFilter(this);
    }

    // Called with the pointer's desktop point (device pixels) at its first event here.
    std::function<void(QPoint)> OnPointer;

    // Shows a copy of window, kept up to date, with its client area's top-left at the desktop
    // point at (device pixels): for a compositor that keeps this picture above the window the
    // drag started from, so that its views are seen all the same.
    void Mirror(QWidget* window, QPoint at) {
        mirrored_ = window;
        mirrorAt_ = QPoint(qRound(at.x() / scale_), qRound(at.y() / scale_));
        auto* timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this] { CopyMirrored(); });
        timer->start(kMirrorMilliseconds);
        CopyMirrored();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        painter.drawImage(QPoint(0, 0), picture_);
        if (!copy_.isNull()) painter.drawPixmap(mirrorAt_, copy_);
    }

    // The window's own events, not the widget's: those carry the pointer's place as the
    // compositor gave it, in fractions of a window pixel on a scaled output.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (OnPointer && (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove)) {
            const QPoint device = DevicePoint(static_cast<QSinglePointEvent*>(event)->position(), scale_);
            // Acted on once this event is over: the drag's end takes this window away.
            QMetaObject::invokeMethod(
                qApp, [reached = std::move(OnPointer), device] { reached(device); }, Qt::QueuedConnection);
            OnPointer = nullptr;
        }
        return QWidget::eventFilter(watched, event);
    }

private:
    // How often the copy follows the window: about as often as a display shows a new frame.
    static constexpr int kMirrorMilliseconds = 16;

    void CopyMirrored() {
        if (!mirrored_) return;
        copy_ = mirrored_->grab();
        update(QRect(mirrorAt_, mirrored_->size()));
    }

    QImage picture_;
    qreal scale_ = 1;
    QPointer<QWidget> mirrored_;
    QPoint mirrorAt_;
    QPixmap copy_;
};

std::unique_ptr<FrozenPicture>& Frozen() {
    static std::unique_ptr<FrozenPicture> frozen;
    return frozen;
}

// The window whose drag runs over the frozen picture.
QPointer<QWidget>& DragOwner() {
    static QPointer<QWidget> owner;
    return owner;
}

// A drag's end waiting for the frozen picture to learn where the pointer is.
struct Ending {
    int Id = 0;
    QPointer<QWidget> Owner;
    QPoint Released;
    std::function<void(QPoint)> Done;
};

std::optional<Ending>& Pending() {
    static std::optional<Ending> pending;
    return pending;
}

// Per window, what its guess of its own place is off by, as the last drag's end showed.
QHash<const QWidget*, QPoint>& Corrections() {
    static QHash<const QWidget*, QPoint> corrections;
    return corrections;
}

void TakeAway() {
    if (!Frozen()) return;
    Frozen()->hide();
    Frozen().reset();
}

// Adds to what a window's guess of its own place is off by.
void Correct(const QWidget* window, QPoint by) {
    if (!Corrections().contains(window))
        QObject::connect(window, &QObject::destroyed, [window] { Corrections().remove(window); });
    Corrections()[window] += by;
}

// Before a window's first drag over a frozen picture its place is not known, but the
// screenshot just taken shows it: where its own pixels are found there, and only there, is
// where it is. Left unknown when that is not sure (the window covered, or not in the picture);
// the drag's end then shows it as before.
void FindOnPicture(QWidget* window) {
    const QImage own = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QImage shot = Held();
    if (shot.format() != QImage::Format_RGB32 && shot.format() != QImage::Format_ARGB32)
        shot = shot.convertToFormat(QImage::Format_RGB32);
    const std::optional<base::Point> found = gfx::FindPicture(PixelsOf(shot), PixelsOf(own));
    if (!found) return;
    Correct(window, QPoint(found->X, found->Y) - window->mapToGlobal(QPoint(0, 0)) * Scale());
}

// Ends a waiting drag at the given point: the picture goes, then the owner learns the point.
void Finish(QPoint at) {
    if (!Pending()) return;
    Ending ending = std::move(*Pending());
    Pending().reset();
    TakeAway();
    if (ending.Owner && at != ending.Released) Correct(ending.Owner->window(), at - ending.Released);
    if (ending.Done) ending.Done(at);
}

// Finishes the drag's end numbered id, if it is still the one waiting.
void FinishIf(int id, QPoint at) {
    if (Pending() && Pending()->Id == id) Finish(at);
}

// How long a drag's end waits for the pointer to come to the frozen picture. The compositor
// moves the pointer there with the release itself, so this is only for one that does not.
constexpr int kEndWaitMilliseconds = 250;

QImage Blank(int width, int height) {
    QImage out(width, height, QImage::Format_RGB32);
    out.fill(Qt::black);
    return out;
}

// Copies the part of a picture at (left, top), width by height, black where it lies outside.
QImage Cut(const QImage& picture, int left, int top, int width, int height) {
    const QRect wanted(left, top, width, height);
    const QRect part = wanted.intersected(picture.rect());
    if (part == wanted) return picture.copy(wanted);
    QImage out = Blank(width, height);
    for (int y = part.top(); y <= part.bottom(); ++y) {
        const auto* src = reinterpret_cast<const std::uint32_t*>(picture.constScanLine(y)) + part.left();
        auto* dst = reinterpret_cast<std::uint32_t*>(out.scanLine(y - top)) + (part.left() - left);
        std::copy(src, src + part.width(), dst);
    }
    return out;
}

int FloorDiv(int a, int k) { return a >= 0 ? a / k : -((-a + k - 1) / k); }

QImage GrabX11(int left, int top, int width, int height) {
    QScreen* screen = Primary();
    if (!screen) return Blank(width, height);
    const int k = Scale();

    // Qt takes the rectangle in its own pixels: the one that covers the wanted device pixels.
    const int l = FloorDiv(left, k), t = FloorDiv(top, k);
    const int r = FloorDiv(left + width + k - 1, k), b = FloorDiv(top + height + k - 1, k);
    // The server refuses a read that reaches past the root window, so read only the part that
    // lies on the desktop and leave the rest black.
    const QRect part = QRect(l, t, r - l, b - t).intersected(screen->virtualGeometry());
    if (part.isEmpty()) return Blank(width, height);

    // Window 0 is the whole desktop; coordinates are relative to this screen's origin.
    const QPoint origin = screen->geometry().topLeft();
    const QPixmap pixels = screen->grabWindow(0, part.x() - origin.x(), part.y() - origin.y(), part.width(),
                                              part.height());
    if (pixels.isNull()) return Blank(width, height);
    QImage image = pixels.toImage();
    if (image.format() != QImage::Format_RGB32) image = image.convertToFormat(QImage::Format_RGB32);
    image.setDevicePixelRatio(1);
    // The usual case, all of it on the desktop at 1x: the read is the answer.
    if (k == 1 && part == QRect(left, top, width, height) && image.size() == part.size()) return image;
    QImage out = Cut(image, left - part.x() * k, top - part.y() * k, width, height);
    for (int y = 0; y < out.height(); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) row[x] |= 0xFF000000u;
    }
    return out;
}

}  // namespace

Source ChooseSource(const std::string& setting, const std::string& qtPlatform, const std::string& sessionType,
                    bool compositor) {
    if (setting == "x11") return Source::X11;
    if (setting == "portal") return Source::Portal;
    // Under a Wayland compositor an X11 client is Xwayland's, which shows it only its own
    // windows and black elsewhere, whatever the session calls itself.
    if (compositor || qtPlatform.rfind("wayland", 0) == 0 || sessionType == "wayland") return Source::Portal;
    return Source::X11;
}

bool CompositorPresent() {
    if (!qEnvironmentVariable("WAYLAND_DISPLAY").isEmpty()) return true;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.isEmpty()) return false;
    struct stat info {};
    return stat((runtime + "/wayland-0").constData(), &info) == 0 && S_ISSOCK(info.st_mode);
}

namespace {

std::string Setting() { return qEnvironmentVariable("TINTMILL_DESKTOP").toStdString(); }

Source& Current() {
    static Source current = ChooseSource(Setting(), QGuiApplication::platformName().toStdString(),
                                         qEnvironmentVariable("XDG_SESSION_TYPE").toStdString(), CompositorPresent());
    return current;
}

bool AllBlack(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((row[x] & 0xFFFFFFu) != 0) return false;
    }
    return true;
}

}  // namespace

Source ChosenSource() { return Current(); }

QSize Size() {
    if (ChosenSource() == Source::Portal && !Held().isNull()) return Held().size();
    QScreen* screen = Primary();
    return screen ? screen->geometry().size() * Scale() : QSize(0, 0);
}

int Width() { return Size().width(); }
int Height() { return Size().height(); }

bool Live() { return ChosenSource() == Source::X11; }

namespace {

enum class Taken { None, AtOnce, AfterTheUser };

// Takes and holds a screenshot; on none the user is told, unless they called it off themselves.
Taken Take(QWidget* owner) {
    const Portal::Screenshot shot = Portal::Take(owner);
    if (shot.Picture.isNull()) {
        if (!shot.Cancelled)
            MessageBox(owner, shot.Reason, "The desktop did not give a screenshot", MessageButtons::Ok);
        return Taken::None;
    }
    Held() = shot.Picture;
    HeldForNextPress() = false;
    return shot.WaitedForUser ? Taken::AfterTheUser : Taken::AtOnce;
}

}  // namespace

bool Hold(QWidget* owner) {
    if (ChosenSource() != Source::Portal) return true;
    return Take(owner) != Taken::None;
}

bool BeginDrag(QWidget* owner) {
    if (ChosenSource() != Source::Portal) return true;
    EndDrag();
    if (HeldForNextPress()) {
        HeldForNextPress() = false;
    } else {
        const Taken taken = Take(owner);
        if (taken == Taken::None) return false;
        // A press that waited for the desktop does not become a drag, even with the button still
        // down: the waiting notice took the input, and on sway its release never comes, which
        // left the picture up for good. The picture is held, and the next press drags over it
        // at once.
        if (taken == Taken::AfterTheUser) {
            HeldForNextPress() = true;
            return false;
        }
    }
    Frozen() = std::make_unique<FrozenPicture>(Held());
    DragOwner() = owner;
    if (owner && PlacesGuessed() && !Corrections().contains(owner->window())) FindOnPicture(owner->window());
    // Full-screen without taking the activation (showFullScreen would ask for it).
    Frozen()->setWindowState(Qt::WindowFullScreen);
    // Where the window's true place is known, from the screenshot or an earlier drag's end, the
    // picture carries a copy of it there, in case the compositor keeps the picture above it.
    if (owner && PlacesGuessed() && Corrections().contains(owner->window())) {
        QWidget* window = owner->window();
        Frozen()->Mirror(window, window->mapToGlobal(QPoint(0, 0)) * Scale() + Corrections().value(window));
    }
    Frozen()->show();
    // The screen the drag started from stays above the picture, so its views can be seen.
    if (owner) owner->window()->raise();
    return true;
}

void EndDrag(QPoint released, std::function<void(QPoint)> done) {
    if (Pending()) Finish(Pending()->Released);
    if (!Frozen() || !PlacesGuessed()) {
        TakeAway();
        if (done) done(released);
        return;
    }
    static int ends = 0;
    const int id = ++ends;
    Pending() = Ending{id, DragOwner(), released, std::move(done)};
    Frozen()->OnPointer = [id](QPoint at) { FinishIf(id, at); };
    QTimer::singleShot(kEndWaitMilliseconds, qApp, [id, released] { FinishIf(id, released); });
}

void EndDrag() {
    // A drag still waiting for its exact end takes the point it was let go at.
    if (Pending()) Finish(Pending()->Released);
    TakeAway();
}

QWidget* FrozenWindow() { return Frozen().get(); }

QPoint PlaceCorrection(const QWidget* window) { return Corrections().value(window); }

void Release() {
    EndDrag();
    Held() = QImage();
    HeldForNextPress() = false;
}

QImage Grab(int left, int top, int width, int height) {
    if (width <= 0 || height <= 0) return {};
    if (ChosenSource() == Source::X11) {
        QImage image = GrabX11(left, top, width, height);
        // Xwayland reads black where it shows none of its own windows: a compositor that came
        // up after the start, or one auto could not see then. The portal reads it instead,
        // from now on, unless X11 was asked for by name.
        if (!AllBlack(image) || Setting() == "x11" || !CompositorPresent()) return image;
        Current() = Source::Portal;
    }
    if (Held().isNull() && !Hold(nullptr)) return {};
    return Cut(Held(), left, top, width, height);
}

namespace {

// The screenshot shown frozen over the whole display, for one click. Unlike the drags' picture it
// takes the keyboard, for Escape.
class PointChooser : public QWidget {
public:
    explicit PointChooser(const QImage& picture)
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), picture_(picture) {
        setObjectName("PickFromDesktop");
        setWindowTitle("Pick a colour");
        setAttribute(Qt::WA_OpaquePaintEvent);
        setCursor(Qt::CrossCursor);
        scale_ = CoverDisplay(*this, picture_);
    }

    std::function<void()> OnDone;
    std::optional<QPoint> At;

    // Listens to the window's own events, which carry the pointer's place as the compositor gave
    // it, in fractions of a window pixel on a scaled output; a widget's event is rounded first.
    void Listen() {
        create();
        windowHandle()->installEventFilter(this);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        painter.drawImage(QPoint(0, 0), picture_);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton) {
                if (event->type() == QEvent::MouseButtonPress) {
                    pressed_ = true;
                } else if (pressed_) {
                    const QPoint device = DevicePoint(mouse->position(), scale_);
                    At = QPoint(std::clamp(device.x(), 0, picture_.width() - 1),
                                std::clamp(device.y(), 0, picture_.height() - 1));
                    Finish();
                }
            }
        }
        return QWidget::eventFilter(watched, event);
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape) Finish();
    }
    void closeEvent(QCloseEvent*) override { Finish(); }

private:
    void Finish() {
        if (auto done = std::move(OnDone)) {
            OnDone = nullptr;
            done();
        }
    }

    QImage picture_;
    qreal scale_ = 1;
    bool pressed_ = false;
};

}  // namespace

ChosenPoint ChoosePoint() {
    ChosenPoint chosen;
    if (ChosenSource() == Source::X11) {
        const QSize size = Size();
        chosen.Picture = Grab(0, 0, size.width(), size.height());
    }
    // Over the portal. Where the X11 read was Xwayland's black, Grab has turned to the portal
    // and already holds its screenshot; a second request would ask the desktop twice.
    if (chosen.Picture.isNull() && ChosenSource() == Source::Portal) {
        const Portal::Screenshot shot = Portal::Take(nullptr);
        if (shot.Picture.isNull()) {
            if (!shot.Cancelled) chosen.Reason = shot.Reason.empty() ? "The desktop gave no screenshot." : shot.Reason;
            return chosen;
        }
        chosen.Picture = shot.Picture;
    }
    if (chosen.Picture.isNull()) {
        chosen.Reason = "The desktop gave no screenshot.";
        return chosen;
    }
    if (chosen.Picture.format() != QImage::Format_RGB32)
        chosen.Picture = chosen.Picture.convertToFormat(QImage::Format_RGB32);

    PointChooser chooser(chosen.Picture);
    chooser.Listen();
    QEventLoop loop;
    chooser.OnDone = [&loop] { loop.quit(); };
    chooser.setWindowState(Qt::WindowFullScreen);
    chooser.show();
    chooser.raise();
    chooser.activateWindow();
    loop.exec();
    chooser.hide();
    Sync();
    if (chooser.At) {
        chosen.At = *chooser.At;
        chosen.Chosen = true;
    }
    return chosen;
}

void Sync() { QGuiApplication::sync(); }

}  // namespace platform::Desktop
