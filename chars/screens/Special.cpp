#include "chars/screens/Special.h"

#include "chars/core/CharMap.h"
#include "chars/core/Entities.h"
#include "common/Common.h"
#include "platform/App.h"
#include "platform/PopupMenu.h"
#include "platform/Services.h"

using namespace chars;

namespace {

// "é  &eacute;  LATIN SMALL LETTER E WITH ACUTE"; a control shows its code point instead.
std::string FoundItemText(const chars::FoundCharacter& found) {
    const bool control = found.CodePoints[0] < 0x20 || (found.CodePoints[0] >= 0x7F && found.CodePoints[0] < 0xA0);
    return (control ? CodePointText(found.CodePoints) : Utf8(found.CodePoints)) + "  " + NamedReferences(found) + "  " +
           UnicodeName(found.CodePoints);
}

// The character of a code in the 8-bit code page (ISO 8859-1), as UTF-8 for the canvas.
std::string Latin1Character(int code) {
    // Qt's text layout hides the soft hyphen; the 8-bit code page shows it as a hyphen.
    if (code == 173) return "-";
    std::string out;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

}  // namespace

// The screen is wider than designed by the search on its right; the map keeps its places.
Tfo7Special::Tfo7Special() : platform::Form("fo7Special", "Special characters map", 193, 75, 564, 370) {}

void Tfo7Special::FormCreate() {
    SetColor(common::kScreenBackground);
    // The right button selects the item under it first, so the menu is about that item.
    platform::SetPopupMenu(lb7Found, [this] {
        std::vector<platform::MenuItem> items;
        const int index = lb7Found->ItemIndex();
        if (index < 0 || index >= static_cast<int>(Model.Found.size())) return items;
        const std::u32string& points = Model.Found[static_cast<std::size_t>(index)].CodePoints;
        for (std::string text : {Utf8(points), DecimalReference(points), HexReference(points)}) {
            items.push_back({text, [text] { platform::Clipboard::SetText(text); }});
        }
        return items;
    });
}

void Tfo7Special::ed7FindChange() {
    const auto result = SearchEntities(ed7Find->Text());
    Model.Found = result.Found;
    std::vector<std::string> texts;
    texts.reserve(Model.Found.size());
    for (const auto& found : Model.Found) texts.push_back(FoundItemText(found));
    lb7Found->SetItems(texts);
}

void Tfo7Special::lb7FoundClick() {
    const int index = lb7Found->ItemIndex();
    if (index < 0 || index >= static_cast<int>(Model.Found.size())) return;
    platform::Clipboard::SetText(PreferredReference(Model.Found[static_cast<std::size_t>(index)]));
}

void Tfo7Special::FormPaint() {
    Canvas.Font = platform::TFont{};
    Canvas.Font.Name = "Times New Roman";
    Canvas.Font.Height = 16;  // 12 points on the designed 96-dpi desktop
    Canvas.Font.Bold = true;
    Canvas.Font.Color = clBlack;
    // Each character stands on the screen's own colour.
    Canvas.Brush = {Color(), platform::BrushStyle::Solid};
    Canvas.SetBkTransparent(false);
    for (int cell = 1; cell <= kCellCount; ++cell) {
        base::Point p = CellTextPosition(cell);
        Canvas.TextOut(p.X, p.Y, Latin1Character(CellCode(cell)));
    }

    Canvas.Pen.Color = clBlack;
    Canvas.Pen.Width = 2;
    const base::Point frame[5] = {{113, 7}, {278, 7}, {278, 333}, {113, 333}, {113, 7}};
    Canvas.Polyline(frame);

    Model.SelectedCell = 1;
    SelectCell();
}

void Tfo7Special::DrawCellFrame() {
    base::Point p = CellTextPosition(Model.SelectedCell);
    Canvas.Pen.Width = 1;
    const base::Point frame[5] = {
        {p.X - 5, p.Y}, {p.X + 14, p.Y}, {p.X + 14, p.Y + 20}, {p.X - 5, p.Y + 20}, {p.X - 5, p.Y}};
    Canvas.Polyline(frame);
}

void Tfo7Special::SelectCell() {
    Canvas.Pen.Color = clRed;
    DrawCellFrame();
    ed7Decimal->SetText(ValueText(Model.SelectedCell));
    ed7Name->SetText(std::string(NameText(Model.SelectedCell)));
}

void Tfo7Special::FormMouseUp(platform::MouseButton, int x, int y) {
    std::optional<int> cell = CellAt(x, y);
    if (!cell) return;
    Canvas.Pen.Color = common::kScreenBackground;
    DrawCellFrame();
    Model.SelectedCell = *cell;
    SelectCell();
}

void Tfo7Special::BitBtn1Click() {
    ed7Decimal->SelectAll();
    ed7Decimal->CopyToClipboard();
}

// An empty name selects nothing, and so copies nothing.
void Tfo7Special::BitBtn2Click() {
    ed7Name->SelectAll();
    ed7Name->CopyToClipboard();
}

void Tfo7Special::bu7main() { common::GoTo(*this, common::ScreenId::Start); }
void Tfo7Special::bu7QuitClick() { platform::App::Terminate(); }
