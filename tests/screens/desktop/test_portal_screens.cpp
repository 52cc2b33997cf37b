// The picker and the screen copy over the portal when the desktop gives no screenshot: here
// there is no session bus at all. The user is told, and nothing changes. Also which source
// auto chooses, and the checks on the file a portal names.
#include <cstdlib>
#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "colour/screens/Picker.h"
#include "common/Screens.h"
#include "images/screens/ScreenGrab.h"
#include "platform/Desktop.h"
#include "platform/Portal.h"
#include "tests/screens/desktop/DesktopTest.h"
#include "tests/screens/support/ScriptedUser.h"

using namespace desktoptests;
using platform::MouseButton;
using platform::Desktop::Source;

namespace {

// A PNG of the same pixels whose header claims another size, its checksum mended.
QByteArray WithHeaderSize(QByteArray png, quint32 width, quint32 height) {
    // A PNG keeps its width in bytes 16 to 19 and its height in bytes 20 to 23, highest byte
    // first. A width of 16385 is written as 00 00 40 01.
    for (int i = 0; i < 4; ++i) {
        png[16 + i] = char(width >> (24 - 8 * i));
        png[20 + i] = char(height >> (24 - 8 * i));
    }
    // The header chunk's checksum covers its type and data, bytes 12 to 28, and is stored in bytes
    // 29 to 32. Without a new one, a reader could refuse the picture for its checksum and the size
    // would not be what is tested.
    quint32 crc = 0xFFFFFFFFu;
    for (int i = 12; i < 29; ++i) {
        crc ^= quint8(png[i]);
        // One bit at a time: 0u - (crc & 1u) is all ones when the low bit is set and zero
        // otherwise, so the polynomial is mixed in only for a set bit.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    crc ^= 0xFFFFFFFFu;
    for (int i = 0; i < 4; ++i) png[29 + i] = char(crc >> (24 - 8 * i));
    return png;
}

}  // namespace

// Runs with the environment that main sets: the portal as the source, and a session bus address
// where nothing answers. The cases on screens show that a refused screenshot leaves everything as
// it was; the others call the source choice and the file reader directly and need no screen.
class PortalScreensTest : public QObject {
    Q_OBJECT

    StubScreen<common::ScreenId::Start>* menu = nullptr;
    StubScreen<common::ScreenId::All>* all = nullptr;
    // Collects the messages the screens give the user. The cases that count them call ClearSeen
    // first, so their counts start from zero.
    testsupport::ScriptedUser* user = nullptr;
    // Holds the files that stand for a portal's screenshots, and is removed with the test object.
    QTemporaryDir dir;

    std::string Uri(const QString& name) const { return "file://" + dir.filePath(name).toStdString(); }

private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        // The choice follows TINTMILL_DESKTOP from main. If it were X11 here, the screens would
        // read the real display and the refusal cases would test nothing.
        QCOMPARE(platform::Desktop::ChosenSource(), Source::Portal);
        user = &testsupport::ScriptedUser::Install();
        menu = &common::CreateScreen<StubScreen<common::ScreenId::Start>>();
        common::CreateScreen<Tfo6Picker>();
        all = &common::CreateScreen<StubScreen<common::ScreenId::All>>();
        common::CreateScreen<Tfo9ScreenCopy>();
    }

    // The rows show the order of the rules with no compositor reported: a setting of x11 or portal
    // decides by itself, then a Qt platform of wayland or wayland-egl or a session type of wayland
    // means the portal, and the rest falls to X11.
    void autoChoosesThePortalOnWayland_data() {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("session");
        QTest::addColumn<bool>("portal");
        QTest::newRow("X11 session") << ""
                                     << "xcb"
                                     << "x11" << false;
        QTest::newRow("Qt on Wayland") << "auto"
                                       << "wayland"
                                       << "" << true;
        QTest::newRow("Qt on Wayland with EGL") << ""
                                                << "wayland-egl"
                                                << "x11" << true;
        QTest::newRow("XWayland in a Wayland session") << ""
                                                       << "xcb"
                                                       << "wayland" << true;
        QTest::newRow("x11 asked for in a Wayland session") << "x11"
                                                            << "wayland"
                                                            << "wayland" << false;
        QTest::newRow("portal asked for on X11") << "portal"
                                                 << "xcb"
                                                 << "x11" << true;
        QTest::newRow("an unknown setting is auto") << "gnome"
                                                    << "xcb"
                                                    << "" << false;
    }
    void autoChoosesThePortalOnWayland() {
        QFETCH(QString, setting);
        QFETCH(QString, platform);
        QFETCH(QString, session);
        QFETCH(bool, portal);
        // The local variable called platform does not get in the way of the namespace, since a
        // name before :: is looked up among namespaces and types alone.
        QCOMPARE(platform::Desktop::ChooseSource(setting.toStdString(), platform.toStdString(), session.toStdString()),
                 portal ? Source::Portal : Source::X11);
    }

