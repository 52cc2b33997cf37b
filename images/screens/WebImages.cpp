/*
 * Gathers image paths from a dialog or a drop into Model.Images and hands them, with the four
 * typed settings, to a child program that writes the image sets. Make starts the child; its output
 * lines move the progress bar, and its end arrives in Finished, which keeps the markup for Copy.
 * Model.Running spans that time and makes Make and Clear return at once, so a second run cannot
 * start and the image list is not emptied under the first.
 */
#include "images/screens/WebImages.h"

#include "common/Common.h"
#include "images/core/ImageNames.h"
#include "images/core/ImageSet.h"
#include "platform/App.h"
#include "platform/Dialogs.h"
#include "platform/Error.h"
#include "platform/Services.h"

namespace {

const char* const kCaption = "Web images";
const char* const kFailedCaption = "Image set not made";
// The text before the bar is shown and the patterns after it do the matching, so a new extension
// goes in both lists.
const char* const kImageFilter =
    "All images (*.jpg, *.jpeg, *.png, *.webp, *.avif, *.heic, *.heif, *.jxl, *.gif, *.svg, *.bmp)|"
    "*.jpg;*.jpeg;*.png;*.webp;*.avif;*.heic;*.heif;*.jxl;*.gif;*.svg;*.bmp";
// The program that writes the sets; beside this one in the build and once installed.
const char* const kSetProgram = "tintmill-convert";

}  // namespace

TfoFWebImages::TfoFWebImages() : platform::Form("foFWebImages", kCaption, 220, 120, 384, 327) { AcceptFileDrops(); }

void TfoFWebImages::FormCreate() {
    SetColor(common::kScreenBackground);
    edFWidths->SetText(images::kDefaultWidths);
    edFFormats->SetText(images::kDefaultFormats);
    edFSizes->SetText(images::kDefaultSizes);
    pbFProgress->SetProgress(0, 1);
}

void TfoFWebImages::AddImages(const std::vector<std::string>& paths) {
    // The qualified name is needed, as plain AddImages would find this method. The list box is
    // then refilled from the model, which stays the one source of what is shown.
    images::AddImages(Model.Images, paths);
    lbFImages->SetItems(Model.Images);
}

void TfoFWebImages::buFOpenClick() {
    platform::OpenOptions odFImages;
    odFImages.Title = "Open images";
    odFImages.Filter = kImageFilter;
    odFImages.DefaultExt = "jpg";
    odFImages.MultiSelect = true;
    std::optional<std::vector<std::string>> files;
    // An error from the dialog counts as no choice made, and the list stays as it was.
    try {
        files = platform::CurrentDialogs().ExecuteOpen(this, odFImages);
    } catch (const platform::Error&) {
        return;
    }
    if (files) AddImages(*files);
}

void TfoFWebImages::FormDropFiles(const std::vector<std::string>& files) { AddImages(files); }

void TfoFWebImages::buFClearClick() {
    if (Model.Running) return;
    Model.Images.clear();
    lbFImages->SetItems(Model.Images);
}

void TfoFWebImages::buFMakeClick() {
    if (Model.Running) return;
    if (Model.Images.empty()) {
        platform::MessageBox(this, "Open or drop the images first", kCaption, platform::MessageButtons::Ok);
        return;
    }
    // Set before Start, so that Finished is what clears it, whenever it is called. The old markup
    // goes too, so Copy cannot hand out an earlier run's after this point.
    Model.Running = true;
    Model.FilesDone = 0;
    Model.FilesTotal = 0;
    Model.Markup.clear();
    pbFProgress->SetProgress(0, 1);
    const auto args = images::SrcsetArguments(Model.Images, edFWidths->Text(), edFFormats->Text(), edFSizes->Text(),
                                              edFFolder->Text());
    child_.Start(
        platform::ProgramFolder() + kSetProgram, args,
        [this](const std::string& line) {
            // Lines that do not parse as progress are passed over. A parsed pair of 3 and 12 sets
            // the bar to 3 of 12.
            if (const auto progress = images::ParseSetProgress(line)) {
                Model.FilesDone = progress->first;
                Model.FilesTotal = progress->second;
                pbFProgress->SetProgress(Model.FilesDone, Model.FilesTotal);
            }
        },
        [this](int status, const std::string& out, const std::string& err) { Finished(status, out, err); });
}

void TfoFWebImages::Finished(int status, const std::string& out, const std::string& err) {
    Model.Running = false;
    // Stored before the status is looked at; set only on success, it would leave Copy asking for
    // sets that a partly failed run did write.
    Model.Markup = out;
    if (status == 0) {
        pbFProgress->SetProgress(1, 1);
        const std::string folder = edFFolder->Text();
        // With no folder typed, the first image's own folder is shown. front() has an image to
        // give, because Make refuses an empty list and Clear does nothing during a run.
        ShowWritten(folder.empty() ? images::FolderPart(Model.Images.front()) : folder);
        return;
    }
    // The sets that were written keep their markup; the message says what went wrong.
    platform::MessageBox(this, status < 0 ? "The image set program could not be started" : images::SetFailureText(err),
                         kFailedCaption, platform::MessageButtons::Ok);
}

void TfoFWebImages::buFCopyClick() {
    if (Model.Markup.empty()) {
        platform::MessageBox(this, "Make the sets first", kCaption, platform::MessageButtons::Ok);
        return;
    }
    platform::Clipboard::SetText(Model.Markup);
}

void TfoFWebImages::buFMenuClick() { common::GoTo(*this, common::ScreenId::Start); }

void TfoFWebImages::buFQuitClick() { platform::App::Terminate(); }
