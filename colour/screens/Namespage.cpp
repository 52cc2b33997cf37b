#include "colour/screens/Namespage.h"

#include <vector>

#include "colour/core/ColourHex.h"
#include "common/Screens.h"
#include "colour/core/HtmlColours.h"
#include "colour/screens/CopyFormats.h"
#include "common/Common.h"
#include "platform/App.h"

using namespace colour;
using platform::BrushStyle;

namespace Namespage {

NamesSelection NamesFore = SelectionOf(8);
NamesSelection NamesBack = SelectionOf(137);

NamesSelection SelectionOf(int number) {
    const NamedColour& entry = HtmlColour(number);
    return {number, std::string(entry.Hex), std::string(entry.Name), CellOfColour(number)};
}

}  // namespace Namespage

using namespace Namespage;

Tfo3Names::Tfo3Names() : platform::Form("fo3Names", "HTML colour names", 5, 0, 624, 452) {
    li3names = new platform::ListBox(this, "li3names", 20, 7, 121, 70);
    li3Back = new platform::ListBox(this, "li3Back", 20, 102, 121, 70);
    std::vector<std::string> names;
    for (const NamedColour& c : HtmlColourTable) names.emplace_back(c.Name);
    li3names->SetItems(names);
    li3Back->SetItems(names);
    la3colour = new platform::Label(this, "la3colour", "HTML colour name", 33, 83);

    pa3Fore = new platform::Panel(this, "pa3Fore", 155, 7, 145, 80);
    pa3Fore->SetColor(common::kScreenBackground);
    la3Fore = new platform::Label(pa3Fore, "la3Fore", "Foreground", 10, 4);
    la3ForeHex = new platform::Label(pa3Fore, "la3ForeHex", "Hex. value", 85, 4);
    la3ForeName = new platform::Label(pa3Fore, "la3ForeName", "Colour name", 78, 40);
    ed3ForeHex = new platform::Edit(pa3Fore, "ed3ForeHex", 78, 18, 60, 21);
    ed3ForeHex->SetReadOnly(true);
    ed3ForeName = new platform::Edit(pa3Fore, "ed3ForeName", 8, 54, 130, 21);
    ed3ForeName->SetReadOnly(true);
    bb3ForeHexCopy = new platform::PictureButton(pa3Fore, "bb3ForeHexCopy", 51, 18, 22, 22, "edit-copy",
                                                 "Copy foreground hex. value to clipboard");
    bb3ForeNameCopy = new platform::PictureButton(pa3Fore, "bb3ForeNameCopy", 9, 28, 22, 22, "edit-copy",
                                                  "Copy foreground name to clipboard");

    pa3Back = new platform::Panel(this, "pa3Back", 155, 93, 145, 80);
    pa3Back->SetColor(common::kScreenBackground);
    la3Back = new platform::Label(pa3Back, "la3Back", "Background", 10, 4);
    la3BackHex = new platform::Label(pa3Back, "la3BackHex", "Hex. value", 85, 4);
    la3BackName = new platform::Label(pa3Back, "la3BackName", "Colour name", 78, 40);
    ed3BackHex = new platform::Edit(pa3Back, "ed3BackHex", 78, 18, 60, 21);
    ed3BackHex->SetReadOnly(true);
    ed3BackName = new platform::Edit(pa3Back, "ed3BackName", 8, 54, 130, 21);
    bb3BackHexCopy = new platform::PictureButton(pa3Back, "bb3BackHexCopy", 51, 18, 22, 22, "edit-copy",
                                                 "Copy background hex. value to clipboard");
    bb3BackNameCopy = new platform::PictureButton(pa3Back, "bb3BackNameCopy", 10, 28, 22, 22, "edit-copy",
                                                  "Copy background name to clipboard");

    Label1 = new platform::Label(this, "Label1", "Left click colour patch for foreground, right click background", 16,
                                 176);
    la3information = new platform::Label(
        this, "la3information",
        "These 140 colour names are recognized by Netscape Navigator  and  MS Internet Explorer versions 3.0 and "
        "higher. They may be used instead of the RGB values for HTML colour codes. Only those enclosed in red are  "
        "named in the HTML specifications.",
        24, 358, 256, 65, true);
    bu3ToColours = new platform::Button(this, "bu3ToColours", "24 bit colours", 11, 320, 70, 25);
    platform::SetHint(bu3ToColours, "To 24 bit colour selection screen");
    bu3Netscape = new platform::Button(this, "bu3Netscape", "Browsers", 92, 320, 48, 25);
    platform::SetHint(bu3Netscape, "Browsers colour palettes");
    bu3Picker = new platform::Button(this, "bu3Picker", "Screen", 151, 320, 42, 25);
    platform::SetHint(bu3Picker, "Select colour directly from screen");
    bb3MainMenu = new platform::Button(this, "bb3MainMenu", "Menu", 204, 320, 35, 25);
    SetCancelButton(bb3MainMenu);
    platform::SetHint(bb3MainMenu, "Return to main menu");
    bu3Quit = new platform::Button(this, "bu3Quit", "Quit", 252, 320, 45, 25);
}

