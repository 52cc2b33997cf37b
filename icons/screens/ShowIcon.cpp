#include "icons/screens/ShowIcon.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "colour/core/ColourHandOff.h"
#include "colour/core/ColourHex.h"
#include "common/Common.h"
#include "icons/core/IcoWriter.h"
#include "icons/core/IconPng.h"
#include "icons/core/IconReader.h"
#include "icons/core/IconSearch.h"
#include "icons/core/WinePaths.h"
#include "io/FileTexts.h"
#include "io/FolderListing.h"
#include "platform/App.h"
#include "platform/Dialogs.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/Services.h"
#include "platform/Shell.h"

Tfo8Icons* fo8Icons = nullptr;

namespace ShowIcon {

std::string IconFileName;
int IconCount = 0;
int ChosenIcon = 0;
bool IconChosen = false;
bool GridPainted = false;
bool FileListShown = false;
std::string DrivePrefix = "C:\\";
std::string SearchFolder;
bool ButtonMode = false;
bool ColourRequested = false;
int InnerBevelChoice = 0;
int OuterBevelChoice = 0;
bool EditingInnerBevel = false;

const std::vector<std::string> kSystemFiles = {
    "Windows\\Moricons.dll",       "Windows\\System\\Iconlib.dll", "Windows\\System\\Shell32.dll",
    "Windows\\System\\Pifmgr.dll", "Windows\\System\\Appwiz.cpl",  "Windows\\System\\Main.cpl",
    "Windows\\System\\Mmsys.cpl",  "Windows\\System\\Sysdm.cpl",   "Program Files\\Accessories\\Mspaint.exe",
};

namespace {

// The Wine prefix stands in for the Windows drive; found once at creation.
std::optional<std::filesystem::path> WinePrefix;
// The names behind the entries of lb8Found, in the same order.
std::vector<std::string> FoundNames;

// The desktop's button-face colour.
constexpr TColor kBtnFace = clSilver;

const char* const kOpenFilter =
    "All ( *.cpl, *.dll, *.exe, *.icl, *.ico )|*.cpl;*.dll;*.exe;*.icl;*.ico|Control panel applets (*.cpl)|*.cpl|"
    "Dynamic link libraries (*.dll)|*.dll|Executables (*.exe)|*.exe|Icon libraries (*.icl)|*.icl|"
    "Icon file (*.ico)|*.ico";

const icons::PngDecoder& Png() {
    static const icons::PngDecoder png = icons::PngDecoder(icons::DecodePng);
    return png;
}

QImage ToQImage(const icons::ArgbImage& icon) {
    QImage image(icon.Width, icon.Height, QImage::Format_ARGB32);
    for (int y = 0; y < icon.Height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < icon.Width; ++x) row[x] = icon.At(x, y);
    }
    return image;
}

// The pictures of the picture buttons, 16 x 16 on a transparent ground.
enum class Glyph { List, Folder, Colour, Border, BevelWidth, InnerBevel, OuterBevel };

QImage DrawGlyph(Glyph glyph) {
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    platform::Canvas c(&image);
    auto box = [&](int l, int t, int r, int b, TColor fill, TColor pen) {
        c.Brush = {fill, platform::BrushStyle::Solid};
        c.Pen.Color = pen;
        c.Rectangle(l, t, r, b);
    };
    auto bevel = [&](int l, int t, int r, int b, int width, TColor top, TColor bottom) {
        for (int i = 0; i < width; ++i) {
            c.Pen.Color = top;
            c.MoveTo(l + i, b - 1 - i);
            c.LineTo(l + i, t + i);
            c.LineTo(r - 1 - i, t + i);
            c.Pen.Color = bottom;
            c.LineTo(r - 1 - i, b - 1 - i);
            c.LineTo(l + i, b - 1 - i);
        }
    };
    switch (glyph) {
    case Glyph::List:
        box(2, 1, 14, 15, clWhite, clBlack);
        for (int y = 4; y < 13; y += 3) {
            c.MoveTo(4, y);
            c.LineTo(12, y);
        }
        break;
    case Glyph::Folder:
        box(1, 3, 7, 6, RGB(240, 200, 80), RGB(128, 96, 0));
        box(1, 5, 15, 14, RGB(240, 200, 80), RGB(128, 96, 0));
        break;
    case Glyph::Colour:
        box(1, 1, 8, 8, clRed, clBlack);
        box(8, 1, 15, 8, clLime, clBlack);
        box(1, 8, 8, 15, clBlue, clBlack);
        box(8, 8, 15, 15, clYellow, clBlack);
        break;
    case Glyph::Border:
        box(1, 1, 15, 15, clGray, clBlack);
        box(5, 5, 11, 11, clWhite, clBlack);
        break;
    case Glyph::BevelWidth:
        box(1, 1, 15, 15, clSilver, clSilver);
        bevel(1, 1, 15, 15, 4, clWhite, clGray);
        break;
    case Glyph::InnerBevel:
        box(1, 1, 15, 15, clSilver, clBlack);
        bevel(4, 4, 12, 12, 2, clWhite, clGray);
        break;
    case Glyph::OuterBevel:
        box(1, 1, 15, 15, clSilver, clSilver);
        bevel(1, 1, 15, 15, 2, clWhite, clGray);
        break;
    }
    return image;
}

platform::Bevel BevelOfIndex(int index) {
    return index == 1 ? platform::Bevel::Raised : index == 2 ? platform::Bevel::Lowered : platform::Bevel::None;
}

int Index(const platform::ListBox* list) { return std::max(0, list->ItemIndex()); }

const char* const kNoWindowsFolder =
    "No Windows folder was found. Tintmill looks for a Wine prefix in $WINEPREFIX, else ~/.wine.";

// Whether the Windows drive holds a system-list entry's file.
bool SystemFileExists(const std::string& entry) {
    if (!WinePrefix) return false;
    const std::string native = NativePath(DrivePrefix + entry);
    std::error_code error;
    return !icons::HasDriveLetter(native) && std::filesystem::is_regular_file(native, error);
}

}  // namespace

