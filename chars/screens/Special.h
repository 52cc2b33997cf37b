#pragma once

#include "common/ScreenId.h"
#include "platform/Controls.h"
#include "platform/Form.h"
#include "platform/ListBox.h"

namespace Special {

// The cell of the current selection, 1 to 128.
extern int SelectedCell;

}  // namespace Special

// The special characters map: 128 signs and Latin-1 characters with their numeric references
// and entity names.
class Tfo7Special : public platform::Form {
public:
    static constexpr common::ScreenId kScreen = common::ScreenId::Special;

    Tfo7Special();

    platform::Label* la7Value;
    platform::Edit* ed7Decimal;
    platform::PictureButton* BitBtn1;
    platform::Label* la7Name;
    platform::Edit* ed7Name;
    platform::PictureButton* BitBtn2;
    platform::Label* la7Info;
    platform::Button* bu724bit;
    platform::Button* bu7Quit;
    // Every HTML named character, searched as the command line's `entity` searches.
    platform::Label* la7Find;
    platform::Edit* ed7Find;
    platform::ListBox* lb7Found;

    void BitBtn1Click();
    void BitBtn2Click();
    void bu7main();
    void bu7QuitClick();
    void ed7FindChange();
    void lb7FoundClick();

protected:
    void FormCreate() override;
    void FormPaint() override;
    void FormMouseUp(platform::MouseButton button, int x, int y) override;

private:
    void DrawCellFrame();
    void SelectCell();
};
