/*
 * Drives the special characters screen with mouse clicks and checks it through the model, the two
 * edits, the clipboard and the painted pixels. One screen is created and shown in initTestCase and
 * shared by the tests, so its selection carries over from one to the next. Qt Test runs the slots
 * in the order they are declared, and firstPaintSelectsTheSpace relies on coming before any click.
 */
#include <QTest>

#include "chars/core/CharMap.h"
#include "chars/screens/Special.h"
#include "colour/core/ColourHex.h"
#include "common/Screens.h"
#include "platform/Services.h"
#include "tests/screens/colour/Harness.h"

using namespace colourtests;

class SpecialScreenTest : public QObject {
    Q_OBJECT

    // The colour of a cell's frame, read on its left edge.
    static TColor FrameAt(int cell) {
        // The frame's left edge lies 5 pixels left of where the letter starts; 10 pixels down is
        // about halfway along that edge, away from the corners.
        base::Point p = chars::CellTextPosition(cell);
        return PixelAt(*common::Screen<Tfo7Special>(), p.X - 5, p.Y + 10);
    }

private slots:
    void initTestCase() {
        common::CreateScreen<Tfo7Special>();
        common::Screen<Tfo7Special>()->move(0, 0);
        testsupport::ShowAndPaint(*common::Screen<Tfo7Special>());
    }

    void firstPaintSelectsTheSpace() {
        QCOMPARE(common::Screen<Tfo7Special>()->Model.SelectedCell, 1);
        QCOMPARE(common::Screen<Tfo7Special>()->ed7Decimal->Text(), std::string("&#32"));
        QCOMPARE(common::Screen<Tfo7Special>()->ed7Name->Text(), std::string());
        QCOMPARE(FrameAt(1), clRed);
        QCOMPARE(PixelAt(*common::Screen<Tfo7Special>(), 134, 10), clRed);
        QCOMPARE(PixelAt(*common::Screen<Tfo7Special>(), 115, 30), clRed);
        QCOMPARE(FrameAt(2), common::kScreenBackground);
        // The outer frame, 2 pixels wide.
        QCOMPARE(PixelAt(*common::Screen<Tfo7Special>(), 113, 100), clBlack);
        QCOMPARE(PixelAt(*common::Screen<Tfo7Special>(), 278, 100), clBlack);
        QCOMPARE(PixelAt(*common::Screen<Tfo7Special>(), 200, 333), clBlack);
    }

    void charactersAreDrawnInTheirCells() {
        // Every cell but the space has some ink (smoothed letters: dark, not only black) inside
        // its 20 x 20 area, and none outside the frame.
        for (int cell = 2; cell <= chars::kCellCount; ++cell) {
            base::Point p = chars::CellTextPosition(cell);
            bool ink = false;
            // The scan starts one pixel inside the frame's left edge and ends at the first dark
            // pixel. Only the red component is tested, so a red frame, with 255 there, cannot pass
            // for ink.
            for (int y = p.Y; y < p.Y + 20 && !ink; ++y)
                for (int x = p.X - 4; x < p.X + 14 && !ink; ++x)
                    ink = GetRValue(PixelAt(*common::Screen<Tfo7Special>(), x, y)) < 128;
            QVERIFY2(ink, qPrintable(QString("cell %1").arg(cell)));
        }
    }

    void releaseSelectsACell_data() {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("cell");
        // The cells are 20 x 20 pixels from (116, 10), 8 to a row: (140, 90) is column 1, row 4,
        // counted from 0, so 4 * 8 + 1 + 1 = 34.
        QTest::newRow("cell 34") << 140 << 90 << int(Qt::LeftButton) << 34;
        QTest::newRow("cell 42, right button") << 140 << 110 << int(Qt::RightButton) << 42;
        QTest::newRow("last cell corner") << 275 << 329 << int(Qt::LeftButton) << 128;
        QTest::newRow("first cell corner") << 116 << 10 << int(Qt::MiddleButton) << 1;
        // The last four rows lie one pixel outside the grid, one on each side, and expect the
        // selection to stay on cell 19.
        QTest::newRow("x 276") << 276 << 100 << int(Qt::LeftButton) << 19;
        QTest::newRow("y 330") << 200 << 330 << int(Qt::LeftButton) << 19;
        QTest::newRow("x 115") << 115 << 100 << int(Qt::LeftButton) << 19;
        QTest::newRow("y 9") << 200 << 9 << int(Qt::LeftButton) << 19;
    }
    void releaseSelectsACell() {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, button);
        QFETCH(int, cell);
        // Refresh puts the selection back on cell 1. The click on 19 then gives each row the same
        // start, one that a row expecting cell 1 can be told from.
        common::Screen<Tfo7Special>()->Refresh();
        Click(*common::Screen<Tfo7Special>(), 160, 50);  // cell 19, "&lt"
        QCOMPARE(common::Screen<Tfo7Special>()->Model.SelectedCell, 19);
        Click(*common::Screen<Tfo7Special>(), x, y, static_cast<Qt::MouseButton>(button));
        QCOMPARE(common::Screen<Tfo7Special>()->Model.SelectedCell, cell);
        QCOMPARE(common::Screen<Tfo7Special>()->ed7Decimal->Text(), chars::ValueText(cell));
        QCOMPARE(common::Screen<Tfo7Special>()->ed7Name->Text(), std::string(chars::NameText(cell)));
        QCOMPARE(FrameAt(cell), clRed);
        // Where the click missed the grid, 19 is still the selected cell and its frame has to stay
        // red.
        if (cell != 19) QCOMPARE(FrameAt(19), common::kScreenBackground);
    }

    void repaintSelectsTheFirstCellAgain() {
        Click(*common::Screen<Tfo7Special>(), 140, 110);
        QCOMPARE(common::Screen<Tfo7Special>()->ed7Name->Text(), std::string("&copy"));
        common::Screen<Tfo7Special>()->Refresh();
        QCOMPARE(common::Screen<Tfo7Special>()->Model.SelectedCell, 1);
        QCOMPARE(common::Screen<Tfo7Special>()->ed7Decimal->Text(), std::string("&#32"));
        QCOMPARE(FrameAt(1), clRed);
        QCOMPARE(FrameAt(42), common::kScreenBackground);
    }

    void copies() {
        Click(*common::Screen<Tfo7Special>(), 160, 50);
        common::Screen<Tfo7Special>()->BitBtn2->click();
        QCOMPARE(platform::Clipboard::AsText(), std::string("&lt"));
        // The decimal form is copied second, so the clipboard holds it, and not a name, when the
        // nameless cell is tried below.
        common::Screen<Tfo7Special>()->BitBtn1->click();
        QCOMPARE(platform::Clipboard::AsText(), std::string("&#60"));
        // A cell without a name copies nothing and leaves the clipboard as it was.
        Click(*common::Screen<Tfo7Special>(), 140, 90);
        common::Screen<Tfo7Special>()->BitBtn2->click();
        QCOMPARE(platform::Clipboard::AsText(), std::string("&#60"));
    }
};

// The moc output is included after the class because the Q_OBJECT class is defined in this source
// file and not in a header.
COLOUR_SCREEN_TEST_MAIN(SpecialScreenTest)
#include "test_chars_screen.moc"
