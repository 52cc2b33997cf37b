#include "icons/screens/MakeButtons.h"

#include <cstdlib>
#include <functional>

#include "common/Screens.h"
#include "colour/core/ColourHex.h"
#include "common/Common.h"
#include "platform/App.h"
#include "platform/Bitmap.h"
#include "platform/Dialogs.h"
#include "platform/Services.h"

namespace MakeButtons {

icons::ButtonDesign Button;
bool DrawArmed = false;
bool Dragging = false;
bool ButtonDrawn = false;
bool FaceColourRequested = false;
bool FormColourRequested = false;
// The font dialog keeps its own font for the run; a cancel leaves it as it was.
platform::TFont fdEFontFont;

const std::array<const char*, icons::kShapeCount> ShapeNames = {"Ellipse", "Circle", "Rectangle", "Square",
                                                                "Rounded rectangle"};
const std::array<const char*, icons::kMaxBevel + 1> BevelNames = {"0", "1", "2", "3", "4", "5"};

}  // namespace MakeButtons

using namespace MakeButtons;
using platform::BrushStyle;
using platform::PenMode;

namespace {

constexpr TColor kTransparent = clOlive;  // the glyphs' see-through colour

// The small pictures of the picture and speed buttons, 16 x 16, drawn once, at their first show.
using GlyphPainter = std::function<void(platform::Canvas&)>;

void Glyph(QAbstractButton* button, GlyphPainter paint) {
    platform::SetGlyphWhenShown(button, [paint = std::move(paint)](platform::Bitmap& glyph) {
        platform::Canvas& c = glyph.Canvas;
        c.Brush = {kTransparent, BrushStyle::Solid};
        c.FillRect(0, 0, 16, 16);
        c.Pen = {};
        paint(c);
        c.SetPixel(0, 15, kTransparent);
    });
}

void Arrow(platform::Canvas& c, int x1, int y1, int x2, int y2) {
    // A shaft from (x1, y1) to (x2, y2) with a head at (x2, y2), horizontal or vertical.
    c.Pen = {clBlack, 1};
    c.MoveTo(x1, y1);
    c.LineTo(x2, y2);
    const int dx = x2 > x1 ? -1 : (x2 < x1 ? 1 : 0);
    const int dy = y2 > y1 ? -1 : (y2 < y1 ? 1 : 0);
    for (int i = 0; i < 4; ++i) {
        if (dx != 0) {
            c.MoveTo(x2 + dx * i, y2 - i);
            c.LineTo(x2 + dx * i, y2 + i + 1);
        } else {
            c.MoveTo(x2 - i, y2 + dy * i);
            c.LineTo(x2 + i + 1, y2 + dy * i);
        }
    }
}

void Bar(platform::Canvas& c, int x1, int y1, int x2, int y2) {
    c.Brush = {clNavy, BrushStyle::Solid};
    c.FillRect(x1, y1, x2, y2);
}

}  // namespace

