// The control rows and their builder: what a row says is what the control has, the rows'
// order is the tab order, events reach the screen's handlers, and Escape goes through the
// focused edit's exit check once, stopping where it refuses.
#include <QApplication>
#include <QTest>

#include <algorithm>
#include <vector>

#include "platform/ControlTable.h"
#include "tests/screens/support/ScreenTest.h"

namespace {

class TableScreen : public platform::Form {
public:
    TableScreen() : platform::Form("foTable", "Table", 0, 0, 300, 200) {}

    template <class W>
    using Control = platform::Control<W>;
    using Row = platform::ControlRow<TableScreen>;

    Control<platform::Edit> edValue{this,
                                    Row{.Name = "edValue", .At = {8, 8, 60, 21}, .OnExit = &TableScreen::edValueExit}};
    Control<platform::Panel> paBox{this, Row{.Name = "paBox", .At = {8, 40, 200, 40}}};
    Control<platform::Button> buInside{this, Row{.Name = "buInside",
                                                 .At = {5, 5, 60, 25},
                                                 .Text = "Inside",
                                                 .Hint = "On the panel",
                                                 .In = &TableScreen::paBox,
                                                 .OnClick = &TableScreen::buInsideClick}};
    Control<platform::ListBox> lbHidden{
        this, Row{.Name = "lbHidden", .At = {8, 90, 50, 40}, .Items = {"one", "two"}, .Hidden = true}};
    Control<platform::Button> buBack{this, Row{.Name = "buBack",
                                               .At = {8, 150, 65, 25},
                                               .Text = "Back",
                                               .Cancel = true,
                                               .OnClick = &TableScreen::buBackClick}};

    int insideClicks = 0;
    int backClicks = 0;
    int exits = 0;
    bool refuse = false;

    void edValueExit() {
        ++exits;
        if (refuse) edValue->Refuse("a number");
    }
    void buInsideClick() { ++insideClicks; }
    void buBackClick() { ++backClicks; }
};

}  // namespace

class ControlTableTest : public QObject {
    Q_OBJECT

private slots:
    void aRowIsWhatTheControlHas() {
        TableScreen screen;
        QCOMPARE(screen.buInside->objectName(), QString("buInside"));
        QCOMPARE(screen.buInside->parentWidget(), static_cast<QWidget*>(screen.paBox));
        QCOMPARE(screen.buInside->geometry(), QRect(5, 5, 60, 25));
        QCOMPARE(screen.buInside->text(), QString("Inside"));
        QCOMPARE(screen.buInside->accessibleName(), QString("Inside"));
        QCOMPARE(screen.buInside->toolTip(), QString("On the panel"));
        QCOMPARE(screen.buInside->accessibleDescription(), QString("On the panel"));
        QCOMPARE(screen.lbHidden->Count(), 2);
        QVERIFY(screen.lbHidden->isHidden());
        QVERIFY(!screen.buBack->isHidden());
        screen.buInside->click();
        QCOMPARE(screen.insideClicks, 1);
    }

    void rowsOrderIsTheTabOrder() {
        TableScreen screen;
        const std::vector<QWidget*> rows = {screen.edValue, screen.paBox, screen.buInside, screen.lbHidden,
                                            screen.buBack};
        std::vector<QWidget*> chain;
        for (QWidget* w = screen.nextInFocusChain(); w != &screen; w = w->nextInFocusChain())
            if (std::find(rows.begin(), rows.end(), w) != rows.end()) chain.push_back(w);
        QVERIFY(chain == rows);
    }

    void escapeChecksTheFocusedEditOnceAndStopsOnRefusal() {
        TableScreen screen;
        testsupport::ShowAndPaint(screen);
        screen.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&screen));

        screen.refuse = true;
        screen.edValue->setFocus(Qt::MouseFocusReason);
        testsupport::Settle();
        screen.PressCancel();
        testsupport::Settle();
        QCOMPARE(screen.exits, 1);
        QCOMPARE(screen.backClicks, 0);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(screen.edValue));

        screen.refuse = false;
        screen.PressCancel();
        testsupport::Settle();
        QCOMPARE(screen.exits, 2);
        QCOMPARE(screen.backClicks, 1);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(screen.buBack));
    }
};

QTEST_MAIN(ControlTableTest)
#include "test_control_table.moc"
