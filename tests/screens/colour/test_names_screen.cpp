/*
 * Drives the named-colours screen with simulated mouse, key, clipboard and button events, then
 * checks that the model, the two lists, the edits and the painted pixels agree. The tests share
 * one screen instance, made and shown in initTestCase, and Qt Test runs them in the order
 * declared. The first one reads the screen as created, so it must come before those that change
 * it; these start with Reset to get back to black on white. The hand-off test hides the screen, so
 * it has to stay last.
 */
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QToolTip>

#include "common/Screens.h"
#include "colour/core/HtmlColours.h"
#include "colour/screens/All.h"
#include "colour/screens/Namespage.h"
#include "platform/Services.h"
#include "tests/screens/colour/Harness.h"

using namespace colour;
using namespace colourtests;

class NamesScreenTest : public QObject {
    Q_OBJECT

    static TColor CellColour(int cell) {
        // Cells count from 1 and the grid order from 0, so cell 1 reads entry 0. The entry is a
        // colour number, which HtmlColour resolves; cell 1 gives number 8, black.
        return ColourHexToTColor(HtmlColour(PatchGridOrder()[static_cast<std::size_t>(cell - 1)]).Hex);
    }
    // The colour of a cell's selection frame, read on its left edge.
    static TColor SelectionFrameAt(int cell) {
        // The selection frame lies between the patch, whose outline starts at o.X, and the outer
        // frame at o.X - 4, so the column at o.X - 2 shows neither of them. A cell that is not
        // selected gives the screen background here.
        PatchOrigin o = PatchOriginOf(cell);
        return PixelAt(*common::Screen<Tfo3Names>(), o.X - 2, o.Y + 10);
    }
    void Reset() {
        // Colour numbers count from 1: 8 is black and 137 is white, at list indexes 7 and 136.
        // Refresh follows both assignments so that the controls are rewritten from the new pair.
        common::Screen<Tfo3Names>()->Model.NamesFore = SelectionOf(8);
        common::Screen<Tfo3Names>()->Model.NamesBack = SelectionOf(137);
        common::Screen<Tfo3Names>()->Refresh();
        testsupport::Settle();
    }

private slots:
    void initTestCase() {
        common::CreateScreen<Tfo2all>();
        common::CreateScreen<Tfo3Names>();
        common::Screen<Tfo3Names>()->move(0, 0);
        testsupport::ShowAndPaint(*common::Screen<Tfo3Names>());
        common::Screen<Tfo3Names>()->activateWindow();
        // Qt reports no focus widget while the application has no active window, so the focus
        // check in the first test needs this wait.
        QVERIFY(QTest::qWaitForWindowActive(common::Screen<Tfo3Names>()));
    }

