/*
 * Lets a foreground and a background be chosen among the named HTML colours by list, by patch or
 * by paste, and keeps both in Model. A route that finds a colour erases the selection frames while
 * Model still holds the old cells, stores the new selection, refreshes the edits and the sample,
 * then draws the frames again. FormPaint rebuilds the picture from Model, so a choice lasts past
 * the next paint only if it is stored there.
 */
#include "colour/screens/Namespage.h"

#include <vector>

#include "colour/core/ColourHex.h"
#include "common/Screens.h"
#include "colour/core/CssColour.h"
#include "colour/core/HtmlColours.h"
#include "colour/core/PastedColour.h"
#include "colour/screens/CopyFormats.h"
#include "common/Common.h"
#include "platform/App.h"

using namespace colour;
using platform::BrushStyle;

Tfo3Names::Tfo3Names() : platform::Form("fo3Names", "HTML colour names", 5, 0, 624, 452) {}

// Keeps the table's order. ChooseInList takes a list index plus one as the colour's number, so
// sorting or filtering here would make the lists choose other colours than they show.
std::vector<std::string> Tfo3Names::ColourNames() {
    std::vector<std::string> names;
    for (const NamedColour& c : HtmlColourTable()) names.emplace_back(c.Name);
    return names;
}

void Tfo3Names::FormCreate() {
    Model = {};
    SetColor(common::kScreenBackground);

    // A right click on any copy button offers its side's colour in every format.
    for (platform::PictureButton* button : {bb3ForeHexCopy.get(), bb3ForeNameCopy.get()})
        CopyFormats::AttachColourFormats(button, [this] { return ed3ForeHex->Text(); });
    // The name button reads the hex edit too, so text typed into ed3BackName has no effect on the
    // formats offered.
    for (platform::PictureButton* button : {bb3BackHexCopy.get(), bb3BackNameCopy.get()})
        CopyFormats::AttachColourFormats(button, [this] { return ed3BackHex->Text(); });
}

void Tfo3Names::FormPaint() {
    ed3ForeHex->SetText(Model.NamesFore.Hex);
    ed3ForeName->SetText(Model.NamesFore.Name);
    ed3BackHex->SetText(Model.NamesBack.Hex);
    ed3BackName->SetText(Model.NamesBack.Name);
    DrawNamesSample();

    for (int cell = 1; cell <= kHtmlColourCount; ++cell) {
        base::Rect r = PatchRect(cell);
        // Set again for each patch, because DrawFrame leaves its own pen colour and width on the
        // canvas.
        Canvas.Pen.Color = clBlack;
        Canvas.Pen.Width = 1;
        // Cells count from 1 but the order table from 0, and its entry is a colour number: cell 1
        // reads entry 0.
        Canvas.Brush = {ColourHexToTColor(HtmlColour(PatchGridOrder()[static_cast<std::size_t>(cell - 1)]).Hex),
                        BrushStyle::Solid};
        Canvas.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
        if (IsSpecNamedCell(cell)) {
            DrawFrame(cell, 4, 23, 1, RGB(255, 0, 0));
            Canvas.Pen.Color = clBlack;
        }
    }

    li3names->SetItemIndex(Model.NamesFore.Number - 1);
    li3names->SetFocus();
    li3Back->SetItemIndex(Model.NamesBack.Number - 1);
    DrawSelectionFrames(Frames::Shown);
}

// A closed frame through (x0 - before, y0 - before) and (x0 + after, y0 + after) of a cell's patch.
void Tfo3Names::DrawFrame(int cell, int before, int after, int width, TColor colour) {
    // With the origin at (100, 50), before 2 and after 22, the frame runs from (98, 48) to (122,
    // 72). The first corner is repeated as the fifth because a polyline does not close itself.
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
    Canvas.Brush = {ColourHexToTColor(Model.NamesBack.Hex), BrushStyle::Solid};
    // The foreground block below is inset by 20 on every side, so the background shows as a band
    // around it.
    Canvas.Rectangle(70, 200, 230, 300);
    Canvas.Brush = {ColourHexToTColor(Model.NamesFore.Hex), BrushStyle::Solid};
    Canvas.FillRect(90, 220, 210, 280);
}

