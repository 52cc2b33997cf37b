// The screens at a device pixel ratio of 2 (QT_SCALE_FACTOR=2 on the test's X server): painted
// at device resolution for the display, while every picture that leaves the program keeps its
// 1x pixels, and the picker and the screen copy read device pixels.
#include <cstdlib>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "app/Startform.h"
#include "colour/screens/All.h"
#include "colour/screens/Picker.h"
#include "common/Screens.h"
#include "icons/screens/MakeButtons.h"
#include "images/screens/ScreenGrab.h"
#include "tests/screens/desktop/DesktopTest.h"

using namespace desktoptests;

namespace {

constexpr TColor kBack = 15781032;
// Red and blue are equal here and green is lower, so a blend of this colour with black keeps red
// equal to blue. The count of grey shades in the text test rests on that.
constexpr TColor kFace = RGB(255, 204, 255);
constexpr TColor kWhite = RGB(255, 255, 255);
constexpr TColor kSilver = RGB(192, 192, 192);
constexpr TColor kGrey = RGB(128, 128, 128);

// The raised rectangle a drag from (100, 100) to (180, 140) gives, as runs inclusive on both
// ends over the screen colour.
struct Run {
    int x1, y1, x2, y2;
    TColor colour;
};
// Together the runs fill x 100 to 180 and y 100 to 140, 81 by 41 pixels, with no gap. Where two
// runs share a pixel, as at (100, 100), they carry the same colour, so their order does not matter
// as they stand.
const std::vector<Run> kRaisedExample = {
    {100, 100, 100, 139, kSilver}, {100, 100, 179, 100, kSilver}, {101, 101, 178, 101, kWhite},
    {101, 101, 101, 138, kWhite},  {179, 101, 179, 139, kSilver}, {101, 139, 179, 139, kSilver},
    {178, 102, 178, 138, kSilver}, {102, 138, 178, 138, kSilver}, {180, 100, 180, 139, kGrey},
    {100, 140, 180, 140, kGrey},   {102, 102, 177, 137, kFace},
};
// Goes through every run without stopping, so a later run would win over an earlier one, and a
// point in no run keeps the screen colour. (99, 99) gives kBack, (140, 120) gives kFace and (180,
// 140) gives kGrey.
TColor RaisedExampleAt(int x, int y) {
    TColor want = kBack;
    for (const Run& r : kRaisedExample)
        if (x >= r.x1 && x <= r.x2 && y >= r.y1 && y <= r.y2) want = r.colour;
    return want;
}

// The limit of 96 on each channel leaves out the face colour and the bevel's 192 and 128 greys, so
// on the button's face it is the letters that count as ink.
bool Dark(QRgb p) { return qRed(p) < 96 && qGreen(p) < 96 && qBlue(p) < 96; }

void DrawButton() {
    common::Screen<TfoEButtons>()->sbEDraw->click();
    QTest::mousePress(common::Screen<TfoEButtons>(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    // The four moves go to (120, 110), (140, 120), (160, 130) and (180, 140), so the last move is
    // already at the point of release.
    for (int i = 1; i <= 4; ++i)
        QTest::mouseMove(common::Screen<TfoEButtons>(), QPoint(100 + 80 * i / 4, 100 + 40 * i / 4));
    QTest::mouseRelease(common::Screen<TfoEButtons>(), Qt::LeftButton, Qt::NoModifier, QPoint(180, 140));
}

}  // namespace

// The screens are made once and shared, and the slots run in the order they are declared. The text
// case types on the button that the rectangle case drew and left showing, so those two must keep
// their order.
class HiDpiScreensTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Comes first because each case below counts on a ratio of 2. A failure here ends
        // initTestCase, and Qt Test then runs none of the cases.
        QCOMPARE(qApp->devicePixelRatio(), 2.0);
        common::CreateScreen<Tfo1Start>();
        common::CreateScreen<Tfo2all>();
        common::CreateScreen<Tfo6Picker>();
        common::CreateScreen<TfoEButtons>();
        common::CreateScreen<Tfo9ScreenCopy>();
    }