    void firstPaintShowsTheDefaults() {
        QCOMPARE(common::Screen<Tfo3Names>()->ed3ForeHex->Text(), std::string("000000"));
        QCOMPARE(common::Screen<Tfo3Names>()->ed3ForeName->Text(), std::string("black"));
        QCOMPARE(common::Screen<Tfo3Names>()->ed3BackHex->Text(), std::string("FFFFFF"));
        QCOMPARE(common::Screen<Tfo3Names>()->ed3BackName->Text(), std::string("white"));
        QCOMPARE(common::Screen<Tfo3Names>()->li3names->ItemIndex(), 7);
        QCOMPARE(common::Screen<Tfo3Names>()->li3Back->ItemIndex(), 136);
        QCOMPARE(common::Screen<Tfo3Names>()->li3names->Count(), 140);
        QCOMPARE(common::Screen<Tfo3Names>()->li3Back->Item(139), std::string("yellowgreen"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(common::Screen<Tfo3Names>()->li3names));
        // The sample: white border, white background block, black foreground block.
        QCOMPARE(PixelAt(*common::Screen<Tfo3Names>(), 80, 210), clWhite);
        QCOMPARE(PixelAt(*common::Screen<Tfo3Names>(), 90, 220), clBlack);
        // Column 209 is the last of the black block and 210 is white again, so a block one pixel
        // too wide or too narrow fails on this pair.
        QCOMPARE(PixelAt(*common::Screen<Tfo3Names>(), 209, 279), clBlack);
        QCOMPARE(PixelAt(*common::Screen<Tfo3Names>(), 210, 279), clWhite);
        QCOMPARE(SelectionFrameAt(1), clWhite);
        QCOMPARE(SelectionFrameAt(128), clBlack);
    }

    // Walks the whole grid by fixed offsets from each patch origin. Offsets 0 and 19 are the black
    // outline of a 20-pixel patch and 10 is its inside; -4 and 23 are the outer frame, 28 pixels
    // across, and -5 is already outside it.
    void patchesAndRedFrames() {
        for (int cell = 1; cell <= kHtmlColourCount; ++cell) {
            PatchOrigin o = PatchOriginOf(cell);
            QCOMPARE(PixelAt(*common::Screen<Tfo3Names>(), o.X + 10, o.Y + 10), CellColour(cell));
            QCOMPARE(PixelAt(*common::Screen<Tfo3Names>(), o.X, o.Y + 10), clBlack);
            QCOMPARE(PixelAt(*common::Screen<Tfo3Names>(), o.X + 19, o.Y + 19), clBlack);
            const TColor frame = IsSpecNamedCell(cell) ? RGB(255, 0, 0) : common::kScreenBackground;
            QCOMPARE(PixelAt(*common::Screen<Tfo3Names>(), o.X - 4, o.Y + 10), frame);
            QCOMPARE(PixelAt(*common::Screen<Tfo3Names>(), o.X + 23, o.Y + 23), frame);
            QCOMPARE(PixelAt(*common::Screen<Tfo3Names>(), o.X - 5, o.Y + 10), common::kScreenBackground);
        }
    }

    // Columns lie 30 pixels apart from x = 315 and rows 29 apart from y = 15, ten cells to a row.
    // So (525, 363) is column 7, row 12, which is cell 12 * 10 + 7 + 1 = 128, white. The
    // foreground starts at 10 and the background at 137, so a miss expects both unchanged.
    void releaseOnThePatchGrid_data() {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("fore");
        QTest::addColumn<int>("back");
        QTest::newRow("left on black") << 315 << 15 << int(Qt::LeftButton) << 8 << 137;
        QTest::newRow("right on white") << 525 << 363 << int(Qt::RightButton) << 10 << 137;
        QTest::newRow("offset 20 still column 0") << 335 << 44 << int(Qt::LeftButton) << 40 << 137;
        // A cell takes releases at offsets 0 to 20, one pixel more than the patch is drawn: 335 -
        // 315 = 20 still hits, 336 falls between columns.
        QTest::newRow("offset 21 is the gap") << 336 << 44 << int(Qt::LeftButton) << 10 << 137;
        QTest::newRow("right of the last reach") << 606 << 15 << int(Qt::LeftButton) << 10 << 137;
        QTest::newRow("below the last reach") << 315 << 413 << int(Qt::RightButton) << 10 << 137;
        QTest::newRow("left of the grid") << 314 << 15 << int(Qt::LeftButton) << 10 << 137;
        QTest::newRow("above the grid") << 315 << 14 << int(Qt::LeftButton) << 10 << 137;
        QTest::newRow("middle sets background") << 345 << 15 << int(Qt::MiddleButton) << 10 << 91;
        // The last row starts at 15 + 13 * 29 = 392, so 412 is offset 20 and hits, while the 413
        // tried earlier misses.
        QTest::newRow("last row reach") << 315 << 412 << int(Qt::RightButton) << 10 << 93;
    }
    void releaseOnThePatchGrid() {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, button);
        QFETCH(int, fore);
        QFETCH(int, back);
        Reset();
        // Reset leaves the foreground on black, and a release on black would then pass without
        // doing anything. Starting from blue makes that row show a real change.
        common::Screen<Tfo3Names>()->Model.NamesFore = SelectionOf(10);  // blue, cell 6
        common::Screen<Tfo3Names>()->Refresh();
        Click(*common::Screen<Tfo3Names>(), x, y, static_cast<Qt::MouseButton>(button));
        QCOMPARE(common::Screen<Tfo3Names>()->Model.NamesFore.Number, fore);
        QCOMPARE(common::Screen<Tfo3Names>()->Model.NamesBack.Number, back);
        QCOMPARE(common::Screen<Tfo3Names>()->Model.NamesFore.Cell, CellOfColour(fore));
        QCOMPARE(common::Screen<Tfo3Names>()->li3names->ItemIndex(), fore - 1);
        QCOMPARE(common::Screen<Tfo3Names>()->li3Back->ItemIndex(), back - 1);
        QCOMPARE(common::Screen<Tfo3Names>()->ed3ForeHex->Text(), std::string(HtmlColour(fore).Hex));
        QCOMPARE(common::Screen<Tfo3Names>()->ed3ForeName->Text(), std::string(HtmlColour(fore).Name));
        QCOMPARE(common::Screen<Tfo3Names>()->ed3BackName->Text(), std::string(HtmlColour(back).Name));
        QCOMPARE(PixelAt(*common::Screen<Tfo3Names>(), 100, 250), ColourHexToTColor(HtmlColour(fore).Hex));
        QCOMPARE(PixelAt(*common::Screen<Tfo3Names>(), 80, 210), ColourHexToTColor(HtmlColour(back).Hex));
        // When both sides pick one cell, the background's frame is the one seen, so white can be
        // expected only where the cells differ.
        if (common::Screen<Tfo3Names>()->Model.NamesFore.Cell != common::Screen<Tfo3Names>()->Model.NamesBack.Cell)
            QCOMPARE(SelectionFrameAt(common::Screen<Tfo3Names>()->Model.NamesFore.Cell), clWhite);
        QCOMPARE(SelectionFrameAt(common::Screen<Tfo3Names>()->Model.NamesBack.Cell), clBlack);
        if (fore != 10) QCOMPARE(SelectionFrameAt(CellOfColour(10)), common::kScreenBackground);
    }

