/*
 * Runs the screen on which a button is dragged out, restyled, and then copied, saved as a bitmap
 * or turned into a favicon set. Handlers change the model and ask for a refresh, and painting
 * draws from the model alone, only while a button counts as drawn. Drawing goes in order: the draw
 * button arms it, a press starts the drag, moves redraw an inverted outline, and the release
 * paints the button. Colours are picked on another screen and collected when this one is shown
 * again. The favicon set is made by a child process that reads a temporary picture, removed when
 * the run ends.
 */
#include "icons/screens/MakeButtons.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>

#include "colour/core/ColourHex.h"
#include "common/Common.h"
#include "common/Screens.h"
#include "icons/core/FaviconRun.h"
#include "icons/screens/FaviconFolder.h"
#include "io/ProgramFolders.h"
#include "platform/App.h"
#include "platform/Bitmap.h"
#include "platform/Dialogs.h"
#include "platform/Services.h"

using platform::BrushStyle;
using platform::PenMode;

namespace {

// Indexed by the value of icons::Shape and by the position of udEShapes, so the order must follow
// the enumeration. A shape added without a name here would leave a null pointer at the end.
constexpr std::array<const char*, icons::kShapeCount> kShapeNames = {"Ellipse", "Circle", "Rectangle", "Square",
                                                                     "Rounded rectangle"};
// Entry n is the text for bevel width n, with 0 included, hence the extra element.
constexpr std::array<const char*, icons::kMaxBevel + 1> kBevelNames = {"0", "1", "2", "3", "4", "5"};

const char* const kFaviconAction = "Favicon set…";
const char* const kNoScratchFolder = "No folder for the program's own files can be written";

// The destructor calls this also when no run was made, so an empty path is a normal case. File
// system errors are dropped because it runs in a destructor and in a catch block, where a second
// exception would end the program or hide the first.
void RemoveScratch(const std::string& folder) {
    if (folder.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace

// Uses no state of the form, as the control rows call it while the form's members are still being
// constructed.
base::ArgbImage TfoEButtons::Picture(gfx::Glyph glyph) { return gfx::DrawGlyph(glyph, &platform::QtText()); }

TfoEButtons::TfoEButtons() : platform::Form("foEButtons", "Create buttons", 186, 99, 368, 280) {}

// A set still being made when the program ends is given up; its picture goes with it.
TfoEButtons::~TfoEButtons() { RemoveScratch(Model.FaviconScratch); }

void TfoEButtons::FormCreate() {
    SetColor(common::kScreenBackground);

    // A single one-pixel frame around the colour.
    paEColour->SetBevelOuter(platform::Bevel::Lowered);
    paEColour->SetBevelInner(platform::Bevel::None);
    paEColour->SetBevelWidth(1);
    paEColour->SetBorderWidth(0);

    // The controls show the model's start state.
    const icons::ButtonDesign& button = Model.Button;
    // Position and enumeration value are the same number: udEShapesClick casts the position back
    // to a shape.
    udEShapes->SetPosition(static_cast<int>(button.ButtonShape));
    ebEShape->SetText(kShapeNames[static_cast<std::size_t>(button.ButtonShape)]);
    paEColour->SetColor(button.ButtonFace);
    edEBevel->SetText(kBevelNames[static_cast<std::size_t>(button.ButtonBevel)]);
    udEBevel->SetPosition(button.ButtonBevel);
}

// Back from the 24-bit colour screen: the face or the screen takes the colour it handed off.
void TfoEButtons::FormShow() {
    // Each flag is set by the click that went to the colour screen and cleared here, so that
    // showing the form for another reason leaves the colours alone.
    if (Model.FaceColourRequested) {
        Model.Button.ButtonFace = colour::ColourHexToTColor(common::TheHandOff().HandOffFore);
        paEColour->SetColor(Model.Button.ButtonFace);
        Model.FaceColourRequested = false;
    }
    if (Model.FormColourRequested) {
        SetColor(colour::ColourHexToTColor(common::TheHandOff().HandOffFore));
        Model.FormColourRequested = false;
        // The surface takes the new colour at once, not only at the expose that follows the show.
        Canvas.Brush = {Color(), BrushStyle::Solid};
        Canvas.FillRect(0, 0, ClientWidth(), ClientHeight());
    }
}

// While ButtonDrawn is false a refresh leaves the surface without a button. Handlers rely on this
// to wipe the old one.
void TfoEButtons::FormPaint() {
    if (Model.ButtonDrawn) icons::PaintButton(Canvas, Model.Button);
}

void TfoEButtons::sbEDrawClick() {
    if (!sbEDraw->Down()) return;  // coming up leaves drawing armed
    SetCursor(platform::Cursor::Cross);
    Model.DrawArmed = true;
    // Cleared before the refresh, or the repaint would bring the old button back under the new
    // drag.
    Model.ButtonDrawn = false;
    Refresh();
}

void TfoEButtons::FormMouseDown(platform::MouseButton, int x, int y) {
    if (!Model.DrawArmed) return;
    base::Rect& r = Model.Button.ButtonRect;
    // Both corners start at the press point, so the rectangle is empty until the mouse moves. Left
    // and Top are the anchor of the drag.
    r.Left = r.Right = x;
    r.Top = r.Bottom = y;
    // Capture keeps moves and the release coming here when the mouse leaves the form, so a drag
    // cannot be left hanging.
    SetCapture();
    Model.Dragging = true;
    // Not mode inverts whatever lies below, which is what lets DrawOutline erase by drawing again.
    // The clear brush keeps the inside from being painted.
    Canvas.Pen.Mode = PenMode::Not;
    Canvas.Pen.Color = clBlack;
    Canvas.Brush.Style = BrushStyle::Clear;
}

// The outline of the rectangle as it stands, inverted: drawn twice it is gone.
void TfoEButtons::DrawOutline() {
    icons::ButtonDesign& button = Model.Button;
    const base::Rect& r = button.ButtonRect;
    switch (button.ButtonShape) {
    case icons::Shape::Rectangle:
    case icons::Shape::Square: Canvas.Rectangle(r.Left, r.Top, r.Right, r.Bottom); break;
    case icons::Shape::RoundedRectangle:
        // The corner is worked out from the design at each call. The erasing pass must get the
        // same corner as the drawing pass, so the design may not change between the two.
        icons::ComputeCorner(button);
        Canvas.RoundRect(r.Left, r.Top, r.Right, r.Bottom, button.CornerSize, button.CornerSize);
        break;
    // Ellipse and circle share this call; for a circle the rectangle itself has to be square.
    default: Canvas.Ellipse(r.Left, r.Top, r.Right, r.Bottom); break;
    }
}

void TfoEButtons::FormMouseMove(int x, int y) {
    const base::Rect& r = Model.Button.ButtonRect;
    // A move to the corner already stored changes nothing and is skipped, which avoids flicker.
    if (!Model.Dragging || (x == r.Right && y == r.Bottom)) return;
    // The order matters. With the corner at (40, 30) and the mouse now at (50, 35), the outline to
    // (40, 30) is inverted a second time and vanishes, DragCorner takes the new point, and the
    // resulting rectangle is drawn.
    DrawOutline();
    icons::DragCorner(Model.Button, x, y);
    DrawOutline();
}

void TfoEButtons::FormMouseUp(platform::MouseButton, int, int) {
    if (!Model.Dragging) return;
    ReleaseCapture();
    Model.Dragging = false;
    Model.DrawArmed = false;
    sbEDraw->SetDown(false);
    SetCursor(platform::Cursor::Default);
    // The text is read again from the box before painting, so the model matches what the user sees
    // there.
    Model.Button.Text = edEText->Text();
    icons::PaintButton(Canvas, Model.Button);
    Model.ButtonDrawn = true;
}

// A new shape takes the drawn button off the surface until another is dragged out, unlike the
// bevel or text handlers, which repaint it. The limits on udEShapes keep the cast and the index in
// range.
void TfoEButtons::udEShapesClick(platform::UDBtnType) {
    Model.ButtonDrawn = false;
    Refresh();
    Model.Button.ButtonShape = static_cast<icons::Shape>(udEShapes->Position());
    ebEShape->SetText(kShapeNames[static_cast<std::size_t>(udEShapes->Position())]);
}

void TfoEButtons::udEBevelClick(platform::UDBtnType) {
    Model.Button.ButtonBevel = udEBevel->Position();
    edEBevel->SetText(kBevelNames[static_cast<std::size_t>(Model.Button.ButtonBevel)]);
    Refresh();
}

void TfoEButtons::sbEUpDownClick() {
    // The button down means pressed in, so raised is its inverse.
    Model.Button.ButtonRaised = !sbEUpDown->Down();
    Refresh();
}

void TfoEButtons::sbEShadeClick() {
    Model.Button.LightBevel = !sbEShade->Down();
    Refresh();
}

void TfoEButtons::bbEFontClick() {
    // Confirmed or cancelled, the text takes the dialog's font.
    platform::CurrentDialogs().ExecuteFont(this, Model.DialogFont);
    Model.Button.TextFont = Model.DialogFont;
    Refresh();
}

void TfoEButtons::edETextChange() {
    Model.Button.Text = edEText->Text();
    Refresh();
}

void TfoEButtons::bbEColourClick() {
    common::TheHandOff().ReturnTo = common::ReturnTarget::ButtonCreator;
    common::GoTo(*this, common::ScreenId::All);
    // The colour is not known yet; FormShow collects it from the hand-off when this screen
    // returns.
    Model.FaceColourRequested = true;
}

void TfoEButtons::bbEPaintFormClick() {
    Model.FormColourRequested = true;
    common::TheHandOff().ReturnTo = common::ReturnTarget::ButtonCreator;
    common::GoTo(*this, common::ScreenId::All);
}

void TfoEButtons::bbEInClick() {
    icons::StepWidth(Model.Button, -1);
    Refresh();
}

void TfoEButtons::bbEOutClick() {
    icons::StepWidth(Model.Button, 1);
    Refresh();
}

void TfoEButtons::bbEDownClick() {
    icons::StepHeight(Model.Button, -1);
    Refresh();
}

void TfoEButtons::bbEUpClick() {
    icons::StepHeight(Model.Button, 1);
    Refresh();
}

void TfoEButtons::bbEClipboardClick() {
    platform::Clipboard::Assign(platform::Bitmap(icons::GetTheImage(Canvas, Model.Button.ButtonRect)));
}

void TfoEButtons::bbEToFileClick() {
    platform::SaveOptions options;
    options.Filter = "Bitmap image ( *.bmp)|*.bmp";
    options.DefaultExt = "bmp";
    // The dialog itself does not ask about an existing file. The chosen path goes through
    // CheckFileExtension, and a false answer ends the save.
    options.OverwritePrompt = false;
    options.Action = kFaviconAction;
    const auto choice = platform::CurrentDialogs().ExecuteSaveAs(this, options);
    if (!choice) return;
    // Tested before Path is used: with the extra action chosen there is no bitmap to write.
    if (choice->Action) {
        SaveFaviconSet();
        return;
    }
    const std::string& path = choice->Path;
    if (!common::CheckFileExtension(path, this)) return;
    // The bitmap is released also when writing fails; the writer leaves no partial file.
    platform::Bitmap(icons::GetTheImage(Canvas, Model.Button.ButtonRect)).SaveToFile(path);
    ShowWritten(path);
}

void TfoEButtons::SaveFaviconSet() {
    // One run at a time, because the model holds a single scratch folder and a second run would
    // overwrite the path needed to remove the first.
    if (Model.FaviconRunning) return;
    const base::ArgbImage image = icons::GetTheImage(Canvas, Model.Button.ButtonRect);
    if (image.Width < 1 || image.Height < 1) return;
    // The longer side counts: a 120 by 40 button is judged as 120.
    const int side = std::max(image.Width, image.Height);
    const auto target = icons::AskFaviconTarget(this, side);
    if (!target) return;
    // The picture goes to the program as a PNG in a folder of its own that only this user can
    // read, named for the manifest's name.
    const auto scratch = io::ProgramScratchFolder(io::FolderEnvironment::FromProcess());
    const auto own = scratch ? io::MakePrivateFolder(*scratch, "favicon") : std::nullopt;
    if (!own) {
        platform::MessageBox(this, kNoScratchFolder, icons::kFaviconNotMade, platform::MessageButtons::Ok);
        return;
    }
    // Joined without a slash, so the folder's path must end in one.
    const std::string picture = *own + "button.png";
    // The model does not know the folder yet, so neither FaviconFinished nor the destructor would
    // remove it. It is deleted here before the error goes on.
    try {
        platform::Bitmap(image).SavePngToFile(picture);
    } catch (...) {
        RemoveScratch(*own);
        throw;
    }
    // Filled in before Start, so that the callback finds the folders whenever it comes.
    Model.FaviconRunning = true;
    Model.FaviconFolder = target->Folder;
    Model.FaviconScratch = *own;
    favicon_.Start(
        icons::FaviconProgramPath(Model.FaviconProgram),
        icons::FaviconArguments(picture, target->Folder, std::nullopt, target->Enlarge), {},
        [this](int status, const std::string& out, const std::string& err) { FaviconFinished(status, out, err); });
}

void TfoEButtons::FaviconFinished(int status, const std::string& out, const std::string& err) {
    // Flag and folder are settled before the outcome is shown. Emptying the path keeps the
    // destructor from deleting it a second time.
    Model.FaviconRunning = false;
    RemoveScratch(Model.FaviconScratch);
    Model.FaviconScratch.clear();
    icons::ShowFaviconOutcome(this, status, out, err, Model.FaviconFolder);
}

void TfoEButtons::foEMenuClick() { common::GoTo(*this, common::ScreenId::Start); }

void TfoEButtons::foEQuitClick() { platform::App::Terminate(); }

void TfoEButtons::FormClose() { platform::App::Terminate(); }
