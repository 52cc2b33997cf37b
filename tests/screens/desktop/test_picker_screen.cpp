/*
 * Drives the colour picker against a known pattern painted on the desktop and checks what a drag
 * reads, shows, stores and hands on. Most cases call Reopen to return the one shared picker to its
 * start-up state, send press, moves and release straight to its mouse handlers through Drag, and
 * then compare the model, the hex edits, the canvas pixels and the global hand-off. Expected
 * colours come from PatternAt, the same pattern read by desktop position. The stub screens take
 * the place of the menu and the 24-bit screen, so the cases can see which one was opened. The
 * cases share the picker, the hand-off and the clipboard, so one that hides the picker shows it
 * again at the same place before it ends.
 */
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include "common/Screens.h"
#include "colour/core/ColourHex.h"
#include "colour/core/PickAverage.h"
#include "colour/core/RainbowStrip.h"
#include "colour/screens/Picker.h"
#include "tests/screens/desktop/DesktopTest.h"
#include "tests/screens/support/ScreenTest.h"

using namespace desktoptests;
using platform::MouseButton;

class PickerScreenTest : public QObject {
    Q_OBJECT

    StubScreen<common::ScreenId::Start>* menu = nullptr;
    StubScreen<common::ScreenId::All>* all = nullptr;
    // The picker's client origin on the desktop, away from the pattern's red square.
    const int ox = 300;
    // The picker's client area is 210 x 146, so from this origin it covers x 300 to 509 and y 200
    // to 345. Points picked from the pattern have to lie outside that, as (750, 550) and (1000,
    // 900) do, or the picker would read itself.
    const int oy = 200;

    // A drag as the user makes it: press on the picker, moves (client coordinates, anywhere on
    // the desktop), release at the last place.
    void Drag(MouseButton button, std::initializer_list<QPoint> moves) {
        // The press is at (30, 30) whatever the moves are. With an empty list the release comes at
        // the same point and no move is sent.
        common::Screen<Tfo6Picker>()->FormMouseDown(button, 30, 30);
        QPoint last(30, 30);
        for (const QPoint& p : moves) {
            common::Screen<Tfo6Picker>()->FormMouseMove(p.x(), p.y());
            last = p;
        }
        common::Screen<Tfo6Picker>()->FormMouseUp(button, last.x(), last.y());
        Settle();
    }
    // Client coordinates of a desktop point.
    QPoint At(int x, int y) const { return {x - ox, y - oy}; }

    // Reads the picker's own canvas in client coordinates, not the desktop, so it shows what was
    // painted even where the desktop has not caught up.
    TColor Px(int x, int y) const { return common::Screen<Tfo6Picker>()->Canvas.Pixel(x, y); }

    // Checks the insides of the two frames: 55 x 55 pixels from (9, 11) for the enlarged view and
    // 11 x 11 from (9, 76) for the 1:1 view. A failed QCOMPARE returns from this helper alone; the
    // case is marked as failed, but its remaining lines still run.
    void ExpectFramesEmpty() {
        for (int y = 11; y < 66; ++y)
            for (int x = 9; x < 64; ++x) QCOMPARE(Px(x, y), common::kScreenBackground);
        for (int y = 76; y < 87; ++y)
            for (int x = 9; x < 20; ++x) QCOMPARE(Px(x, y), common::kScreenBackground);
    }

    void Reopen() {
        // Back to the start-up state, as each case expects it.
        common::Screen<Tfo6Picker>()->Create();
        // Create resets the model of the existing screen object, so pointers to it stay good, but
        // the canvas still shows the last case's views until this repaint.
        common::Screen<Tfo6Picker>()->Refresh();
        Settle();
    }

private slots:
    void initTestCase() {
        menu = &common::CreateScreen<StubScreen<common::ScreenId::Start>>();
        // One of the colours starts as 000000, so creationWritesWhiteForBothIntoTheHandOff can
        // tell that making the picker wrote white over it. The hand-off has to be filled before
        // the picker is created.
        common::TheHandOff() = {"FFFFFF", false, "000000", false, common::ReturnTarget::MainMenu};
        common::CreateScreen<Tfo6Picker>();
        all = &common::CreateScreen<StubScreen<common::ScreenId::All>>();
        // The edge cases below are written for the desktop size that tools/with-xvfb.sh gives.
        QCOMPARE(platform::Desktop::Size(), QSize(1280, 1024));
        QVERIFY(PaintDesktopPattern());
        ShowAt(*common::Screen<Tfo6Picker>(), ox, oy);
        // At() turns desktop points into client ones by subtracting ox and oy alone. That holds
        // only if the client origin is exactly there and one client pixel is one desktop pixel.
        QCOMPARE(common::Screen<Tfo6Picker>()->ClientToScreen(QPoint(0, 0)), QPoint(ox, oy));
    }

