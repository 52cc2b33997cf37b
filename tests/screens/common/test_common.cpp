/*
 * Checks two shared helpers, the file extension check and the copy made through an edit, by what
 * the user is told and what the clipboard holds afterwards.
 */
#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "common/Common.h"
#include "platform/App.h"
#include "tests/screens/support/ScriptedUser.h"

using testsupport::ScriptedUser;

class CommonTest : public QObject {
    Q_OBJECT

private slots:
    void saveNames_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("passes");
        // The rule's cases are unit tests; here, that a failing name is told and a passing one not.
        QTest::newRow("three letters") << "/tmp/a.bmp" << true;
        QTest::newRow("five letters") << "/tmp/a.jpegx" << false;
        // The file name itself holds two dots, so it fails even though it ends in .bmp like the
        // name that passes.
        QTest::newRow("two dots under a dotted folder") << "/home/ann.lee/shot.old.bmp" << false;
    }
    void saveNames() {
        QFETCH(QString, path);
        QFETCH(bool, passes);
        // Installed before the check so that its message is recorded. A failing name must give
        // exactly one message, with the full path in it.
        auto& user = ScriptedUser::Install();
        QCOMPARE(common::CheckFileExtension(path.toStdString(), nullptr), passes);
        if (passes) {
            QVERIFY(user.Messages().empty());
        } else {
            QCOMPARE(user.Messages(), std::vector<std::string>{"Invalid file extension: " + path.toStdString()});
        }
        ScriptedUser::Uninstall();
    }

    void copyThroughAnEditPutsExactlyTheText() {
        QWidget owner;
        platform::Edit edit(&owner, "edTest", 0, 0, 50);
        QApplication::clipboard()->setText("before");
        // The leading & must arrive as it is, taken neither as a menu shortcut mark nor as the
        // start of an HTML entity.
        common::CopyTextThroughEdit(edit, "&copy");
        QCOMPARE(QApplication::clipboard()->text(), QString("&copy"));
        // An empty text copies nothing: the clipboard keeps what it held.
        common::CopyTextThroughEdit(edit, "");
        QCOMPARE(QApplication::clipboard()->text(), QString("&copy"));
    }
};

int main(int argc, char** argv) {
    // Initialize comes first, since Qt widgets need the application object.
    platform::App::Initialize(argc, argv);
    CommonTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_common.moc"
