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
        // Only the last component counts its dots.
        QTest::newRow("three letters") << "/tmp/a.bmp" << true;
        QTest::newRow("four letters, the most") << "/tmp/a.jpeg" << true;
        QTest::newRow("five letters") << "/tmp/a.jpegx" << false;
        QTest::newRow("four characters, five bytes") << "/tmp/a.jp\u00EBg" << true;
        QTest::newRow("nothing after the dot") << "/tmp/a." << true;
        QTest::newRow("dotted home folder") << "/home/ann.lee/pics/shot.bmp" << true;
        QTest::newRow("hidden folders") << "~/.local/share/x.bmp" << true;
        QTest::newRow("dotted folder, four letters") << "/home/ann.lee/a.jpeg" << true;
        QTest::newRow("dotted folder, five letters") << "/home/ann.lee/a.jpegx" << false;
        QTest::newRow("two dots in the name") << "shot.old.bmp" << false;
        QTest::newRow("two dots under a dotted folder") << "/home/ann.lee/shot.old.bmp" << false;
        QTest::newRow("no dot, five characters") << "/tmp/shots" << false;
        QTest::newRow("no dot, four characters") << "/tmp/shot" << true;
        QTest::newRow("no folder, no dot") << "abcd" << true;
        QTest::newRow("letters not compared") << "/tmp/a.zzz" << true;
    }
    void saveNames() {
        QFETCH(QString, path);
        QFETCH(bool, passes);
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
        common::CopyTextThroughEdit(edit, "&copy");
        QCOMPARE(QApplication::clipboard()->text(), QString("&copy"));
        // An empty text copies nothing: the clipboard keeps what it held.
        common::CopyTextThroughEdit(edit, "");
        QCOMPARE(QApplication::clipboard()->text(), QString("&copy"));
    }
};

int main(int argc, char** argv) {
    platform::App::Initialize(argc, argv);
    CommonTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_common.moc"