TfoEButtons::TfoEButtons() : platform::Form("foEButtons", "Create buttons", 186, 99, 368, 280) {
    using platform::PictureButton;
    using platform::SetHint;
    using platform::SpeedButton;

    paESelections = new platform::Panel(this, "paESelections", 0, 0, 360, 51);
    QWidget* p = paESelections;

    sbEDraw = new SpeedButton(
        p, "sbEDraw", 4, 3, 20, 20,
        "Click to draw a button - move cursor to drawing surface below, click and drag mouse to form shape");
    bbEPaintForm = new PictureButton(p, "bbEPaintForm", 26, 3, 20, 20, "", "Paint background form");
    ebEShape = new platform::Edit(p, "ebEShape", 50, 3, 104, 21);
    SetHint(ebEShape, "Button shape");
    udEShapes = new platform::UpDown(p, "udEShapes", 152, 1, 16, 24);
    SetHint(udEShapes, "Change button shape");
    edEBevel = new platform::Edit(p, "edEBevel", 182, 3, 15, 21);
    SetHint(edEBevel, "Bevel width");
    udEBevel = new platform::UpDown(p, "udEBevel", 196, 1, 16, 24);
    SetHint(udEBevel, "Select bevel width");
    edEText = new platform::Edit(p, "edEText", 223, 2, 50, 21);
    SetHint(edEText, "Text to display on button");
    bbEFont = new PictureButton(p, "bbEFont", 278, 3, 20, 20, "", "Select font");
    bbEClipboard = new PictureButton(p, "bbEClipboard", 310, 3, 20, 20, "", "Copy image to clipboard");
    bbEToFile = new PictureButton(p, "bbEToFile", 335, 3, 20, 20, "", "Copy image to file");
    paEColour = new platform::Panel(p, "paEColour", 5, 27, 20, 20);
    SetHint(paEColour, "Current button colour");
    bbEColour = new PictureButton(p, "bbEColour", 25, 27, 20, 20, "", "Select button colour");
    bbEIn = new PictureButton(p, "bbEIn", 55, 27, 20, 20, "", "Reduce button image width");
    bbEOut = new PictureButton(p, "bbEOut", 75, 27, 20, 20, "", "Increase button image width");
    bbEDown = new PictureButton(p, "bbEDown", 95, 27, 20, 20, "", "Decrease button image height");
    bbEUp = new PictureButton(p, "bbEUp", 115, 27, 20, 20, "", "Increase button image height");
    sbEUpDown = new SpeedButton(p, "sbEUpDown", 183, 27, 20, 20, "Show button as raised/pressed");
    sbEShade = new SpeedButton(p, "sbEShade", 207, 27, 20, 20, "Select light/dark bevel");

    Convert = new platform::Label(
        this, "Convert",
        "For a transparent background, use a conversion program to convert image to a .png or .gif format", 97, 208,
        180, 41, true);
    foEMenu = new platform::Button(this, "foEMenu", "Main menu", 13, 208, 60, 25);
    SetCancelButton(foEMenu);
    foEQuit = new platform::Button(this, "foEQuit", "Quit", 302, 208, 45, 25);
}

