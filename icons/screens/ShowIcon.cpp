/*
 * Lists the icons of a chosen or dropped file in a one-row grid and lets the selected one be
 * copied, saved, composed into a bevelled button image or made into a favicon set. The system list
 * and the folder search put a path in od8FileName and run GetIcons, which opens the dialog on it;
 * a dropped file skips the dialog, and both routes meet in ListIcons. ListIcons fills il8Icons and
 * Model, which the other handlers then work from. A new selection reaches Model.ChosenIcon when
 * the grid loses focus, so several handlers hand the focus back to it.
 */
#include "icons/screens/ShowIcon.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "colour/core/ColourHex.h"
#include "common/Common.h"
#include "icons/core/FaviconRun.h"
#include "icons/core/IconFileView.h"
#include "icons/core/IcoWriter.h"
#include "icons/core/IconPng.h"
#include "icons/core/IconReader.h"
#include "icons/core/IconSearch.h"
#include "icons/core/WinePaths.h"
#include "icons/screens/FaviconFolder.h"
#include "io/FolderListing.h"
#include "platform/App.h"
#include "platform/Dialogs.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/Services.h"
#include "platform/Shell.h"

namespace {

// The desktop's button-face colour.
constexpr TColor kBtnFace = clSilver;

// The decoder is built on the first call and then shared, so listing, saving and measuring icons
// decode PNG data the same way. A function-local static lives until the program ends, which keeps
// the returned reference valid.
const icons::PngDecoder& Png() {
    static const icons::PngDecoder png = icons::PngDecoder(icons::DecodePng);
    return png;
}

// The numbers follow the rows of lb8Bevels: 0 None, 1 Raised, 2 Lowered. Reordering that list
// without changing this mapping would apply the wrong bevel.
platform::Bevel BevelOfIndex(int index) {
    return index == 1 ? platform::Bevel::Raised : index == 2 ? platform::Bevel::Lowered : platform::Bevel::None;
}

// A list with nothing selected reports a negative index. Raising it to 0 makes the callers work
// with the first row; -1 would give lb8SizeClick a bevel width of 0.
int Index(const platform::ListBox* list) { return std::max(0, list->ItemIndex()); }

}  // namespace

platform::TFont Tfo8Icons::NarrowerFont() {
    platform::TFont narrower;
    narrower.Height = 10;
    return narrower;
}

platform::TFont Tfo8Icons::CourierFont() {
    platform::TFont courier;
    courier.Name = "Courier";
    courier.Height = 11;
    return courier;
}

bool Tfo8Icons::SystemFileExists(const std::string& entry) const {
    return icons::SystemFileExists(Model.WinePrefix, Model.DrivePrefix, entry);
}

std::string Tfo8Icons::NativePath(const std::string& path) const { return icons::NativePath(Model.WinePrefix, path); }

Tfo8Icons::Tfo8Icons() : platform::Form("fo8Icons", "32 pixel Icon extraction", 200, 98, 221, 296) {
    AcceptFileDrops();
}

// The Wine prefix has to be found first, because the Windows drive prefix and the chooser's drives
// are both derived from it. ColourRequested has to be false before FormShow reads it, or the panel
// would take a colour nobody had picked.
void Tfo8Icons::FormCreate() {
    Model.WinePrefix = icons::FindWinePrefix();
    Model.DrivePrefix = icons::WindowsDrivePrefix(Model.WinePrefix);
    std::vector<platform::Drive> drives;
    for (auto& d : icons::ChooserDrives(Model.WinePrefix, platform::HomeFolder()))
        drives.push_back({d.Label, d.Folder});
    dc8Drive->SetDrives(drives);

    Model.IconCount = 0;
    Model.IconChosen = false;
    Model.GridPainted = false;
    Model.FileListShown = false;
    clearbuttons();
    ed8FileName->hide();
    Model.ColourRequested = false;
    SetColor(common::kScreenBackground);
    lb8FileList->hide();
    ClearSearch();
}

// The rows of lb8Found and FoundNames are emptied together, because a row's number serves as the
// index into FoundNames. SearchFolder is left alone: lb8FoundClick still needs it after this call.
void Tfo8Icons::ClearSearch() {
    for (QWidget* w : std::initializer_list<QWidget*>{dl8Folders, dc8Drive, bu8Search, bu8Cancel, lb8Found}) w->hide();
    lb8Found->clear();
    Model.FoundNames.clear();
}

