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

// Members are built in the order they are declared, and each control takes its row together with
// the screen it belongs to. The declaration order is therefore the order of the rows, and moving a
// member changes the tab order that rowsOrderIsTheTabOrder checks.
class TableScreen : public platform::Form {
public:
    TableScreen() : platform::Form("foTable", "Table", 0, 0, 300, 200) {}

    template <class W>
    using Control = platform::Control<W>;
    using Row = platform::ControlRow<TableScreen>;

    Control<platform::Edit> edValue{this,
                                    Row{.Name = "edValue", .At = {8, 8, 60, 21}, .OnExit = &TableScreen::edValueExit}};
    Control<platform::Panel> paBox{this, Row{.Name = "paBox", .At = {8, 40, 200, 40}}};
    // In makes the panel the button's parent, so paBox has to be declared above it to exist by
    // then. At counts from the panel's corner: (5, 5) on a panel at (8, 40) is (13, 45) on the
    // screen.
    Control<platform::Button> buInside{this, Row{.Name = "buInside",
                                                 .At = {5, 5, 60, 25},
                                                 .Text = "Inside",
                                                 .Hint = "On the panel",
                                                 .In = &TableScreen::paBox,
                                                 .OnClick = &TableScreen::buInsideClick}};
    Control<platform::ListBox> lbHidden{
        this, Row{.Name = "lbHidden", .At = {8, 90, 50, 40}, .Items = {"one", "two"}, .Hidden = true}};
    // Cancel makes this the button that PressCancel clicks, provided the focused edit lets go.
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
        // Counted before the refusal, so a refused exit adds to the total as well.
        ++exits;
        if (refuse) edValue->Refuse("a number");
    }
    void buInsideClick() { ++insideClicks; }
    void buBackClick() { ++backClicks; }
};

// The kinds that take rows of their own: tab pages and what sits on them, speed buttons,
// up-downs, memos, word-wrapped labels and edits with their change and key handlers.
class KindsScreen : public platform::Form {
public:
    KindsScreen() : platform::Form("foKinds", "Kinds", 0, 0, 300, 260) {}

    template <class W>
    using Control = platform::Control<W>;
    using Row = platform::ControlRow<KindsScreen>;

    // The tab control comes before its pages and the pages before what sits on them, because each
    // row names a parent that must already be built. The parent is given as a member pointer, so
    // it is looked up in the same screen object.
    Control<platform::TabControl> tcPages{this, Row{.Name = "tcPages", .At = {0, 0, 300, 200}}};
    // Pages have no At of their own. Their order here gives their index, so tsSecond is tab 1.
    Control<platform::TabPage> tsFirst{this, Row{.Name = "tsFirst", .Text = "First", .Tabs = &KindsScreen::tcPages}};
    Control<platform::TabPage> tsSecond{this, Row{.Name = "tsSecond", .Text = "Second", .Tabs = &KindsScreen::tcPages}};
    Control<platform::Memo> meNote{
        this, Row{.Name = "meNote", .At = {4, 4, 200, 40}, .Text = "one\ntwo", .Page = &KindsScreen::tsFirst}};
    Control<platform::Label> laWrapped{this, Row{.Name = "laWrapped",
                                                 .At = {4, 50, 60, 40},
                                                 .Text = "a text long enough to wrap",
                                                 .WordWrap = true,
                                                 .Centred = true,
                                                 .FontColour = clRed,
                                                 .Page = &KindsScreen::tsSecond}};
    Control<platform::Edit> edTyped{this, Row{.Name = "edTyped",
                                              .At = {4, 100, 60, 21},
                                              .Page = &KindsScreen::tsSecond,
                                              .OnChange = &KindsScreen::edTypedChange,
                                              .OnKeyPress = &KindsScreen::edTypedKeyPress}};
    // In a group a button that is down normally stays down when clicked again. AllUp lets the
    // second click release it, which the test relies on.
    Control<platform::SpeedButton> sbToggle{this, Row{.Name = "sbToggle",
                                                      .At = {8, 210, 20, 20},
                                                      .Hint = "Toggles",
                                                      .Group = 1,
                                                      .AllUp = true,
                                                      .OnClick = &KindsScreen::sbToggleClick}};
    // The negative Increment reverses the direction: Next from 0 gives -1, which is below Min, and
    // Wrap then takes it to Max, 2.
    Control<platform::UpDown> udStep{this, Row{.Name = "udStep",
                                               .At = {40, 206, 16, 24},
                                               .Min = 0,
                                               .Max = 2,
                                               .Increment = -1,
                                               .Wrap = true,
                                               .OnStep = &KindsScreen::udStepClick}};

    int changes = 0;
    std::string keys;
    int toggles = 0;
    std::vector<platform::UDBtnType> steps;

    void edTypedChange() { ++changes; }
    void edTypedKeyPress(char& key) {
        // The key is noted before it is judged, so keys also holds the ones that are dropped.
        // Setting the reference to 0 is what keeps a character out of the edit.
        keys += key;
        if (key == 'x') key = 0;
    }
    void sbToggleClick() { ++toggles; }
    void udStepClick(platform::UDBtnType button) { steps.push_back(button); }
};

}  // namespace