void TfoEButtons::FormCreate() {
    SetColor(common::kScreenBackground);

    // Each speed button is a group of its own, so each toggles by itself.
    sbEDraw->SetGroupIndex(1);
    sbEUpDown->SetGroupIndex(2);
    sbEShade->SetGroupIndex(3);
    for (auto* sb : {sbEDraw, sbEUpDown, sbEShade}) sb->AllowAllUp = true;

    ebEShape->SetReadOnly(true);
    edEBevel->SetReadOnly(true);
    udEShapes->Min = 0;
    udEShapes->Max = icons::kShapeCount - 1;
    udEShapes->Increment = -1;
    udEShapes->Wrap = true;
    udEBevel->Min = 0;
    udEBevel->Max = icons::kMaxBevel;
    udEBevel->Increment = -1;
    udEBevel->Wrap = true;
    // A single one-pixel frame around the colour.
    paEColour->SetBevelOuter(platform::Bevel::Lowered);
    paEColour->SetBevelInner(platform::Bevel::None);
    paEColour->SetBevelWidth(1);
    paEColour->SetBorderWidth(0);

    Button = icons::ButtonDesign{};
    Button.ButtonShape = icons::ShapeEllipse;
    udEShapes->SetPosition(0);
    ebEShape->SetText(ShapeNames[0]);
    Dragging = false;
    DrawArmed = false;
    Button.ButtonFace = RGB(255, 204, 255);
    paEColour->SetColor(Button.ButtonFace);
    Button.ButtonBevel = 2;
    edEBevel->SetText(BevelNames[2]);
    udEBevel->SetPosition(2);
    Button.TextFont = platform::TFont{};  // the screen's font: "MS Sans Serif", 11 pixels, black
    fdEFontFont = platform::TFont{};
    FaceColourRequested = false;
    FormColourRequested = false;
    ButtonDrawn = false;
    Button.ButtonRaised = true;
    Button.LightBevel = true;

    Glyph(sbEDraw, [](platform::Canvas& c) {
        // A pencil drawn across the square.
        c.Pen = {clBlack, 1};
        for (int i = 0; i < 3; ++i) {
            c.MoveTo(3 + i, 13);
            c.LineTo(13 + i, 3);
        }
        c.Pen.Color = clRed;
        c.MoveTo(12, 2);
        c.LineTo(15, 5);
    });
    Glyph(bbEPaintForm, [](platform::Canvas& c) {
        c.Pen = {clBlack, 1};
        c.Brush = {common::kScreenBackground, BrushStyle::Solid};
        c.Rectangle(1, 2, 15, 14);
        c.Brush = {RGB(255, 204, 255), BrushStyle::Solid};
        c.Rectangle(4, 5, 12, 11);
    });
    Glyph(bbEFont, [](platform::Canvas& c) {
        platform::TFont f;
        f.Name = "Times New Roman";
        f.Height = 15;
        f.Bold = true;
        c.Font = f;
        c.Brush.Style = BrushStyle::Clear;
        c.TextOut(8 - c.TextWidth("A") / 2, 0, "A");
    });
    Glyph(bbEClipboard, [](platform::Canvas& c) {
        c.Pen = {clBlack, 1};
        c.Brush = {RGB(192, 160, 96), BrushStyle::Solid};
        c.Rectangle(2, 2, 14, 15);
        c.Brush = {clWhite, BrushStyle::Solid};
        c.Rectangle(4, 4, 12, 13);
        c.Brush = {clGray, BrushStyle::Solid};
        c.Rectangle(5, 1, 11, 4);
    });
    Glyph(bbEToFile, [](platform::Canvas& c) {
        c.Pen = {clBlack, 1};
        c.Brush = {clNavy, BrushStyle::Solid};
        c.Rectangle(1, 1, 15, 15);
        c.Brush = {clWhite, BrushStyle::Solid};
        c.Rectangle(4, 1, 12, 7);
        c.Brush = {clSilver, BrushStyle::Solid};
        c.Rectangle(4, 10, 12, 15);
    });
    Glyph(bbEColour, [](platform::Canvas& c) {
        c.Pen = {clBlack, 1};
        const TColor colours[3] = {clRed, clLime, clBlue};
        for (int i = 0; i < 3; ++i) {
            c.Brush = {colours[i], BrushStyle::Solid};
            c.Rectangle(1 + i * 4, 1 + i * 4, 8 + i * 4, 8 + i * 4);
        }
    });
    Glyph(bbEIn, [](platform::Canvas& c) {
        Bar(c, 7, 2, 9, 14);
        Arrow(c, 0, 8, 5, 8);
        Arrow(c, 15, 8, 10, 8);
    });
    Glyph(bbEOut, [](platform::Canvas& c) {
        Bar(c, 7, 2, 9, 14);
        Arrow(c, 6, 8, 1, 8);
        Arrow(c, 9, 8, 14, 8);
    });
    Glyph(bbEDown, [](platform::Canvas& c) {
        Bar(c, 2, 7, 14, 9);
        Arrow(c, 8, 0, 8, 5);
        Arrow(c, 8, 15, 8, 10);
    });
    Glyph(bbEUp, [](platform::Canvas& c) {
        Bar(c, 2, 7, 14, 9);
        Arrow(c, 8, 6, 8, 1);
        Arrow(c, 8, 9, 8, 14);
    });
    Glyph(sbEUpDown, [](platform::Canvas& c) {
        icons::ButtonDesign d;
        d.ButtonShape = icons::ShapeRectangle;
        d.ButtonRect = {1, 1, 14, 14};
        icons::PaintButton(c, d);
    });
    Glyph(sbEShade, [](platform::Canvas& c) {
        c.Pen = {clBlack, 1};
        c.Brush = {clWhite, BrushStyle::Solid};
        c.Rectangle(1, 1, 15, 15);
        c.Brush = {clGray, BrushStyle::Solid};
        c.FillRect(8, 2, 14, 14);
    });

    sbEDraw->OnClick = [this] { sbEDrawClick(); };
    udEShapes->OnClick = [this](platform::UDBtnType b) { udEShapesClick(b); };
    udEBevel->OnClick = [this](platform::UDBtnType b) { udEBevelClick(b); };
    sbEUpDown->OnClick = [this] { sbEUpDownClick(); };
    sbEShade->OnClick = [this] { sbEShadeClick(); };
    bbEFont->OnClick = [this] { bbEFontClick(); };
    edEText->OnChange = [this] { edETextChange(); };
    bbEColour->OnClick = [this] { bbEColourClick(); };
    bbEPaintForm->OnClick = [this] { bbEPaintFormClick(); };
    bbEIn->OnClick = [this] { bbEInClick(); };
    bbEOut->OnClick = [this] { bbEOutClick(); };
    bbEDown->OnClick = [this] { bbEDownClick(); };
    bbEUp->OnClick = [this] { bbEUpClick(); };
    bbEClipboard->OnClick = [this] { bbEClipboardClick(); };
    bbEToFile->OnClick = [this] { bbEToFileClick(); };
    foEMenu->OnClick = [this] { foEMenuClick(); };
    foEQuit->OnClick = [this] { foEQuitClick(); };
}