void Tfo3Names::FormCreate() {
    NamesFore = SelectionOf(8);
    NamesBack = SelectionOf(137);
    SetColor(common::kScreenBackground);

    li3names->OnMouseUp = [this] { li3namesMouseUp(); };
    li3names->OnKeyUp = [this] { li3namesKeyUp(); };
    li3Back->OnMouseUp = [this] { li3BackMouseUp(); };
    li3Back->OnKeyUp = [this] { li3BackKeyUp(); };
    bb3ForeHexCopy->OnClick = [this] { bb3ForeHexCopyClick(); };
    bb3ForeNameCopy->OnClick = [this] { bb3ForeNameCopyClick(); };
    bb3BackHexCopy->OnClick = [this] { bb3BackHexCopyClick(); };
    bb3BackNameCopy->OnClick = [this] { bb3BackNameCopyClick(); };
    // A right click on any copy button offers its side's colour in every format.
    for (auto* button : {bb3ForeHexCopy, bb3ForeNameCopy})
        CopyFormats::AttachColourFormats(button, [this] { return ed3ForeHex->Text(); });
    for (auto* button : {bb3BackHexCopy, bb3BackNameCopy})
        CopyFormats::AttachColourFormats(button, [this] { return ed3BackHex->Text(); });
    bu3ToColours->OnClick = [this] { bu3ToColoursClick(); };
    bu3Netscape->OnClick = [this] { bu3NetscapeClick(); };
    bu3Picker->OnClick = [this] { bu3PickerClick(); };
    bb3MainMenu->OnClick = [this] { bb3MainMenuClick(); };
    bu3Quit->OnClick = [this] { bu3QuitClick(); };
}

void Tfo3Names::FormPaint() {
    ed3ForeHex->SetText(NamesFore.Hex);
    ed3ForeName->SetText(NamesFore.Name);
    ed3BackHex->SetText(NamesBack.Hex);
    ed3BackName->SetText(NamesBack.Name);
    DrawNamesSample();

    for (int cell = 1; cell <= kHtmlColourCount; ++cell) {
        base::Rect r = PatchRect(cell);
        Canvas.Pen.Color = clBlack;
        Canvas.Pen.Width = 1;
        Canvas.Brush = {ColourHexToTColor(HtmlColour(PatchGridOrder[static_cast<std::size_t>(cell - 1)]).Hex),
                        BrushStyle::Solid};
        Canvas.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
        if (IsSpecNamedCell(cell)) {
            DrawFrame(cell, 4, 23, 1, RGB(255, 0, 0));
            Canvas.Pen.Color = clBlack;
        }
    }

    li3names->SetItemIndex(NamesFore.Number - 1);
    li3names->SetFocus();
    li3Back->SetItemIndex(NamesBack.Number - 1);
    DrawSelectionFrames(Frames::Shown);
}