// The composed button is drawn straight on the form and no control holds it, so it has to be
// painted over by hand. With the panel at x 12, y 165 the filled area runs from 72 to 132 across
// and from 165 to 285 down. The widest choice, bevel width 4 and border 3, needs 32 + 2 * (2 * 4 +
// 3) = 54 pixels, which fits in the 60.
void Tfo8Icons::clearimage() {
    const int l = pa8IconButton->x(), t = pa8IconButton->y();
    Canvas.Brush = {common::kScreenBackground, platform::BrushStyle::Solid};
    Canvas.FillRect(l + 60, t, l + 120, t + 120);
}

void Tfo8Icons::ClearMenues() {
    lb8Border->hide();
    lb8Size->hide();
    lb8Bevels->hide();
}

// Leaves the button mode and resets the panel's bevels and border. bu8MakeButton is hidden too, so
// a caller that stays with the listed icons shows it again afterwards, and a caller that enters
// the mode sets ButtonMode after this call, not before.
void Tfo8Icons::clearbuttons() {
    bu8MakeButton->hide();
    pa8IconButton->hide();
    ClearMenues();
    pa8Options->hide();
    pa8IconButton->SetBevelWidth(1);
    pa8IconButton->SetBevelInner(platform::Bevel::Raised);
    pa8IconButton->SetBevelOuter(platform::Bevel::Raised);
    pa8IconButton->SetBorderWidth(0);
    Model.ButtonMode = false;
    clearimage();
}

// The images in il8Icons and IconCount are kept until ListIcons removes them. PictureShown has to
// fall here, since ListIcons does not reset it for a file with icons and bu8FaviconClick would
// then take that file for a picture.
void Tfo8Icons::ClearForAnotherFile() {
    ClearSearch();
    Model.GridPainted = false;
    sg8Icons32->hide();
    ed8FileName->hide();
    Model.IconChosen = false;
    clearbuttons();
    HideIconActions();
    Model.PictureShown = false;
    Model.ShownIcons.clear();
}

// The screen is cleared before the dialog opens, so cancelling leaves it empty instead of showing
// the former icons. The path in od8FileName is only a proposal; the one the user accepts is
// listed.
void Tfo8Icons::GetIcons() {
    if (Model.FileListShown) lb8FileList->hide();
    ClearForAnotherFile();

    platform::OpenOptions options;
    options.Filter = icons::kIconOpenFilter;
    options.FileName = NativePath(od8FileName);
    auto chosen = platform::CurrentDialogs().ExecuteOpen(this, options);
    if (!chosen || chosen->empty()) return;
    ListIcons(chosen->front());
}

// A dropped file is listed as if it had been chosen in the open dialog.
void Tfo8Icons::FormDropFiles(const std::vector<std::string>& files) {
    // With no path the method returns before anything is cleared, so the icons already listed
    // stay.
    const auto path = common::OneDroppedFile(*this, files);
    if (!path) return;
    if (Model.FileListShown) lb8FileList->hide();
    Model.FileListShown = false;
    ClearForAnotherFile();
    ListIcons(*path);
}

// Expects ClearForAnotherFile to have run: the early returns for an undrawable picture or a file
// without icons rely on the grid and its action buttons being hidden already.
void Tfo8Icons::ListIcons(const std::string& path) {
    Model.IconFileName = path;
    od8FileName = Model.IconFileName;
    ed8FileName->SetText(Model.IconFileName);
    ed8FileName->show();

    // Deleting from the end keeps the numbers of the remaining images from shifting. With 3 icons
    // the loop deletes 2, 1 and 0 and leaves IconCount at 0.
    while (Model.IconCount > 0) {
        il8Icons.Delete(Model.IconCount - 1);
        --Model.IconCount;
        sg8Icons32->SetCol(Model.IconCount);
    }
    il8Icons.Clear();

    icons::IconFileView view = icons::ViewIconFile(Model.IconFileName, Png());
    // An SVG or PNG picture is shown as one icon, the source of a favicon set.
    if (view.Kind == icons::IconFileKind::Picture) {
        if (!ShowPicture(view.Bytes)) {
            platform::MessageBox(this, Model.IconFileName, icons::kPictureNotDrawn, platform::MessageButtons::Ok);
            Model.GridPainted = false;
        }
        return;
    }
    Model.IconCount = view.Count;
    if (view.Kind == icons::IconFileKind::Nothing) {
        platform::MessageBox(this, Model.IconFileName, icons::kNoIconsInFile, platform::MessageButtons::Ok);
        Model.GridPainted = false;
        return;
    }

    sg8Icons32->SetColCount(0);
    // Column 0 is the choice until the grid loses focus with another one selected.
    Model.ChosenIcon = 0;
    const icons::IconGridShape grid = icons::GridShapeFor(Model.IconCount);
    sg8Icons32->SetScrollBars(grid.Scrolls ? platform::GridScrollBars::Horizontal : platform::GridScrollBars::None);
    sg8Icons32->SetSize(grid.Width, grid.Height);
    // The columns follow the counted icons, while images are added just for those in view.Images.
    // Where there are fewer images the last columns stay blank, and the handlers test for that.
    sg8Icons32->SetColCount(Model.IconCount);
    for (const base::ArgbImage& icon : view.Images) il8Icons.AddIcon(platform::ToQImage(icon));
    Model.ShownIcons = std::move(view.Columns);

    ShowIconControls();
}

