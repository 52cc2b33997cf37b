#include "images/screens/ImageConvert.h"

#include <cctype>
#include <optional>

#include "common/Common.h"
#include "images/core/ImageNames.h"
#include "images/core/JpegCodec.h"
#include "platform/App.h"
#include "platform/Dialogs.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "io/FileStreams.h"
#include "io/FileTexts.h"

namespace ImageConvert {

bool CheckFileName(const std::string& path, platform::Form* owner) {
    if (images::ConvertOutputNameValid(path)) return true;
    platform::MessageBox(owner, path, images::kInvalidFileName, platform::MessageButtons::Ok);
    return false;
}

namespace {

// A dialog that is cancelled, or that fails to run, ends the conversion without a message.
std::optional<std::string> AskOpen(platform::Form* owner, const platform::OpenOptions& options) {
    try {
        auto files = platform::CurrentDialogs().ExecuteOpen(owner, options);
        if (!files || files->empty()) return std::nullopt;
        return files->front();
    } catch (const platform::Error&) {
        return std::nullopt;
    }
}

std::optional<std::string> AskSave(platform::Form* owner, const platform::SaveOptions& options) {
    try {
        return platform::CurrentDialogs().ExecuteSave(owner, options);
    } catch (const platform::Error&) {
        return std::nullopt;
    }
}

// The input is read and the output written as the conversion goes, neither held whole; the
// output takes the place of any earlier file only once the conversion is complete.
images::Converted Convert(const std::string& input, const std::string& output, bool toJpeg) {
    auto source = io::FileSource::Open(input);
    if (!source) throw platform::Error(io::CannotOpenFileText(input));
    auto file = io::AtomicFileSink::Create(output);
    if (!file) throw platform::Error(io::CannotCreateFileText(output));
    auto done = toJpeg ? images::ConvertBmpToJpeg(*source.Value(), *file.Value())
                       : images::DecodeJpegToBmp(*source.Value(), *file.Value());
    if (!done) {
        switch (done.Error().Kind) {
        case images::ImageErrorKind::CannotOpen: throw platform::Error(io::CannotOpenFileText(input));
        case images::ImageErrorKind::CannotCreate: throw platform::Error(io::CannotCreateFileText(output));
        default: throw platform::Error(done.Error().Text());
        }
    }
    if (!file.Value()->Commit()) throw platform::Error(io::CannotCreateFileText(output));
    return done.Value();
}

}  // namespace
}  // namespace ImageConvert

TfoBConvertImage::TfoBConvertImage() : platform::Form("foBConvertImage", "Image file converter", 200, 108, 197, 228) {
    AcceptFileDrops();
}

void TfoBConvertImage::FormCreate() { SetColor(common::kScreenBackground); }

void TfoBConvertImage::buBBMPtoJPEGClick() {
    using namespace ImageConvert;
    platform::OpenOptions odBInBMP;
    odBInBMP.Title = "Open input bitmap BMP file";
    odBInBMP.Filter = "Bitmap (*.bmp)|*.bmp";
    odBInBMP.DefaultExt = ".bmp";
    const auto input = AskOpen(this, odBInBMP);
    if (!input) return;
    BmpToJpeg(*input);
}

void TfoBConvertImage::BmpToJpeg(const std::string& input) {
    using namespace ImageConvert;
    platform::SaveOptions odBOutJPEG;
    odBOutJPEG.Title = "File for created JPEG image";
    odBOutJPEG.Filter = "JPG (*.jpg)|*.jpg";
    odBOutJPEG.DefaultExt = "jpg";
    odBOutJPEG.OverwritePrompt = true;
    const auto output = AskSave(this, odBOutJPEG);
    if (!output || !CheckFileName(*output, this)) return;

    Convert(input, *output, true);
    ShowWritten(*output);
}

void TfoBConvertImage::buBJPEGtoBMPClick() {
    using namespace ImageConvert;
    platform::OpenOptions odBInJPEG;
    odBInJPEG.Title = "Open input JPEG file";
    odBInJPEG.Filter = "JPEG (*.jpg)|*.jpg|JPEG (*.jpeg)|*.jpeg";
    odBInJPEG.DefaultExt = "jpg";
    const auto input = AskOpen(this, odBInJPEG);
    if (!input) return;
    JpegToBmp(*input);
}

void TfoBConvertImage::JpegToBmp(const std::string& input) {
    using namespace ImageConvert;
    platform::SaveOptions odBOutBMP;
    odBOutBMP.Title = "File for created bitmap BMP image";
    odBOutBMP.DefaultExt = "bmp";
    odBOutBMP.OverwritePrompt = false;
    const auto output = AskSave(this, odBOutBMP);
    if (!output || !CheckFileName(*output, this)) return;

    const auto done = Convert(input, *output, false);
    ShowWritten(*output);
    // What libjpeg decoded past a warning is kept, and the user is told which warning it was.
    if (done.Warning) platform::MessageBox(this, done.Warning->Text(), input, platform::MessageButtons::Ok);
}

// A dropped BMP or JPEG is converted the way its kind goes, only the output name asked for;
// a file of any other kind is ignored.
void TfoBConvertImage::FormDropFiles(const std::vector<std::string>& files) {
    const auto input = common::OneDroppedFile(*this, files);
    if (!input) return;
    const std::string ext = io::NameExtension(*input);
    if (ext == "bmp") BmpToJpeg(*input);
    else if (ext == "jpg" || ext == "jpeg") JpegToBmp(*input);
}

void TfoBConvertImage::buBMenuClick() { common::GoTo(*this, common::ScreenId::Start); }

void TfoBConvertImage::buBQuitClick() { platform::App::Terminate(); }