// Each test builds a screen of its own, so counters start at 0 and no test depends on another.
class ControlTableTest : public QObject {
    Q_OBJECT

private slots:
    void aRowIsWhatTheControlHas() {
        TableScreen screen;
        QCOMPARE(screen.buInside->objectName(), QString("buInside"));
        // QCOMPARE wants the same type on both sides, hence the cast from the control to a plain
        // widget pointer.
        QCOMPARE(screen.buInside->parentWidget(), static_cast<QWidget*>(screen.paBox));
        QCOMPARE(screen.buInside->geometry(), QRect(5, 5, 60, 25));
        QCOMPARE(screen.buInside->text(), QString("Inside"));
        // The row gives no separate accessible texts: the caption doubles as the name, and the
        // hint as both tool tip and description.
        QCOMPARE(screen.buInside->accessibleName(), QString("Inside"));
        QCOMPARE(screen.buInside->toolTip(), QString("On the panel"));
        QCOMPARE(screen.buInside->accessibleDescription(), QString("On the panel"));
        QCOMPARE(screen.lbHidden->Count(), 2);
        // isHidden is true just for what was hidden on purpose. The screen is never shown here, so
        // isVisible would be false for buBack as well and would prove nothing.
        QVERIFY(screen.lbHidden->isHidden());
        QVERIFY(!screen.buBack->isHidden());
        screen.buInside->click();
        QCOMPARE(screen.insideClicks, 1);
    }

    void theOtherKindsTakeWhatTheirRowsSay() {
        KindsScreen screen;
        QCOMPARE(screen.tcPages->count(), 2);
        QCOMPARE(screen.tcPages->tabText(1), QString("Second"));
        QCOMPARE(screen.tsSecond->objectName(), QString("tsSecond"));
        QCOMPARE(screen.meNote->parentWidget(), static_cast<QWidget*>(screen.tsFirst));
        QCOMPARE(screen.meNote->toPlainText(), QString("one\ntwo"));
        QCOMPARE(screen.laWrapped->parentWidget(), static_cast<QWidget*>(screen.tsSecond));
        QVERIFY(screen.laWrapped->wordWrap());
        QCOMPARE(screen.laWrapped->alignment(), Qt::AlignCenter);
        QCOMPARE(screen.laWrapped->palette().color(QPalette::WindowText), QColor(255, 0, 0));

        // Text set by the program counts as a change, so OnChange has to run once for this call.
        screen.edTyped->SetText("set");
        QCOMPARE(screen.changes, 1);
        screen.edTyped->setFocus();
        QTest::keyClicks(screen.edTyped.get(), "axb");
        // The handler saw all three keys. The edit took two of them, so "set" grows from 3 to 5
        // characters.
        QCOMPARE(screen.keys, std::string("axb"));
        // The key handler swallowed the x.
        QCOMPARE(screen.edTyped->Text().size(), std::size_t(5));
        QVERIFY(screen.edTyped->Text().find('x') == std::string::npos);

        QCOMPARE(screen.sbToggle->toolTip(), QString("Toggles"));
        screen.sbToggle->click();
        QVERIFY(screen.sbToggle->Down());
        screen.sbToggle->click();
        QVERIFY(!screen.sbToggle->Down());
        // The handler runs for the press and for the release alike.
        QCOMPARE(screen.toggles, 2);

        QCOMPARE(screen.udStep->Max, 2);
        screen.udStep->Click(platform::UDBtnType::Next);
        QCOMPARE(screen.udStep->Position(), 2);  // a step down from 0 wraps to the top
        // The handler is told which button was pressed, not which way the value went.
        QCOMPARE(screen.steps, std::vector<platform::UDBtnType>{platform::UDBtnType::Next});
    }

    void rowsOrderIsTheTabOrder() {
        TableScreen screen;
        const std::vector<QWidget*> rows = {screen.edValue, screen.paBox, screen.buInside, screen.lbHidden,
                                            screen.buBack};
        std::vector<QWidget*> chain;
        // The focus chain is a ring through the widgets of the window, so the walk ends when it is
        // back at the screen. It may also pass widgets that the controls made for themselves, and
        // these are left out before comparing.
        for (QWidget* w = screen.nextInFocusChain(); w != &screen; w = w->nextInFocusChain())
            if (std::find(rows.begin(), rows.end(), w) != rows.end()) chain.push_back(w);
        QVERIFY(chain == rows);
    }

    void escapeChecksTheFocusedEditOnceAndStopsOnRefusal() {
        TableScreen screen;
        testsupport::ShowAndPaint(screen);
        screen.activateWindow();
        // focusWidget() gives nothing while no window of the program is active, so the focus
        // checks below need this to succeed.
        QVERIFY(QTest::qWaitForWindowActive(&screen));

        screen.refuse = true;
        screen.edValue->setFocus(Qt::MouseFocusReason);
        testsupport::Settle();
        // The refusal must stop the cancel before the button is clicked and leave the focus in the
        // edit.
        screen.PressCancel();
        testsupport::Settle();
        QCOMPARE(screen.exits, 1);
        QCOMPARE(screen.backClicks, 0);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(screen.edValue));

        screen.refuse = false;
        screen.PressCancel();
        testsupport::Settle();
        // One more check and not two: leaving the edit for the button must not run the exit
        // handler again after PressCancel has done so. Otherwise the count would be 3.
        QCOMPARE(screen.exits, 2);
        QCOMPARE(screen.backClicks, 1);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(screen.buBack));
    }
};

// Supplies main with a QApplication, which must exist before a test builds its first screen.
QTEST_MAIN(ControlTableTest)
#include "test_control_table.moc"