    void desktopReadsGiveThePixelsAndBlackOffTheScreen() {
        const QImage inside = platform::Desktop::Grab(1000, 900, 3, 2);
        QCOMPARE(inside.size(), QSize(3, 2));
        QCOMPARE(platform::FromPixel(inside.pixel(2, 1)), PatternAt(1002, 901));
        // Covers x -2 to 1 and y 1020 to 1025, so it crosses the left and the bottom edge. Pixel
        // (1, 0) is desktop (-1, 1020), off the left; (2, 3) is (0, 1023), on the last row; (3, 4)
        // is (1, 1024), just below it.
        const QImage across = platform::Desktop::Grab(-2, 1020, 4, 6);
        QCOMPARE(across.size(), QSize(4, 6));
        QCOMPARE(platform::FromPixel(across.pixel(1, 0)), clBlack);
        QCOMPARE(platform::FromPixel(across.pixel(2, 3)), PatternAt(0, 1023));
        QCOMPARE(platform::FromPixel(across.pixel(3, 4)), clBlack);
        // A width of zero gives a null image, not an empty picture of the asked height.
        QVERIFY(platform::Desktop::Grab(5, 5, 0, 3).isNull());
    }

    // Has to run before any case that picks or reopens, since it looks at what the picker's first
    // creation left in the hand-off.
    void creationWritesWhiteForBothIntoTheHandOff() {
        QCOMPARE(common::TheHandOff().HandOffFore, std::string("FFFFFF"));
        QCOMPARE(common::TheHandOff().HandOffBack, std::string("FFFFFF"));
        QVERIFY(!common::TheHandOff().ForePending);
        QVERIFY(!common::TheHandOff().BackPending);
        QVERIFY(common::Screen<Tfo6Picker>()->Model.ScreenSize ==
                base::Rect::FromSize(0, 0, DesktopWidth(), DesktopHeight()));
        QCOMPARE(common::Screen<Tfo6Picker>()->ClientWidth(), 210);
        QCOMPARE(common::Screen<Tfo6Picker>()->ClientHeight(), 146);
    }

    void paintDrawsFramesSwatchesAndStrip() {
        Reopen();
        QCOMPARE(common::Screen<Tfo6Picker>()->ed6Hexval->Text(), std::string("FFFFFF"));
        QCOMPARE(common::Screen<Tfo6Picker>()->ed6back->Text(), std::string("FFFFFF"));
        // The two frames: black outlines, empty inside.
        for (int x = 8; x < 65; ++x) {
            // The outline runs along x 8 to 64 in rows 10 and 66, which leaves 55 pixels inside:
            // eleven grabbed pixels at five each.
            QCOMPARE(Px(x, 10), clBlack);
            QCOMPARE(Px(x, 66), clBlack);
        }
        QCOMPARE(Px(8, 75), clBlack);
        QCOMPARE(Px(20, 87), clBlack);
        // One step outside the small frame's last corner (20, 87), to show that the outline ends
        // there.
        QCOMPARE(Px(21, 88), common::kScreenBackground);
        ExpectFramesEmpty();
        // Swatches (75, 39, 103, 64) and (144, 39, 172, 64): black outline, white inside.
        QCOMPARE(Px(75, 39), clBlack);
        // The right and bottom of the swatch rectangle are exclusive: 103 and 64 put the last
        // outline pixel at (102, 63), and column 103 is background again.
        QCOMPARE(Px(102, 63), clBlack);
        QCOMPARE(Px(76, 40), clWhite);
        QCOMPARE(Px(101, 62), clWhite);
        QCOMPARE(Px(103, 50), common::kScreenBackground);
        QCOMPARE(Px(144, 39), clBlack);
        QCOMPARE(Px(171, 63), clBlack);
        QCOMPARE(Px(150, 50), clWhite);
        // The strip: exactly DrawSpectrumStrip's columns from y 125 to 144.
        for (int x = 0; x < 210; ++x) {
            // The result is dereferenced without a test, so every column from 0 to 209 must have a
            // colour.
            const TColor c = *colour::SpectrumColumnColour(x, 210);
            QCOMPARE(Px(x, 125), c);
            QCOMPARE(Px(x, 144), c);
        }
        // The rows just above and below the strip. Row 145 is the last of the 146 client rows, so
        // the strip stops one short of the bottom.
        QCOMPARE(Px(100, 124), common::kScreenBackground);
        QCOMPARE(Px(100, 145), common::kScreenBackground);
    }