std::string NativePath(const std::string& path) {
    if (WinePrefix && icons::HasDriveLetter(path)) {
        if (auto resolved = icons::ResolveDosPath(*WinePrefix, path)) return resolved->string();
    }
    return path;
}

}  // namespace ShowIcon

using namespace ShowIcon;

Tfo8Icons::Tfo8Icons() : platform::Form("fo8Icons", "32 pixel Icon extraction", 200, 98, 221, 296) {
    using platform::PictureButton;
    bu8Find = new platform::Button(this, "bu8Find", "Extract Icons", 8, 8, 75, 25);
    platform::SetHint(bu8Find, "Click to extract icons from files");
    bb8List = new PictureButton(this, "bb8List", 94, 8, 25, 25, "view-list",
                                "List some system icon files - click file to process");
    bb8Directory = new PictureButton(this, "bb8Directory", 124, 8, 25, 25, "folder-open",
                                     "Find files containing icons in a folder");
    bb8copy = new PictureButton(this, "bb8copy", 153, 8, 25, 25, "edit-copy", "Copy image to clipboard");
    bb8CopyToFile = new PictureButton(this, "bb8CopyToFile", 178, 8, 25, 25, "document-save", "Copy icon to a file");

    AcceptFileDrops();
    sg8Icons32 = new platform::StringGrid(this, "sg8Icons32", 24, 43, 32, 52);
    sg8Icons32->SetDefaultColWidth(32);
    sg8Icons32->SetDefaultRowHeight(32);
    ed8FileName = new platform::Edit(this, "ed8FileName", 6, 102, 201, 21);
    ed8FileName->SetReadOnly(true);
    ed8FileName->SetShowsEnd(true);

    pa8Options = new platform::Panel(this, "pa8Options", 7, 128, 200, 30);
    bb8GetColour = new PictureButton(pa8Options, "bb8GetColour", 5, 5, 20, 20, "color-select",
                                     "Select colour from 24 bit colours");
    bb8Border = new PictureButton(pa8Options, "bb8Border", 30, 5, 20, 20, "format-border", "Select border width");
    bb8BevelWidth = new PictureButton(pa8Options, "bb8BevelWidth", 55, 5, 20, 20, "format-bevel", "Select bevel width");
    bb8InnerBevel = new PictureButton(pa8Options, "bb8InnerBevel", 80, 5, 20, 20, "format-inner",
                                      "Select inner bevel style");
    bb8OuterBevel = new PictureButton(pa8Options, "bb8OuterBevel", 105, 5, 20, 20, "format-outer",
                                      "Select outer bevel style");
    bb8ClipboardButton = new PictureButton(pa8Options, "bb8ClipboardButton", 143, 3, 25, 25, "edit-copy",
                                           "Copy icon button to clipboard");
    bb8FileButton = new PictureButton(pa8Options, "bb8FileButton", 168, 3, 25, 25, "document-save",
                                      "Copy icon button to bitmap file");

    pa8IconButton = new platform::Panel(this, "pa8IconButton", 12, 165, 36, 36);
    platform::SetHint(pa8IconButton, "Click to display complete button image");
    lb8Border = new platform::ListBox(this, "lb8Border", 125, 163, 17, 57);
    lb8Border->SetItems({"0", "1", "2", "3"});
    lb8Size = new platform::ListBox(this, "lb8Size", 143, 163, 17, 57);
    lb8Size->SetItems({"1", "2", "3", "4"});
    lb8Bevels = new platform::ListBox(this, "lb8Bevels", 161, 163, 49, 43);
    lb8Bevels->SetItems({"None", "Raised", "Lowered"});

    bu8MainMenu = new platform::Button(this, "bu8MainMenu", "Main menu", 8, 235, 65, 25);
    SetCancelButton(bu8MainMenu);
    platform::SetHint(bu8MainMenu, "Return to main menu");
    bu8MakeButton = new platform::Button(this, "bu8MakeButton", "Make button", 87, 235, 68, 25);
    platform::SetHint(bu8MakeButton, "Create a button image from the icon");
    bu8quit = new platform::Button(this, "bu8quit", "Quit", 168, 235, 35, 25);

    lb8FileList = new platform::ListBox(this, "lb8FileList", 6, 43, 200, 125);
    lb8FileList->SetItems(kSystemFiles);
    dc8Drive = new platform::DriveComboBox(this, "dc8Drive", 5, 40, 202);
    dl8Folders = new platform::DirectoryListBox(this, "dl8Folders", 5, 65, 202, 130);
    dc8Drive->SetDirList(dl8Folders);
    bu8Search = new platform::Button(this, "bu8Search", "Find files", 8, 200, 65, 25);
    platform::SetHint(bu8Search, "Find files containing icons in selected folder");
    bu8Cancel = new platform::Button(this, "bu8Cancel", "Cancel", 138, 200, 65, 25);
    platform::SetHint(bu8Cancel, "Cancel file search and display");
    lb8Found = new platform::ListBox(this, "lb8Found", 5, 40, 202, 150);
    platform::TFont courier;
    courier.Name = "Courier";
    courier.Height = 11;
    platform::SetControlFont(lb8Found, courier);
    // The stand-in for the designed font runs a little wider: one pixel smaller, "Lowered" and
    // the longest system path fit their lists whole.
    platform::TFont narrower;
    narrower.Height = 10;
    platform::SetControlFont(lb8Bevels, narrower);
    platform::SetControlFont(lb8FileList, narrower);

    bb8List->SetGlyph(DrawGlyph(Glyph::List));
    bb8Directory->SetGlyph(DrawGlyph(Glyph::Folder));
    bb8GetColour->SetGlyph(DrawGlyph(Glyph::Colour));
    bb8Border->SetGlyph(DrawGlyph(Glyph::Border));
    bb8BevelWidth->SetGlyph(DrawGlyph(Glyph::BevelWidth));
    bb8InnerBevel->SetGlyph(DrawGlyph(Glyph::InnerBevel));
    bb8OuterBevel->SetGlyph(DrawGlyph(Glyph::OuterBevel));

    for (QWidget* hidden : std::initializer_list<QWidget*>{bb8copy, bb8CopyToFile, sg8Icons32, lb8FileList, dc8Drive,
                                                           dl8Folders, bu8Search, bu8Cancel, lb8Found})
        hidden->hide();
}

