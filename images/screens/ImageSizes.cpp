#include "images/screens/ImageSizes.h"

#include <QString>

#include "common/Common.h"
#include "images/core/HeaderReaders.h"
#include "images/core/ImageNames.h"
#include "images/core/ImgMarkup.h"
#include "images/screens/MeasureFile.h"
#include "platform/App.h"
#include "platform/Dialogs.h"
#include "platform/Services.h"

namespace ImageSizes {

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

// The designed client height and the buttons' top; a note shown adds its height to both.
constexpr int kClientHeight = 160 - platform::kDesignFrameHeight;
constexpr int kButtonsTop = 104;
constexpr int kNoteHeight = 26;

}  // namespace ImageSizes

TfoAImageSize::TfoAImageSize() : platform::Form("foAImageSize", "Find image size", 200, 108, 212, 160) {
    AcceptFileDrops();
}

void TfoAImageSize::FormCreate() {
    edAWidth->SetText("");
    edAHeight->SetText("");
    SetColor(common::kScreenBackground);
}

void TfoAImageSize::buASelectFileClick() {
    edAWidth->SetText("");
    edAHeight->SetText("");
    Model.ImgText.clear();
    ShowSizeNote("");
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
    ShowSizeNote("");

    // The extension follows the last "." of the whole path, folders included. A name the
    // screen has no reader for says which kinds it measures.
    const auto extension = images::SizeScreenExtension(path);
    const SizeReader reader = extension ? images::ReaderForExtension(*extension) : SizeReader::None;
    if (reader == SizeReader::None) {
        platform::MessageBox(this, path + "\n" + ImageSizes::kMeasuredKinds, gfx::kImageCannotBeDetermined,
                             platform::MessageButtons::Ok);
        return;
    }
    const auto image = images::MeasureShownImage(reader, path);
    if (image) {
        const base::Size size = image->Info.Displayed;
        edAWidth->SetText(std::to_string(size.Width));
        edAHeight->SetText(std::to_string(size.Height));
        Model.ImgText = images::ImgMarkup(images::NamePart(path), size.Width, size.Height);
        ShowSizeNote(images::DisplayedSizeNote(*image));
    } else {
        platform::MessageBox(this, path, gfx::kImageCannotBeDetermined, platform::MessageButtons::Ok);
    }
}

void TfoAImageSize::ShowSizeNote(const std::string& note) {
    Model.SizeNote = note;
    // The stored size stays on one line: where the note must break, it breaks before it. A
    // screen reader is given the note's own spaces.
    std::string shown;
    const std::size_t stored = note.find(" (");
    for (std::size_t i = 0; i < note.size(); ++i)
        shown += note[i] == ' ' && stored != std::string::npos && i > stored ? "\u00a0" : std::string(1, note[i]);
    laASizeNote->SetCaption(shown);
    laASizeNote->setAccessibleName(QString::fromStdString(note));
    laASizeNote->setVisible(!note.empty());
    const int grow = note.empty() ? 0 : ImageSizes::kNoteHeight;
    buAMenu->move(buAMenu->x(), ImageSizes::kButtonsTop + grow);
    Button1->move(Button1->x(), ImageSizes::kButtonsTop + grow);
    if (ClientHeight() != ImageSizes::kClientHeight + grow)
        SetClientSize(ClientWidth(), ImageSizes::kClientHeight + grow);
}

// A dropped file is measured as if it had been chosen in the dialog.
void TfoAImageSize::FormDropFiles(const std::vector<std::string>& files) {
    if (auto path = common::OneDroppedFile(*this, files)) MeasureFile(*path);
}

void TfoAImageSize::buAMenuClick() { common::GoTo(*this, common::ScreenId::Start); }

void TfoAImageSize::Button1Click() { platform::App::Terminate(); }

// Nothing measured, nothing copied: the clipboard keeps what it held.
void TfoAImageSize::buACopyImgClick() {
    if (!Model.ImgText.empty()) platform::Clipboard::SetText(Model.ImgText);
}