    // Colours are read by moves, not by the press or the release. The press only starts picking
    // and takes the mouse capture, and the release undoes both, leaving the colour and the views
    // as they were.
    void pressAndReleaseWithoutMovesChangesNothing() {
        Reopen();
        common::Screen<Tfo6Picker>()->FormMouseDown(MouseButton::Left, 30, 30);
        QVERIFY(common::Screen<Tfo6Picker>()->Model.Picking);
        QVERIFY(common::Screen<Tfo6Picker>()->HasCapture());
        common::Screen<Tfo6Picker>()->FormMouseUp(MouseButton::Left, 30, 30);
        QVERIFY(!common::Screen<Tfo6Picker>()->Model.Picking);
        QVERIFY(!common::Screen<Tfo6Picker>()->HasCapture());
        QCOMPARE(common::Screen<Tfo6Picker>()->Model.PickerFore, std::string("FFFFFF"));
        ExpectFramesEmpty();
        // Moves with no button held do nothing either.
        common::Screen<Tfo6Picker>()->FormMouseMove(At(750, 550).x(), At(750, 550).y());
        // The move went to a point in the red square, so a picker that still followed the mouse
        // would now hold FF0000.
        QCOMPARE(common::Screen<Tfo6Picker>()->Model.PickerFore, std::string("FFFFFF"));
    }

    void leftDragOverRedSetsTheForegroundAndShowsBothViews() {
        Reopen();
        // The first move, client (100, 100), is over the picker itself, and the second is client
        // (450, 350), in the red square. The colour of the last move is the one that stays.
        Drag(MouseButton::Left, {QPoint(100, 100), At(750, 550)});
        QCOMPARE(common::Screen<Tfo6Picker>()->ed6Hexval->Text(), std::string("FF0000"));
        QCOMPARE(common::Screen<Tfo6Picker>()->Model.PickerFore, std::string("FF0000"));
        QCOMPARE(common::TheHandOff().HandOffFore, std::string("FF0000"));
        QCOMPARE(common::Screen<Tfo6Picker>()->ed6back->Text(), std::string("FFFFFF"));
        QCOMPARE(Px(80, 50), clRed);     // foreground swatch
        QCOMPARE(Px(150, 50), clWhite);  // background swatch unchanged
        QCOMPARE(Px(75, 39), clBlack);   // its outline
        // Opposite corners of the 11 x 11 view. The grab reaches 5 pixels each way, so desktop 745
        // to 755 by 545 to 555 has to be inside the red square.
        QCOMPARE(Px(9, 76), clRed);      // 1:1 view
        QCOMPARE(Px(19, 86), clRed);
        QCOMPARE(Px(9, 11), clRed);  // enlarged view
        QCOMPARE(Px(63, 65), clRed);
        // The cross-hair: (27, 23) to (27, 31) and (23, 27) to (31, 27) of the enlargement.
        for (int i = 23; i <= 31; ++i) {
            // The enlargement is 55 pixels each way and 27 is its middle, so the cross has arms of
            // 4 pixels round the centre of the middle block, which covers 25 to 29.
            QCOMPARE(Px(9 + 27, 11 + i), clBlack);
            QCOMPARE(Px(9 + i, 11 + 27), clBlack);
        }
        // Just past the end of an arm, at 22 and 32, and diagonally beside the centre the picked
        // colour must still show, so the cross is one pixel thick and no longer than stated.
        QCOMPARE(Px(9 + 27, 11 + 22), clRed);
        QCOMPARE(Px(9 + 32, 11 + 27), clRed);
        QCOMPARE(Px(9 + 26, 11 + 26), clRed);
    }