void Tfo8Icons::FormCreate() {
    bu8Find->OnClick = [this] { bu8FindClick(); };
    bb8List->OnClick = [this] { bb8ListClick(); };
    lb8FileList->OnClick = [this] { lb8FileListClick(); };
    bb8Directory->OnClick = [this] { bb8DirectoryClick(); };
    bu8Search->OnClick = [this] { bu8SearchClick(); };
    lb8Found->OnClick = [this] { lb8FoundClick(); };
    bu8Cancel->OnClick = [this] { bu8CancelClick(); };
    sg8Icons32->OnDrawCell = [this](platform::Canvas& c, int col, int row, const QRect& r) {
        sg8Icons32DrawCell(c, col, row, base::Rect::FromSize(r.x(), r.y(), r.width(), r.height()));
    };
    sg8Icons32->OnEnter = [this] { sg8Icons32Enter(); };
    sg8Icons32->OnExit = [this] { sg8Icons32Exit(); };
    bb8copy->OnClick = [this] { bb8copyClick(); };
    bu8MainMenu->OnClick = [this] { bu8MainMenuClick(); };
    bu8quit->OnClick = [this] { bu8quitClick(); };
    bu8MakeButton->OnClick = [this] { bu8MakeButtonClick(); };
    pa8IconButton->OnClick = [this] { pa8IconButtonClick(); };
    bb8Border->OnClick = [this] { bb8BorderClick(); };
    bb8BevelWidth->OnClick = [this] { bb8BevelWidthClick(); };
    bb8InnerBevel->OnClick = [this] { bb8InnerBevelClick(); };
    bb8OuterBevel->OnClick = [this] { bb8OuterBevelClick(); };
    lb8Size->OnClick = [this] { lb8SizeClick(); };
    lb8Border->OnClick = [this] { lb8BorderClick(); };
    lb8Bevels->OnClick = [this] { lb8BevelsClick(); };
    bb8GetColour->OnClick = [this] { bb8GetColourClick(); };
    bb8ClipboardButton->OnClick = [this] { bb8ClipboardButtonClick(); };
    bb8FileButton->OnClick = [this] { bb8FileButtonClick(); };
    bb8CopyToFile->OnClick = [this] { bb8CopyToFileClick(); };

    // Only the drive of the Windows folder is used.
    WinePrefix = icons::FindWinePrefix();
    auto windows = icons::WindowsDirectory(WinePrefix);
    DrivePrefix = windows && !windows->empty() ? std::string(1, (*windows)[0]) + ":\\" : "C:\\";
    // The user's own folders first, then the Wine drives by their letters.
    std::vector<platform::Drive> drives{{"Home", platform::HomeFolder()}, {"File system", "/"}};
    for (const auto& d : icons::AvailableDrives(WinePrefix)) {
        if (d.Label == "/") continue;
        std::string letter = d.Label;
        for (char& c : letter) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        drives.push_back({letter, d.Folder.string()});
    }
    dc8Drive->SetDrives(drives);

    IconCount = 0;
    IconChosen = false;
    GridPainted = false;
    FileListShown = false;
    clearbuttons();
    ed8FileName->hide();
    ColourRequested = false;
    SetColor(colour::ScreenBackground);
    lb8FileList->hide();
    ClearSearch();
}

