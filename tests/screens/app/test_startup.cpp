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
    void initTestCase() {
        SetStartColours();
        CreateScreens();
    }
    void cleanupTestCase() { platform::App::DestroyForms(); }

    // Every id reaches its own instance, and the ids run in the order the screens are created.
    void everyScreenIdReachesItsInstanceInCreationOrder() {
        const std::pair<ScreenId, platform::Form*> rows[] = {
            {ScreenId::Start, fo1Start},           {ScreenId::All, fo2all},
            {ScreenId::Names, fo3Names},           {ScreenId::Netscape, fo5Netscape},
            {ScreenId::Picker, fo6Picker},         {ScreenId::Special, fo7Special},
            {ScreenId::Icons, fo8Icons},           {ScreenId::ScreenCopy, fo9ScreenCopy},
            {ScreenId::ImageSize, foAImageSize},   {ScreenId::ConvertImage, foBConvertImage},
            {ScreenId::ShowImages, foCShowImages}, {ScreenId::Message, foDMessage},
            {ScreenId::Buttons, foEButtons},
        };
        const auto& forms = platform::App::Forms();
        QCOMPARE(forms.size(), common::kScreenIds.size());
        for (std::size_t i = 0; i < common::kScreenIds.size(); ++i) {
            const ScreenId id = common::kScreenIds[i];
            QCOMPARE(rows[i].first, id);
            QVERIFY(rows[i].second != nullptr);
            QCOMPARE(common::Screen(id), rows[i].second);
            QCOMPARE(forms[i], rows[i].second);
            QCOMPARE(forms[i]->objectName().toStdString(), std::string(common::InstanceName(id)));
        }
        QCOMPARE(platform::App::MainForm(), fo1Start);
    }

    // From the main menu to each working screen and back: one screen shown at a time.
    void goToShowsOnlyTheTarget() {
        testsupport::ShowAndPaint(*fo1Start);
        platform::Form* from = fo1Start;
        for (ScreenId id : common::kScreenIds) {
            if (id == ScreenId::Message) continue;
            common::GoTo(*from, id);
            for (ScreenId other : common::kScreenIds) QCOMPARE(common::Screen(other)->Visible(), other == id);
            from = common::Screen(id);
        }
        common::GoTo(*from, ScreenId::Start);
        QVERIFY(fo1Start->Visible());
        QVERIFY(!from->Visible());
    }
};

int main(int argc, char** argv) {
    platform::App::Initialize(argc, argv);
    StartupTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_startup.moc"