    void rightDragSetsOnlyTheBackground() {
        Reopen();
        Drag(MouseButton::Right, {At(720, 520)});
        QCOMPARE(common::Screen<Tfo6Picker>()->ed6back->Text(), std::string("FF0000"));
        QCOMPARE(common::TheHandOff().HandOffBack, std::string("FF0000"));
        QCOMPARE(common::Screen<Tfo6Picker>()->ed6Hexval->Text(), std::string("FFFFFF"));
        QCOMPARE(Px(150, 50), clRed);
        QCOMPARE(Px(80, 50), clWhite);
        // The middle button chooses the background too.
        Drag(MouseButton::Middle, {At(1000, 900)});
        // There is no Reopen between the two drags, so this value replaces the red that the right
        // button had set.
        QCOMPARE(common::Screen<Tfo6Picker>()->Model.PickerBack, std::string("E88433"));
    }

    void theEnlargementShowsEachGrabbedPixelAsABlock() {
        Reopen();
        Drag(MouseButton::Left, {At(1000, 900)});
        // Grab square (995, 895) to (1006, 906): enlarged pixel (i, j) is pattern (995 + i, 895 + j).
        for (int j = 0; j < 11; ++j) {
            for (int i = 0; i < 11; ++i) {
                QCOMPARE(Px(9 + i, 76 + j), PatternAt(995 + i, 895 + j));
                // Each grabbed pixel fills a 5 x 5 block, and the sample is taken 1 across and 4
                // down inside it. That point misses the cross-hair in every block: 5i + 1 and 5j +
                // 4 are never 27.
                QCOMPARE(Px(9 + i * 5 + 1, 11 + j * 5 + 4), PatternAt(995 + i, 895 + j));
            }
        }
        QCOMPARE(common::Screen<Tfo6Picker>()->Model.PickerFore, std::string("E88433"));  // pattern (1000, 900)
    }

    void grabsNearTheEdgesStayInsideTheScreen_data() {
        QTest::addColumn<QPoint>("cursor");
        QTest::addColumn<QPoint>("picked");
        // The grab square is 11 pixels wide and is pushed back inside the screen, so its middle
        // stays within x 5 to 1274 and y 5 to 1018 on a 1280 x 1024 desktop. A cursor at x = 1279
        // therefore picks 1279 - 5 = 1274, while x = 6 gives a square from 1 to 11 and needs no
        // shift.
        QTest::newRow("top-left (2, 3)") << QPoint(2, 3) << QPoint(5, 5);
        QTest::newRow("beyond the top-left") << QPoint(-50, -20) << QPoint(5, 5);
        QTest::newRow("right edge") << QPoint(1279, 400) << QPoint(1274, 400);
        QTest::newRow("bottom-right beyond") << QPoint(1400, 1100) << QPoint(1274, 1018);
        QTest::newRow("6 from the left") << QPoint(6, 400) << QPoint(6, 400);
    }
    void grabsNearTheEdgesStayInsideTheScreen() {
        QFETCH(QPoint, cursor);
        QFETCH(QPoint, picked);
        // Client coordinates may be negative here: the cursor at (2, 3) is client (-298, -197).
        Drag(MouseButton::Left, {At(cursor.x(), cursor.y())});
        QCOMPARE(common::Screen<Tfo6Picker>()->Model.PickerFore,
                 colour::TColorToColourHex(PatternAt(picked.x(), picked.y())));
    }

    void draggingOverTheOwnStripPicksItsColours_data() {
        QTest::addColumn<QPoint>("client");
        QTest::addColumn<QString>("hex");
        QTest::newRow("(0, 130)") << QPoint(0, 130) << "FF0000";
        // The strip is 210 columns wide. Column 35 is a sixth of the way along, at yellow, and
        // column 69 is just short of a third, where green is already full.
        QTest::newRow("(35, 130)") << QPoint(35, 130) << "FFFF00";
        QTest::newRow("(69, 130)") << QPoint(69, 130) << "00FF00";
    }
    void draggingOverTheOwnStripPicksItsColours() {
        QFETCH(QPoint, client);
        QFETCH(QString, hex);
        Reopen();
        // The pick reads the desktop and not the canvas, so the repainted strip has to be on the
        // display before the drag starts.
        WaitUntilDesktopShows(*common::Screen<Tfo6Picker>());
        Drag(MouseButton::Left, {client});
        QCOMPARE(QString::fromStdString(common::Screen<Tfo6Picker>()->Model.PickerFore), hex);
    }