void Tfo8Icons::ClearSearch() {
    for (QWidget* w : std::initializer_list<QWidget*>{dl8Folders, dc8Drive, bu8Search, bu8Cancel, lb8Found}) w->hide();
    lb8Found->clear();
    FoundNames.clear();
}

void Tfo8Icons::clearimage() {
    const int l = pa8IconButton->x(), t = pa8IconButton->y();
    Canvas.Brush = {colour::ScreenBackground, platform::BrushStyle::Solid};
    Canvas.FillRect(l + 60, t, l + 120, t + 120);
}

void Tfo8Icons::ClearMenues() {
    lb8Border->hide();
    lb8Size->hide();
    lb8Bevels->hide();
}

void Tfo8Icons::clearbuttons() {
    bu8MakeButton->hide();
    pa8IconButton->hide();
    ClearMenues();
    pa8Options->hide();
    pa8IconButton->SetBevelWidth(1);
    pa8IconButton->SetBevelInner(platform::Bevel::Raised);
    pa8IconButton->SetBevelOuter(platform::Bevel::Raised);
    pa8IconButton->SetBorderWidth(0);
    ButtonMode = false;
    clearimage();
}

void Tfo8Icons::ClearForAnotherFile() {
    ClearSearch();
    GridPainted = false;
    sg8Icons32->hide();
    ed8FileName->hide();
    IconChosen = false;
    clearbuttons();
    bb8copy->hide();
    bb8CopyToFile->hide();
}

