// A small drag source for the end-to-end tests: a window that, pressed with the mouse, starts
// a real drag (XDND under X11) of the files named on the command line, or of plain text after
// --text. It prints the drop's outcome when the drag is over and ends a little later.
#include <cstdio>

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QUrl>
#include <QWidget>

namespace {

class Source : public QWidget {
public:
    explicit Source(QMimeData* (*make)()) : make_(make) {
        setWindowTitle("tintmill drag source");
        setFixedSize(80, 60);
        move(1100, 900);
    }

protected:
    void mousePressEvent(QMouseEvent*) override {
        auto* drag = new QDrag(this);
        drag->setMimeData(make_());
        const Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::CopyAction);
        std::printf("%s\n", action == Qt::IgnoreAction ? "ignored" : "dropped");
        std::fflush(stdout);
        // The target fetches the data after the drop: it is served a while longer.
        QTimer::singleShot(3000, qApp, &QApplication::quit);
    }

private:
    QMimeData* (*make_)();
};

QStringList args;

QMimeData* Files() {
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const QString& a : args) urls << QUrl::fromLocalFile(a);
    data->setUrls(urls);
    return data;
}

QMimeData* Text() {
    auto* data = new QMimeData;
    data->setText(args.join(" "));
    return data;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    args = app.arguments().mid(1);
    bool text = false;
    if (!args.isEmpty() && args.front() == "--text") {
        text = true;
        args.removeFirst();
    }
    Source source(text ? Text : Files);
    source.show();
    return app.exec();
}