    // The same choice with the last argument true, for a compositor that is present. Now xcb leads
    // to the portal even in an x11 session, and of these rows only an outright x11 setting still
    // gives X11.
    void autoChoosesThePortalUnderACompositor_data() {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("session");
        QTest::addColumn<bool>("portal");
        QTest::newRow("xcb, no session type") << ""
                                              << "xcb"
                                              << "" << true;
        QTest::newRow("xcb, a tty session") << "auto"
                                            << "xcb"
                                            << "tty" << true;
        QTest::newRow("xcb, an X11 session") << ""
                                             << "xcb"
                                             << "x11" << true;
        QTest::newRow("x11 asked for") << "x11"
                                       << "xcb"
                                       << "" << false;
    }
    void autoChoosesThePortalUnderACompositor() {
        QFETCH(QString, setting);
        QFETCH(QString, platform);
        QFETCH(QString, session);
        QFETCH(bool, portal);
        QCOMPARE(
            platform::Desktop::ChooseSource(setting.toStdString(), platform.toStdString(), session.toStdString(), true),
            portal ? Source::Portal : Source::X11);
    }

    // A compositor is seen by WAYLAND_DISPLAY, or by its default socket where none is named.
    void aCompositorIsSeenByItsNameOrItsSocket() {
        // Both values are kept because the case changes them for the whole process. At the end a
        // null array means the variable was unset, and it is unset again instead of being left
        // empty.
        const QByteArray display = qgetenv("WAYLAND_DISPLAY"), runtime = qgetenv("XDG_RUNTIME_DIR");
        QTemporaryDir folder;
        qunsetenv("WAYLAND_DISPLAY");
        // Points the lookup at an empty folder, so a compositor that really runs on this machine
        // is not found through its own socket.
        qputenv("XDG_RUNTIME_DIR", folder.path().toUtf8());
        QVERIFY(!platform::Desktop::CompositorPresent());
        QFile plain(folder.filePath("wayland-0"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        QVERIFY2(!platform::Desktop::CompositorPresent(), "a plain file is no socket");
        // The plain file has to go first, as bind fails on a path that already exists.
        QVERIFY(plain.remove());
        // The leading :: is needed because the variable being declared has the function's own
        // name.
        const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = folder.filePath("wayland-0").toUtf8();
        // Strictly shorter, so that at least one zero byte of the cleared address is left to end
        // the path.
        QVERIFY(path.size() < int(sizeof address.sun_path));
        std::memcpy(address.sun_path, path.constData(), path.size());
        // bind alone makes the socket's entry in the folder. Nothing listens on it, so the check
        // that follows is satisfied by a socket being there and needs no connection.
        QCOMPARE(::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        QVERIFY(platform::Desktop::CompositorPresent());
        ::close(socket);
        qputenv("WAYLAND_DISPLAY", "wayland-7");
        QVERIFY(platform::Desktop::CompositorPresent());
        display.isNull() ? qunsetenv("WAYLAND_DISPLAY") : qputenv("WAYLAND_DISPLAY", display);
        runtime.isNull() ? qunsetenv("XDG_RUNTIME_DIR") : qputenv("XDG_RUNTIME_DIR", runtime);
    }

    void noSessionBusStartsNoPickAndChangesNothing() {
        user->ClearSeen();
        // A value that no pick here would give, so the comparison at the end shows that the failed
        // pick left the colour alone.
        common::Screen<Tfo6Picker>()->Model.PickerFore = "123456";
        common::Screen<Tfo6Picker>()->Show();
        Settle();
        QApplication::clipboard()->setText("before");
        QElapsedTimer took;
        took.start();
        common::Screen<Tfo6Picker>()->FormMouseDown(MouseButton::Left, 30, 30);
        // With no bus the press has to fail at once instead of waiting for an answer from a
        // portal.
        QVERIFY(took.elapsed() < 2000);
        QCOMPARE(user->Messages().size(), 1u);
        // rfind with a start of 0 can match only at the beginning, so this tests how the message
        // starts and leaves the rest of its wording free.
        QVERIFY2(user->Messages()[0].rfind("The desktop did not give a screenshot: There is no session bus", 0) == 0,
                 user->Messages()[0].c_str());
        // The refused press must leave no half-started pick behind: no picking state, no mouse
        // capture and no frozen picture of the desktop. The move and release sent next therefore
        // find nothing to act on.
        QVERIFY(!common::Screen<Tfo6Picker>()->Model.Picking);
        QVERIFY(!common::Screen<Tfo6Picker>()->HasCapture());
        QVERIFY(!platform::Desktop::FrozenWindow());
        common::Screen<Tfo6Picker>()->FormMouseMove(100, 100);
        common::Screen<Tfo6Picker>()->FormMouseUp(MouseButton::Left, 100, 100);
        QCOMPARE(common::Screen<Tfo6Picker>()->Model.PickerFore, std::string("123456"));
        QCOMPARE(QApplication::clipboard()->text(), QString("before"));
        common::Screen<Tfo6Picker>()->Hide();
    }

    void noSessionBusLeavesTheScreenCopyAsItWas() {
        user->ClearSeen();
        common::Screen<Tfo9ScreenCopy>()->Show();
        // The squares are placed by the first paint, which needs the window exposed; a loaded
        // machine may not have got that far yet.
        QVERIFY(QTest::qWaitForWindowExposed(common::Screen<Tfo9ScreenCopy>()));
        common::Screen<Tfo9ScreenCopy>()->Refresh();
        // Keeps trying for a while, since the paint that places the squares may come some time
        // after the window is exposed.
        QTRY_VERIFY(common::Screen<Tfo9ScreenCopy>()->Squares().SquareLeft > 0);
        Settle();
        QApplication::clipboard()->setText("before");
        common::Screen<Tfo9ScreenCopy>()->bu9WholeScreenClick();
        // The message counts in this case add up: the whole-screen button gives the first, the
        // press the second and the copy button the third.
        QCOMPARE(user->Messages().size(), 1u);
        QVERIFY(!common::Screen<Tfo9ScreenCopy>()->Model.FirstCornerSet &&
                !common::Screen<Tfo9ScreenCopy>()->Model.SecondCornerSet);
        common::Screen<Tfo9ScreenCopy>()->FormMouseDown(MouseButton::Left, 175, 20);
        QCOMPARE(user->Messages().size(), 2u);
        // The press needed a picture to start a corner drag, so without one there is neither a
        // drag nor a capture.
        QVERIFY(!common::Screen<Tfo9ScreenCopy>()->Model.CornerDragging);
        QVERIFY(!common::Screen<Tfo9ScreenCopy>()->HasCapture());
        // Corners set by hand still need a picture, and the desktop gives none: no copy.
        common::Screen<Tfo9ScreenCopy>()->Model.FirstCorner = {0, 0};
        common::Screen<Tfo9ScreenCopy>()->Model.SecondCorner = {10, 10};
        common::Screen<Tfo9ScreenCopy>()->Model.FirstCornerSet =
            common::Screen<Tfo9ScreenCopy>()->Model.SecondCornerSet = true;
        common::Screen<Tfo9ScreenCopy>()->bb9ClipboardCopyClick();
        QCOMPARE(user->Messages().size(), 3u);
        // The failed copy must leave the user with the screen in view, the clipboard untouched and
        // no captured picture kept.
        QVERIFY(common::Screen<Tfo9ScreenCopy>()->Visible());
        QCOMPARE(QApplication::clipboard()->text(), QString("before"));
        QVERIFY(!common::Screen<Tfo9ScreenCopy>()->CapturedImage);
        common::Screen<Tfo9ScreenCopy>()->Hide();
    }

    void theNamedFileIsReadAsAPngAndDeleted_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");  // empty: read
        // Three by two pixels of one colour. PNG loses nothing, so the reading case can compare a
        // pixel exactly.
        QImage small(3, 2, QImage::Format_RGB32);
        small.fill(qRgb(10, 20, 30));
        QByteArray png;
        {
            QBuffer b(&png);
            b.open(QIODevice::WriteOnly);
            small.save(&b, "PNG");
        }
        QTest::newRow("a PNG") << "a.png" << png << "";
        QTest::newRow("text") << "b.png" << QByteArray("no picture\n") << "not a readable PNG";
        QTest::newRow("empty") << "c.png" << QByteArray() << "not a readable PNG";
        // The signature and the whole header chunk take 33 bytes, so 40 bytes still give a valid
        // size and the picture breaks off in the next chunk. This row gets past the size check and
        // fails in decoding.
        QTest::newRow("a PNG cut short") << "d.png" << png.left(40) << "not a readable PNG";
        // A header that says 16385 pixels one way is refused before anything is decoded.
        QTest::newRow("wider than 16384") << "e.png" << WithHeaderSize(png, 16385, 2) << "larger than 16384 x 16384";
        QTest::newRow("taller than 16384") << "f.png" << WithHeaderSize(png, 3, 16385) << "larger than 16384 x 16384";
        // 16384 is the largest size let through, so the reason here is the decoding: the data
        // holds far fewer pixels than the header claims.
        QTest::newRow("16384 wide is taken") << "g.png" << WithHeaderSize(png, 16384, 2) << "not a readable PNG";
    }
    void theNamedFileIsReadAsAPngAndDeleted() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        const platform::Portal::Screenshot shot = platform::Portal::ReadPicture(Uri(name));
        // Checked before the outcome, because the file must be gone whether its picture was taken
        // or refused.
        QVERIFY(!QFile::exists(dir.filePath(name)));
        if (reason.isEmpty()) {
            QVERIFY2(shot.Reason.empty(), shot.Reason.c_str());
            QCOMPARE(shot.Picture.size(), QSize(3, 2));
            // The last pixel of the 3 x 2 picture, so the whole of it was decoded.
            QCOMPARE(shot.Picture.pixel(2, 1), qRgb(10, 20, 30));
        } else {
            QVERIFY(shot.Picture.isNull());
            QVERIFY2(QString::fromStdString(shot.Reason).contains(reason), shot.Reason.c_str());
        }
    }

    // Three refusals with different causes: an address that is not a local file, a local file that
    // does not exist, and a folder. The first two are told apart by their reasons; the folder
    // gives no picture and must still be there afterwards.
    void aUriThatIsNoFileIsRefusedAndNothingDeleted() {
        QVERIFY(platform::Portal::ReadPicture("https://example.org/a.png").Reason.find("not a local file") !=
                std::string::npos);
        QVERIFY(platform::Portal::ReadPicture(Uri("missing.png")).Reason.find("cannot be read") != std::string::npos);
        // A folder is never removed.
        QVERIFY(QDir(dir.path()).mkdir("folder.png"));
        QVERIFY(platform::Portal::ReadPicture(Uri("folder.png")).Picture.isNull());
        QVERIFY(QDir(dir.filePath("folder.png")).exists());
    }
};

int main(int argc, char** argv) {
    // Both variables are set before Initialize so that they are in place for anything that reads
    // them at start-up. The last argument replaces the values of the session the test is run from.
    setenv("TINTMILL_DESKTOP", "portal", 1);
    // The path does not exist, so connecting to the bus fails, and the tests cannot reach the
    // portal of a real desktop session.
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/tintmill-test-bus", 1);
    platform::App::Initialize(argc, argv);
    PortalScreensTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_portal_screens.moc"
