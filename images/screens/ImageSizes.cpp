#include "images/screens/ImageSizes.h"

#include "common/Common.h"
#include "images/core/HeaderReaders.h"
#include "images/core/ImageNames.h"
#include "images/core/ImgMarkup.h"
#include "images/screens/MeasureFile.h"
#include "platform/App.h"
#include "platform/Dialogs.h"
#include "platform/Services.h"

namespace ImageSizes {

// The markup of the last file measured, empty when the last choice gave no size.
std::string ImgText;

// The open-picture dialog's filter, the first entry selected when it opens.
const char* const kPictureFilter = "JPEG,GIF,PNG (*.jpg;*.jpeg;*.gif;*.png)|*.jpeg;*.jpg;*.gif;*.png|"
                                   "Others (*.bmp;*.ico;*.emf;*.wmf)|*.bmp;*.ico;*.emf;*.wmf|"
                                   "Web images (*.webp;*.avif;*.heic;*.heif;*.jxl;*.svg;*.apng)|"
                                   "*.webp;*.avif;*.heic;*.heif;*.jxl;*.svg;*.apng|"
                                   "Bitmaps (*.bmp)|*.bmp|"
                                   "Enhanced Metafiles (*.emf)|*.emf|"
                                   "Gifs (*.gif)|*.gif|"
                                   "Icons (*.ico)|*.ico|"
                                   "JPEGs (*.jpeg;*.jpg)|*.jpeg;*.jpg|"
                                   "PNG (*.png)|*.png|"
                                   "Metafiles (*.wmf)|*.wmf";

const char* const kMeasuredKinds = "Tintmill measures JPEG, GIF, PNG, BMP, ICO, EMF, WMF, WebP, AVIF, HEIC, "
                                   "JPEG XL, SVG and APNG files.";

}  // namespace ImageSizes

TfoAImageSize::TfoAImageSize() : platform::Form("foAImageSize", "Find image size", 200, 108, 212, 160) {
    using namespace platform;
    // One pixel lower than designed: the stand-in font's capitals reach the top of the cell.
    laAWidth = new Label(this, "laAWidth", " Width (pixels) ", 91, 2, 35, 26, true);
    // The stand-in font is wider than the designed one: "(pixels)" needs a few more pixels.
    laAHeight = new Label(this, "laAHeight", "Height (pixels)", 152, 2, 40, 26, true);
    AcceptFileDrops();
    buASelectFile = new Button(this, "buASelectFile", "Select file", 10, 22, 57, 25);
    edAWidth = new Edit(this, "edAWidth", 87, 29, 40, 21);
    edAHeight = new Edit(this, "edAHeight", 148, 29, 41, 21);
    laAFileName = new Label(this, "laAFileName", "File name", 80, 55);  // sized to its text
    edAFilename = new Edit(this, "edAFilename", 16, 71, 177, 21);
    edAFilename->SetShowsEnd(true);
    buAMenu = new Button(this, "buAMenu", "Main menu", 12, 104, 75, 25);
    SetCancelButton(buAMenu);
    SetHint(buAMenu, "Return to main menu");
    Button1 = new Button(this, "Button1", "Quit", 118, 104, 75, 25);
    for (Edit* edit : {edAWidth, edAHeight, edAFilename}) edit->SetReadOnly(true);
    // In the free space below "Select file", left of the "File name" label.
    buACopyImg = new Button(this, "buACopyImg", "Copy img", 10, 49, 57, 20);
    SetHint(buACopyImg, "Copy the <img> markup of the measured file to clipboard");
}

void TfoAImageSize::FormCreate() {
    edAWidth->SetText("");
    edAHeight->SetText("");
    SetColor(common::kScreenBackground);
    buASelectFile->OnClick = [this] { buASelectFileClick(); };
    buAMenu->OnClick = [this] { buAMenuClick(); };
    Button1->OnClick = [this] { Button1Click(); };
    buACopyImg->OnClick = [this] { buACopyImgClick(); };
}

void TfoAImageSize::buASelectFileClick() {
    edAWidth->SetText("");
    edAHeight->SetText("");
    ImageSizes::ImgText.clear();
    platform::OpenOptions options;
    options.Filter = ImageSizes::kPictureFilter;
    auto files = platform::CurrentDialogs().ExecuteOpen(this, options);
    if (!files || files->empty()) return;
    MeasureFile(files->front());
}

void TfoAImageSize::MeasureFile(const std::string& path) {
    using images::SizeReader;
    edAWidth->SetText("");
    edAHeight->SetText("");
    edAFilename->SetText(path);

    // The extension follows the last "." of the whole path, folders included. A name the
    // screen has no reader for says which kinds it measures.
    const auto extension = images::SizeScreenExtension(path);
    const SizeReader reader = extension ? images::ReaderForExtension(*extension) : SizeReader::None;
    if (reader == SizeReader::None) {
        platform::MessageBox(this, path + "\n" + ImageSizes::kMeasuredKinds, "Image cannot be determined",
                             platform::MessageButtons::Ok);
        return;
    }
    const images::ImageSize size = images::MeasureFile(reader, path);
    if (size.Width != 0 && size.Height != 0) {
        edAWidth->SetText(std::to_string(size.Width));
        edAHeight->SetText(std::to_string(size.Height));
        ImageSizes::ImgText = images::ImgMarkup(images::NamePart(path), size.Width, size.Height);
    } else {
        platform::MessageBox(this, path, "Image cannot be determined", platform::MessageButtons::Ok);
    }
}

// A dropped file is measured as if it had been chosen in the dialog.
void TfoAImageSize::FormDropFiles(const std::vector<std::string>& files) {
    if (auto path = common::OneDroppedFile(*this, files)) MeasureFile(*path);
}

void TfoAImageSize::buAMenuClick() { common::GoTo(*this, common::ScreenId::Start); }

void TfoAImageSize::Button1Click() { platform::App::Terminate(); }

// Nothing measured, nothing copied: the clipboard keeps what it held.
void TfoAImageSize::buACopyImgClick() {
    if (!ImageSizes::ImgText.empty()) platform::Clipboard::SetText(ImageSizes::ImgText);
}
