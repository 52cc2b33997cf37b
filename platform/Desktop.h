#pragma once

#include <functional>
#include <string>

#include <QImage>
#include <QPoint>
#include <QSize>

class QWidget;

namespace platform {

// The desktop as the screens see it: its size, and the pixels of any part of it. They come
// either from the X server, read live, or from one screenshot of the desktop portal (a
// Wayland session, or TINTMILL_DESKTOP=portal), held and shown frozen while the user drags
// over it. The screens use the same calls for both and never learn which one it is.
namespace Desktop {

enum class Source { X11, Portal };

// TINTMILL_DESKTOP=x11|portal|auto, read at the first use; auto (the default) is the portal when
// a Wayland compositor is present, Qt runs on Wayland or the session is a Wayland one, and X11
// otherwise. Under auto an X11 read that comes back all black while a compositor is present
// (Xwayland's view of a desktop it does not own) turns to the portal for good.
Source ChosenSource();
// What auto chooses for a Qt platform name, an XDG_SESSION_TYPE and whether a compositor is
// present.
Source ChooseSource(const std::string& setting, const std::string& qtPlatform, const std::string& sessionType,
                    bool compositor = false);
// Whether a Wayland compositor serves this session: WAYLAND_DISPLAY is set, or the default
// socket wayland-0 is in XDG_RUNTIME_DIR.
bool CompositorPresent();

// The desktop's coordinates are device pixels: at a device pixel ratio of 2 a window's client
// pixel covers 2 x 2 of them (see Form::ClientToScreen).
// Width and height of the primary display in pixels, origin at its top-left; over the portal,
// those of the held screenshot once there is one.
QSize Size();
int Width();
int Height();

// The pixels in the rectangle from (left, top), width by height, as an RGB32 image of exactly
// that size. Parts of the rectangle that lie off the desktop read black. Over X11 each call
// reads the server afresh; over the portal it reads the held screenshot (taking one first if
// there is none). An empty rectangle, or a desktop that gave no screenshot, gives a null image.
QImage Grab(int left, int top, int width, int height);

// Whether Grab reads the display as it is now, so that a window in the way is in the picture
// and has to step aside first; false when Grab reads a picture taken before.
bool Live();

// Takes a fresh screenshot to hold, where the pixels come from one (nothing to do over X11).
// False when the desktop gave none: the user has been told in a message box owned by owner,
// and the held picture is as it was.
bool Hold(QWidget* owner);

// A drag over the desktop begins and ends with these. Over the portal, BeginDrag takes one
// screenshot and shows it frozen, full-screen and borderless, beneath owner, and EndDrag takes
// it away again (the picture stays held for Grab). A Wayland compositor may keep a full-screen
// window above all others whatever the program asks (weston does), and then owner is hidden
// beneath the picture until the drag ends. Over X11 both do nothing. BeginDrag is false
// when the desktop gave no picture; the user has been told, and the drag must not start. It is
// false, too, when the desktop kept the user waiting: that picture is held, and the next press
// drags over it without asking the desktop again.
bool BeginDrag(QWidget* owner);
// Ends the drag at the button's release. released is where the owner saw the pointer let go
// (Form::ClientToScreen of the release); done gets the desktop point the drag really ended at.
// That is released itself, at once, wherever the display server tells a window its place (X11).
// A Wayland compositor never does, so there the owner's idea of its own place is a guess: the
// frozen picture stays up until the pointer, no longer held by the owner, enters it with its
// exact place on the full-screen picture (a few milliseconds), or a short while passes; done
// then gets that place, and the owner's later points are put right by the difference.
void EndDrag(QPoint released, std::function<void(QPoint)> done);
// Ends a drag that is called off, with no point.
void EndDrag();
// The frozen picture's window while a drag runs over it, else nullptr.
QWidget* FrozenWindow();

// What to add to a window's own idea of where a point of it lies on the desktop (device
// pixels): nothing until its place has been found on Wayland, then the difference between its
// guess and the truth. The first drag of the window finds it in the screenshot the press took,
// where the window's own pixels are, when that is sure; a drag's end over the frozen picture
// puts it right in any case.
QPoint PlaceCorrection(const QWidget* window);

// One point chosen on a picture of the whole desktop: a fresh screenshot, shown frozen and
// full-screen with the cross-hair pointer, where a click (press and release of the left button)
// chooses the pixel under the pointer. Escape chooses nothing.
struct ChosenPoint {
    QImage Picture;  // the screenshot, RGB32 in device pixels; null when there was none
    QPoint At;       // the pixel clicked, in Picture's coordinates
    bool Chosen = false;
    // Why there is no picture; empty when the user called it off (Escape, or the portal's Cancel).
    std::string Reason;
};
ChosenPoint ChoosePoint();

// Forgets the held screenshot (tests, and a fresh start over the portal).
void Release();

// Makes sure that every request this program has sent (a window hidden, say) has been carried
// out by the display server before it returns.
void Sync();

}  // namespace Desktop

}  // namespace platform