void Tfo8Icons::HideIconActions() {
    bb8copy->hide();
    bb8CopyToFile->hide();
    bu8Favicon->hide();
}

// The grid gets the focus on purpose: a later move to an action button takes it away, and
// sg8Icons32Exit then records the selected column, which bb8copyClick requires.
void Tfo8Icons::ShowIconControls() {
    sg8Icons32->show();
    sg8Icons32->raise();
    Model.GridPainted = true;
    sg8Icons32->SetFocus();
    bb8CopyToFile->show();
    bb8copy->show();
    bu8MakeButton->show();
    // Only the visibility changes. During a favicon run the button can appear here but stays
    // disabled until FaviconFinished.
    bu8Favicon->show();
}

// The drawing is tried first, so a failure leaves Model and the image list untouched. On success
// the picture takes the place of a file with one icon: IconCount is 1, so the next ListIcons
// deletes its image like any other. PictureSide is measured from the original bytes, because
// Picture is already drawn at the icon width.
bool Tfo8Icons::ShowPicture(const std::vector<std::uint8_t>& bytes) {
    auto picture = platform::DrawPicture(bytes, il8Icons.Width());
    if (!picture) return false;
    Model.Picture = std::move(*picture);
    Model.PictureShown = true;
    Model.PictureSide = icons::PictureSide(bytes);
    Model.IconCount = 1;
    Model.ChosenIcon = 0;
    Model.ShownIcons = {0};
    il8Icons.AddIcon(platform::ToQImage(Model.Picture));
    sg8Icons32->SetColCount(0);
    sg8Icons32->SetScrollBars(platform::GridScrollBars::None);
    sg8Icons32->SetSize(il8Icons.Width() + 4, il8Icons.Height() + 4);
    sg8Icons32->SetColCount(1);
    ShowIconControls();
    return true;
}

void Tfo8Icons::bu8FindClick() { GetIcons(); }

// Column and image numbers are the same; the row is ignored because the grid has just one.
void Tfo8Icons::sg8Icons32DrawCell(platform::Canvas& canvas, int col, int, const base::Rect& rect) {
    il8Icons.Draw(canvas, rect.Left, rect.Top, col);
}

void Tfo8Icons::sg8Icons32Exit() {
    Model.ChosenIcon = sg8Icons32->Col();
    Model.IconChosen = true;
}

// Returning to the grid ends the button mode, since another icon may now be selected and the
// composed image would no longer match it.
void Tfo8Icons::sg8Icons32Enter() {
    if (!Model.ButtonMode) return;
    clearbuttons();
    bu8MakeButton->show();
}

// The grid is not hidden but covered by the raised list, so the actions on its icons are taken
// away meanwhile.
void Tfo8Icons::bb8ListClick() {
    clearbuttons();
    HideIconActions();
    ClearSearch();
    lb8FileList->setGeometry(6, 43, 200, 125);
    // An entry whose file the Windows drive does not hold is shown in grey.
    for (int i = 0; i < lb8FileList->Count(); ++i)
        lb8FileList->SetItemGreyed(i, !SystemFileExists(lb8FileList->Item(i)));
    lb8FileList->show();
    lb8FileList->raise();
    Model.FileListShown = true;
}