    void theRaisedRectangleLeavesExactlyAsAt1x() {
        ShowAt(*common::Screen<TfoEButtons>(), 0, 0);
        QCOMPARE(common::Screen<TfoEButtons>()->DeviceScale(), 2);
        // Steps the shape chooser down until it stands at Rectangle. The loop has no other way
        // out, so Rectangle must be reachable by down clicks from where the chooser starts.
        while (common::Screen<TfoEButtons>()->udEShapes->Position() != static_cast<int>(icons::Shape::Rectangle))
            common::Screen<TfoEButtons>()->udEShapes->DownButton()->click();
        DrawButton();
        QVERIFY(common::Screen<TfoEButtons>()->Model.ButtonDrawn);
        common::Screen<TfoEButtons>()->bbEClipboard->click();
        const QImage image = QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
        // The button covers 81 x 41 pixels from (100, 100), and the picture starts one pixel
        // further up and left, at (99, 99). That gives 82 x 42, with a row and a column of screen
        // colour at the top and left.
        QCOMPARE(image.size(), QSize(82, 42));
        QCOMPARE(image.devicePixelRatio(), 1.0);
        for (int y = 0; y < 42; ++y)
            for (int x = 0; x < 82; ++x)
                QCOMPARE(platform::FromPixel(image.pixel(x, y)), RaisedExampleAt(99 + x, 99 + y));
        // The display's surface holds the same button, two pixels each way for each.
        const QImage& device = common::Screen<TfoEButtons>()->DeviceSurface();
        QCOMPARE(device.size(), common::Screen<TfoEButtons>()->Surface().size() * 2);
        QCOMPARE(device.devicePixelRatio(), 2.0);
        // d counts the four device pixels of one plain pixel: d % 2 is the step across and d / 2
        // the step down, so d = 3 reads (2x + 1, 2y + 1). The range takes in a margin of screen
        // colour on all four sides of the button.
        for (int y = 90; y < 150; ++y)
            for (int x = 90; x < 190; ++x)
                for (int d = 0; d < 4; ++d)
                    QCOMPARE(platform::FromPixel(device.pixel(2 * x + d % 2, 2 * y + d / 2)), RaisedExampleAt(x, y));
    }

    void paintedTextIsDrawnAtDeviceResolutionAtTheSameSize() {
        QTest::keyClicks(common::Screen<TfoEButtons>()->edEText, "OK");
        Settle();
        const QImage& plain = common::Screen<TfoEButtons>()->Surface();
        const QImage& device = common::Screen<TfoEButtons>()->DeviceSurface();
        // The letters' ink, on the plain surface and on the display's.
        QRect ink, deviceInk;
        // Columns 102 to 177 and rows 102 to 137 are exactly the face run of kRaisedExample, so
        // the bevel is not scanned. The device loop below covers the same area doubled. Uniting a
        // pixel with a null QRect gives that pixel alone, so the box needs no first value.
        for (int y = 102; y < 138; ++y)
            for (int x = 102; x < 178; ++x)
                if (Dark(plain.pixel(x, y))) ink |= QRect(x, y, 1, 1);
        for (int y = 204; y < 276; ++y)
            for (int x = 204; x < 356; ++x)
                if (Dark(device.pixel(x, y))) deviceInk |= QRect(x, y, 1, 1);
        // With an empty box the loops below would have nothing to compare.
        QVERIFY(!ink.isEmpty());
        // The same place and size: twice the plain letters' box, give or take a device pixel
        // of hinting at each edge.
        QVERIFY2(std::abs(deviceInk.left() - 2 * ink.left()) <= 2 && std::abs(deviceInk.top() - 2 * ink.top()) <= 2 &&
                     std::abs(deviceInk.width() - 2 * ink.width()) <= 3 &&
                     std::abs(deviceInk.height() - 2 * ink.height()) <= 3,
                 qPrintable(QString("ink %1,%2 %3x%4, on the display %5,%6 %7x%8")
                                .arg(ink.x())
                                .arg(ink.y())
                                .arg(ink.width())
                                .arg(ink.height())
                                .arg(deviceInk.x())
                                .arg(deviceInk.y())
                                .arg(deviceInk.width())
                                .arg(deviceInk.height())));
        // Not the plain letters doubled: many 2 x 2 blocks of the display's letters are not one
        // colour, and the display's letters are not the plain ones scaled up.
        int split = 0, differ = 0;
        for (int y = ink.top(); y <= ink.bottom(); ++y)
            for (int x = ink.left(); x <= ink.right(); ++x) {
                const QRgb a = device.pixel(2 * x, 2 * y);
                // Adds one for each 2 x 2 block whose other three pixels do not all match its top
                // left one. Letters merely doubled would give zero.
                split += a != device.pixel(2 * x + 1, 2 * y) || a != device.pixel(2 * x, 2 * y + 1) ||
                         a != device.pixel(2 * x + 1, 2 * y + 1);
                differ += a != plain.pixel(x, y);
            }
        // More than one block in eight must be split: a box of 20 x 10 plain pixels needs more
        // than 25.
        QVERIFY2(split > ink.width() * ink.height() / 8, qPrintable(QString::number(split)));
        QVERIFY(differ > 0);
        // Smoothed in grey: shades between the face and black.
        int shades = 0;
        for (int y = deviceInk.top(); y <= deviceInk.bottom(); ++y)
            for (int x = deviceInk.left(); x <= deviceInk.right(); ++x) {
                const QRgb p = device.pixel(x, y);
                // Leaves out pure black, the pure face colour and pixels whose red and blue
                // differ, as they would in coloured subpixel smoothing.
                shades += p != qRgb(0, 0, 0) && p != platform::ToPixel(kFace) &&
                          qRed(p) == qBlue(p);  // a mix of (255, 204, 255) and black
            }
        QVERIFY(shades > 0);
        common::Screen<TfoEButtons>()->Hide();
    }