void Tfo8Icons::GetIcons() {
    if (FileListShown) lb8FileList->hide();
    ClearForAnotherFile();

    platform::OpenOptions options;
    options.Filter = kOpenFilter;
    options.FileName = NativePath(od8FileName);
    auto chosen = platform::CurrentDialogs().ExecuteOpen(this, options);
    if (!chosen || chosen->empty()) return;
    ListIcons(chosen->front());
}

// A dropped file is listed as if it had been chosen in the open dialog.
void Tfo8Icons::FormDropFiles(const std::vector<std::string>& files) {
    const auto path = common::OneDroppedFile(*this, files);
    if (!path) return;
    if (FileListShown) lb8FileList->hide();
    FileListShown = false;
    ClearForAnotherFile();
    ListIcons(*path);
}

void Tfo8Icons::ListIcons(const std::string& path) {
    IconFileName = path;
    od8FileName = IconFileName;
    ed8FileName->SetText(IconFileName);
    ed8FileName->show();

    while (IconCount > 0) {
        il8Icons.Delete(IconCount - 1);
        --IconCount;
        sg8Icons32->SetCol(IconCount);
    }
    il8Icons.Clear();

    // The file is read and its icon directory parsed once, for the count and every icon.
    auto bytes = icons::ReadIconFile(IconFileName);
    std::optional<icons::IconLibrary> library;
    if (bytes) library.emplace(*bytes);
    IconCount = library ? std::max(0, library->Count()) : 0;
    if (IconCount < 1) {
        platform::MessageBox(this, IconFileName, icons::kNoIconsInFile, platform::MessageButtons::Ok);
        GridPainted = false;
        return;
    }

    sg8Icons32->SetColCount(0);
    ChosenIcon = 0;
    if (IconCount >= 6) {
        sg8Icons32->SetSize(164, 52);
        sg8Icons32->SetScrollBars(platform::GridScrollBars::Horizontal);
    } else {
        sg8Icons32->SetScrollBars(platform::GridScrollBars::None);
        sg8Icons32->SetSize(32 * IconCount + 4, 36);
    }
    sg8Icons32->SetColCount(IconCount);

    for (int i = 0; i < IconCount; ++i) {
        auto icon = library->Extract(i, Png());
        if (!icon) continue;  // skipped silently: the later icons move one place left
        il8Icons.AddIcon(ToQImage(*icon));
    }

    sg8Icons32->show();
    sg8Icons32->raise();
    sg8Icons32->SetFocus();
    bb8CopyToFile->show();
    bb8copy->show();
    bu8MakeButton->show();
}

void Tfo8Icons::bu8FindClick() { GetIcons(); }

void Tfo8Icons::sg8Icons32DrawCell(platform::Canvas& canvas, int col, int, const base::Rect& rect) {
    GridPainted = true;
    il8Icons.Draw(canvas, rect.Left, rect.Top, col);
}

void Tfo8Icons::sg8Icons32Exit() {
    ChosenIcon = sg8Icons32->Col();
    IconChosen = true;
}

void Tfo8Icons::sg8Icons32Enter() {
    if (!ButtonMode) return;
    clearbuttons();
    bu8MakeButton->show();
}