    void aRepaintEmptiesTheViewsAndKeepsTheColours() {
        Reopen();
        Drag(MouseButton::Left, {At(750, 550)});
        Drag(MouseButton::Right, {At(1000, 900)});
        // The repaint draws the swatches again from the model, but the two views are pictures of
        // the last grab and are not drawn again.
        common::Screen<Tfo6Picker>()->Refresh();
        Settle();
        ExpectFramesEmpty();
        QCOMPARE(Px(80, 50), clRed);
        QCOMPARE(Px(150, 50), PatternAt(1000, 900));
        QCOMPARE(common::Screen<Tfo6Picker>()->ed6Hexval->Text(), std::string("FF0000"));
        QCOMPARE(common::Screen<Tfo6Picker>()->ed6back->Text(), std::string("E88433"));
        // Showing the screen writes the pair into the hand-off again, over whatever was there.
        common::TheHandOff().HandOffFore = "123456";
        common::Screen<Tfo6Picker>()->Hide();
        ShowAt(*common::Screen<Tfo6Picker>(), ox, oy);
        // The value 123456 was put there just before the screen was hidden, so red can only have
        // come from showing it again.
        QCOMPARE(common::TheHandOff().HandOffFore, std::string("FF0000"));
    }

    void copyButtonsPutTheExactCodeOnTheClipboard() {
        Reopen();
        Drag(MouseButton::Left, {At(750, 550)});
        // A known text first, so a button that copied nothing would be noticed. The copied code
        // has no leading # sign.
        QApplication::clipboard()->setText("before");
        QTest::mouseClick(common::Screen<Tfo6Picker>()->bb6ForeCopy, Qt::LeftButton);
        QCOMPARE(QApplication::clipboard()->text(), QString("FF0000"));
        QTest::mouseClick(common::Screen<Tfo6Picker>()->bb6BackCopy, Qt::LeftButton);
        QCOMPARE(QApplication::clipboard()->text(), QString("FFFFFF"));
    }