// The foreground's frame first, so a cell chosen for both sides shows the background's.
void Tfo3Names::DrawSelectionFrames(Frames frames) {
    // Erasing draws the same lines at the same width in the screen's colour, and it takes the
    // cells from Model, so it must run before Model changes.
    const bool shown = frames == Frames::Shown;
    DrawFrame(Model.NamesFore.Cell, 2, 22, 2, shown ? RGB(255, 255, 255) : common::kScreenBackground);
    DrawFrame(Model.NamesBack.Cell, 2, 22, 2, shown ? clBlack : common::kScreenBackground);
}

void Tfo3Names::ShowSelection(Side side) {
    const bool fore = side == Side::Fore;
    const NamesSelection& s = fore ? Model.NamesFore : Model.NamesBack;
    (fore ? li3names : li3Back)->SetItemIndex(s.Number - 1);
    (fore ? ed3ForeHex : ed3BackHex)->SetText(s.Hex);
    (fore ? ed3ForeName : ed3BackName)->SetText(s.Name);
}

void Tfo3Names::FormMouseUp(platform::MouseButton button, int x, int y) {
    DrawSelectionFrames(Frames::Erased);
    const Side side = button == platform::MouseButton::Left ? Side::Fore : Side::Back;
    std::optional<int> number = PatchAt(x, y);
    // The frames are already erased here, so a click beside the patches has to put them back
    // before returning.
    if (!number) {
        DrawSelectionFrames(Frames::Shown);
        return;
    }
    (side == Side::Fore ? Model.NamesFore : Model.NamesBack) = SelectionOf(*number);
    ShowSelection(side);
    DrawNamesSample();
    DrawSelectionFrames(Frames::Shown);
}

void Tfo3Names::ChooseInList(Side side) {
    const bool fore = side == Side::Fore;
    DrawSelectionFrames(Frames::Erased);
    const int index = (fore ? li3names : li3Back)->ItemIndex();
    // An index outside the table, such as -1 for no item, keeps the former selection. Index 0
    // becomes colour number 1.
    if (index >= 0 && index < kHtmlColourCount) (fore ? Model.NamesFore : Model.NamesBack) = SelectionOf(index + 1);
    const NamesSelection& s = fore ? Model.NamesFore : Model.NamesBack;
    (fore ? ed3ForeHex : ed3BackHex)->SetText(s.Hex);
    (fore ? ed3ForeName : ed3BackName)->SetText(s.Name);
    DrawNamesSample();
    DrawSelectionFrames(Frames::Shown);
}

bool Tfo3Names::PasteValue(Side side, const std::string& text) {
    platform::Edit* edit = side == Side::Fore ? ed3ForeHex : ed3BackHex;
    // Read before anything is erased, so a refused paste returns with Model and the frames
    // untouched.
    const auto pasted = CopyFormats::ReadPaste(*edit, text);
    if (!pasted) return false;
    DrawSelectionFrames(Frames::Erased);
    NamesSelection& s = side == Side::Fore ? Model.NamesFore : Model.NamesBack;
    s = SelectionOf(NearestColourNumber(pasted->Value));
    ShowSelection(side);
    DrawNamesSample();
    DrawSelectionFrames(Frames::Shown);
    std::string note;
    if (pasted->Mapped) note = MappedNote(*pasted);
    // The note appears only when the chosen colour differs from the pasted one: #ff0000 is red
    // itself and needs none, #ff0001 gets one. It goes on a second line if a mapping note is
    // already there.
    if (ColourValue::FromHex(s.Hex) != pasted->Value)
        note += (note.empty() ? "" : "\n") + std::string("The nearest named colour to ") + LowerHex(pasted->Value);
    if (!note.empty()) edit->ShowNote(note);
    return true;
}

void Tfo3Names::CopyEdit(platform::Edit* edit) {
    edit->SelectAll();
    edit->CopyToClipboard();
}

void Tfo3Names::bu3ToColoursClick() {
    // Model is read after GoTo, so this form must still exist when that call returns.
    common::GoTo(*this, common::ScreenId::All);
    common::TheHandOff().ForePending = true;
    common::TheHandOff().HandOffFore = Model.NamesFore.Hex;
    common::TheHandOff().BackPending = true;
    common::TheHandOff().HandOffBack = Model.NamesBack.Hex;
}

void Tfo3Names::bu3NetscapeClick() { common::GoTo(*this, common::ScreenId::Netscape); }
void Tfo3Names::bu3PickerClick() { common::GoTo(*this, common::ScreenId::Picker); }
void Tfo3Names::bb3MainMenuClick() { common::GoTo(*this, common::ScreenId::Start); }
void Tfo3Names::bu3QuitClick() { platform::App::Terminate(); }