void Tfo8Icons::bb8ListClick() {
    clearbuttons();
    bb8copy->hide();
    bb8CopyToFile->hide();
    ClearSearch();
    lb8FileList->setGeometry(6, 43, 200, 125);
    // An entry whose file the Windows drive does not hold is shown in grey.
    for (int i = 0; i < lb8FileList->Count(); ++i)
        lb8FileList->SetItemGreyed(i, !SystemFileExists(lb8FileList->Item(i)));
    lb8FileList->show();
    lb8FileList->raise();
    FileListShown = true;
}

void Tfo8Icons::lb8FileListClick() {
    const int index = lb8FileList->ItemIndex();
    if (index < 0) return;
    // Without a Windows drive, or without the file, the open dialog would only end in "File
    // not found": the user is told why at once, and nothing else happens.
    if (!WinePrefix) {
        platform::MessageBox(this, kNoWindowsFolder, "Tintmill", platform::MessageButtons::Ok);
        return;
    }
    if (!SystemFileExists(lb8FileList->Item(index))) {
        platform::MessageBox(this, NativePath(DrivePrefix + lb8FileList->Item(index)), "File not found",
                             platform::MessageButtons::Ok);
        return;
    }
    lb8FileList->hide();
    FileListShown = false;
    od8FileName = DrivePrefix + lb8FileList->Item(index);
    GetIcons();
}

void Tfo8Icons::bb8DirectoryClick() {
    clearbuttons();
    bb8copy->hide();
    bb8CopyToFile->hide();
    sg8Icons32->hide();
    GridPainted = false;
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
        PopupGuard guard;
        SearchFolder = dl8Folders->Directory();
        std::vector<std::string> entries;
        for (const icons::FoundFile& f : icons::FindIconFiles(SearchFolder)) {
            entries.push_back(icons::FoundEntry(f.Count, f.Name));
            FoundNames.push_back(f.Name);
        }
        lb8Found->SetItems(entries);
    }
    if (!FoundNames.empty()) {
        lb8Found->show();
        lb8Found->raise();
        bu8Cancel->show();
    } else {
        platform::MessageBox(this, "No files found containing icons", "Tintmill", platform::MessageButtons::Ok);
    }
}

void Tfo8Icons::lb8FoundClick() {
    const int index = lb8Found->ItemIndex();
    if (index < 0 || index >= static_cast<int>(FoundNames.size())) return;
    lb8Found->hide();
    const std::string name = FoundNames[static_cast<std::size_t>(index)];
    ClearSearch();
    od8FileName = io::JoinPath(SearchFolder, name);
    GetIcons();
}

void Tfo8Icons::bu8CancelClick() { ClearSearch(); }

void Tfo8Icons::bb8copyClick() {
    if (!IconChosen) return;
    const QImage icon = il8Icons.GetIcon(ChosenIcon);
    // A column whose icon was skipped has no image: there is nothing to copy.
    if (icon.isNull()) return;
    platform::Bitmap bitmap(icon.width(), icon.height());
    bitmap.Canvas.Draw(0, 0, icon);
    platform::Clipboard::Assign(bitmap);
    sg8Icons32->SetFocus();
}

void Tfo8Icons::bu8MainMenuClick() {
    if (GridPainted) sg8Icons32->SetFocus();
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
    clearbuttons();
    bu8MakeButton->show();
    lb8Size->SetItemIndex(0);
    InnerBevelChoice = 1;
    OuterBevelChoice = 1;
    pa8IconButton->show();
    pa8IconButton->SetSize(36, 36);
    pa8IconButton->SetBevelInner(platform::Bevel::Raised);
    pa8IconButton->SetBevelOuter(platform::Bevel::Raised);
    lb8Border->SetItemIndex(0);
    pa8Options->show();
    ClearMenues();
    pa8IconButton->SetCaption("Click");
    ed8FileName->show();
    ButtonMode = true;
}

void Tfo8Icons::bb8BorderClick() {
    ClearMenues();
    lb8Border->show();
    lb8Border->raise();
    lb8Border->SetFocus();
}

