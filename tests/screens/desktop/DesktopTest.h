#pragma once

#include <csignal>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTest>

#include "platform/App.h"
#include "platform/Desktop.h"
#include "platform/Form.h"

namespace desktoptests {

// These tests read what the display shows, so they run on an X server of their own: another
// test's window on a shared server would land in their grabs.
class PrivateDisplay {
public:
    PrivateDisplay(int width, int height) {
        int fds[2];
        if (pipe(fds) != 0) std::abort();
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            // Its complaints about display numbers already taken are no news.
            const int null = open("/dev/null", O_WRONLY);
            if (null >= 0) dup2(null, STDERR_FILENO);
            const std::string fd = std::to_string(fds[1]);
            const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (number.empty()) std::abort();
        setenv("DISPLAY", (":" + number).c_str(), 1);
    }
    ~PrivateDisplay() {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }

private:
    pid_t pid_ = -1;
};

inline constexpr int kDesktopWidth = 1280;
inline constexpr int kDesktopHeight = 1024;

// A desktop picture in which every pixel tells where it is: red is x mod 256, green y mod 256,
// blue the two high parts; one pure red square stands at (700, 500) to (800, 600).
inline TColor PatternAt(int x, int y) {
    if (x >= 700 && x < 800 && y >= 500 && y < 600) return RGB(255, 0, 0);
    return RGB(x & 0xFF, y & 0xFF, ((x >> 8) << 4) | (y >> 8));
}

// Puts the pattern on the root window as its background, so the server itself redraws any
// part that a window uncovers, with no client having to run.
inline bool PaintDesktopPattern() {
    QImage pattern(kDesktopWidth, kDesktopHeight, QImage::Format_RGB32);
    for (int y = 0; y < kDesktopHeight; ++y) {
        for (int x = 0; x < kDesktopWidth; ++x) {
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

// A screen that only has to exist under its instance name, so navigation can reach it.
template <const char* Name>
class StubScreen : public platform::Form {
public:
    StubScreen() : platform::Form(Name, Name, 0, 0, 200, 100) {}
};
inline constexpr char MenuName[] = "fo1Start";
inline constexpr char AllName[] = "fo2all";

inline void Settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

inline void ShowAt(platform::Form& form, int left, int top) {
    form.move(left, top);
    form.Show();
    (void)QTest::qWaitForWindowExposed(&form);
    Settle();
    // Until the server has drawn the window, the desktop shows what was beneath it.
    form.FlushNow();
    QTest::qWait(50);
    Settle();
}

} // namespace desktoptests

// Runs a Qt Test object on a private X server inside the program's own application object.
#define DESKTOP_SCREEN_TEST_MAIN(TestClass)                                                     \
    int main(int argc, char** argv) {                                                          \
        desktoptests::PrivateDisplay display(desktoptests::kDesktopWidth, desktoptests::kDesktopHeight); \
        platform::App::Initialize(argc, argv);                                                 \
        TestClass test;                                                                        \
        return QTest::qExec(&test, argc, argv);                                                \
    }
