#pragma once

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "base/Geometry.h"
#include "base/Image.h"
#include "platform/Canvas.h"
#include "platform/ComboBox.h"
#include "platform/Controls.h"
#include "platform/FolderControls.h"
#include "platform/Form.h"
#include "platform/ListBox.h"
#include "platform/Panel.h"
#include "platform/ScrollBar.h"
#include "platform/SpeedButton.h"
#include "platform/StringGrid.h"
#include "platform/UpDown.h"

namespace platform {

template <class W>
class Control;

// A control's designed place: left, top, width and height in its parent's client area. A width
// or height of 0 leaves the control its own.
struct Bounds {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

// Everything a screen says about one control. A screen gives each control one row, as the
// initialiser of the member that holds it; fields a kind has no use for stay at their defaults.
// Handlers are the screen's own member functions, called with no forwarding code of its own.
template <class Screen>
struct ControlRow {
    const char* Name = "";
    Bounds At{};
    // A button's caption.
    std::string Text{};
    // The tooltip and accessible description; a picture button announces it as its name too.
    std::string Hint{};
    // A picture button's icon from the desktop theme, and the picture drawn for it in its place.
    std::string Picture{};
    std::optional<base::ArgbImage> Glyph{};
    // A list box's or a drop-down list's entries.
    std::vector<std::string> Items{};
    std::optional<TFont> Font{};
    // Hidden until a handler shows it.
    bool Hidden = false;
    // The button that Escape presses.
    bool Cancel = false;
    // An edit that shows its text but takes no typing; one whose long text shows its end.
    bool ReadOnly = false;
    bool ShowsEnd = false;
    // A grid's default cell, width and height.
    int Cell = 0;
    // A label whose text wraps at its width.
    bool WordWrap = false;
    // The name a screen reader announces, for a control with no caption to give it.
    std::string AccessibleName{};
    // An edit's longest entry (0: no limit of ours) and whether its typing turns upper case.
    int MaxLength = 0;
    CharCase Case = CharCase::Normal;
    // A scroll bar's or an up-down's range, and the step of a click on a bar's track (0 leaves
    // the bar's own).
    int Min = 0;
    int Max = 100;
    int LargeChange = 0;
    // A panel's own colour.
    std::optional<TColor> Color{};
    // The panel the control sits on; the screen itself when unset.
    Control<Panel> Screen::*In = nullptr;
    // A folder list's drive chooser, made before it.
    Control<DriveComboBox> Screen::*Drive = nullptr;
    // A label set centred, in a colour of its own.
    bool Centred = false;
    std::optional<TColor> FontColour{};
    // A speed button's group (0: an ordinary button) and whether all of its group may be up.
    int Group = 0;
    bool AllUp = false;
    // An up-down's step for the upper arrow, and whether a step past an end wraps.
    int Increment = 1;
    bool Wrap = false;
    // A tab page's tab control, made before it; the page a control sits on.
    Control<TabControl> Screen::*Tabs = nullptr;
    Control<TabPage> Screen::*Page = nullptr;

    void (Screen::*OnClick)() = nullptr;
    void (Screen::*OnEnter)() = nullptr;
    void (Screen::*OnExit)() = nullptr;
    void (Screen::*OnDrawCell)(Canvas& canvas, int col, int row, const base::Rect& rect) = nullptr;
    void (Screen::*OnChange)() = nullptr;
    void (Screen::*OnKeyPress)(char& key) = nullptr;
    void (Screen::*OnMouseUp)() = nullptr;
    void (Screen::*OnKeyUp)() = nullptr;
    // A click on one of an up-down's arrows, after its position moved.
    void (Screen::*OnStep)(UDBtnType button) = nullptr;
    // An edit's paste, in place of its own (see Edit::OnPaste).
    bool (Screen::*OnPaste)(const std::string& text) = nullptr;
};

// One control of a screen, made from its row as the member is initialised: members are made in
// the order they are declared, so that order is the controls' creation and tab order. Used as a
// pointer to the control.
template <class W>
class Control {
public:
    template <class Screen>
    Control(Screen* screen, const ControlRow<Screen>& row) : widget_(Build(*screen, row)) {}

    W* operator->() const { return widget_; }
    W& operator*() const { return *widget_; }
    operator W*() const { return widget_; }
    W* get() const { return widget_; }

private:
    template <class Screen>
    static W* Build(Screen& screen, const ControlRow<Screen>& row);