void Tfo8Icons::lb8FileListClick() {
    const int index = lb8FileList->ItemIndex();
    if (index < 0) return;
    // Without a Windows drive, or without the file, the open dialog would only end in "File
    // not found": the user is told why at once, and nothing else happens.
    if (!Model.WinePrefix) {
        platform::MessageBox(this, icons::kNoWindowsFolder, "Tintmill", platform::MessageButtons::Ok);
        return;
    }
    if (!SystemFileExists(lb8FileList->Item(index))) {
        platform::MessageBox(this, NativePath(Model.DrivePrefix + lb8FileList->Item(index)), "File not found",
                             platform::MessageButtons::Ok);
        return;
    }
    // The list closes only after both checks pass, so after a refusal another entry can be picked.
    lb8FileList->hide();
    Model.FileListShown = false;
    od8FileName = Model.DrivePrefix + lb8FileList->Item(index);
    GetIcons();
}

void Tfo8Icons::bb8DirectoryClick() {
    clearbuttons();
    HideIconActions();
    sg8Icons32->hide();
    // The flag has to fall with the hidden grid, or bu8MainMenuClick would try to give it the
    // focus.
    Model.GridPainted = false;
    lb8FileList->hide();
    lb8Found->hide();
    ed8FileName->hide();
    // The search starts in the user's home folder; the drive chooser leads elsewhere.
    const std::string home = platform::HomeFolder();
    dc8Drive->ShowDriveOf(home);
    dl8Folders->SetDirectory(home);
    for (QWidget* w : std::initializer_list<QWidget*>{dl8Folders, dc8Drive, bu8Cancel, bu8Search}) {
        w->show();
        w->raise();
    }
}

void Tfo8Icons::bu8SearchClick() {
    ClearSearch();
    common::ShowMessagePopup("Searching for files");
    struct PopupGuard {
        ~PopupGuard() { common::HideMessagePopup(); }
    };
    {
        // The guard takes the popup down at the end of this block, also when the search throws, so
        // it is gone before the results or the message box appear.
        PopupGuard guard;
        Model.SearchFolder = dl8Folders->Directory();
        std::vector<std::string> entries;
        for (const icons::FoundFile& f : icons::FindIconFiles(Model.SearchFolder)) {
            entries.push_back(icons::FoundEntry(f.Count, f.Name));
            Model.FoundNames.push_back(f.Name);
        }
        lb8Found->SetItems(entries);
    }
    if (!Model.FoundNames.empty()) {
        lb8Found->show();
        lb8Found->raise();
        bu8Cancel->show();
    } else {
        platform::MessageBox(this, "No files found containing icons", "Tintmill", platform::MessageButtons::Ok);
    }
}

void Tfo8Icons::lb8FoundClick() {
    const int index = lb8Found->ItemIndex();
    if (index < 0 || index >= static_cast<int>(Model.FoundNames.size())) return;
    lb8Found->hide();
    // The name is copied because ClearSearch empties FoundNames; a reference into it would dangle
    // by the time the path is joined.
    const std::string name = Model.FoundNames[static_cast<std::size_t>(index)];
    ClearSearch();
    od8FileName = io::JoinPath(Model.SearchFolder, name);
    GetIcons();
}

void Tfo8Icons::bu8CancelClick() { ClearSearch(); }

void Tfo8Icons::bb8copyClick() {
    if (!Model.IconChosen) return;
    const QImage icon = il8Icons.GetIcon(Model.ChosenIcon);
    // A column whose icon was skipped has no image: there is nothing to copy.
    if (icon.isNull()) return;
    platform::Bitmap bitmap(icon.width(), icon.height());
    bitmap.Canvas.Draw(0, 0, icon);
    platform::Clipboard::Assign(bitmap);
    sg8Icons32->SetFocus();
}

void Tfo8Icons::bu8MainMenuClick() {
    if (Model.GridPainted) sg8Icons32->SetFocus();
    common::GoTo(*this, common::ScreenId::Start);
}

void Tfo8Icons::bu8quitClick() {
    il8Icons.Clear();
    ClearSearch();
    platform::App::Terminate();
}

void Tfo8Icons::FormClose() {
    il8Icons.Clear();
    ClearSearch();
    platform::Form::FormClose();
}

// ---- Icon buttons

