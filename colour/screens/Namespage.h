#pragma once

#include <string>

#include "common/ScreenId.h"
#include "platform/Controls.h"
#include "platform/Form.h"
#include "platform/ListBox.h"
#include "platform/Panel.h"

namespace Namespage {

// One chosen named colour; the four fields always describe the same colour.
struct NamesSelection {
    int Number = 0;  // colour number, 1 to 140
    std::string Hex;
    std::string Name;
    int Cell = 0;  // the grid cell showing it
};
NamesSelection SelectionOf(int number);

extern NamesSelection NamesFore;
extern NamesSelection NamesBack;

}  // namespace Namespage

// The HTML colour names screen: 140 names in two lists and as a grid of patches ordered by hue.
class Tfo3Names : public platform::Form {
public:
    static constexpr common::ScreenId kScreen = common::ScreenId::Names;

    Tfo3Names();

    enum class Side { Fore, Back };
    // The selection frames are drawn in their colours, or erased in the screen's colour.
    enum class Frames { Shown, Erased };

    platform::ListBox* li3names;
    platform::ListBox* li3Back;
    platform::Label* la3colour;
    platform::Panel* pa3Fore;
    platform::Label* la3Fore;
    platform::Label* la3ForeHex;
    platform::Label* la3ForeName;
    platform::Edit* ed3ForeHex;
    platform::Edit* ed3ForeName;
    platform::PictureButton* bb3ForeHexCopy;
    platform::PictureButton* bb3ForeNameCopy;
    platform::Panel* pa3Back;
    platform::Label* la3Back;
    platform::Label* la3BackHex;
    platform::Label* la3BackName;
    platform::Edit* ed3BackHex;
    platform::Edit* ed3BackName;
    platform::PictureButton* bb3BackHexCopy;
    platform::PictureButton* bb3BackNameCopy;
    platform::Label* Label1;
    platform::Label* la3information;
    platform::Button* bu3ToColours;
    platform::Button* bu3Netscape;
    platform::Button* bu3Picker;
    platform::Button* bb3MainMenu;
    platform::Button* bu3Quit;

    void li3namesMouseUp() { ChooseInList(Side::Fore); }
    void li3namesKeyUp() { ChooseInList(Side::Fore); }
    void li3BackMouseUp() { ChooseInList(Side::Back); }
    void li3BackKeyUp() { ChooseInList(Side::Back); }
    void bb3ForeHexCopyClick() { CopyEdit(ed3ForeHex); }
    void bb3ForeNameCopyClick() { CopyEdit(ed3ForeName); }
    void bb3BackHexCopyClick() { CopyEdit(ed3BackHex); }
    void bb3BackNameCopyClick() { CopyEdit(ed3BackName); }
    void bu3ToColoursClick();
    void bu3NetscapeClick();
    void bu3PickerClick();
    void bb3MainMenuClick();
    void bu3QuitClick();

    void DrawNamesSample();
    void DrawSelectionFrames(Frames frames);

protected:
    void FormCreate() override;
    void FormPaint() override;
    void FormMouseUp(platform::MouseButton button, int x, int y) override;

private:
    void ChooseInList(Side side);
    void ShowSelection(Side side);
    void DrawFrame(int cell, int before, int after, int width, TColor colour);
    static void CopyEdit(platform::Edit* edit);
};
