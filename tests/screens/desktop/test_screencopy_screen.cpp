/*
 * Drives the screen-copy screen through its mouse handlers and buttons, and checks the pixels it
 * delivers to the clipboard or a BMP file. One screen, a stub menu and a desktop painted with a
 * known pattern are set up once and shared by the tests; before each test the screen's Create runs
 * again. Most copy tests drag two corners out of the squares with DragCorner, click a copy button
 * and compare the result with the pattern through ExpectPattern. File dialogs and messages go to a
 * scripted user, whose answer must be queued before the click that opens the dialog.
 */
#include <filesystem>
#include <fstream>

#include <QApplication>
#include <QClipboard>
#include <QTemporaryDir>
#include <QTest>

#include "colour/core/ColourHex.h"
#include "common/Screens.h"
#include "images/screens/ScreenGrab.h"
#include "tests/screens/desktop/DesktopTest.h"
#include "tests/screens/support/ScriptedUser.h"

using namespace desktoptests;
using platform::MouseButton;

namespace {

// A file that cannot be opened gives an empty vector, so a caller has to check the size before it
// indexes.
std::vector<std::uint8_t> FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

// Qt Test runs the private slots in the order they are declared: initTestCase once, then init
// before each test and each row of its _data table.
class ScreenCopyScreenTest : public QObject {
    Q_OBJECT

    testsupport::ScriptedUser* user = nullptr;
    // Takes the place of the start screen, so that the main menu button has a screen to show.
    StubScreen<common::ScreenId::Start>* menu = nullptr;
    // Shared by all tests, so files saved by one are still there in the next; it is deleted along
    // with this object.
    QTemporaryDir dir;
    // The screen stands over part of the rectangles it grabs: they must show the desktop.
    const int ox = 20;
    // A client point is the desktop point minus (ox, oy). Desktop 10,20 is client -10,-10, which
    // lies left of and above the client area.
    const int oy = 30;

    // Reads the screen's own canvas in client coordinates, not the desktop.
    TColor Px(int x, int y) const { return common::Screen<Tfo9ScreenCopy>()->Canvas.Pixel(x, y); }

    // A drag from one of the squares to a desktop point, released there.
    void DragCorner(bool top, int x, int y, MouseButton release = MouseButton::Left) {
        // Both presses land in the middle of a square: x 145 to 205 gives 175, y 5 to 35 gives 20,
        // and y 50 to 80 gives 65.
        const int sy = top ? 20 : 65;
        common::Screen<Tfo9ScreenCopy>()->FormMouseDown(MouseButton::Left, 175, sy);
        // A failed check returns from this helper only; the calling test is marked as failed but
        // runs on.
        QVERIFY(common::Screen<Tfo9ScreenCopy>()->Model.CornerDragging);
        // The first move misses the target by 7,3, so a corner kept from an early move would show
        // up as a wrong rectangle.
        common::Screen<Tfo9ScreenCopy>()->FormMouseMove(x - ox + 7, y - oy + 3);
        common::Screen<Tfo9ScreenCopy>()->FormMouseMove(x - ox, y - oy);
        common::Screen<Tfo9ScreenCopy>()->FormMouseUp(release, x - ox, y - oy);
        QVERIFY(!common::Screen<Tfo9ScreenCopy>()->Model.CornerDragging);
    }

    // Pixel x,y of the image must be desktop pixel left + x, top + y: with left 10 and top 20,
    // image pixel 0,0 is desktop 10,20. The size is compared first, which keeps the loop inside
    // the image and makes a null image fail at once.
    void ExpectPattern(const QImage& image, int left, int top, int width, int height) {
        QCOMPARE(image.size(), QSize(width, height));
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const QRgb p = image.pixel(x, y);
                const TColor want = PatternAt(left + x, top + y);
                // Only red, green and blue are compared, so the image's alpha has no influence.
                if (RGB(qRed(p), qGreen(p), qBlue(p)) != want) {
                    QFAIL(qPrintable(
                        QString("pixel %1,%2 is not desktop %3,%4").arg(x).arg(y).arg(left + x).arg(top + y)));
                }
            }
        }
    }

    // Pixels of the text in a square, not the square's colour.
    int TextPixels(bool top) const {
        // The counted box is 50 by 13 pixels, rows 10 to 22 in the top square and 55 to 67 in the
        // bottom one. It keeps clear of the red outline, which would otherwise be counted as text.
        const int y0 = (top ? 5 : 50) + 5;
        int n = 0;
        for (int y = y0; y < y0 + 13; ++y)
            for (int x = 150; x < 200; ++x) n += Px(x, y) != common::kScreenBackground;
        return n;
    }

    std::string Path(const char* name) const { return dir.filePath(name).toStdString(); }

