#pragma once

#include <algorithm>
#include <string>

#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTest>

#include "common/Screens.h"
#include "platform/App.h"
#include "platform/Desktop.h"
#include "platform/Form.h"

namespace desktoptests {

// The test's X server is its own (tools/with-xvfb.sh), so nothing else appears in the grabs.
inline int DesktopWidth() { return platform::Desktop::Width(); }
inline int DesktopHeight() { return platform::Desktop::Height(); }

// A desktop picture in which every pixel tells where it is: red is x mod 256, green y mod 256,
// blue the two high parts; one pure red square stands at (700, 500) to (800, 600).
inline TColor PatternAt(int x, int y) {
    if (x >= 700 && x < 800 && y >= 500 && y < 600) return RGB(255, 0, 0);
    return RGB(x & 0xFF, y & 0xFF, ((x >> 8) << 4) | (y >> 8));
}

// Puts the pattern on the root window as its background, so the server itself redraws any
// part that a window uncovers, with no client having to run.
inline bool PaintDesktopPattern() {
    QImage pattern(DesktopWidth(), DesktopHeight(), QImage::Format_RGB32);
    for (int y = 0; y < pattern.height(); ++y) {
        for (int x = 0; x < pattern.width(); ++x) {
            const TColor c = PatternAt(x, y);
            pattern.setPixel(x, y, qRgb(GetRValue(c), GetGValue(c), GetBValue(c)));
        }
    }
    const QString path = QDir::temp().filePath(QString("tintmill-desktop-%1.png").arg(getpid()));
    if (!pattern.save(path)) return false;
    QProcess::execute("display", {"-window", "root", path});
    QFile::remove(path);
    // The background is in place once the desktop shows it.
    for (int i = 0; i < 100; ++i) {
        const QImage probe = platform::Desktop::Grab(1000, 900, 1, 1);
        if (!probe.isNull() && (probe.pixel(0, 0) & 0xFFFFFF) == (qRgb(1000 & 0xFF, 900 & 0xFF, 0x33) & 0xFFFFFF)) {
            return true;
        }
        QTest::qWait(50);
    }
    return false;
}

// A screen that only has to exist under its id and instance name, so navigation can reach it.
template <common::ScreenId Id>
class StubScreen : public platform::Form {
public:
    static constexpr common::ScreenId kScreen = Id;
    StubScreen()
        : platform::Form(std::string(common::InstanceName(Id)), std::string(common::InstanceName(Id)), 0, 0, 200, 100) {
    }
};

inline void Settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// True once a grab of the desktop shows the form's own surface at its top-left corner.
inline bool DesktopShows(platform::Form& form) {
    const QImage& surface = form.Surface();
    const QPoint origin = form.mapToGlobal(QPoint(0, 0));
    const int w = std::min(surface.width(), 48), h = std::min(surface.height(), 48);
    const QImage seen = platform::Desktop::Grab(origin.x(), origin.y(), w, h);
    if (seen.isNull() || seen.width() < w || seen.height() < h) return false;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if ((seen.pixel(x, y) & 0xFFFFFF) != (surface.pixel(x, y) & 0xFFFFFF)) return false;
        }
    }
    return true;
}

// Until the server has drawn the window, the desktop shows what was beneath it: wait until it
// shows the form. Where the two cannot match pixel for pixel (a scaled screen, a form whose
// corner the server draws differently), the wait ends after 150 ms, plenty for the server.
inline void WaitUntilDesktopShows(platform::Form& form) {
    form.FlushNow();
    (void)QTest::qWaitFor([&] { return DesktopShows(form); }, 150);
    Settle();
}

inline void ShowAt(platform::Form& form, int left, int top) {
    form.move(left, top);
    form.Show();
    (void)QTest::qWaitForWindowExposed(&form);
    Settle();
    WaitUntilDesktopShows(form);
}

}  // namespace desktoptests

// Runs a Qt Test object inside the program's own application object.
#define DESKTOP_SCREEN_TEST_MAIN(TestClass)                                                                            \
    int main(int argc, char** argv) {                                                                                  \
        platform::App::Initialize(argc, argv);                                                                         \
        TestClass test;                                                                                                \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