    // Picks are kept in a file of their own across runs; a run that starts (Reopen) reads them.
    void picksAreKeptAndOfferedAgain() {
        QTemporaryDir state;
        QVERIFY(state.isValid());
        const QByteArray before = qgetenv("XDG_STATE_HOME");
        // Points the picker's state at an empty folder. This must precede Reopen, which is when
        // the kept picks are read.
        qputenv("XDG_STATE_HOME", state.path().toUtf8());
        const QString file = state.path() + "/tintmill/picks";
        Tfo6Picker& picker = *common::Screen<Tfo6Picker>();
        Reopen();
        QVERIFY(picker.Model.Picks.empty());
        Drag(MouseButton::Left, {At(750, 550)});
        Drag(MouseButton::Right, {At(1000, 900)});
        // A press and release with no move reads nothing: no pick.
        Drag(MouseButton::Left, {});
        // Picks from both buttons go into one list, oldest first, and the drag without a move
        // added nothing.
        QCOMPARE(picker.Model.Picks, (std::vector<std::string>{"FF0000", "E88433"}));
        QFile written(file);
        QVERIFY(written.open(QIODevice::ReadOnly));
        // The file holds one pick a line in lower case with a # sign, while the model keeps bare
        // upper-case digits.
        QCOMPARE(written.readAll(), QByteArray("#ff0000\n#e88433\n"));
        written.close();
        // The folder it made is this user's alone.
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                QFileDevice::WriteOther | QFileDevice::ExeOther;
        // The mask holds the group's and others' rights, so nothing left after the & means that
        // the owner alone can use the folder.
        QCOMPARE(QFileInfo(state.path() + "/tintmill").permissions() & others, QFileDevice::Permissions());

        // The next run has them, and the copy buttons' menus offer them newest first.
        Reopen();
        QCOMPARE(picker.Model.Picks, (std::vector<std::string>{"FF0000", "E88433"}));
        // This local hides the stub screen pointer of the same name for the rest of the case.
        QMenu* menu = testsupport::RightClickMenu(picker.bb6ForeCopy);
        QVERIFY(menu);
        QCOMPARE(testsupport::MenuCaptions(menu).last(), QString("Picks"));
        QMenu* picks = menu->actions().last()->menu();
        QVERIFY(picks);
        // The reverse of the model's order, which keeps the oldest first.
        QCOMPARE(testsupport::MenuCaptions(picks), QStringList({"E88433", "FF0000"}));
        QApplication::clipboard()->setText("before");
        QVERIFY(testsupport::ChooseFromMenu(picks, "FF0000"));
        menu->close();
        QCOMPARE(QApplication::clipboard()->text(), QString("FF0000"));

        // A damaged file means no picks, and no menu of them.
        QVERIFY(written.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The first line would be a good pick, but one bad line spoils the whole file: the list
        // below must be empty, not hold FF0000 alone.
        written.write("#ff0000\nnot a colour\n");
        written.close();
        Reopen();
        QVERIFY(picker.Model.Picks.empty());
        menu = testsupport::RightClickMenu(picker.bb6BackCopy);
        QVERIFY(menu);
        QVERIFY(!testsupport::MenuCaptions(menu).contains("Picks"));
        menu->close();
        // The next pick starts the file afresh.
        Drag(MouseButton::Left, {At(750, 550)});
        QVERIFY(written.open(QIODevice::ReadOnly));
        // The new pick stands alone: the damaged contents were replaced, not added to.
        QCOMPARE(written.readAll(), QByteArray("#ff0000\n"));
        qputenv("XDG_STATE_HOME", before);
    }

    void pasteIntoAHexEditSetsThatSideAndIsNoPick() {
        Tfo6Picker& picker = *common::Screen<Tfo6Picker>();
        Reopen();
        // A copy, not a reference, so that the comparison at the end would notice a pick added by
        // the paste.
        const std::vector<std::string> picks = picker.Model.Picks;
        QApplication::clipboard()->setText("oklch(70% 0.4 150)");
        picker.ed6back->setFocus();
        QTest::keyClick(picker.ed6back, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(picker.Model.PickerBack, std::string("00C248"));
        QCOMPARE(picker.ed6back->Text(), std::string("00C248"));
        QCOMPARE(common::TheHandOff().HandOffBack, std::string("00C248"));
        QCOMPARE(Px(150, 50), RGB(0, 0xC2, 0x48));
        // The pasted oklch colour lies outside sRGB, so the edit takes the nearest mapped code,
        // 00C248, and its tool tip tells the user that this happened.
        QVERIFY(picker.ed6back->toolTip().startsWith("Mapped into sRGB"));
        QCOMPARE(picker.Model.Picks, picks);
    }

    void menuHandsNothingOver() {
        Reopen();
        Drag(MouseButton::Left, {At(750, 550)});
        QTest::mouseClick(common::Screen<Tfo6Picker>()->bu6Menu, Qt::LeftButton);
        Settle();
        QVERIFY(menu->Visible());
        QVERIFY(!common::Screen<Tfo6Picker>()->Visible());
        QVERIFY(!common::TheHandOff().ForePending);
        QVERIFY(!common::TheHandOff().BackPending);
        // Leaving for the menu keeps the grab image, unlike the 24-bit button, which gives up both
        // images.
        QVERIFY(common::Screen<Tfo6Picker>()->GrabImage != nullptr);
        menu->Hide();
        ShowAt(*common::Screen<Tfo6Picker>(), ox, oy);
    }

    // Nothing has been picked, yet both sides are marked as pending with the start-up white, so
    // the next screen gets a full pair in any case.
    void twentyFourBitRightAfterStartHandsOverWhiteForBoth() {
        Reopen();
        QTest::mouseClick(common::Screen<Tfo6Picker>()->bu624bit, Qt::LeftButton);
        Settle();
        QVERIFY(all->Visible());
        QVERIFY(!common::Screen<Tfo6Picker>()->Visible());
        QVERIFY(common::TheHandOff().ForePending);
        QVERIFY(common::TheHandOff().BackPending);
        QCOMPARE(common::TheHandOff().HandOffFore, std::string("FFFFFF"));
        QCOMPARE(common::TheHandOff().HandOffBack, std::string("FFFFFF"));
        QVERIFY(common::Screen<Tfo6Picker>()->GrabImage == nullptr);
        QVERIFY(common::Screen<Tfo6Picker>()->ZoomImage == nullptr);
        // The stub is hidden and the picker shown again at its usual place, as the cases that
        // follow use it there.
        all->Hide();
        ShowAt(*common::Screen<Tfo6Picker>(), ox, oy);
        QVERIFY(common::Screen<Tfo6Picker>()->GrabImage != nullptr);  // made again when shown
    }

    void twentyFourBitCarriesThePickedPair() {
        Reopen();
        Drag(MouseButton::Left, {At(750, 550)});
        Drag(MouseButton::Right, {At(1000, 900)});
        QTest::mouseClick(common::Screen<Tfo6Picker>()->bu624bit, Qt::LeftButton);
        Settle();
        QCOMPARE(common::TheHandOff().HandOffFore, std::string("FF0000"));
        QCOMPARE(common::TheHandOff().HandOffBack, std::string("E88433"));
        QVERIFY(common::TheHandOff().ForePending && common::TheHandOff().BackPending);
        all->Hide();
        ShowAt(*common::Screen<Tfo6Picker>(), ox, oy);
    }

    void theSampleChooserStepsThroughTheSizesAndAveragesThePick() {
        Reopen();
        Tfo6Picker* picker = common::Screen<Tfo6Picker>();
        QCOMPARE(picker->Model.SampleSize, 1);
        QCOMPARE(picker->bu6Sample->Caption(), std::string("1"));
        // One click for each size, and the fourth comes back to 1, so the button can be clicked on
        // without end.
        for (const int want : {3, 5, 9, 1}) {
            QTest::mouseClick(picker->bu6Sample, Qt::LeftButton);
            QCOMPARE(picker->Model.SampleSize, want);
            QCOMPARE(picker->bu6Sample->Caption(), std::to_string(want));
        }
        QCOMPARE(picker->bu6Sample->accessibleName(), QString("Sample 1 pixel"));

        // Inside the red square every size reads pure red.
        picker->SetSampleSize(9);
        QCOMPARE(picker->bu6Sample->accessibleName(), QString("Sample 9 × 9 pixels"));
        // Nine pixels round (750, 550) reach from 746 to 754 and 546 to 554, all red, so the mean
        // has to be exactly red as well.
        Drag(MouseButton::Left, {At(750, 550)});
        QCOMPARE(picker->ed6Hexval->Text(), std::string("FF0000"));
        // Over the square's corner the pick is the mean of the square round the middle pixel,
        // shown in the value, the swatch and the hand-off; the other side stays.
        for (const int size : {3, 9}) {
            picker->SetSampleSize(size);
            Drag(MouseButton::Left, {At(800, 600)});
            std::vector<std::uint32_t> square;
            // The square reaches h pixels each way from the middle: 1 for size 3, and 4 for size
            // 9, which covers x 796 to 804 and y 596 to 604.
            const int h = size / 2;
            for (int y = 600 - h; y <= 600 + h; ++y)
                for (int x = 800 - h; x <= 800 + h; ++x) {
                    const TColor c = PatternAt(x, y);
                    // The averaging takes Qt's pixel layout, so each TColor is taken apart and put
                    // together again channel by channel.
                    square.push_back(qRgb(GetRValue(c), GetGValue(c), GetBValue(c)));
                }
            // The expected mean is built from the pattern's own colours and not from the picker's
            // images, so a square read from the wrong place on the desktop would show.
            const std::uint32_t mean = colour::AverageInLinearLight({square.data(), size, size, size},
                                                                    {0, 0, size, size});
            const TColor want = platform::FromPixel(mean);
            // Makes the case mean something: if the mean equalled the middle pixel, a picker that
            // ignored the sample size would pass too.
            QVERIFY(want != PatternAt(800, 600));
            const std::string hex = colour::ComponentToHex(GetRValue(want)) + colour::ComponentToHex(GetGValue(want)) +
                                    colour::ComponentToHex(GetBValue(want));
            QCOMPARE(picker->ed6Hexval->Text(), hex);
            QCOMPARE(picker->Model.PickerFore, hex);
            QCOMPARE(common::TheHandOff().HandOffFore, hex);
            // A point inside the foreground swatch, which must be filled with the averaged colour
            // and not with that of the middle pixel.
            QCOMPARE(Px(80, 45), want);
            QCOMPARE(picker->ed6back->Text(), std::string("FFFFFF"));
        }
        // A new start is back to the one pixel.
        Reopen();
        QCOMPARE(picker->Model.SampleSize, 1);
        QCOMPARE(picker->bu6Sample->Caption(), std::string("1"));
    }
};

DESKTOP_SCREEN_TEST_MAIN(PickerScreenTest)
#include "test_picker_screen.moc"