void TfoEButtons::FormPaint() {
    if (FaceColourRequested) {
        Button.ButtonFace = colour::ColourHexToTColor(common::TheHandOff().HandOffFore);
        FaceColourRequested = false;
    }
    if (FormColourRequested) {
        SetColor(colour::ColourHexToTColor(common::TheHandOff().HandOffFore));
        FormColourRequested = false;
        // The surface was erased in the old colour before this paint; a change of the screen's
        // colour repaints it in the new one.
        Canvas.Brush = {Color(), BrushStyle::Solid};
        Canvas.FillRect(0, 0, ClientWidth(), ClientHeight());
    }
    paEColour->SetColor(Button.ButtonFace);
    if (ButtonDrawn) {
        Button.Text = edEText->Text();
        icons::PaintButton(Canvas, Button);
    }
}

void TfoEButtons::sbEDrawClick() {
    if (!sbEDraw->Down()) return;  // coming up leaves drawing armed
    SetCursor(platform::Cursor::Cross);
    DrawArmed = true;
    ButtonDrawn = false;
    Refresh();
}

void TfoEButtons::FormMouseDown(platform::MouseButton, int x, int y) {
    if (!DrawArmed) return;
    base::Rect& r = Button.ButtonRect;
    r.Left = r.Right = x;
    r.Top = r.Bottom = y;
    SetCapture();
    Dragging = true;
    Canvas.Pen.Mode = PenMode::Not;
    Canvas.Pen.Color = clBlack;
    Canvas.Brush.Style = BrushStyle::Clear;
}

// The outline of the rectangle as it stands, inverted: drawn twice it is gone.
void TfoEButtons::DrawOutline() {
    const base::Rect& r = Button.ButtonRect;
    switch (Button.ButtonShape) {
    case icons::ShapeRectangle:
    case icons::ShapeSquare: Canvas.Rectangle(r.Left, r.Top, r.Right, r.Bottom); break;
    case icons::ShapeRoundedRectangle:
        icons::ComputeCorner(Button);
        Canvas.RoundRect(r.Left, r.Top, r.Right, r.Bottom, Button.CornerSize, Button.CornerSize);
        break;
    default: Canvas.Ellipse(r.Left, r.Top, r.Right, r.Bottom); break;
    }
}

void TfoEButtons::FormMouseMove(int x, int y) {
    base::Rect& r = Button.ButtonRect;
    if (!Dragging || (x == r.Right && y == r.Bottom)) return;
    const int d = std::abs(x - r.Left);
    DrawOutline();
    r.Right = x;
    // A circle or a square grows downwards from the press point, its side the horizontal distance.
    const bool square = Button.ButtonShape == icons::ShapeCircle || Button.ButtonShape == icons::ShapeSquare;
    r.Bottom = square ? r.Top + d : y;
    DrawOutline();
}