void Tfo8Icons::bu8MakeButtonClick() {
    pa8IconButton->SetColor(kBtnFace);
    // This hides the panel and bu8MakeButton and clears ButtonMode, so the lines that show them
    // and set the flag have to follow it. Its bevel width 1 and border 0 match row 0 of the two
    // lists.
    clearbuttons();
    bu8MakeButton->show();
    lb8Size->SetItemIndex(0);
    Model.InnerBevelChoice = 1;
    Model.OuterBevelChoice = 1;
    pa8IconButton->show();
    // A 32 pixel icon with two bevels of width 1 on either side: 32 + 2 * 2 * 1 = 36.
    pa8IconButton->SetSize(36, 36);
    pa8IconButton->SetBevelInner(platform::Bevel::Raised);
    pa8IconButton->SetBevelOuter(platform::Bevel::Raised);
    lb8Border->SetItemIndex(0);
    pa8Options->show();
    ClearMenues();
    pa8IconButton->SetCaption("Click");
    ed8FileName->show();
    Model.ButtonMode = true;
}

// One option list open at a time, over the others, taking the keys.
void Tfo8Icons::ShowMenu(platform::ListBox* list) {
    ClearMenues();
    list->show();
    list->raise();
    list->SetFocus();
}

void Tfo8Icons::bb8BorderClick() { ShowMenu(lb8Border); }

void Tfo8Icons::bb8BevelWidthClick() { ShowMenu(lb8Size); }

// One list serves both bevels: EditingBevel tells lb8BevelsClick which of them the picked row is
// for.
void Tfo8Icons::bb8InnerBevelClick() {
    lb8Bevels->SetItemIndex(Model.InnerBevelChoice);
    Model.EditingBevel = icons::BevelEdit::Inner;
    ShowMenu(lb8Bevels);
}

void Tfo8Icons::bb8OuterBevelClick() {
    lb8Bevels->SetItemIndex(Model.OuterBevelChoice);
    Model.EditingBevel = icons::BevelEdit::Outer;
    ShowMenu(lb8Bevels);
}

// Row 0 stands for width 1, hence the + 1. Row 2 with border row 1 gives bevel width 3 and border
// 1, so paintpanel later puts the icon at 2 * 3 + 1 = 7. The old composed image no longer fits and
// is wiped.
void Tfo8Icons::lb8SizeClick() {
    clearimage();
    const int side = icons::IconButtonSide(Index(lb8Size), Index(lb8Border));
    pa8IconButton->SetSize(side, side);
    pa8IconButton->SetBevelWidth(Index(lb8Size) + 1);
    pa8IconButton->SetCaption("Click");
}

void Tfo8Icons::lb8BorderClick() {
    clearimage();
    pa8IconButton->SetBorderWidth(Index(lb8Border));
    const int side = icons::IconButtonSide(Index(lb8Size), Index(lb8Border));
    pa8IconButton->SetSize(side, side);
    pa8IconButton->SetCaption("Click");
}

void Tfo8Icons::lb8BevelsClick() {
    clearimage();
    const int index = Index(lb8Bevels);
    if (Model.EditingBevel == icons::BevelEdit::Inner) {
        pa8IconButton->SetBevelInner(BevelOfIndex(index));
        Model.InnerBevelChoice = index;
    } else {
        pa8IconButton->SetBevelOuter(BevelOfIndex(index));
        Model.OuterBevelChoice = index;
    }
    pa8IconButton->SetCaption("Click");
}

// Both the return target and the flag are set before the screen changes, because FormShow acts on
// the flag when this screen comes back.
void Tfo8Icons::bb8GetColourClick() {
    common::TheHandOff().ReturnTo = common::ReturnTarget::IconScreen;
    ClearMenues();
    Model.ColourRequested = true;
    common::GoTo(*this, common::ScreenId::All);
}

// Back from the 24-bit colour screen: the button's face takes the colour it handed off.
void Tfo8Icons::FormShow() {
    if (!Model.ColourRequested) return;
    pa8IconButton->SetColor(colour::ColourHexToTColor(common::TheHandOff().HandOffFore));
    pa8IconButton->SetCaption("Click");
    Model.ColourRequested = false;
}

// The caption is removed and the panel repainted before paintpanel captures its look; otherwise
// the word would end up in the image.
void Tfo8Icons::pa8IconButtonClick() {
    pa8IconButton->SetCaption("");
    pa8IconButton->Repaint();
    paintpanel();
    ClearMenues();
}