    // aqua and cyan are both 00FFFF, so finding the cell by hex value could frame the wrong one.
    // The choice has to keep aqua's own identity and so reach cell 20, not cell 21.
    void choosingAquaInTheListFramesItsOwnCell() {
        Reset();
        // Index 1 is the entry before aqua. The second Down further on reaches aquamarine only if
        // applying aqua left the list at index 2.
        common::Screen<Tfo3Names>()->li3names->SetItemIndex(1);
        QTest::keyClick(common::Screen<Tfo3Names>()->li3names, Qt::Key_Down);  // to "aqua", applied on release
        QCOMPARE(common::Screen<Tfo3Names>()->Model.NamesFore.Name, std::string("aqua"));
        QCOMPARE(common::Screen<Tfo3Names>()->Model.NamesFore.Cell, 20);
        QCOMPARE(common::Screen<Tfo3Names>()->ed3ForeHex->Text(), std::string("00FFFF"));
        QCOMPARE(SelectionFrameAt(20), clWhite);
        QCOMPARE(SelectionFrameAt(21), common::kScreenBackground);
        QCOMPARE(SelectionFrameAt(1), common::kScreenBackground);
        QTest::keyClick(common::Screen<Tfo3Names>()->li3names, Qt::Key_Down);
        QCOMPARE(common::Screen<Tfo3Names>()->Model.NamesFore.Name, std::string("aquamarine"));
    }

    void sharedCellShowsTheBackgroundFrame() {
        Reset();
        // Cell 1 now belongs to both sides and white's cell 128 to neither. When the foreground
        // then moves on to cell 2, cell 1 must keep its black frame, so clearing the old
        // foreground may not wipe out the background's mark.
        Click(*common::Screen<Tfo3Names>(), 315, 15, Qt::RightButton);  // black as background too
        QCOMPARE(common::Screen<Tfo3Names>()->Model.NamesBack.Number, 8);
        QCOMPARE(SelectionFrameAt(1), clBlack);
        QCOMPARE(SelectionFrameAt(128), common::kScreenBackground);
        Click(*common::Screen<Tfo3Names>(), 345, 15, Qt::LeftButton);  // midnightblue as foreground
        QCOMPARE(SelectionFrameAt(2), clWhite);
        QCOMPARE(SelectionFrameAt(1), clBlack);
    }

    void backgroundListByKeyboard() {
        Reset();
        common::Screen<Tfo3Names>()->li3Back->setFocus();
        QTest::keyClick(common::Screen<Tfo3Names>()->li3Back, Qt::Key_Up);
        QCOMPARE(common::Screen<Tfo3Names>()->Model.NamesBack.Name, std::string("wheat"));
        QCOMPARE(common::Screen<Tfo3Names>()->ed3BackHex->Text(), std::string("F5DEB3"));
        QCOMPARE(PixelAt(*common::Screen<Tfo3Names>(), 80, 210), ColourHexToTColor("F5DEB3"));
        QCOMPARE(SelectionFrameAt(CellOfColour(136)), clBlack);
        // A key that moves nothing re-applies the same choice.
        QTest::keyClick(common::Screen<Tfo3Names>()->li3Back, Qt::Key_Shift);
        QCOMPARE(common::Screen<Tfo3Names>()->Model.NamesBack.Name, std::string("wheat"));
    }

    void copiesAndTheEditableBackgroundName() {
        Reset();
        common::Screen<Tfo3Names>()->bb3ForeHexCopy->click();
        QCOMPARE(platform::Clipboard::AsText(), std::string("000000"));
        common::Screen<Tfo3Names>()->bb3ForeNameCopy->click();
        QCOMPARE(platform::Clipboard::AsText(), std::string("black"));
        common::Screen<Tfo3Names>()->bb3BackHexCopy->click();
        QCOMPARE(platform::Clipboard::AsText(), std::string("FFFFFF"));
        QVERIFY(common::Screen<Tfo3Names>()->ed3ForeName->isReadOnly());
        QVERIFY(!common::Screen<Tfo3Names>()->ed3BackName->isReadOnly());
        common::Screen<Tfo3Names>()->ed3BackName->setFocus();
        common::Screen<Tfo3Names>()->ed3BackName->selectAll();
        QTest::keyClicks(common::Screen<Tfo3Names>()->ed3BackName, "snowy");
        // The copy takes the edit's present text, not the model's name. The typing did not reach
        // the model, so Refresh puts white back.
        common::Screen<Tfo3Names>()->bb3BackNameCopy->click();
        QCOMPARE(platform::Clipboard::AsText(), std::string("snowy"));
        common::Screen<Tfo3Names>()->Refresh();
        QCOMPARE(common::Screen<Tfo3Names>()->ed3BackName->Text(), std::string("white"));
    }

