#include "images/screens/ImageDisplay.h"

#include <filesystem>
#include <system_error>

#include <QPointer>

#include "common/Common.h"
#include "images/core/HeaderReaders.h"
#include "images/core/ImageNames.h"
#include "images/core/ViewerPage.h"
#include "images/screens/MeasureFile.h"
#include "io/ProgramFolders.h"
#include "platform/App.h"
#include "platform/Dialogs.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/Shell.h"

namespace ImageDisplay {

std::string PageFolder() { return io::ProgramScratchFolder(io::FolderEnvironment::FromProcess()).value_or(""); }

namespace {

const char* const kCannotCreateTemporaryFile = "Cannot create temporary file ";
const char* const kNoImagesSelected = "No images selected";

const char* const kImageFilter = "All images (*.jpg, *.jpeg, *.gif, *.png)|*.jpg;*.jpeg;*.gif;*.png|"
                                 "Web images (*.webp, *.avif, *.heic, *.heif, *.jxl, *.svg, *.apng)|"
                                 "*.webp;*.avif;*.heic;*.heif;*.jxl;*.svg;*.apng|"
                                 "JPEG's (*.jpg,*.jpeg)|*.jpg;*.jpeg|"
                                 "GIF's (*.gif)|*.gif|"
                                 "PNG's (*.png)|*.png";

// The file's size in bytes as decimal text, empty when it cannot be found.
std::string SizeText(const std::string& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    return error ? std::string() : std::to_string(size);
}

// Width and height by the name's extension; 0 x 0 for a GIF that cannot be read and a GIF or
// PNG whose size cannot be found. A JPEG that libjpeg cannot parse, or a JPEG or PNG that
// cannot be opened (or is not a regular file), raises its error.
images::ImageSize Measure(const std::string& path, const std::string& name) {
    const images::SizeReader reader = images::ViewerReaderForExtension(images::ViewerExtension(name));
    if (reader == images::SizeReader::None) return {};
    return images::MeasureFile(reader, path);
}

}  // namespace
}  // namespace ImageDisplay

TfoCShowImages::TfoCShowImages() : platform::Form("foCShowImages", "Display JPEG and GIF images", 200, 108, 284, 106) {
    AcceptFileDrops();
}

void TfoCShowImages::FormCreate() { SetColor(common::kScreenBackground); }

void TfoCShowImages::buCSelectFilesClick() {
    using namespace ImageDisplay;
    platform::OpenOptions odCInFiles;
    odCInFiles.Title = "Select image files to display";
    odCInFiles.Filter = kImageFilter;
    odCInFiles.DefaultExt = "jpg";
    odCInFiles.MultiSelect = true;
    const auto chosen = platform::CurrentDialogs().ExecuteOpen(this, odCInFiles);
    if (!chosen) return;
    ShowFiles(*chosen);
}

// Dropped files make the page as if they had been chosen in the dialog.
void TfoCShowImages::FormDropFiles(const std::vector<std::string>& files) { ShowFiles(files); }

void TfoCShowImages::ShowFiles(const std::vector<std::string>& chosen) {
    using namespace ImageDisplay;
    const std::vector<std::string>* files = &chosen;
    if (files->empty()) {
        platform::MessageBox(this, "No images to display", kNoImagesSelected, platform::MessageButtons::Ok);
        return;
    }
    const std::string pageFolder = PageFolder();
    if (pageFolder.empty()) {
        // No folder of ours can be written: say where the page would have gone.
        platform::MessageBox(this,
                             kCannotCreateTemporaryFile + Model.TempFileName + " in the cache folder, " +
                                 "$XDG_RUNTIME_DIR or the temporary folder",
                             kNoImagesSelected, platform::MessageButtons::Ok);
        return;
    }
    Model.TempFilePath = pageFolder + Model.TempFileName;
    const std::string folder = images::FolderPart(files->front());

    // The page as far as it has come goes to the file, also when measuring an image fails.
    std::string page = images::PageHead(folder);
    auto writePage = [&] {
        try {
            platform::WriteFileAtomically(Model.TempFilePath,
                                          {reinterpret_cast<const std::uint8_t*>(page.data()), page.size()});
            return true;
        } catch (const platform::Error&) {
            platform::MessageBox(this, kCannotCreateTemporaryFile + Model.TempFilePath, kNoImagesSelected,
                                 platform::MessageButtons::Ok);
            return false;
        }
    };
    for (const std::string& path : *files) {
        const std::string name = images::NamePart(path);
        const std::string sizeText = SizeText(path);
        images::ImageSize size;
        try {
            size = Measure(path, name);
        } catch (const platform::Error&) {
            if (writePage()) throw;
            return;
        }
        page += images::PageImageBlock(folder, name, size.Width, size.Height, sizeText);
    }
    page += images::PageEnd();
    if (!writePage()) return;
    Model.TempFileWritten = true;
    // The screen lives for the whole run; the guard only matters to tests that destroy it.
    QPointer<TfoCShowImages> screen(this);
    platform::OpenWithAssociatedProgram(Model.TempFilePath, [screen, page = Model.TempFilePath] {
        if (!screen) return;
        platform::MessageBox(screen, "No browser could be started to show the page " + page,
                             "No browser could be started", platform::MessageButtons::Ok);
    });
}

void TfoCShowImages::CheckDelete() {
    if (!Model.TempFileWritten) return;
    const auto answer = platform::MessageBox(this, "Save temporary file " + Model.TempFilePath + " ?",
                                             "Save temporary file ?", platform::MessageButtons::YesNo);
    // Yes keeps the page where it is, until the next page replaces it.
    if (answer == platform::MessageAnswer::No) {
        std::error_code error;
        std::filesystem::remove(Model.TempFilePath, error);
    }
    Model.TempFileWritten = false;
}

void TfoCShowImages::buCMainMEnuClick() {
    CheckDelete();
    common::GoTo(*this, common::ScreenId::Start);
}

void TfoCShowImages::buCQuitClick() {
    CheckDelete();
    platform::App::Terminate();
}

void TfoCShowImages::FormClose() {
    CheckDelete();
    platform::App::Terminate();
}