void Tfo8Icons::bb8BevelWidthClick() {
    ClearMenues();
    lb8Size->show();
    lb8Size->raise();
    lb8Size->SetFocus();
}

void Tfo8Icons::bb8InnerBevelClick() {
    ClearMenues();
    lb8Bevels->show();
    lb8Bevels->raise();
    lb8Bevels->SetItemIndex(InnerBevelChoice);
    EditingInnerBevel = true;
    lb8Bevels->SetFocus();
}

void Tfo8Icons::bb8OuterBevelClick() {
    ClearMenues();
    lb8Bevels->show();
    lb8Bevels->raise();
    lb8Bevels->SetItemIndex(OuterBevelChoice);
    EditingInnerBevel = false;
    lb8Bevels->SetFocus();
}

namespace {
int ButtonSide(int sizeIndex, int borderIndex) { return 36 + 4 * sizeIndex + 2 * borderIndex; }
}  // namespace

void Tfo8Icons::lb8SizeClick() {
    clearimage();
    const int side = ButtonSide(Index(lb8Size), Index(lb8Border));
    pa8IconButton->SetSize(side, side);
    pa8IconButton->SetBevelWidth(Index(lb8Size) + 1);
    pa8IconButton->SetCaption("Click");
}

void Tfo8Icons::lb8BorderClick() {
    clearimage();
    pa8IconButton->SetBorderWidth(Index(lb8Border));
    const int side = ButtonSide(Index(lb8Size), Index(lb8Border));
    pa8IconButton->SetSize(side, side);
    pa8IconButton->SetCaption("Click");
}

void Tfo8Icons::lb8BevelsClick() {
    clearimage();
    const int index = Index(lb8Bevels);
    if (EditingInnerBevel) {
        pa8IconButton->SetBevelInner(BevelOfIndex(index));
        InnerBevelChoice = index;
    } else {
        pa8IconButton->SetBevelOuter(BevelOfIndex(index));
        OuterBevelChoice = index;
    }
    pa8IconButton->SetCaption("Click");
}

void Tfo8Icons::bb8GetColourClick() {
    colour::ColourHandOff.ReturnTo = colour::ReturnTarget::IconScreen;
    ClearMenues();
    ColourRequested = true;
    common::GoTo(*this, common::ScreenId::All);
}

void Tfo8Icons::FormPaint() {
    if (!ColourRequested) return;
    pa8IconButton->SetColor(colour::ColourHexToTColor(colour::ColourHandOff.HandOffFore));
    pa8IconButton->SetCaption("Click");
    ColourRequested = false;
}

void Tfo8Icons::pa8IconButtonClick() {
    pa8IconButton->SetCaption("");
    pa8IconButton->Repaint();
    paintpanel();
    ClearMenues();
}

void Tfo8Icons::paintpanel() {
    clearimage();
    const QImage icon = il8Icons.GetIcon(ChosenIcon);
    const int side = ButtonSide(Index(lb8Size), Index(lb8Border));
    platform::Bitmap bitmap(side, side);
    pa8IconButton->PaintTo(bitmap.Canvas, 0, 0);
    const int at = 2 * pa8IconButton->BevelWidth() + pa8IconButton->BorderWidth();
    if (!icon.isNull()) bitmap.Canvas.Draw(at, at, icon);
    Canvas.Draw(pa8IconButton->x() + 60, pa8IconButton->y(), bitmap.Image());
}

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
    // The icon is read again from its file, not taken from the image list.
    auto icon = icons::ExtractIconFromFile(IconFileName, ChosenIcon, Png());
    if (!icon) {
        if (icon.Error() == icons::IconError::CannotOpen || icon.Error() == icons::IconError::TooLarge)
            throw platform::Error(io::CannotOpenFileText(IconFileName));
        throw platform::Error(gfx::kIconImageNotValid);
    }
    const auto bytes = icons::WriteIco16(*icon);
    platform::WriteFileAtomically(*path, bytes);
    ShowWritten(*path);
    sg8Icons32->SetFocus();
}