// A closed frame through (x0 - before, y0 - before) and (x0 + after, y0 + after) of a cell's patch.
void Tfo3Names::DrawFrame(int cell, int before, int after, int width, TColor colour) {
    PatchOrigin o = PatchOriginOf(cell);
    const base::Point corners[5] = {{o.X - before, o.Y - before},
                                    {o.X + after, o.Y - before},
                                    {o.X + after, o.Y + after},
                                    {o.X - before, o.Y + after},
                                    {o.X - before, o.Y - before}};
    Canvas.Pen.Color = colour;
    Canvas.Pen.Width = width;
    Canvas.Polyline(corners);
}

void Tfo3Names::DrawNamesSample() {
    Canvas.Pen.Color = clWhite;
    Canvas.Pen.Width = 2;
    Canvas.Brush = {ColourHexToTColor(NamesBack.Hex), BrushStyle::Solid};
    Canvas.Rectangle(70, 200, 230, 300);
    Canvas.Brush = {ColourHexToTColor(NamesFore.Hex), BrushStyle::Solid};
    Canvas.FillRect(90, 220, 210, 280);
}

// The foreground's frame first, so a cell chosen for both sides shows the background's.
void Tfo3Names::DrawSelectionFrames(Frames frames) {
    const bool shown = frames == Frames::Shown;
    DrawFrame(NamesFore.Cell, 2, 22, 2, shown ? RGB(255, 255, 255) : common::kScreenBackground);
    DrawFrame(NamesBack.Cell, 2, 22, 2, shown ? clBlack : common::kScreenBackground);
}

void Tfo3Names::ShowSelection(Side side) {
    const bool fore = side == Side::Fore;
    const NamesSelection& s = fore ? NamesFore : NamesBack;
    (fore ? li3names : li3Back)->SetItemIndex(s.Number - 1);
    (fore ? ed3ForeHex : ed3BackHex)->SetText(s.Hex);
    (fore ? ed3ForeName : ed3BackName)->SetText(s.Name);
}

void Tfo3Names::FormMouseUp(platform::MouseButton button, int x, int y) {
    DrawSelectionFrames(Frames::Erased);
    const Side side = button == platform::MouseButton::Left ? Side::Fore : Side::Back;
    std::optional<int> number = PatchAt(x, y);
    if (!number) {
        DrawSelectionFrames(Frames::Shown);
        return;
    }
    (side == Side::Fore ? NamesFore : NamesBack) = SelectionOf(*number);
    ShowSelection(side);
    DrawNamesSample();
    DrawSelectionFrames(Frames::Shown);
}

void Tfo3Names::ChooseInList(Side side) {
    const bool fore = side == Side::Fore;
    DrawSelectionFrames(Frames::Erased);
    const int index = (fore ? li3names : li3Back)->ItemIndex();
    if (index >= 0 && index < kHtmlColourCount) (fore ? NamesFore : NamesBack) = SelectionOf(index + 1);
    const NamesSelection& s = fore ? NamesFore : NamesBack;
    (fore ? ed3ForeHex : ed3BackHex)->SetText(s.Hex);
    (fore ? ed3ForeName : ed3BackName)->SetText(s.Name);
    DrawNamesSample();
    DrawSelectionFrames(Frames::Shown);
}

void Tfo3Names::CopyEdit(platform::Edit* edit) {
    edit->SelectAll();
    edit->CopyToClipboard();
}

void Tfo3Names::bu3ToColoursClick() {
    common::GoTo(*this, common::ScreenId::All);
    common::TheHandOff().ForePending = true;
    common::TheHandOff().HandOffFore = NamesFore.Hex;
    common::TheHandOff().BackPending = true;
    common::TheHandOff().HandOffBack = NamesBack.Hex;
}

void Tfo3Names::bu3NetscapeClick() { common::GoTo(*this, common::ScreenId::Netscape); }
void Tfo3Names::bu3PickerClick() { common::GoTo(*this, common::ScreenId::Picker); }
void Tfo3Names::bb3MainMenuClick() { common::GoTo(*this, common::ScreenId::Start); }
void Tfo3Names::bu3QuitClick() { platform::App::Terminate(); }
