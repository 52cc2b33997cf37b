/*
 * Puts text and pictures on the desktop clipboard, sounds and counts the system beep, and sleeps
 * on the calling thread; a Bitmap goes through the same SetImage path as a QImage.
 */
#include "platform/Services.h"

#include <chrono>
#include <thread>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>

#include "platform/Bitmap.h"

namespace platform {

namespace Clipboard {

void SetText(const std::string& text) {
    QApplication::clipboard()->setText(QString::fromStdString(text), QClipboard::Clipboard);
}

std::string AsText() { return QApplication::clipboard()->text(QClipboard::Clipboard).toStdString(); }

void SetImage(const QImage& image) {
    // The clipboard takes ownership of this object in setMimeData, so it must not be deleted here.
    auto* data = new QMimeData;
    data->setImageData(image.convertToFormat(QImage::Format_RGB32));
    QApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
}

void Assign(const Bitmap& bitmap) { SetImage(bitmap.Image()); }

}  // namespace Clipboard

namespace {
int beeps = 0;
}

void MessageBeep(unsigned) {
    ++beeps;
    QApplication::beep();
}

int BeepCount() { return beeps; }

void Pause(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

}  // namespace platform