    // The read-only hex edits take a paste: the nearest of the 140 becomes that side's colour.
    void pasteIntoAHexEditChoosesTheNearestName() {
        Tfo3Names& s = *common::Screen<Tfo3Names>();
        Reset();
        QToolTip::hideText();
        QApplication::clipboard()->setText("rebeccapurple");
        s.ed3ForeHex->setFocus();
        QTest::keyClick(s.ed3ForeHex, Qt::Key_V, Qt::ControlModifier);
        testsupport::Settle();
        // rebeccapurple is not among the 140; darkslateblue (#483d8b) is the nearest.
        QCOMPARE(s.Model.NamesFore.Name, std::string("darkslateblue"));
        QCOMPARE(s.ed3ForeHex->Text(), std::string("483D8B"));
        QCOMPARE(s.ed3ForeName->Text(), std::string("darkslateblue"));
        QCOMPARE(s.li3names->ItemIndex(), s.Model.NamesFore.Number - 1);
        QCOMPARE(SelectionFrameAt(s.Model.NamesFore.Cell), clWhite);
        // The edit now shows the substitute 483D8B, so the tip is where the pasted colour, 663399
        // for rebeccapurple, can still be read.
        QCOMPARE(s.ed3ForeHex->toolTip(), QString("The nearest named colour to #663399"));
        // An exact name says nothing; typing into the edit stays impossible.
        QApplication::clipboard()->setText("oklch(62.8% 0.2577 29.23)");
        s.ed3BackHex->setFocus();
        QTest::keyClick(s.ed3BackHex, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(s.Model.NamesBack.Name, std::string("red"));
        QCOMPARE(s.ed3BackHex->toolTip(), QString());
        QTest::keyClicks(s.ed3BackHex, "00");
        QCOMPARE(s.ed3BackHex->Text(), std::string("FF0000"));
        // A refused paste changes nothing.
        const int beeps = platform::BeepCount();
        // rgb needs three components and this gives two. Refusing it costs one beep and a tip,
        // which is polled for because it may not be up at once.
        QApplication::clipboard()->setText("rgb(1 2)");
        QTest::keyClick(s.ed3BackHex, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(platform::BeepCount(), beeps + 1);
        QCOMPARE(s.Model.NamesBack.Name, std::string("red"));
        QTRY_VERIFY(QToolTip::text().startsWith("Unknown colour value: rgb()"));
        // Text dropped on a read-only hex edit from another program is taken as a paste.
        QVERIFY(DropText(s.ed3ForeHex, "lime"));
        QCOMPARE(s.Model.NamesFore.Name, std::string("lime"));
        QCOMPARE(s.ed3ForeHex->Text(), std::string("00FF00"));
    }

    void twentyFourBitButtonHandsThePairOver() {
        Reset();
        // The click stores the pair and switches screens. Tfo2all takes the pair once events run,
        // so both pending flags are checked right away, before the first wait; its model is read
        // only after the flag has cleared.
        common::Screen<Tfo3Names>()->bu3ToColours->click();
        QVERIFY(common::TheHandOff().ForePending);
        QVERIFY(common::TheHandOff().BackPending);
        QCOMPARE(common::TheHandOff().HandOffFore, std::string("000000"));
        QCOMPARE(common::TheHandOff().HandOffBack, std::string("FFFFFF"));
        QVERIFY(!common::Screen<Tfo3Names>()->Visible());
        QVERIFY(common::Screen<Tfo2all>()->Visible());
        QVERIFY(QTest::qWaitForWindowExposed(common::Screen<Tfo2all>()));
        QTRY_VERIFY(!common::TheHandOff().ForePending);
        QCOMPARE(common::Screen<Tfo2all>()->Model.Fore.Hex, std::string("000000"));
        QCOMPARE(common::Screen<Tfo2all>()->Model.Back.Hex, std::string("FFFFFF"));
        QCOMPARE(common::Screen<Tfo2all>()->ed2ForeHexValue->Text(), std::string("000000"));
    }
};

COLOUR_SCREEN_TEST_MAIN(NamesScreenTest)
#include "test_names_screen.moc"