    void thePickerAndTheScreenCopyReadDevicePixels() {
        // The desktop is 1280 x 1024 device pixels, 640 x 512 of Qt's.
        QCOMPARE(platform::Desktop::Size(), QSize(1280, 1024));
        QVERIFY(PaintDesktopPattern());
        ShowAt(*common::Screen<Tfo6Picker>(), 200, 100);
        const QPoint origin = common::Screen<Tfo6Picker>()->ClientToScreen(QPoint(0, 0));
        // ClientToScreen answers in device pixels and mapToGlobal in Qt's own, hence the factor of
        // 2.
        QCOMPARE(origin, common::Screen<Tfo6Picker>()->mapToGlobal(QPoint(0, 0)) * 2);
        common::Screen<Tfo6Picker>()->FormMouseDown(platform::MouseButton::Left, 30, 30);
        common::Screen<Tfo6Picker>()->FormMouseMove(250, 200);
        common::Screen<Tfo6Picker>()->FormMouseUp(platform::MouseButton::Left, 250, 200);
        // The handlers take client coordinates in Qt's pixels, so the move to (250, 200) lies 500
        // across and 400 down in device pixels from the origin.
        const TColor want = PatternAt(origin.x() + 500, origin.y() + 400);
        QCOMPARE(colour::ColourHexToTColor(common::Screen<Tfo6Picker>()->Model.PickerFore), want);
        common::Screen<Tfo6Picker>()->Hide();

        ShowAt(*common::Screen<Tfo9ScreenCopy>(), 0, 0);
        // The corners are device pixels, and odd ones fall between Qt's pixels: 11 would be 5.5.
        // The second corner is exclusive, so 11 to 111 and 21 to 71 give the 100 x 50 picture
        // checked below.
        common::Screen<Tfo9ScreenCopy>()->Model.FirstCorner = base::Point{11, 21};
        common::Screen<Tfo9ScreenCopy>()->Model.SecondCorner = base::Point{111, 71};
        common::Screen<Tfo9ScreenCopy>()->Model.FirstCornerSet =
            common::Screen<Tfo9ScreenCopy>()->Model.SecondCornerSet = true;
        common::Screen<Tfo9ScreenCopy>()->bb9ClipboardCopyClick();
        const QImage copy = QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(copy.size(), QSize(100, 50));
        // The neighbours of the first pixel are read as well as the far corner (99, 49), so each
        // device pixel has to come through by itself and not as part of a doubled one.
        for (const QPoint p : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(99, 49), QPoint(36, 17)})
            QCOMPARE(platform::FromPixel(copy.pixel(p)), PatternAt(11 + p.x(), 21 + p.y()));
        common::Screen<Tfo9ScreenCopy>()->bu9WholeScreenClick();
        QCOMPARE(common::Screen<Tfo9ScreenCopy>()->Model.SecondCorner, (base::Point{1280, 1024}));
    }
};

int main(int argc, char** argv) {
    // Must come before Initialize, as Qt reads the scale factor when the application object is
    // made. The last argument replaces a value already in the environment.
    setenv("QT_SCALE_FACTOR", "2", 1);
    platform::App::Initialize(argc, argv);
    HiDpiScreensTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_hidpi_screens.moc"