private slots:
    void initTestCase() {
        // If a check in initTestCase fails, Qt Test skips the test functions, so none runs without
        // its folder, desktop or screen.
        QVERIFY(dir.isValid());
        user = &testsupport::ScriptedUser::Install();
        menu = &common::CreateScreen<StubScreen<common::ScreenId::Start>>();
        common::CreateScreen<Tfo9ScreenCopy>();
        // The edge cases below are written for the desktop size that tools/with-xvfb.sh gives.
        QCOMPARE(platform::Desktop::Size(), QSize(1280, 1024));
        // This pattern is what ExpectPattern looks for in every grab.
        QVERIFY(PaintDesktopPattern());
        ShowAt(*common::Screen<Tfo9ScreenCopy>(), ox, oy);
        // The client origin has to land exactly on ox, oy, because the tests turn desktop points
        // into client points with these two offsets.
        QCOMPARE(common::Screen<Tfo9ScreenCopy>()->ClientToScreen(QPoint(0, 0)), QPoint(ox, oy));
    }

    // The tests count on starting without stored corners: aDragShowsTheCornerAndStoresItOnRelease,
    // for one, expects no second corner after a single drag, although earlier tests have set one.
    void init() {
        user->ClearSeen();
        common::Screen<Tfo9ScreenCopy>()->Create();
        common::Screen<Tfo9ScreenCopy>()->Refresh();
        Settle();
    }

    void paintDrawsTwoEmptySquares() {
        QCOMPARE(TextPixels(true), 0);
        QCOMPARE(TextPixels(false), 0);
        QCOMPARE(common::Screen<Tfo9ScreenCopy>()->ClientWidth(), 209);
        QCOMPARE(common::Screen<Tfo9ScreenCopy>()->Squares().SquareLeft, 145);
        QCOMPARE(common::Screen<Tfo9ScreenCopy>()->Squares().TopSquareTop, 5);
        QCOMPARE(common::Screen<Tfo9ScreenCopy>()->Squares().BottomSquareTop, 50);
        // A 2-pixel pen straddles the outline: one pixel outside it, one on it.
        QCOMPARE(Px(144, 4), clRed);
        QCOMPARE(Px(145, 5), clRed);
        QCOMPARE(Px(146, 6), common::kScreenBackground);
        // The right and bottom lines lie at 205 and 35, so the pen covers 204 to 205 and 34 to 35;
        // this is the inner pixel of that corner.
        QCOMPARE(Px(204, 34), clRed);
        QCOMPARE(Px(175, 50), clRed);
        QCOMPARE(Px(175, 79), clRed);
        QCOMPARE(Px(175, 20), common::kScreenBackground);
        QCOMPARE(Px(175, 42), common::kScreenBackground);
        QCOMPARE(Px(175, 65), common::kScreenBackground);
        // Painting must leave the pen at 1 pixel and black, or later drawing on the canvas would
        // inherit the wide red one.
        QCOMPARE(common::Screen<Tfo9ScreenCopy>()->Canvas.Pen.Width, 1);
        QCOMPARE(common::Screen<Tfo9ScreenCopy>()->Canvas.Pen.Color, clBlack);
    }

    void pressesStartDragsOnlyInTheSquares_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("expected");  // 0 none, 1 top square, 2 bottom square
        const int left = static_cast<int>(MouseButton::Left);
        // Both edges belong to a square: 145 and 205 across, 5 and 35 down for the top one, 50 and
        // 80 for the bottom one.
        QTest::newRow("top-left corner of the top square") << left << QPoint(145, 5) << 1;
        QTest::newRow("bottom-right corner of the top square") << left << QPoint(205, 35) << 1;
        QTest::newRow("between the squares") << left << QPoint(175, 40) << 0;
        QTest::newRow("top edge of the bottom square") << left << QPoint(175, 50) << 2;
        QTest::newRow("bottom-right corner of the bottom square") << left << QPoint(205, 80) << 2;
        // The wide pen paints x = 144 red, yet a press there is outside the square.
        QTest::newRow("left of the squares") << left << QPoint(144, 20) << 0;
        QTest::newRow("middle button in the top square")
            << static_cast<int>(MouseButton::Middle) << QPoint(175, 20) << 1;
        // The point is one that the middle button's row accepts, so only the button can make the
        // difference.
        QTest::newRow("right button never") << static_cast<int>(MouseButton::Right) << QPoint(175, 20) << 0;
    }
    void pressesStartDragsOnlyInTheSquares() {
        QFETCH(int, button);
        QFETCH(QPoint, at);
        QFETCH(int, expected);
        common::Screen<Tfo9ScreenCopy>()->FormMouseDown(static_cast<MouseButton>(button), at.x(), at.y());
        QCOMPARE(common::Screen<Tfo9ScreenCopy>()->Model.CornerDragging, expected != 0);
        // The mouse is captured for as long as a drag lasts, so the screen keeps getting moves far
        // outside its window.
        QCOMPARE(common::Screen<Tfo9ScreenCopy>()->HasCapture(), expected != 0);
        // DragFirst is compared only when a drag began; without one it says nothing about this
        // press.
        if (expected) QCOMPARE(common::Screen<Tfo9ScreenCopy>()->Model.DragFirst, expected == 1);
        // The release is sent for every row, also where no drag started, and must leave no capture
        // behind.
        common::Screen<Tfo9ScreenCopy>()->FormMouseUp(static_cast<MouseButton>(button), at.x(), at.y());
        QVERIFY(!common::Screen<Tfo9ScreenCopy>()->HasCapture());
    }

    void aDragShowsTheCornerAndStoresItOnRelease() {
        common::Screen<Tfo9ScreenCopy>()->FormMouseDown(MouseButton::Left, 175, 20);
        common::Screen<Tfo9ScreenCopy>()->FormMouseMove(1000 - ox, 900 - oy);
        // The text shows desktop coordinates, padded with spaces to ten characters: 1000,900 has
        // eight, so two follow.
        QCOMPARE(common::Screen<Tfo9ScreenCopy>()->Model.FirstCornerText, std::string("1000,900  "));
        QVERIFY(!common::Screen<Tfo9ScreenCopy>()->Model.FirstCornerSet);  // not stored until the release
        QVERIFY(TextPixels(true) > 20);
        // A shorter text later wipes the longer one: its padding covers it.
        common::Screen<Tfo9ScreenCopy>()->FormMouseMove(-ox + 1, -oy + 2);
        QCOMPARE(common::Screen<Tfo9ScreenCopy>()->Model.FirstCornerText, std::string("1,2       "));
        // The right button's release ends the drag too, at its own point.
        common::Screen<Tfo9ScreenCopy>()->FormMouseUp(MouseButton::Right, 5 - ox, 6 - oy);
        // No move precedes this release, so 5,6 can come only from the release itself; the last
        // move was at 1,2.
        QVERIFY(common::Screen<Tfo9ScreenCopy>()->Model.FirstCornerSet);
        QVERIFY(common::Screen<Tfo9ScreenCopy>()->Model.FirstCorner == base::Point(5, 6));
        QCOMPARE(common::Screen<Tfo9ScreenCopy>()->Model.FirstCornerText, std::string("5,6       "));
        QVERIFY(!common::Screen<Tfo9ScreenCopy>()->Model.SecondCornerSet);
        // A right press during another drag does nothing; the drag goes on.
        common::Screen<Tfo9ScreenCopy>()->FormMouseDown(MouseButton::Left, 175, 65);
        // The right press is ignored even though it falls outside the squares, unlike the middle
        // press further down.
        common::Screen<Tfo9ScreenCopy>()->FormMouseDown(MouseButton::Right, 0, 0);
        QVERIFY(common::Screen<Tfo9ScreenCopy>()->Model.CornerDragging);
        common::Screen<Tfo9ScreenCopy>()->FormMouseUp(MouseButton::Left, 300 - ox, 200 - oy);
        QVERIFY(common::Screen<Tfo9ScreenCopy>()->Model.SecondCorner == base::Point(300, 200));
        // Another button pressed outside the squares during a drag ends it and gives the mouse back.
        common::Screen<Tfo9ScreenCopy>()->FormMouseDown(MouseButton::Left, 175, 65);
        common::Screen<Tfo9ScreenCopy>()->FormMouseDown(MouseButton::Middle, 0, 0);
        QVERIFY(!common::Screen<Tfo9ScreenCopy>()->Model.CornerDragging);
        QVERIFY(!common::Screen<Tfo9ScreenCopy>()->HasCapture());
        // With the drag already over, this release must not store 400,250; the corner stays at
        // 300,200.
        common::Screen<Tfo9ScreenCopy>()->FormMouseUp(MouseButton::Left, 400 - ox, 250 - oy);
        QVERIFY(common::Screen<Tfo9ScreenCopy>()->Model.SecondCorner == base::Point(300, 200));
        // The corners survive a repaint and are drawn again.
        common::Screen<Tfo9ScreenCopy>()->Refresh();
        QCOMPARE(common::Screen<Tfo9ScreenCopy>()->Model.FirstCornerText, std::string("5,6       "));
        QVERIFY(TextPixels(true) > 5);
        QVERIFY(TextPixels(false) > 5);
    }

    void wholeScreenMarksTheWholeDesktop() {
        QTest::mouseClick(common::Screen<Tfo9ScreenCopy>()->bu9WholeScreen, Qt::LeftButton);
        // The comparison is exact: here 0,0 is followed by six spaces, nine characters in all,
        // while a drag pads to ten.
        QCOMPARE(common::Screen<Tfo9ScreenCopy>()->Model.FirstCornerText, std::string("0,0      "));
        QCOMPARE(common::Screen<Tfo9ScreenCopy>()->Model.SecondCornerText, std::string("1280,1024 "));
        QVERIFY(common::Screen<Tfo9ScreenCopy>()->Model.FirstCorner == base::Point(0, 0));
        // The second corner is exclusive, one past the last pixel 1279,1023, so the plain
        // difference of the corners gives the full size.
        QVERIFY(common::Screen<Tfo9ScreenCopy>()->Model.SecondCorner == base::Point(1280, 1024));
        QVERIFY(common::Screen<Tfo9ScreenCopy>()->Model.FirstCornerSet &&
                common::Screen<Tfo9ScreenCopy>()->Model.SecondCornerSet);
    }

    void clipboardCopyGrabsTheRectangleInEitherOrder_data() {
        QTest::addColumn<QPoint>("first");
        QTest::addColumn<QPoint>("second");
        // The rows name the same rectangle, x 10 to 110 and y 20 to 70, by different pairs of
        // opposite corners, so one expected image serves them all.
        QTest::newRow("top-left first") << QPoint(10, 20) << QPoint(110, 70);
        QTest::newRow("bottom-right first") << QPoint(110, 70) << QPoint(10, 20);
        QTest::newRow("other diagonal") << QPoint(110, 20) << QPoint(10, 70);
    }
    void clipboardCopyGrabsTheRectangleInEitherOrder() {
        QFETCH(QPoint, first);
        QFETCH(QPoint, second);
        DragCorner(true, first.x(), first.y());
        DragCorner(false, second.x(), second.y());
        // Replaces the image left by an earlier copy; if the click copied nothing, image() would
        // be null and the size check would fail.
        QApplication::clipboard()->setText("before");
        QTest::mouseClick(common::Screen<Tfo9ScreenCopy>()->bb9ClipboardCopy, Qt::LeftButton);
        QVERIFY(common::Screen<Tfo9ScreenCopy>()->Visible());  // shown again after the grab
        // The grabbed image is held only during the copy and must be gone afterwards.
        QVERIFY(common::Screen<Tfo9ScreenCopy>()->CapturedImage == nullptr);
        const QImage image = QApplication::clipboard()->image();
        // 100 x 50 from (10, 20) to (109, 69), where the screen itself stands: the grab holds
        // the desktop beneath it.
        ExpectPattern(image, 10, 20, 100, 50);
    }

    void wholeScreenCopyHasTheFullSize() {
        QTest::mouseClick(common::Screen<Tfo9ScreenCopy>()->bu9WholeScreen, Qt::LeftButton);
        QTest::mouseClick(common::Screen<Tfo9ScreenCopy>()->bb9ClipboardCopy, Qt::LeftButton);
        ExpectPattern(QApplication::clipboard()->image(), 0, 0, 1280, 1024);
    }

    void aCopyWithNothingToCopyDoesNothing_data() {
        QTest::addColumn<bool>("both");
        QTest::addColumn<QPoint>("first");
        QTest::addColumn<QPoint>("second");
        // With only one corner dragged, the second point of this row is not used.
        QTest::newRow("one corner missing") << false << QPoint(10, 20) << QPoint(0, 0);
        // Corners are exclusive on the far side, so x from 10 to 10 is 0 pixels wide and there is
        // nothing to grab.
        QTest::newRow("zero width") << true << QPoint(10, 20) << QPoint(10, 70);
        QTest::newRow("zero height") << true << QPoint(10, 20) << QPoint(110, 20);
    }
    void aCopyWithNothingToCopyDoesNothing() {
        QFETCH(bool, both);
        QFETCH(QPoint, first);
        QFETCH(QPoint, second);
        DragCorner(true, first.x(), first.y());
        if (both) DragCorner(false, second.x(), second.y());
        const std::string path = Path("nothing.bmp");
        // An answer is queued although no dialog should open; if one did, it would be seen and the
        // file would be written.
        user->ChooseFile(path);
        QApplication::clipboard()->setText("before");
        QTest::mouseClick(common::Screen<Tfo9ScreenCopy>()->bb9ClipboardCopy, Qt::LeftButton);
        QTest::mouseClick(common::Screen<Tfo9ScreenCopy>()->bb9CopyToFile, Qt::LeftButton);
        QCOMPARE(QApplication::clipboard()->text(), QString("before"));
        QVERIFY(user->Seen().empty());  // no dialog, no message
        QVERIFY(!std::filesystem::exists(path));
        // The two ExecuteSave calls that follow use up the path and the cancel, so that neither
        // answers a dialog in a later test.
        user->CancelFile();  // take back the unused answer
        (void)platform::CurrentDialogs().ExecuteSave(nullptr, {});
        (void)platform::CurrentDialogs().ExecuteSave(nullptr, {});
    }

    void saveWritesA24BitBmpWithTheDesktopPixels() {
        DragCorner(true, 10, 20);
        DragCorner(false, 110, 70);
        const std::string path = Path("shot");  // the default extension is added
        user->ChooseFile(path);
        QTest::mouseClick(common::Screen<Tfo9ScreenCopy>()->bb9CopyToFile, Qt::LeftButton);
        // Checked before front(), which needs at least one entry.
        QCOMPARE(user->Seen().size(), std::size_t(1));
        const testsupport::SeenDialog& save = user->Seen().front();
        QCOMPARE(save.Kind, std::string("save"));
        QCOMPARE(save.Text, std::string("Bitmap file (*.bmp)|*.bmp"));
        QCOMPARE(save.DefaultExt, std::string("bmp"));
        QVERIFY(!save.OverwritePrompt);
        const std::vector<std::uint8_t> bytes = FileBytes(path + ".bmp");
        // The two BMP headers take 14 + 40 = 54 bytes, so a longer file has pixel data too, and
        // the indexes up to 29 below are in range.
        QVERIFY(bytes.size() > 54);
        QCOMPARE(bytes[0], std::uint8_t('B'));
        QCOMPARE(bytes[1], std::uint8_t('M'));
        // The field is 16 bits with the low byte first, at offset 28.
        QCOMPARE(bytes[28] | (bytes[29] << 8), 24);  // bits per pixel
        QImage read;
        QVERIFY(read.load(QString::fromStdString(path + ".bmp"), "BMP"));
        ExpectPattern(read.convertToFormat(QImage::Format_RGB32), 10, 20, 100, 50);
        QVERIFY(common::Screen<Tfo9ScreenCopy>()->CapturedImage == nullptr);

        // The same name again is replaced without a question.
        DragCorner(false, 30, 40);
        // This time the name already has its extension and must be used unchanged.
        user->ChooseFile(path + ".bmp");
        user->ClearSeen();
        QTest::mouseClick(common::Screen<Tfo9ScreenCopy>()->bb9CopyToFile, Qt::LeftButton);
        QVERIFY(user->Messages().empty());
        QVERIFY(read.load(QString::fromStdString(path + ".bmp"), "BMP"));
        // The first corner is still 10,20, so the new one at 30,40 makes 20 x 20; the changed size
        // shows that the old file was replaced.
        QCOMPARE(read.size(), QSize(20, 20));
    }

    void cancellingTheSaveLeavesNothingBehind() {
        DragCorner(true, 10, 20);
        DragCorner(false, 110, 70);
        // Earlier tests have left files in the folder, so the count is compared with its value
        // before the click rather than with zero.
        const auto before = std::distance(std::filesystem::directory_iterator(dir.path().toStdString()), {});
        user->CancelFile();
        QTest::mouseClick(common::Screen<Tfo9ScreenCopy>()->bb9CopyToFile, Qt::LeftButton);
        QCOMPARE(std::distance(std::filesystem::directory_iterator(dir.path().toStdString()), {}), before);
        QVERIFY(common::Screen<Tfo9ScreenCopy>()->CapturedImage == nullptr);
        QVERIFY(user->Messages().empty());
    }

    // Only the file's own name counts its dots: a dotted folder takes the copy.
    void aNameWithMoreAfterItsFirstDotIsRefused_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("written");
        QTest::newRow("dot in a folder name") << "my.pics/shot.bmp" << true;
        QTest::newRow("two dots in the name") << "shot.final.bmp" << false;
        QTest::newRow("two dots under a dotted folder") << "my.pics/shot.final.bmp" << false;
    }
    void aNameWithMoreAfterItsFirstDotIsRefused() {
        QFETCH(QString, name);
        QFETCH(bool, written);
        // The folder has to exist, so that a refusal can come only from the name.
        std::filesystem::create_directories(Path("my.pics"));
        DragCorner(true, 10, 20);
        DragCorner(false, 110, 70);
        const std::string path = Path(qPrintable(name));
        user->ChooseFile(path);
        QTest::mouseClick(common::Screen<Tfo9ScreenCopy>()->bb9CopyToFile, Qt::LeftButton);
        if (written) {
            QVERIFY(user->Messages().empty());
            // file_size throws if the file is missing, so a copy that was never written fails here
            // as well.
            QVERIFY(std::filesystem::file_size(path) > 0);
        } else {
            // The message quotes the whole path as chosen, folders included.
            QCOMPARE(user->Messages(), std::vector<std::string>{"Invalid file extension: " + path});
            QVERIFY(!std::filesystem::exists(path));
        }
        QVERIFY(common::Screen<Tfo9ScreenCopy>()->CapturedImage == nullptr);
    }

    void aSaveThatFailsReportsItAndLeavesNoFile() {
        DragCorner(true, 10, 20);
        DragCorner(false, 110, 70);
        // The folder does not exist, so the file cannot be created; the save must not make the
        // folder either.
        const std::string path = Path("missing/shot.bmp");
        user->ChooseFile(path);
        QTest::mouseClick(common::Screen<Tfo9ScreenCopy>()->bb9CopyToFile, Qt::LeftButton);
        QCOMPARE(user->Messages(), std::vector<std::string>{"Tintmill: Cannot create file " + path});
        QVERIFY(!std::filesystem::exists(Path("missing")));
        QVERIFY(common::Screen<Tfo9ScreenCopy>()->CapturedImage == nullptr);
        QVERIFY(common::Screen<Tfo9ScreenCopy>()->Visible());
        // The screen stays usable.
        QTest::mouseClick(common::Screen<Tfo9ScreenCopy>()->bb9ClipboardCopy, Qt::LeftButton);
        // The corners outlive the failed save, and the same rectangle can be copied without
        // dragging again.
        ExpectPattern(QApplication::clipboard()->image(), 10, 20, 100, 50);
    }

    void mainMenuKeepsTheCorners() {
        DragCorner(true, 10, 20);
        QTest::mouseClick(common::Screen<Tfo9ScreenCopy>()->bu9MainMenu, Qt::LeftButton);
        Settle();
        QVERIFY(menu->Visible());
        QVERIFY(!common::Screen<Tfo9ScreenCopy>()->Visible());
        QVERIFY(common::Screen<Tfo9ScreenCopy>()->Model.FirstCornerSet);
        menu->Hide();
        ShowAt(*common::Screen<Tfo9ScreenCopy>(), ox, oy);
        // The screen was only hidden and shown again, with no Create in between, so the corner and
        // its text are the ones from before.
        QCOMPARE(common::Screen<Tfo9ScreenCopy>()->Model.FirstCornerText, std::string("10,20     "));
    }
};

// The .moc include below is needed because a class with Q_OBJECT is defined in this .cpp.
DESKTOP_SCREEN_TEST_MAIN(ScreenCopyScreenTest)
#include "test_screencopy_screen.moc"
