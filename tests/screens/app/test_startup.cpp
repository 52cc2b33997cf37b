/*
 * Checks the full set of screens that CreateScreens builds, once for both tests. The first test
 * ties three ways of reaching a screen to each other: by type, by ScreenId and by position in the
 * application's form list. The second then walks through the screens with GoTo and looks at the
 * visibility of them all after every step.
 */
#include <QTest>

#include "app/Message.h"
#include "app/Startform.h"
#include "app/Startup.h"
#include "chars/screens/Special.h"
#include "colour/screens/All.h"
#include "colour/screens/Namespage.h"
#include "colour/screens/Netscape.h"
#include "colour/screens/Picker.h"
#include "common/Common.h"
#include "icons/screens/MakeButtons.h"
#include "images/screens/WebImages.h"
#include "icons/screens/ShowIcon.h"
#include "images/screens/ImageConvert.h"
#include "images/screens/ImageDisplay.h"
#include "images/screens/ImageSizes.h"
#include "images/screens/ScreenGrab.h"
#include "platform/App.h"
#include "tests/screens/support/ScreenTest.h"

using common::ScreenId;

class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { CreateScreens(); }
    void cleanupTestCase() { platform::App::DestroyForms(); }

    // Every id reaches its own instance, and the ids run in the order the screens are created.
    void everyScreenIdReachesItsInstanceInCreationOrder() {
        // Written out by hand in creation order and matched by index, so a new screen needs its
        // row at the same place as its id in kScreenIds.
        const std::pair<ScreenId, platform::Form*> rows[] = {
            {ScreenId::Start, common::Screen<Tfo1Start>()},
            {ScreenId::All, common::Screen<Tfo2all>()},
            {ScreenId::Names, common::Screen<Tfo3Names>()},
            {ScreenId::Netscape, common::Screen<Tfo5Netscape>()},
            {ScreenId::Picker, common::Screen<Tfo6Picker>()},
            {ScreenId::Special, common::Screen<Tfo7Special>()},
            {ScreenId::Icons, common::Screen<Tfo8Icons>()},
            {ScreenId::ScreenCopy, common::Screen<Tfo9ScreenCopy>()},
            {ScreenId::ImageSize, common::Screen<TfoAImageSize>()},
            {ScreenId::ConvertImage, common::Screen<TfoBConvertImage>()},
            {ScreenId::ShowImages, common::Screen<TfoCShowImages>()},
            {ScreenId::Message, common::Screen<TfoDMessage>()},
            {ScreenId::Buttons, common::Screen<TfoEButtons>()},
            {ScreenId::WebImages, common::Screen<TfoFWebImages>()},
        };
        const auto& forms = platform::App::Forms();
        // A failed comparison leaves the test, so the loop does not index a form list of another
        // length.
        QCOMPARE(forms.size(), common::kScreenIds.size());
        for (std::size_t i = 0; i < common::kScreenIds.size(); ++i) {
            const ScreenId id = common::kScreenIds[i];
            QCOMPARE(rows[i].first, id);
            QVERIFY(rows[i].second != nullptr);
            // The lookup by id at run time must give the very object that the lookup by type gave.
            QCOMPARE(common::Screen(id), rows[i].second);
            QCOMPARE(forms[i], rows[i].second);
            QCOMPARE(forms[i]->objectName().toStdString(), std::string(common::InstanceName(id)));
        }
        // The start screen comes first in the table and must also be the main form.
        QCOMPARE(platform::App::MainForm(), common::Screen<Tfo1Start>());
    }

    // From the main menu to each working screen and back: one screen shown at a time.
    void goToShowsOnlyTheTarget() {
        // Gives the walk a visible screen to leave.
        testsupport::ShowAndPaint(*common::Screen<Tfo1Start>());
        platform::Form* from = common::Screen<Tfo1Start>();
        for (ScreenId id : common::kScreenIds) {
            // The message popup is no target of the walk, yet the inner loop still checks that it
            // stays hidden.
            if (id == ScreenId::Message) continue;
            common::GoTo(*from, id);
            // Checking every screen, not just the two involved, also catches one left open by an
            // earlier step. The first step goes from the start screen to itself and must leave it
            // visible.
            for (ScreenId other : common::kScreenIds) QCOMPARE(common::Screen(other)->Visible(), other == id);
            // The screen just reached is the one the next GoTo has to hide.
            from = common::Screen(id);
        }
        // The walk ended on another screen, so this return must both show the start screen and
        // hide that one.
        common::GoTo(*from, ScreenId::Start);
        QVERIFY(common::Screen<Tfo1Start>()->Visible());
        QVERIFY(!from->Visible());
    }
};

// The application must be initialized before initTestCase creates the screens.
int main(int argc, char** argv) {
    platform::App::Initialize(argc, argv);
    StartupTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_startup.moc"
