#pragma once

#include <memory>
#include <string>

#include "base/Geometry.h"
#include "common/ScreenId.h"
#include "images/core/ScreenCopyGeometry.h"
#include "images/core/ScreenCopyRegion.h"
#include "images/core/ScreenCopyScreenModel.h"
#include "platform/Bitmap.h"
#include "platform/ControlTable.h"
#include "platform/Dialogs.h"

// The screen copy: two drags from its squares mark opposite corners of a desktop rectangle
// (or "Whole screen" marks all of it), which goes to the clipboard or a BMP or PNG file. With
// an exact size chosen, one drag places a rectangle of that size; "Again" copies the last one.
class Tfo9ScreenCopy : public platform::Form {
public:
    static constexpr common::ScreenId kScreen = common::ScreenId::ScreenCopy;

    Tfo9ScreenCopy();

    template <class W>
    using Control = platform::Control<W>;
    using Button = platform::Button;
    using Row = platform::ControlRow<Tfo9ScreenCopy>;

    // The controls, one row each, in their creation and tab order.
    Control<platform::Label> la9Left{
        this, Row{.Name = "la9Left",
                  .At = {1, 0, 134, 39},
                  .Text = "Left click in top square, drag cursor to top left corner of required section and release",
                  .WordWrap = true}};
    Control<platform::Label> la9Right{
        this, Row{.Name = "la9Right",
                  .At = {0, 45, 136, 39},
                  .Text = "Left click in bottom square, drag cursor to bottom right of required section and release ",
                  .WordWrap = true}};
    Control<Button> bu9WholeScreen{this, Row{.Name = "bu9WholeScreen",
                                             .At = {7, 96, 75, 25},
                                             .Text = "Whole screen",
                                             .Hint = "Select whole screen for copy",
                                             .OnClick = &Tfo9ScreenCopy::bu9WholeScreenClick}};
    Control<platform::PictureButton> bb9ClipboardCopy{this, Row{.Name = "bb9ClipboardCopy",
                                                                .At = {95, 96, 25, 25},
                                                                .Hint = "Copy selected area to Clipboard",
                                                                .Picture = "edit-copy",
                                                                .OnClick = &Tfo9ScreenCopy::bb9ClipboardCopyClick}};
    Control<platform::PictureButton> bb9CopyToFile{this, Row{.Name = "bb9CopyToFile",
                                                             .At = {135, 96, 25, 25},
                                                             .Hint = "Copy image to file",
                                                             .Picture = "document-save",
                                                             .OnClick = &Tfo9ScreenCopy::bb9CopyToFileClick}};
    Control<Button> bu9MainMenu{this, Row{.Name = "bu9MainMenu",
                                          .At = {11, 130, 66, 25},
                                          .Text = "Main menu",
                                          .Cancel = true,
                                          .OnClick = &Tfo9ScreenCopy::bu9MainMenuClick}};
    Control<Button> bu9Quit{
        this,
        Row{.Name = "bu9Quit", .At = {93, 130, 66, 25}, .Text = "Quit", .OnClick = &Tfo9ScreenCopy::bu9QuitClick}};
    Control<platform::ComboBox> cb9Size{this, Row{.Name = "cb9Size",
                                                  .At = {7, 166, 100, 22},
                                                  .Hint = "Free, or exactly this size from one drag",
                                                  .Items = images::SizeChoices(),
                                                  .OnChange = &Tfo9ScreenCopy::cb9SizeChange}};
    Control<platform::Edit> ed9Size{this, Row{.Name = "ed9Size",
                                              .At = {111, 166, 50, 21},
                                              .Hint = "Width \u00d7 height in pixels",
                                              .Hidden = true,
                                              .AccessibleName = "Typed size",
                                              .MaxLength = 15,
                                              .OnExit = &Tfo9ScreenCopy::ed9SizeExit,
                                              .OnKeyPress = &Tfo9ScreenCopy::ed9SizeKeyPress}};
    Control<Button> bu9Again{this, Row{.Name = "bu9Again",
                                       .At = {165, 164, 40, 25},
                                       .Text = "Again",
                                       .Hint = "Copy the last rectangle again, from a new screenshot",
                                       .OnClick = &Tfo9ScreenCopy::bu9AgainClick}};
    platform::SaveOptions sd9CopyBitmap;

    images::ScreenCopyScreenModel Model;
    // The last grab; it lives only from the grab to the end of the copy that asked for it.
    std::unique_ptr<platform::Bitmap> CapturedImage;
    void ReleaseImage() { CapturedImage.reset(); }
    // The two corner squares, beside the labels.
    images::CornerSquares Squares() const;

    void DrawSquares();
    void GetImage();
    void bu9WholeScreenClick();
    void bb9ClipboardCopyClick();
    void bb9CopyToFileClick();
    void bu9MainMenuClick();
    void bu9QuitClick();
    void cb9SizeChange();
    void ed9SizeExit();
    void ed9SizeKeyPress(char& key);
    void bu9AgainClick();

    void FormMouseDown(platform::MouseButton button, int x, int y) override;
    void FormMouseMove(int x, int y) override;
    void FormMouseUp(platform::MouseButton button, int x, int y) override;

protected:
    void FormCreate() override;
    void FormPaint() override;
    void FormClose() override;

private:
    // Grabs the corners' rectangle: from a live desktop with the screen hidden meanwhile, so the
    // windows beneath can redraw, or from the picture the corners were marked on.
    void GrabWhileHidden();
    enum class Corner { First, Second };
    void WriteCornerText(Corner corner, const std::string& text);
    // Both corners set and a rectangle with something in it.
    bool CopyPossible();
    // Marks a rectangle's two corners, and shows them.
    void MarkRect(const base::Rect& rect);
    // The corners' rectangle, kept as the last one copied, for "Again" in this run and later ones.
    void KeepLastRect();
    // Writes the grab as PNG beside the chosen name, and its markup to the clipboard.
    void SavePng(const std::string& path);
};

namespace ScreenGrab {

// Waits 1 to 999 milliseconds handling no events; other values return at once.
void PauseMilliseconds(int ms);

}  // namespace ScreenGrab