// The panel's face and the icon are composed in a bitmap, then drawn 60 pixels right of the panel.
// The icon's offset skips two bevels and the border: bevel width 2 and border 3 give 7. Without an
// image for the column the bare face is drawn.
void Tfo8Icons::paintpanel() {
    clearimage();
    const QImage icon = il8Icons.GetIcon(Model.ChosenIcon);
    const int side = icons::IconButtonSide(Index(lb8Size), Index(lb8Border));
    platform::Bitmap bitmap(side, side);
    pa8IconButton->PaintTo(bitmap.Canvas, 0, 0);
    const int at = 2 * pa8IconButton->BevelWidth() + pa8IconButton->BorderWidth();
    if (!icon.isNull()) bitmap.Canvas.Draw(at, at, icon);
    Canvas.Draw(pa8IconButton->x() + 60, pa8IconButton->y(), bitmap.Image());
}

// Reads the pixels back from the form, so paintpanel must have drawn since the last clearimage;
// otherwise the area holds just the background.
std::unique_ptr<platform::Bitmap> Tfo8Icons::MakeBitmapImage() {
    const int side = pa8IconButton->width();
    const int left = pa8IconButton->x() + 60, top = pa8IconButton->y();
    auto bitmap = std::make_unique<platform::Bitmap>(side, side);
    bitmap->Canvas.CopyRect(0, 0, side, side, Surface(), left, top, left + side, top + side);
    return bitmap;
}

void Tfo8Icons::bb8ClipboardButtonClick() {
    auto bitmap = MakeBitmapImage();
    platform::Clipboard::Assign(*bitmap);
}

void Tfo8Icons::bb8FileButtonClick() {
    platform::SaveOptions options;
    options.Filter = "Bitmap image (*.bmp)|*.bmp";
    options.DefaultExt = "bmp";
    options.OverwritePrompt = false;
    auto path = platform::CurrentDialogs().ExecuteSave(this, options);
    if (!path) return;
    if (!common::CheckFileExtension(*path, this)) return;
    auto bitmap = MakeBitmapImage();
    bitmap->SaveToFile(*path);
    ShowWritten(*path);
}

// ---- Icon saving

void Tfo8Icons::bb8CopyToFileClick() {
    platform::SaveOptions options;
    options.Filter = "Icon file (*.ico)|*.ico";
    options.DefaultExt = "ico";
    options.OverwritePrompt = true;
    auto path = platform::CurrentDialogs().ExecuteSave(this, options);
    if (!path) return;
    if (!common::CheckFileExtension(*path, this)) {
        sg8Icons32->SetFocus();
        return;
    }
    // A picture's icon is its drawing at the icon size; a file's is read again from the file,
    // not taken from the image list.
    const auto icon = icons::IconToSave(Model, Png());
    // An icon that cannot be read ends the save here, before the target file is touched.
    if (!icon) throw platform::Error(icon.Error());
    platform::WriteFileAtomically(*path, icons::WriteIco16(*icon));
    ShowWritten(*path);
    sg8Icons32->SetFocus();
}

// ---- The favicon set

void Tfo8Icons::bu8FaviconClick() {
    if (Model.FaviconRunning || !Model.GridPainted) return;
    // Stays empty for a picture, which is how FaviconSourceSide tells the two cases apart.
    std::optional<int> icon;
    if (!Model.PictureShown) {
        // A column past the icons that decoded shows nothing: there is no icon to make a set of.
        icon = icons::IconOfColumn(Model, sg8Icons32->Col());
        if (!icon) return;
    }
    const auto target = icons::AskFaviconTarget(this, FaviconSourceSide(icon));
    if (!target) return;
    // Set before the start, so that FaviconFinished has the last word on it. The folder is kept in
    // Model because target is gone by the time the program ends.
    Model.FaviconRunning = true;
    Model.FaviconFolder = target->Folder;
    bu8Favicon->setEnabled(false);
    favicon_.Start(
        icons::FaviconProgramPath(Model.FaviconProgram),
        icons::FaviconArguments(Model.IconFileName, target->Folder, icon, target->Enlarge), {},
        [this](int status, const std::string& out, const std::string& err) { FaviconFinished(status, out, err); });
}

int Tfo8Icons::FaviconSourceSide(std::optional<int> icon) const {
    return icon ? icons::LargestIconSide(Model.IconFileName, *icon, Png()) : Model.PictureSide;
}

// The flag and the button are restored before the outcome is shown and whatever the status is, so
// a failed run does not block the next one.
void Tfo8Icons::FaviconFinished(int status, const std::string& out, const std::string& err) {
    Model.FaviconRunning = false;
    bu8Favicon->setEnabled(true);
    icons::ShowFaviconOutcome(this, status, out, err, Model.FaviconFolder);
}
