#include "platform/Form.h"

#include <QApplication>
#include <QGuiApplication>
#include <QAbstractButton>
#include <QCloseEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QShortcut>
#include <QShowEvent>
#include <QTimer>

#include "io/FileNames.h"
#include "platform/App.h"
#include "platform/Controls.h"
#include "platform/Desktop.h"
#include "platform/Error.h"

namespace platform {

MouseButton ButtonOf(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton: return MouseButton::Left;
    case Qt::MiddleButton: return MouseButton::Middle;
    default: return MouseButton::Right;
    }
}

Form::Form(const std::string& name, const std::string& caption, int left, int top, int width, int height)
    : QWidget(nullptr) {
    setObjectName(QString::fromStdString(name));
    setAttribute(Qt::WA_OpaquePaintEvent);
    caption_ = caption;
    setWindowTitle(QString::fromStdString(caption));
    setAccessibleName(QString::fromStdString(caption.empty() ? name : caption));
    setMouseTracking(true);
    move(left, top);
    SetClientSize(std::max(1, width - kDesignFrameWidth), std::max(1, height - kDesignFrameHeight));
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    QObject::connect(escape, &QShortcut::activated, this, [this] { PressCancel(); });
}

void Form::PressCancel() {
    QAbstractButton* button = cancelButton_;
    if (!button || !button->isVisible() || !button->isEnabled()) return;
    // The edit being left checks its entry, as when the mouse presses the button.
    if (auto* edit = dynamic_cast<Edit*>(focusWidget())) {
        if (edit->LeaveFor(*button, Qt::ShortcutFocusReason) == ExitResult::Refused) return;
    } else {
        button->setFocus(Qt::ShortcutFocusReason);
    }
    button->click();
}

void Form::FocusFirstControl() {
    // The first control in the tab order that can take the focus now.
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (!isAncestorOf(w) || !w->isVisibleTo(this) || !w->isEnabled()) continue;
        if (!(w->focusPolicy() & Qt::TabFocus)) continue;
        w->setFocus(Qt::TabFocusReason);
        return;
    }
}

Form::~Form() = default;

void Form::SetClientSize(int width, int height) {
    clientSize_ = QSize(width, height);
    fill_ = color_;
    Canvas.Attach(&surface_);
    Canvas.OnChanged = [this] { update(); };
    Canvas.Prepare = [this] { EnsureSurfaces(); };
    setFixedSize(width, height);
    if (surfacesMade_) {
        surfacesMade_ = false;
        EnsureSurfaces();
    }
}

void Form::EnsureSurfaces() {
    if (surfacesMade_) return;
    surfacesMade_ = true;
    surface_ = QImage(clientSize_, QImage::Format_RGB32);
    surface_.fill(ToPixel(fill_));
    device_ = QImage();
    MatchDeviceScale();
}

const QImage& Form::Surface() const {
    const_cast<Form*>(this)->EnsureSurfaces();
    return surface_;
}

const QImage& Form::DeviceSurface() const {
    const_cast<Form*>(this)->EnsureSurfaces();
    return device_;
}

int Form::DeviceScale() const { return std::max(1, qRound(devicePixelRatioF())); }

void Form::MatchDeviceScale() {
    // At a device pixel ratio of k the display gets a surface of k x k pixels for each of the
    // plain surface's, drawn alongside it: figures and letters sharp, while everything read
    // back from the screen (its pixels, the pictures copied out of it) stays as at 1x.
    if (!surfacesMade_) return;
    const int k = DeviceScale();
    if (k < 2) {
        device_ = QImage();
        Canvas.AttachDevice(nullptr, 1);
        return;
    }
    if (device_.size() == surface_.size() * k) return;
    device_ = QImage(surface_.size() * k, QImage::Format_RGB32);
    device_.setDevicePixelRatio(k);
    device_.fill(ToPixel(fill_));
    Canvas.AttachDevice(&device_, k);
}

void Form::SetColor(TColor colour) {
    color_ = colour;
    colourPending_ = true;
    if (isVisible()) SettleColour();
}

void Form::SettleColour() {
    if (!colourPending_) return;
    colourPending_ = false;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor::fromRgb(ToPixel(color_)));
    setPalette(pal);
}

std::string Form::Caption() const { return caption_; }

void Form::SetCaption(const std::string& caption) {
    caption_ = caption;
    setWindowTitle(QString::fromStdString(written_.empty() ? caption_ : caption_ + " \u2014 wrote " + written_));
}

void Form::ShowWritten(const std::string& path) { ShowWrittenText(io::NamePart(path)); }

void Form::ShowWrittenText(const std::string& what) {
    written_ = what;
    if (!writtenTimer_) {
        writtenTimer_ = new QTimer(this);
        writtenTimer_->setSingleShot(true);
        connect(writtenTimer_, &QTimer::timeout, this, [this] {
            written_.clear();
            SetCaption(caption_);
        });
    }
    writtenTimer_->start(3000);
    SetCaption(caption_);
}

