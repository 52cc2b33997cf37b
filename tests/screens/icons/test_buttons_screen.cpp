/*
 * Drives the button-making screen in-process with synthetic mouse and key events and compares the
 * results: pixels on its canvas, its model, the clipboard, and files on disk. The helpers look up
 * the current screen, choose a shape and drag out a button. The test class builds new screens
 * before each test and destroys them afterwards, so every test starts from the creation defaults.
 * Tests that open a dialog install a scripted user and queue its answers before the click that
 * uses them. A pixel check needs a painted screen, so set-up shows and paints it first.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include "app/Startform.h"
#include "common/Screens.h"
#include "colour/screens/All.h"
#include "icons/screens/MakeButtons.h"
#include "platform/App.h"
#include "platform/Bitmap.h"
#include "tests/screens/support/ScreenTest.h"
#include "tests/screens/support/ScriptedUser.h"

using testsupport::ScriptedUser;

namespace {

// In hex this is 0xF0CCA8. With red in the low byte that is red 168, green 204, blue 240. Creation
// must give the form this colour, and every background check before a colour change relies on it.
constexpr TColor kBack = 15781032;
constexpr TColor kFace = RGB(255, 204, 255);
constexpr TColor kWhite = RGB(255, 255, 255);
constexpr TColor kSilver = RGB(192, 192, 192);
constexpr TColor kGrey = RGB(128, 128, 128);
constexpr TColor kNavy = RGB(0, 0, 128);

// The screen is looked up on each call and not kept, because init() makes a new one for each test.
// A pointer held from one test to the next would be stale.
icons::ButtonsScreenModel& Model() { return common::Screen<TfoEButtons>()->Model; }

TColor At(int x, int y) { return common::Screen<TfoEButtons>()->Canvas.Pixel(x, y); }

// Press, Move and Release are separate so that a test can look at the model and the outline in the
// middle of a drag. Coordinates are the form's own. The points used lie below the options panel,
// which ends at row 50, and above the controls that begin at row 208.
void Press(int x, int y) {
    QTest::mousePress(common::Screen<TfoEButtons>(), Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
}
void Move(int x, int y) { QTest::mouseMove(common::Screen<TfoEButtons>(), QPoint(x, y)); }
void Release(int x, int y) {
    QTest::mouseRelease(common::Screen<TfoEButtons>(), Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
}

// Arms drawing and drags from one point to another through a few moves, as a hand would.
void Drag(int x1, int y1, int x2, int y2) {
    // Arming is needed before each drag because the release disarms drawing again.
    common::Screen<TfoEButtons>()->sbEDraw->click();
    Press(x1, y1);
    // Integer steps at a quarter, half, three quarters and the full distance. From (100, 100) to
    // (130, 60) the moves are (107, 90), (115, 80), (122, 70) and (130, 60), so the last move is
    // already at the release point.
    for (int i = 1; i <= 4; ++i) Move(x1 + (x2 - x1) * i / 4, y1 + (y2 - y1) * i / 4);
    Release(x2, y2);
}

// Clicks the down arrow, which raises the position by one and wraps from 4 to 0, so each of the
// five shapes is reached from any start. A value outside 0 to 4 would loop for ever. Each click
// also removes a button already drawn; when the shape is already chosen nothing is clicked and the
// button stays.
void ChooseShape(icons::Shape shape) {
    while (common::Screen<TfoEButtons>()->udEShapes->Position() != static_cast<int>(shape))
        common::Screen<TfoEButtons>()->udEShapes->DownButton()->click();
}

// Runs, inclusive on both ends, painted over the screen colour; then every pixel of the area
// around the button is compared.
struct Run {
    // Both corners belong to the run, so {180, 100, 180, 139} is one column of 40 pixels. Where
    // runs overlap, the later one in the list wins.
    int x1, y1, x2, y2;
    TColor colour;
};

// Stops at the first wrong pixel. QFAIL returns from this function only, so the calling test is
// marked as failed but carries on with its next line. The colours in the message are hex in TColor
// order, with blue first.
void ExpectArea(const std::vector<Run>& runs, int left, int top, int right, int bottom) {
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            TColor want = kBack;
            for (const Run& r : runs)
                if (x >= r.x1 && x <= r.x2 && y >= r.y1 && y <= r.y2) want = r.colour;
            if (At(x, y) != want) {
                QFAIL(qPrintable(QString("pixel (%1, %2) is %3, expected %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(At(x, y), 6, 16, QChar('0'))
                                     .arg(want, 6, 16, QChar('0'))));
            }
        }
    }
}

// The button dragged from (100, 100) to (180, 140) with bevel width 2. The bevel takes columns 100
// and 101 on the left and 178 and 179 on the right, which leaves the face columns 102 to 177 and,
// in the same way, rows 102 to 137. The grey edge line lies on column 180 and row 140, just
// outside the bevel.
const std::vector<Run> kRaisedExample = {
    {100, 100, 100, 139, kSilver}, {100, 100, 179, 100, kSilver}, {101, 101, 178, 101, kWhite},
    {101, 101, 101, 138, kWhite},  {179, 101, 179, 139, kSilver}, {101, 139, 179, 139, kSilver},
    {178, 102, 178, 138, kSilver}, {102, 138, 178, 138, kSilver}, {180, 100, 180, 139, kGrey},
    {100, 140, 180, 140, kGrey},   {102, 102, 177, 137, kFace},
};

}  // namespace

// Qt Test runs each private slot as a test, with init() before it and cleanup() after it. A failed
// check returns from the slot at once, but cleanup() still runs.
class ButtonsScreenTest : public QObject {
    Q_OBJECT

private slots:
    // The start and 24-bit screens are created as well because the main menu button and the two
    // colour buttons switch to them.
    void init() {
        common::CreateScreen<Tfo1Start>();
        common::CreateScreen<Tfo2all>();
        common::CreateScreen<TfoEButtons>();
        common::Screen<TfoEButtons>()->Model.FaviconProgram = TINTMILL_FAVICON;
        testsupport::ShowAndPaint(*common::Screen<TfoEButtons>());
    }
    // The scripted user is removed here and not in the tests, so it goes even when a check fails
    // halfway. Tests that never installed one pass through here too.
    void cleanup() {
        ScriptedUser::Uninstall();
        platform::App::DestroyForms();
    }

    void creationSetsTheStartState() {
        QCOMPARE(common::Screen<TfoEButtons>()->Caption(), std::string("Create buttons"));
        QCOMPARE(common::Screen<TfoEButtons>()->Color(), kBack);
        QCOMPARE(common::Screen<TfoEButtons>()->ebEShape->Text(), std::string("Ellipse"));
        QCOMPARE(common::Screen<TfoEButtons>()->edEBevel->Text(), std::string("2"));
        QCOMPARE(common::Screen<TfoEButtons>()->udEShapes->Position(), 0);
        // Positions 0 to 4 stand for the five shapes; ChooseShape() relies on this range.
        QCOMPARE(common::Screen<TfoEButtons>()->udEShapes->Max, 4);
        QCOMPARE(common::Screen<TfoEButtons>()->udEBevel->Position(), 2);
        QCOMPARE(common::Screen<TfoEButtons>()->paEColour->Color(), kFace);
        QCOMPARE(Model().Button.ButtonFace, kFace);
        QCOMPARE(Model().Button.ButtonBevel, 2);
        QVERIFY(Model().Button.ButtonRaised && Model().Button.LightBevel);
        QVERIFY(!Model().DrawArmed && !Model().Dragging && !Model().ButtonDrawn && !Model().FaceColourRequested &&
                !Model().FormColourRequested);
        QCOMPARE(Model().Button.TextFont.Name, std::string("MS Sans Serif"));
        QCOMPARE(Model().Button.TextFont.Height, 11);
        QVERIFY(common::Screen<TfoEButtons>()->ebEShape->isReadOnly() &&
                common::Screen<TfoEButtons>()->edEBevel->isReadOnly());
    }

    void drawnGlyphsSurviveTheFirstShow() {
        // The glyphs are drawn at creation; the first show must not put a stand-in in their place.
        struct Row {
            QAbstractButton* button;
            int x, y;
            QRgb want;
        };
        auto* f = common::Screen<TfoEButtons>();
        const Row rows[] = {
            {f->bbEClipboard, 8, 8, qRgb(255, 255, 255)},
            {f->bbEToFile, 2, 12, qRgb(0, 0, 128)},
            {f->bbEPaintForm, 8, 8, qRgb(255, 204, 255)},
            {f->bbEColour, 10, 10, qRgb(0, 0, 255)},
        };
        for (const Row& r : rows) {
            QVERIFY2(!r.button->icon().isNull(), qPrintable(r.button->objectName()));
            // The fixed ratio of 1.0 keeps the image at 16 by 16 pixels on a high-density display
            // too, so the coordinates in the table stay valid.
            const QImage glyph = r.button->icon().pixmap(QSize(16, 16), 1.0).toImage();
            // The alpha byte is forced to opaque on the read side because qRgb() gives opaque
            // values. Only the colour is compared.
            QCOMPARE(glyph.pixel(r.x, r.y) | 0xFF000000u, r.want);
        }
    }

    void everyControlHasItsPlaceAndHint() {
        struct Row {
            QWidget* control;
            int left, top, width, height;
            const char* hint;
        };
        auto* f = common::Screen<TfoEButtons>();
        // Positions are relative to the parent. The panel sits at (0, 0), so its children have the
        // same numbers as they would on the form.
        const Row rows[] = {
            {f->paESelections, 0, 0, 360, 51, ""},
            {f->sbEDraw, 4, 3, 20, 20,
             "Click to draw a button - move cursor to drawing surface below, click and drag mouse to form shape"},
            {f->bbEPaintForm, 26, 3, 20, 20, "Paint background form"},
            {f->ebEShape, 50, 3, 104, 21, "Button shape"},
            {f->udEShapes, 152, 1, 16, 24, "Change button shape"},
            {f->edEBevel, 182, 3, 15, 21, "Bevel width"},
            {f->udEBevel, 196, 1, 16, 24, "Select bevel width"},
            {f->edEText, 223, 2, 50, 21, "Text to display on button"},
            {f->bbEFont, 278, 3, 20, 20, "Select font"},
            {f->bbEClipboard, 310, 3, 20, 20, "Copy image to clipboard"},
            {f->bbEToFile, 335, 3, 20, 20, "Copy image to file"},
            {f->paEColour, 5, 27, 20, 20, "Current button colour"},
            {f->bbEColour, 25, 27, 20, 20, "Select button colour"},
            {f->bbEIn, 55, 27, 20, 20, "Reduce button image width"},
            {f->bbEOut, 75, 27, 20, 20, "Increase button image width"},
            {f->bbEDown, 95, 27, 20, 20, "Decrease button image height"},
            {f->bbEUp, 115, 27, 20, 20, "Increase button image height"},
            {f->sbEUpDown, 183, 27, 20, 20, "Show button as raised/pressed"},
            {f->sbEShade, 207, 27, 20, 20, "Select light/dark bevel"},
            {f->Convert, 97, 208, 180, 41, ""},
            {f->foEMenu, 13, 208, 60, 25, ""},
            {f->foEQuit, 302, 208, 45, 25, ""},
        };
        for (const Row& r : rows) {
            const QString name = r.control->objectName();
            QCOMPARE(r.control->geometry(), QRect(r.left, r.top, r.width, r.height));
            // An empty hint in the table means the tooltip is not checked, not that it must be
            // empty.
            if (*r.hint) QCOMPARE(r.control->toolTip(), QString(r.hint));
            // The panel is 51 pixels high, so a top below 51 picks out the controls that must be
            // its children. The panel itself is left out, and the three controls at 208 belong to
            // no check here.
            if (r.top < 51 && r.control != f->paESelections) QCOMPARE(r.control->parentWidget(), f->paESelections);
        }
        QCOMPARE(f->foEMenu->Caption(), std::string("Main menu"));
        QCOMPARE(f->foEQuit->Caption(), std::string("Quit"));
        QCOMPARE(f->Convert->Caption(), std::string("For a transparent background, use a conversion program to "
                                                    "convert image to a .png or .gif format"));
        QCOMPARE(f->ClientWidth(), 360);
        QCOMPARE(f->ClientHeight(), 253);
    }

    void dragOfARectangleGivesTheRaisedExample() {
        ChooseShape(icons::Shape::Rectangle);
        QCOMPARE(common::Screen<TfoEButtons>()->ebEShape->Text(), std::string("Rectangle"));
        // The drag is done step by step here, not with Drag(), to check the state between the
        // press, the moves and the release.
        common::Screen<TfoEButtons>()->sbEDraw->click();
        QVERIFY(common::Screen<TfoEButtons>()->sbEDraw->Down());
        QVERIFY(Model().DrawArmed);
        QCOMPARE(common::Screen<TfoEButtons>()->cursor().shape(), Qt::CrossCursor);

        Press(100, 100);
        QVERIFY(Model().Dragging);
        Move(150, 130);
        // The outline is inverted screen colour; nothing else changed.
        const TColor inverted = 0xFFFFFF & ~kBack;
        // Inverting 0xF0CCA8 gives 0x0F3357. With the pointer at x 150 the outline's right side is
        // on column 149: the right and bottom of the rectangle are exclusive for the outline.
        QCOMPARE(At(100, 115), inverted);
        QCOMPARE(At(149, 115), inverted);
        QCOMPARE(At(120, 115), kBack);
        Move(180, 140);
        QCOMPARE(At(149, 115), kBack);  // the previous outline is inverted back
        QCOMPARE(At(179, 115), inverted);
        QCOMPARE(At(140, 139), inverted);
        Release(180, 140);

        QVERIFY(Model().ButtonDrawn);
        QVERIFY(!Model().Dragging && !Model().DrawArmed);
        QVERIFY(!common::Screen<TfoEButtons>()->sbEDraw->Down());
        QCOMPARE(common::Screen<TfoEButtons>()->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(Model().Button.ButtonRect, (base::Rect{100, 100, 180, 140}));
        // The area reaches 10 pixels beyond the button on each side, so a piece of outline left
        // behind by the drag would fail here.
        ExpectArea(kRaisedExample, 90, 90, 190, 150);

        // Drawn again on every paint.
        common::Screen<TfoEButtons>()->Refresh();
        ExpectArea(kRaisedExample, 90, 90, 190, 150);
    }

    void dragBackwardsGivesTheSameButton() {
        // Circle and square are left out because they grow downwards from the press point. A
        // square dragged back from (180, 140) to (100, 100) would be {100, 140, 180, 220}, not the
        // forward {100, 100, 180, 180}.
        for (icons::Shape shape : {icons::Shape::Ellipse, icons::Shape::Rectangle, icons::Shape::RoundedRectangle}) {
            ChooseShape(shape);
            Drag(100, 100, 180, 140);
            // copy() gives this image its own pixels, so the second drag cannot alter what it is
            // compared with.
            const QImage forwards = common::Screen<TfoEButtons>()->Surface().copy();
            Drag(180, 140, 100, 100);
            QCOMPARE(Model().Button.ButtonRect, (base::Rect{100, 100, 180, 140}));
            QVERIFY2(common::Screen<TfoEButtons>()->Surface() == forwards,
                     qPrintable(QString("shape %1").arg(static_cast<int>(shape))));
        }
    }

    void circleAndSquareGrowDownwardsFromThePressPoint() {
        ChooseShape(icons::Shape::Circle);
        // The side is the horizontal distance alone: 130 - 100 = 30. The 40 pixels upwards are
        // ignored, and the top stays at the press point, so the bottom is 130.
        Drag(100, 100, 130, 60);
        QCOMPARE(Model().Button.ButtonRect, (base::Rect{100, 100, 130, 130}));
        QCOMPARE(At(115, 115), kFace);
        QCOMPARE(At(115, 95), kBack);
        ChooseShape(icons::Shape::Square);
        // Leftwards, the press point becomes the top right corner. The side is 100 - 80 = 20, so
        // the rectangle runs from 80 to 100 across and from 100 to 120 down, although the pointer
        // went down to 200.
        Drag(100, 100, 80, 200);
        QCOMPARE(Model().Button.ButtonRect, (base::Rect{80, 100, 100, 120}));
    }

    void changingTheShapeRemovesTheButton() {
        ChooseShape(icons::Shape::Rectangle);
        Drag(100, 100, 180, 140);
        QCOMPARE(At(140, 120), kFace);
        common::Screen<TfoEButtons>()->udEShapes->UpButton()->click();  // increment -1: back to the circle
        QCOMPARE(common::Screen<TfoEButtons>()->ebEShape->Text(), std::string("Circle"));
        QVERIFY(!Model().ButtonDrawn);
        QCOMPARE(At(140, 120), kBack);
        // A second paint shows that the button is gone from what the paint draws, not just wiped
        // from the surface once.
        common::Screen<TfoEButtons>()->Refresh();
        QCOMPARE(At(140, 120), kBack);
    }

    void upDownsStepAgainstTheArrowAndWrap() {
        auto* shapes = common::Screen<TfoEButtons>()->udEShapes.get();
        shapes->UpButton()->click();
        QCOMPARE(shapes->Position(), 4);
        QCOMPARE(common::Screen<TfoEButtons>()->ebEShape->Text(), std::string("Rounded rectangle"));
        shapes->DownButton()->click();
        QCOMPARE(common::Screen<TfoEButtons>()->ebEShape->Text(), std::string("Ellipse"));

        auto* bevel = common::Screen<TfoEButtons>()->udEBevel.get();
        // The bevel starts at 2. The up arrow lowers it to 1 and 0, wraps to the top value 5, then
        // gives 4; the two down clicks afterwards go through 5 back to 0.
        const char* expected[] = {"1", "0", "5", "4"};
        for (const char* text : expected) {
            bevel->UpButton()->click();
            QCOMPARE(common::Screen<TfoEButtons>()->edEBevel->Text(), std::string(text));
        }
        QCOMPARE(Model().Button.ButtonBevel, 4);
        bevel->DownButton()->click();
        bevel->DownButton()->click();
        QCOMPARE(Model().Button.ButtonBevel, 0);
    }

    void settingsRepaintTheButton() {
        ChooseShape(icons::Shape::Rectangle);
        Drag(100, 100, 180, 140);
        common::Screen<TfoEButtons>()->sbEUpDown->click();
        QVERIFY(!Model().Button.ButtonRaised);
        QCOMPARE(At(100, 120), kGrey);  // pressed: edge on the left column
        QCOMPARE(At(180, 120), kBack);  // and nothing outside
        QCOMPARE(At(178, 120), kWhite);
        common::Screen<TfoEButtons>()->sbEShade->click();
        QVERIFY(!Model().Button.LightBevel);
        // The dark bevel moves each tone down: the grey edge becomes black and the white side
        // becomes silver.
        QCOMPARE(At(100, 120), RGB(0, 0, 0));
        QCOMPARE(At(178, 120), kSilver);
        // Each speed button toggles by itself.
        QVERIFY(common::Screen<TfoEButtons>()->sbEUpDown->Down() && common::Screen<TfoEButtons>()->sbEShade->Down());
        common::Screen<TfoEButtons>()->sbEUpDown->click();
        QVERIFY(Model().Button.ButtonRaised);
        QVERIFY(common::Screen<TfoEButtons>()->sbEShade->Down());
        QCOMPARE(At(180, 120), RGB(0, 0, 0));

        common::Screen<TfoEButtons>()->udEBevel->DownButton()->click();  // 3
        // At width 3 the left bevel covers columns 100 to 102, so the face begins at 103. At width
        // 2 column 102 was still face.
        QCOMPARE(At(103, 120), kFace);
        QCOMPARE(At(102, 120), kSilver);

        QTest::keyClicks(common::Screen<TfoEButtons>()->edEText, "OK");
        // Counts dark pixels well inside the face, columns 106 to 174 and rows 106 to 134, so that
        // neither the bevel nor the black edge can count as text. The limit of 5 is low because
        // the exact glyph pixels depend on the font in use.
        int letters = 0;
        for (int y = 100; y < 140; ++y)
            for (int x = 100; x < 180; ++x)
                letters += GetRValue(At(x, y)) < 64 && GetGValue(At(x, y)) < 64 && x > 105 && x < 175 && y > 105 &&
                           y < 135;
        QVERIFY(letters > 5);
    }

    void releasingTheDrawButtonLeavesDrawingArmed() {
        common::Screen<TfoEButtons>()->sbEDraw->click();
        common::Screen<TfoEButtons>()->sbEDraw->click();
        QVERIFY(!common::Screen<TfoEButtons>()->sbEDraw->Down());
        QVERIFY(Model().DrawArmed);
        // A press and release on the same point, with no move between, still counts as drawing a
        // button and ends the arming.
        Press(50, 100);
        QVERIFY(Model().Dragging);
        Release(50, 100);
        QVERIFY(Model().ButtonDrawn);
        // Without arming, a press does nothing.
        Press(60, 100);
        QVERIFY(!Model().Dragging);
    }

    void sizeButtonsMoveRightAndBottomDownToTwelve() {
        ChooseShape(icons::Shape::Rectangle);
        // A width of 13 is one above the lower limit of 12, so the first click narrows the button
        // to 112 and the second must change nothing.
        Drag(100, 100, 113, 140);
        common::Screen<TfoEButtons>()->bbEIn->click();
        QCOMPARE(Model().Button.ButtonRect, (base::Rect{100, 100, 112, 140}));
        common::Screen<TfoEButtons>()->bbEIn->click();
        QCOMPARE(Model().Button.ButtonRect.Right, 112);
        common::Screen<TfoEButtons>()->bbEOut->click();
        common::Screen<TfoEButtons>()->bbEUp->click();
        QCOMPARE(Model().Button.ButtonRect, (base::Rect{100, 100, 113, 141}));
        QCOMPARE(At(100 + 13, 120), kGrey);  // repainted at the new size: the edge line moved
        common::Screen<TfoEButtons>()->bbEDown->click();
        QCOMPARE(Model().Button.ButtonRect.Bottom, 140);

        // For a circle the width and height buttons each change both sides, so it stays round. At
        // 12 by 12 the height button is stopped by the same limit.
        ChooseShape(icons::Shape::Circle);
        Drag(100, 100, 113, 100);
        QCOMPARE(Model().Button.ButtonRect, (base::Rect{100, 100, 113, 113}));
        common::Screen<TfoEButtons>()->bbEIn->click();
        QCOMPARE(Model().Button.ButtonRect, (base::Rect{100, 100, 112, 112}));
        common::Screen<TfoEButtons>()->bbEDown->click();
        QCOMPARE(Model().Button.ButtonRect, (base::Rect{100, 100, 112, 112}));
        common::Screen<TfoEButtons>()->bbEUp->click();
        QCOMPARE(Model().Button.ButtonRect, (base::Rect{100, 100, 113, 113}));
    }

    void clipboardGetsTheButtonWithItsMargin() {
        common::Screen<TfoEButtons>()->bbEClipboard->click();
        // The image is the button plus one pixel on each side. An undrawn button of size 0
        // therefore gives 0 + 2 = 2, and the 80 by 40 button below gives 82 by 42.
        QCOMPARE(QApplication::clipboard()->image().size(), QSize(2, 2));  // nothing drawn yet

        ChooseShape(icons::Shape::Rectangle);
        Drag(100, 100, 180, 140);
        common::Screen<TfoEButtons>()->bbEClipboard->click();
        const QImage image = QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(image.size(), QSize(82, 42));
        for (int y = 0; y < 42; ++y)
            for (int x = 0; x < 82; ++x) QCOMPARE(platform::FromPixel(image.pixel(x, y)), At(99 + x, 99 + y));
        // Image point (81, 41) is screen point (180, 140), so the right and bottom margin holds
        // the edge line of the raised button.
        QCOMPARE(platform::FromPixel(image.pixel(81, 41)), kGrey);
    }

    void savesABmpFileAndRefusesBadNames() {
        QTemporaryDir dir;
        ChooseShape(icons::Shape::Rectangle);
        Drag(100, 100, 180, 140);
        auto& user = ScriptedUser::Install();
        const std::string good = dir.filePath("button.bmp").toStdString();
        user.ChooseFile(good);
        common::Screen<TfoEButtons>()->bbEToFile->click();
        QCOMPARE(user.Seen().at(0).Kind, std::string("save"));
        QCOMPARE(user.Seen().at(0).Text, std::string("Bitmap image ( *.bmp)|*.bmp"));
        QCOMPARE(user.Seen().at(0).DefaultExt, std::string("bmp"));
        QVERIFY(!user.Seen().at(0).OverwritePrompt);
        platform::Bitmap saved;
        saved.LoadFromFile(good);
        QCOMPARE(saved.Width(), 82);
        QCOMPARE(saved.Height(), 42);
        // Image point (1, 1) is screen point (100, 100), the button's outer corner; (0, 0) is the
        // margin beside it.
        QCOMPARE(saved.Canvas.Pixel(1, 1), kSilver);
        QCOMPARE(saved.Canvas.Pixel(0, 0), kBack);

        // Two dots in the file's own name fail the extension test: its message, nothing written.
        const std::string dotted = dir.filePath("my.buttons").toStdString();
        // The folder exists, so the refusal can come only from the name. The dot in the folder's
        // own name is there to be ignored.
        std::filesystem::create_directory(dotted);
        user.ChooseFile(dotted + "/b.old.bmp");
        user.CancelFile();
        user.ChooseFile(dir.filePath("missing/b.bmp").toStdString());
        // Only the record of past dialogs is cleared; the three answers queued above are still
        // used, one per click. The cancelled dialog says nothing, which is why three clicks give
        // two messages.
        user.ClearSeen();
        common::Screen<TfoEButtons>()->bbEToFile->click();
        common::Screen<TfoEButtons>()->bbEToFile->click();
        common::Screen<TfoEButtons>()->bbEToFile->click();
        const std::vector<std::string> messages = user.Messages();
        QCOMPARE(messages.size(), std::size_t(2));
        QCOMPARE(messages[0], "Invalid file extension: " + dotted + "/b.old.bmp");
        QVERIFY2(messages[1].find("Cannot create file") != std::string::npos, messages[1].c_str());
        QVERIFY(!std::filesystem::exists(dotted + "/b.old.bmp"));
        QVERIFY(!std::filesystem::exists(dir.filePath("missing").toStdString()));
        // Only the good file is in the folder: no partial or temporary file was left.
        int files = 0;
        for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path().toStdString()))
            files += e.is_regular_file();
        QCOMPARE(files, 1);
    }

    // The save dialog's "Favicon set…" asks for a folder next; the picture goes to the program
    // as a PNG in a private folder of the program's cache, removed once the set is written.
    void saveOffersTheFaviconSet() {
        QTemporaryDir dir, cache;
        // Set before the click, so that the picture's private folder is made under this temporary
        // cache and not in the cache of whoever runs the tests.
        qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
        ChooseShape(icons::Shape::Rectangle);
        Drag(100, 100, 180, 140);
        auto& user = ScriptedUser::Install();
        const std::string set = dir.filePath("site").toStdString();
        user.ChooseSaveAction();
        user.ChooseFolder(set);
        auto* f = common::Screen<TfoEButtons>();
        f->bbEToFile->click();
        // The program runs on after the click returns. The macro keeps the event loop going until
        // the model reports the end, for at most two minutes.
        QTRY_VERIFY_WITH_TIMEOUT(!Model().FaviconRunning, 120000);
        // Only the save and folder dialogs appear. The picture is 82 pixels wide, above the 48 at
        // which the user would be asked about enlarging.
        QCOMPARE(user.Seen().size(), std::size_t(2));
        QCOMPARE(user.Seen()[0].Kind, std::string("save"));
        QCOMPARE(user.Seen()[0].Action, std::string("Favicon set…"));
        QCOMPARE(user.Seen()[1].Kind, std::string("folder"));
        QCOMPARE(user.Messages(), std::vector<std::string>{});
        QCOMPARE(f->windowTitle(), QString("Create buttons — wrote favicon.ico, apple-touch-icon.png, icon-192.png, "
                                           "icon-512.png, icon-mask-512.png and site.webmanifest in site"));
        for (const char* name : {"favicon.ico", "apple-touch-icon.png", "icon-192.png", "icon-512.png",
                                 "icon-mask-512.png", "site.webmanifest"})
            QVERIFY2(std::filesystem::is_regular_file(set + "/" + name), name);
        // The 82 x 42 picture, centred on the square: the middle of the 512 pixel icon is the
        // button's face.
        const QImage big(QString::fromStdString(set + "/icon-512.png"));
        QCOMPARE(big.size(), QSize(512, 512));
        QCOMPARE(QColor(big.pixel(256, 256)), QColor(255, 204, 255));
        // Enlarged to the full width of 512, the picture would be about 262 rows high and start
        // near row 125. Row 40 is above it and must be fully transparent.
        QCOMPARE(qAlpha(big.pixel(256, 40)), 0);
        std::ifstream manifest(set + "/site.webmanifest");
        // The extra parentheses round the first iterator are needed: without them the line would
        // declare a function instead of a string.
        const std::string text((std::istreambuf_iterator<char>(manifest)), std::istreambuf_iterator<char>());
        QVERIFY2(text.find("\"button\"") != std::string::npos, text.c_str());
        // Nothing of the picture is left behind.
        const auto ours = std::filesystem::path(cache.path().toStdString()) / "tintmill";
        // The folder must exist before its emptiness means anything: it shows that the picture did
        // pass through here.
        QVERIFY(std::filesystem::is_directory(ours));
        QVERIFY(std::filesystem::is_empty(ours));
        // The temporary folder is deleted when the test returns, so the variable must not go on
        // naming it.
        qunsetenv("XDG_CACHE_HOME");
    }

    // A picture below the set's smallest icon is asked about first; No, or a cancelled folder,
    // writes nothing, and the bitmap save is as before.
    void faviconSetDeclinedOrCancelled() {
        QTemporaryDir dir, cache;
        qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
        ChooseShape(icons::Shape::Rectangle);
        // The 30 by 20 button gives a picture of 32 by 22 with its margin. The longer side is the
        // 32 in the question below.
        Drag(100, 100, 130, 120);
        auto& user = ScriptedUser::Install();
        user.ChooseSaveAction();
        user.Answer(platform::MessageAnswer::No);
        common::Screen<TfoEButtons>()->bbEToFile->click();
        QCOMPARE(user.Messages(), std::vector<std::string>{"Favicon set: The picture is 32 pixels: the 48 pixel icon "
                                                           "and all larger ones are enlarged from it. Make the set "
                                                           "anyway?"});
        user.ClearSeen();
        user.ChooseSaveAction();
        user.Answer(platform::MessageAnswer::Yes);
        user.CancelFolder();
        common::Screen<TfoEButtons>()->bbEToFile->click();
        // After Yes the order is save dialog, question, folder dialog; with the folder cancelled,
        // nothing is started.
        QCOMPARE(user.Seen().size(), std::size_t(3));
        QCOMPARE(user.Seen()[2].Kind, std::string("folder"));
        QVERIFY(!Model().FaviconRunning);
        QVERIFY(!std::filesystem::exists(cache.path().toStdString() + "/tintmill") ||
                std::filesystem::is_empty(cache.path().toStdString() + "/tintmill"));
        QVERIFY(QDir(dir.path()).isEmpty());
        qunsetenv("XDG_CACHE_HOME");
    }

    void fontDialogFontIsTakenAlsoAfterACancel() {
        auto& user = ScriptedUser::Install();
        platform::TFont big;
        big.Name = "Times New Roman";
        big.Height = 30;
        big.Bold = true;
        user.ChooseFont(big);
        // Answers are taken in the order they are queued: the first click gets the big font, the
        // second a cancel, after which the font must be the one chosen before.
        user.CancelFont();
        common::Screen<TfoEButtons>()->bbEFont->click();
        QCOMPARE(Model().Button.TextFont.Name, std::string("Times New Roman"));
        QCOMPARE(Model().Button.TextFont.Height, 30);
        common::Screen<TfoEButtons>()->bbEFont->click();
        QCOMPARE(Model().Button.TextFont.Height, 30);
        QVERIFY(Model().Button.TextFont.Bold);
        QCOMPARE(user.Seen().size(), std::size_t(2));
    }

    void faceAndScreenColoursComeFromThe24BitScreen() {
        common::Screen<TfoEButtons>()->bbEColour->click();
        QCOMPARE(common::TheHandOff().ReturnTo, common::ReturnTarget::ButtonCreator);
        QVERIFY(Model().FaceColourRequested);
        QVERIFY(common::Screen<Tfo2all>()->Visible());
        QVERIFY(!common::Screen<TfoEButtons>()->Visible());
        testsupport::Settle();
        // The user mixes a colour there; the 24-bit screen keeps the hand-off up to date.
        common::TheHandOff().HandOffFore = "FF8000";
        common::Screen<Tfo2all>()->bu2Icons->click();  // Return
        QVERIFY(common::Screen<TfoEButtons>()->Visible());
        QVERIFY(!common::Screen<Tfo2all>()->Visible());
        // Its next paint comes from the event loop once the window is mapped again.
        QTRY_VERIFY(!Model().FaceColourRequested);
        QCOMPARE(Model().Button.ButtonFace, RGB(255, 128, 0));
        QCOMPARE(common::Screen<TfoEButtons>()->paEColour->Color(), RGB(255, 128, 0));
        QCOMPARE(common::Screen<TfoEButtons>()->Color(), kBack);

        // The second trip asks for the form's colour. The face must keep the colour from the first
        // trip, which shows that the two requests are kept apart.
        common::Screen<TfoEButtons>()->bbEPaintForm->click();
        QVERIFY(Model().FormColourRequested);
        testsupport::Settle();
        common::TheHandOff().HandOffFore = "000080";
        common::Screen<Tfo2all>()->bu2Icons->click();
        QTRY_VERIFY(!Model().FormColourRequested);
        QCOMPARE(common::Screen<TfoEButtons>()->Color(), kNavy);
        QCOMPARE(At(200, 150), kNavy);
        QCOMPARE(Model().Button.ButtonFace, RGB(255, 128, 0));

        ChooseShape(icons::Shape::Ellipse);
        Drag(100, 100, 180, 140);
        common::Screen<TfoEButtons>()->bbEClipboard->click();
        const QImage image = QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(image.size(), QSize(82, 42));
        // The four corners and (40, 0) lie in the margin. Point (2, 2) is inside the button's
        // rectangle but outside the ellipse, so it must show the new form colour as well.
        for (QPoint p : {QPoint(0, 0), QPoint(81, 0), QPoint(0, 41), QPoint(81, 41), QPoint(2, 2), QPoint(40, 0)})
            QCOMPARE(platform::FromPixel(image.pixel(p)), kNavy);
    }

    void mainMenuButtonGoesBack() {
        common::Screen<TfoEButtons>()->foEMenu->click();
        QVERIFY(common::Screen<Tfo1Start>()->Visible());
        QVERIFY(!common::Screen<TfoEButtons>()->Visible());
    }
};

QTEST_MAIN(ButtonsScreenTest)
#include "test_buttons_screen.moc"