    W* widget_;
};

template <class W>
template <class Screen>
W* Control<W>::Build(Screen& screen, const ControlRow<Screen>& row) {
    QWidget* parent = row.In     ? static_cast<QWidget*>((screen.*row.In).get())
                      : row.Page ? static_cast<QWidget*>((screen.*row.Page).get())
                                 : static_cast<QWidget*>(&screen);
    const Bounds& b = row.At;
    W* w = nullptr;
    if constexpr (std::is_same_v<W, Button>) {
        w = new Button(parent, row.Name, row.Text, b.Left, b.Top, b.Width, b.Height);
    } else if constexpr (std::is_same_v<W, PictureButton>) {
        w = new PictureButton(parent, row.Name, b.Left, b.Top, b.Width, b.Height, row.Picture, row.Hint);
    } else if constexpr (std::is_same_v<W, Label>) {
        w = new Label(parent, row.Name, row.Text, b.Left, b.Top, b.Width, b.Height, row.WordWrap);
    } else if constexpr (std::is_same_v<W, DriveComboBox>) {
        w = new DriveComboBox(parent, row.Name, b.Left, b.Top, b.Width);
    } else if constexpr (std::is_same_v<W, ScrollBar>) {
        w = new ScrollBar(parent, row.Name, b.Left, b.Top, b.Width, b.Height, row.Min, row.Max);
    } else if constexpr (std::is_same_v<W, SpeedButton>) {
        w = new SpeedButton(parent, row.Name, b.Left, b.Top, b.Width, b.Height, row.Hint);
    } else if constexpr (std::is_same_v<W, TabPage>) {
        w = (screen.*row.Tabs)->AddTab(row.Name, row.Text);
    } else {
        w = new W(parent, row.Name, b.Left, b.Top, b.Width, b.Height);
    }
    // A picture button and a speed button take their hints as they are made.
    if constexpr (!std::is_same_v<W, PictureButton> && !std::is_same_v<W, SpeedButton>) {
        if (!row.Hint.empty()) SetHint(w, row.Hint);
    }
    if constexpr (std::is_same_v<W, PictureButton>) {
        if (row.Glyph) w->SetGlyph(*row.Glyph);
    }
    if constexpr (std::is_same_v<W, ListBox>) {
        if (!row.Items.empty()) w->SetItems(row.Items);
    }
    if constexpr (std::is_same_v<W, Edit>) {
        if (row.ReadOnly) w->SetReadOnly(true);
        if (row.ShowsEnd) w->SetShowsEnd(true);
    }
    if constexpr (std::is_same_v<W, StringGrid>) {
        if (row.Cell > 0) {
            w->SetDefaultColWidth(row.Cell);
            w->SetDefaultRowHeight(row.Cell);
        }
    }
    if constexpr (std::is_same_v<W, DirectoryListBox>) {
        if (row.Drive) (screen.*row.Drive)->SetDirList(w);
    }
    if constexpr (std::is_base_of_v<QAbstractButton, W>) {
        if (row.Cancel) screen.SetCancelButton(w);
    }
    if (!row.AccessibleName.empty()) SetAccessibleName(w, row.AccessibleName);
    if constexpr (std::is_same_v<W, Edit>) {
        if (row.MaxLength > 0) w->SetMaxLength(row.MaxLength);
        if (row.Case != CharCase::Normal) w->SetCharCase(row.Case);
    }
    if constexpr (std::is_same_v<W, ScrollBar>) {
        if (row.LargeChange > 0) w->SetLargeChange(row.LargeChange);
    }
    if constexpr (std::is_same_v<W, Panel>) {
        if (row.Color) w->SetColor(*row.Color);
    }
    if constexpr (std::is_same_v<W, SpeedButton>) {
        if (row.Glyph) SetGlyph(w, *row.Glyph);
        if (row.Group != 0) w->SetGroupIndex(row.Group);
        w->AllowAllUp = row.AllUp;
    }
    if constexpr (std::is_same_v<W, Label>) {
        if (row.Centred) w->setAlignment(Qt::AlignCenter);
        if (row.FontColour) w->SetFontColour(*row.FontColour);
    }
    if constexpr (std::is_same_v<W, Memo>) {
        if (!row.Text.empty()) w->SetLines(row.Text);
    }
    if constexpr (std::is_same_v<W, UpDown>) {
        w->Min = row.Min;
        w->Max = row.Max;
        w->Increment = row.Increment;
        w->Wrap = row.Wrap;
    }
    if constexpr (std::is_same_v<W, ComboBox>) {
        if (!row.Items.empty()) w->SetItems(row.Items);
    }
    if (row.Font) SetControlFont(w, *row.Font);
    if (row.Hidden) w->hide();

    // The events, each straight to the screen's handler.
    Screen* s = &screen;
    if constexpr (std::is_same_v<W, UpDown>) {
        if (auto f = row.OnStep) w->OnClick = [s, f](UDBtnType button) { (s->*f)(button); };
    } else if constexpr (requires { w->OnClick; }) {
        if (auto f = row.OnClick) w->OnClick = [s, f] { (s->*f)(); };
    }
    if constexpr (requires { w->OnEnter; }) {
        if (auto f = row.OnEnter) w->OnEnter = [s, f] { (s->*f)(); };
    }
    if constexpr (requires { w->OnExit; }) {
        if (auto f = row.OnExit) w->OnExit = [s, f] { (s->*f)(); };
    }
    if constexpr (requires { w->OnChange; }) {
        if (auto f = row.OnChange) w->OnChange = [s, f] { (s->*f)(); };
    }
    if constexpr (requires { w->OnKeyPress; }) {
        if (auto f = row.OnKeyPress) w->OnKeyPress = [s, f](char& key) { (s->*f)(key); };
    }
    if constexpr (requires { w->OnMouseUp; }) {
        if (auto f = row.OnMouseUp) w->OnMouseUp = [s, f] { (s->*f)(); };
    }
    if constexpr (requires { w->OnKeyUp; }) {
        if (auto f = row.OnKeyUp) w->OnKeyUp = [s, f] { (s->*f)(); };
    }
    if constexpr (requires { w->OnPaste; }) {
        if (auto f = row.OnPaste) w->OnPaste = [s, f](const std::string& text) { return (s->*f)(text); };
    }
    if constexpr (std::is_same_v<W, StringGrid>) {
        if (auto f = row.OnDrawCell)
            w->OnDrawCell = [s, f](Canvas& c, int col, int r, const QRect& rect) {
                (s->*f)(c, col, r, base::Rect::FromSize(rect.x(), rect.y(), rect.width(), rect.height()));
            };
    }
    return w;
}

}  // namespace platform