void Form::Create() {
    Invoke(this, [this] { FormCreate(); });
}

void Form::Show() {
    if (isVisible()) {
        raise();
        return;
    }
    exposePending_ = true;
    show();
    raise();
    if (!testAttribute(Qt::WA_ShowWithoutActivating)) activateWindow();
}

void Form::Hide() {
    if (capture_) ReleaseCapture();
    hide();
}

void Form::Refresh() {
    exposePending_ = true;
    if (isVisible()) repaint();
}

void Form::ShowNow() {
    Show();
    // Let the window be mapped and painted once, so that it is on the display before the
    // caller blocks and what the caller draws next is not erased by a late first expose;
    // user input waits.
    QElapsedTimer waited;
    waited.start();
    while (exposePending_ && waited.elapsed() < 3000) {
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
    }
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void Form::FlushNow() {
    if (isVisible()) repaint();
    QApplication::sync();
}

void Form::Expose() {
    exposePending_ = false;
    ++paintCount_;
    EnsureSurfaces();
    MatchDeviceScale();
    surface_.fill(ToPixel(color_));
    if (!device_.isNull()) device_.fill(ToPixel(color_));
    Invoke(this, [this] { FormPaint(); });
}

void Form::paintEvent(QPaintEvent* event) {
    if (exposePending_) Expose();
    EnsureSurfaces();
    QPainter painter(this);
    if (device_.isNull()) {
        painter.drawImage(event->rect().topLeft(), surface_, event->rect());
        return;
    }
    const int k = static_cast<int>(device_.devicePixelRatio());
    const QRect r = event->rect();
    painter.drawImage(r, device_, QRect(r.topLeft() * k, r.size() * k));
}

void Form::showEvent(QShowEvent* event) {
    // The show comes before the form and its controls are first painted.
    SettleColour();
    // A window coming back from being minimised is exposed anew as well.
    exposePending_ = true;
    update();
    QWidget::showEvent(event);
    if (!event->spontaneous()) Invoke(this, [this] { FormShow(); });
    // Each time the screen is shown the user starts at its first control.
    if (!event->spontaneous())
        QTimer::singleShot(0, this, [this] {
            if (isVisible()) FocusFirstControl();
        });
}

void Form::closeEvent(QCloseEvent* event) {
    event->ignore();
    Invoke(this, [this] { FormClose(); });
}

void Form::FormClose() { App::Terminate(); }

namespace {

// The local files a drag carries; empty when it carries anything else.
std::vector<std::string> DroppedFiles(const QMimeData* data) {
    std::vector<std::string> files;
    if (!data || !data->hasUrls()) return files;
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile() || url.toLocalFile().isEmpty()) return {};
        files.push_back(url.toLocalFile().toStdString());
    }
    return files;
}

}  // namespace

void Form::dragEnterEvent(QDragEnterEvent* event) {
    if (DroppedFiles(event->mimeData()).empty()) return event->ignore();
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void Form::dragMoveEvent(QDragMoveEvent* event) {
    if (DroppedFiles(event->mimeData()).empty()) return event->ignore();
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void Form::dropEvent(QDropEvent* event) {
    std::vector<std::string> files = DroppedFiles(event->mimeData());
    if (files.empty()) return event->ignore();
    event->setDropAction(Qt::CopyAction);
    event->accept();
    activateWindow();
    QTimer::singleShot(0, this, [this, files = std::move(files)] { Invoke(this, [&] { FormDropFiles(files); }); });
}

void Form::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    const MouseButton b = ButtonOf(event->button());
    Invoke(this, [&] { FormMouseDown(b, p.x(), p.y()); });
}

void Form::mouseDoubleClickEvent(QMouseEvent* event) {
    // The toolkit reports the second press of a double click as a press too.
    mousePressEvent(event);
}

void Form::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    Invoke(this, [&] { FormMouseMove(p.x(), p.y()); });
}

void Form::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    const MouseButton b = ButtonOf(event->button());
    Invoke(this, [&] { FormMouseUp(b, p.x(), p.y()); });
}

namespace {

// A Wayland compositor lets a client grab the pointer only for a popup; the press that starts
// a capture holds the pointer for its window until the release anyway, and Qt sends those
// events to the widget that was pressed.
bool PointerHeldByPress() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

}  // namespace

void Form::SetCapture() {
    capture_ = true;
    if (!PointerHeldByPress()) grabMouse();
}

void Form::ReleaseCapture() {
    capture_ = false;
    if (!PointerHeldByPress()) releaseMouse();
}

QPoint Form::ClientToScreen(QPoint client) const {
    // Where the window system only guesses the window's place, a drag's end has shown how far off
    // the guess is.
    return mapToGlobal(client) * DeviceScale() + Desktop::PlaceCorrection(window());
}

void Form::SetCursor(Cursor cursor) {
    if (cursor == Cursor::Cross) setCursor(Qt::CrossCursor);
    else unsetCursor();
}

}  // namespace platform
