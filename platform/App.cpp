#include "platform/App.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QEvent>
#include <QIcon>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

#include "io/AtomicFile.h"
#include "platform/Form.h"

namespace platform {

namespace {

std::vector<Form*>& AllForms() {
    static std::vector<Form*> forms;
    return forms;
}

QApplication* theApp = nullptr;
bool terminating = false;

// Tintmill keeps nothing between runs, but Qt's own file dialog saves its last folder, history
// and column widths under the user's config folder and reads them back at the next start. Its
// settings go to a private folder instead, removed when the program ends.
void KeepQtSettingsPrivate() {
    static std::unique_ptr<QTemporaryDir> folder;
    if (folder) return;
    folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/tintmill-settings-XXXXXX");
    // If no private folder can be made, a path that cannot be a folder: the dialog's writes fail
    // quietly rather than landing in the user's config.
    const QString path = folder->isValid() ? folder->path() : QStringLiteral("/dev/null/tintmill");
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, path);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, path);
}

void NoDisplayHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // Before the application exists, Qt's complaints about the display end in an abort;
    // replace them with one clear line and a plain exit.
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "tintmill: cannot open the display (%s)\n",
                     std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "DISPLAY is not set");
        std::fflush(stderr);
        _exit(1);
    }
    if (context.category && std::strncmp(context.category, "qt.qpa", 6) == 0) return;
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

// Gives every window the application icon once the main window has painted: decoding the icon
// costs about as much as creating a screen, and the main menu need not wait for it.
class IconAfterFirstPaint : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                QIcon icon;
                icon.addFile(":/icons/tintmill-48.png", QSize(48, 48));
                icon.addFile(":/icons/tintmill-128.png", QSize(128, 128));
                QApplication::setWindowIcon(icon);
                deleteLater();
            });
        }
        return false;
    }
};

}  // namespace

void App::Initialize(int& argc, char** argv) {
    if (theApp) return;
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if ((!display || !*display) && (!wayland || !*wayland) && (!platform || !*platform)) {
        std::fprintf(stderr, "tintmill: cannot open the display (DISPLAY is not set)\n");
        std::exit(1);
    }
    auto previous = qInstallMessageHandler(NoDisplayHandler);
    theApp = new QApplication(argc, argv);
    qInstallMessageHandler(previous);
    // A file being saved when the user interrupts the program leaves no hidden name behind.
    io::RemoveTemporaryFilesOnSignals();
    QApplication::setApplicationName("Tintmill");
    KeepQtSettingsPrivate();
    // The desktop matches our windows to the installed desktop entry and its icon by this name.
    QGuiApplication::setDesktopFileName("org.tintmill.Tintmill");
    QApplication::setQuitOnLastWindowClosed(false);
    QFont::insertSubstitution("MS Sans Serif", "Liberation Sans");
    QFont::insertSubstitution("Courier", "Liberation Mono");
    QFont::insertSubstitution("Times New Roman", "Liberation Serif");
    // The controls' font: the designed "MS Sans Serif", 11 pixels high.
    QFont controls("Liberation Sans");
    controls.setPixelSize(11);
    QApplication::setFont(controls);
    terminating = false;
}

void App::Adopt(Form* form) { AllForms().push_back(form); }

Form* App::MainForm() { return AllForms().empty() ? nullptr : AllForms().front(); }

const std::vector<Form*>& App::Forms() { return AllForms(); }

int App::Run() {
    if (Form* main = MainForm()) {
        main->installEventFilter(new IconAfterFirstPaint(main));
        main->Show();
    }
    if (terminating) return 0;
    return QApplication::exec();
}

void App::Terminate() {
    terminating = true;
    QApplication::exit(0);
}

void App::DestroyForms() {
    for (auto it = AllForms().rbegin(); it != AllForms().rend(); ++it) delete *it;
    AllForms().clear();
}

}  // namespace platform