void TfoEButtons::FormMouseUp(platform::MouseButton, int, int) {
    if (!Dragging) return;
    ReleaseCapture();
    Dragging = false;
    DrawArmed = false;
    sbEDraw->SetDown(false);
    SetCursor(platform::Cursor::Default);
    Button.Text = edEText->Text();
    icons::PaintButton(Canvas, Button);
    ButtonDrawn = true;
}

void TfoEButtons::udEShapesClick(platform::UDBtnType) {
    ButtonDrawn = false;
    Refresh();
    Button.ButtonShape = udEShapes->Position();
    ebEShape->SetText(ShapeNames[static_cast<std::size_t>(Button.ButtonShape)]);
}

void TfoEButtons::udEBevelClick(platform::UDBtnType) {
    Button.ButtonBevel = udEBevel->Position();
    edEBevel->SetText(BevelNames[static_cast<std::size_t>(Button.ButtonBevel)]);
    Refresh();
}

void TfoEButtons::sbEUpDownClick() {
    Button.ButtonRaised = !sbEUpDown->Down();
    Refresh();
}

void TfoEButtons::sbEShadeClick() {
    Button.LightBevel = !sbEShade->Down();
    Refresh();
}

void TfoEButtons::bbEFontClick() {
    // Confirmed or cancelled, the text takes the dialog's font.
    platform::CurrentDialogs().ExecuteFont(this, fdEFontFont);
    Button.TextFont = fdEFontFont;
    Refresh();
}

void TfoEButtons::edETextChange() { Refresh(); }

void TfoEButtons::bbEColourClick() {
    common::TheHandOff().ReturnTo = common::ReturnTarget::ButtonCreator;
    common::GoTo(*this, common::ScreenId::All);
    FaceColourRequested = true;
}

void TfoEButtons::bbEPaintFormClick() {
    FormColourRequested = true;
    common::TheHandOff().ReturnTo = common::ReturnTarget::ButtonCreator;
    common::GoTo(*this, common::ScreenId::All);
}

namespace {

bool SquareShape() { return Button.ButtonShape == icons::ShapeCircle || Button.ButtonShape == icons::ShapeSquare; }

// Width and height do not go below this by the size buttons.
constexpr int kMinimumSide = 12;

}  // namespace

void TfoEButtons::bbEInClick() {
    base::Rect& r = Button.ButtonRect;
    if (r.Right - r.Left > kMinimumSide) {
        --r.Right;
        if (SquareShape()) --r.Bottom;
    }
    Refresh();
}

void TfoEButtons::bbEOutClick() {
    base::Rect& r = Button.ButtonRect;
    ++r.Right;
    if (SquareShape()) ++r.Bottom;
    Refresh();
}

void TfoEButtons::bbEDownClick() {
    base::Rect& r = Button.ButtonRect;
    if (r.Bottom - r.Top > kMinimumSide) {
        --r.Bottom;
        if (SquareShape()) --r.Right;
    }
    Refresh();
}

void TfoEButtons::bbEUpClick() {
    base::Rect& r = Button.ButtonRect;
    ++r.Bottom;
    if (SquareShape()) ++r.Right;
    Refresh();
}

void TfoEButtons::bbEClipboardClick() {
    platform::Clipboard::Assign(platform::Bitmap(icons::GetTheImage(Canvas, Button.ButtonRect)));
}

void TfoEButtons::bbEToFileClick() {
    platform::SaveOptions options;
    options.Filter = "Bitmap image ( *.bmp)|*.bmp";
    options.DefaultExt = "bmp";
    options.OverwritePrompt = false;
    const auto path = platform::CurrentDialogs().ExecuteSave(this, options);
    if (!path) return;
    if (!common::CheckFileExtension(*path, this)) return;
    // The bitmap is released also when writing fails; the writer leaves no partial file.
    platform::Bitmap(icons::GetTheImage(Canvas, Button.ButtonRect)).SaveToFile(*path);
    ShowWritten(*path);
}

void TfoEButtons::foEMenuClick() { common::GoTo(*this, common::ScreenId::Start); }

void TfoEButtons::foEQuitClick() { platform::App::Terminate(); }

void TfoEButtons::FormClose() { platform::App::Terminate(); }
