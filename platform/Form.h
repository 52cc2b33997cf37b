#pragma once

#include <string>
#include <vector>

#include <QImage>
#include <QWidget>

#include "platform/Canvas.h"
#include "base/Colour.h"

class QAbstractButton;

namespace platform {

enum class MouseButton { Left, Right, Middle };
enum class Cursor { Default, Cross };

// The frame of the desktop the screens were designed on: a designed outer size less this is
// the client area, so every control and painted part fits.
inline constexpr int kDesignFrameWidth = 8;
inline constexpr int kDesignFrameHeight = 27;

// A screen: a top-level window with a persistent client surface that its Canvas draws on at
// any time. A real expose (show, Refresh) erases the surface to the form's colour and runs
// FormPaint; drawing done outside FormPaint stays until the next expose.
class Form : public QWidget {
public:
    // left, top, width and height are the designed outer place and size.
    Form(const std::string& name, const std::string& caption, int left, int top, int width, int height);
    ~Form() override;

    platform::Canvas Canvas;

    TColor Color() const { return color_; }
    void SetColor(TColor colour);
    // Gives the form's controls the colour set last, if they do not have it yet: the colour
    // reaches every control with a notice to each, so on a hidden screen it waits until the
    // screen is shown, or until a control copies its colours.
    void SettleColour();
    std::string Caption() const;
    void SetCaption(const std::string& caption);
    // Tells the user a file was written: the caption shows " — wrote NAME" for three seconds.
    void ShowWritten(const std::string& path);
    // The same for what a write made that one name does not say: " — wrote WHAT".
    void ShowWrittenText(const std::string& what);
    // Gives the client area an exact size, for a screen designed by its client area.
    void SetClientSize(int width, int height);
    int ClientWidth() const { return clientSize_.width(); }
    int ClientHeight() const { return clientSize_.height(); }
    // The surfaces are made on first use (a paint, the canvas, a read), so screens that are
    // created but never shown cost no memory.
    const QImage& Surface() const;
    // What the display shows at a device pixel ratio of 2 or more (null at 1x): the same
    // drawing, DeviceScale() pixels each way for each of Surface()'s.
    const QImage& DeviceSurface() const;
    int DeviceScale() const;
    // How many exposes (erase and FormPaint) the screen has had.
    int PaintCount() const { return paintCount_; }

    // Shows the screen; it is painted later, from the event loop.
    void Show();
    void Hide();
    bool Visible() const { return isVisible(); }
    // Erases the surface and runs FormPaint at once, before returning.
    void Refresh();
    // Shows the screen and lets it reach the display before returning, for a screen that has
    // to be seen while the caller blocks (the message popup).
    void ShowNow();
    // Puts what the canvas drew on the display now, without waiting for the event loop.
    void FlushNow();

    // Every move and the release come to this screen, wherever the pointer is on the desktop.
    void SetCapture();
    void ReleaseCapture();
    bool HasCapture() const { return capture_; }
    // The desktop point, in device pixels, of the top-left device pixel of a client pixel.
    QPoint ClientToScreen(QPoint client) const;
    void SetCursor(Cursor cursor);

    // The button that Escape presses, the screen's way back to the menu: the focus moves to it
    // first, as a click's would, and an edit that refuses to be left stops it.
    void SetCancelButton(QAbstractButton* button) { cancelButton_ = button; }
    void PressCancel();

    // Lets the desktop drop files on the screen; they come to FormDropFiles. Other drops are
    // refused.
    void AcceptFileDrops() { setAcceptDrops(true); }

    // Runs the screen's creation handler, once, after start-up has adopted and registered it.
    void Create();

protected:
    virtual void FormCreate() {}
    // Paints the screen; it changes nothing else.
    virtual void FormPaint() {}
    // The screen is being shown by the program (not back from being minimised), before it is
    // painted: where it takes what another screen left for it.
    virtual void FormShow() {}
    // Closing any screen's window ends the program.
    virtual void FormClose();
    virtual void FormMouseDown(MouseButton, int, int) {}
    virtual void FormMouseMove(int, int) {}
    virtual void FormMouseUp(MouseButton, int, int) {}
    // Files dropped on the screen, as full paths in the desktop's order; it runs after the drop
    // is over, so the program that dragged them is not kept waiting for the work.
    virtual void FormDropFiles(const std::vector<std::string>&) {}
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void Expose();
    void EnsureSurfaces();
    void MatchDeviceScale();
    void FocusFirstControl();

    QImage surface_;
    QImage device_;
    QSize clientSize_;
    // The colour a surface made later starts with: the form's colour when its size was set.
    TColor fill_ = clSilver;
    bool surfacesMade_ = false;
    TColor color_ = clSilver;
    bool colourPending_ = false;
    bool exposePending_ = true;
    bool capture_ = false;
    int paintCount_ = 0;
    QAbstractButton* cancelButton_ = nullptr;
    std::string caption_;
    std::string written_;
    class QTimer* writtenTimer_ = nullptr;
};

// Toolkit-style mouse button of a Qt event.
MouseButton ButtonOf(Qt::MouseButton button);

}  // namespace platform
