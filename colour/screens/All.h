#pragma once

#include <array>

#include "colour/core/AllScreenModel.h"
#include "colour/core/ColourHex.h"
#include "common/ScreenId.h"
#include "platform/Controls.h"
#include "platform/Form.h"
#include "platform/Panel.h"
#include "platform/ScrollBar.h"

// The 24-bit colour screen: a foreground and a background colour mixed with scroll bars, typed
// as decimal, hex pairs or one ColourHex, picked from a swatch grid, rounded to the nearest
// browser colour or chosen in the colour dialog, and shown as a sample.
class Tfo2all : public platform::Form {
public:
    static constexpr common::ScreenId kScreen = common::ScreenId::All;

    Tfo2all();

    enum class Side { Fore, Back };
    enum class Component { Red, Green, Blue };

    // One panel's controls; the background panel has the same with Back for Fore.
    struct SidePanel {
        platform::Panel* Panel = nullptr;
        platform::Label* Title = nullptr;
        platform::Label* DecimalHead = nullptr;
        platform::Label* HexHead = nullptr;
        std::array<platform::Label*, 3> Names{};
        std::array<platform::ScrollBar*, 3> Bars{};
        std::array<platform::Edit*, 3> Decimals{};
        std::array<platform::Edit*, 3> Hexes{};
        platform::Label* ValueHead = nullptr;
        platform::Edit* HexValue = nullptr;
        platform::Button* Navigator = nullptr;
        platform::Button* Hue = nullptr;
        platform::PictureButton* HexCopy = nullptr;
    };
    SidePanel Fore;
    SidePanel Back;

    colour::AllScreenModel Model;

    // The designed names of the controls above, for reading the code against the screen.
    platform::Panel*& pa2fore = Fore.Panel;
    platform::Panel*& pa2back = Back.Panel;
    platform::ScrollBar*& sc2ForeRed = Fore.Bars[0];
    platform::ScrollBar*& sc2ForeGreen = Fore.Bars[1];
    platform::ScrollBar*& sc2ForeBlue = Fore.Bars[2];
    platform::ScrollBar*& sc2BackRed = Back.Bars[0];
    platform::ScrollBar*& sc2BackGreen = Back.Bars[1];
    platform::ScrollBar*& sc2BackBlue = Back.Bars[2];
    platform::Edit*& ed2ForeRedDecimal = Fore.Decimals[0];
    platform::Edit*& ed2ForeGreenDecimal = Fore.Decimals[1];
    platform::Edit*& ed2ForeBlueDecimal = Fore.Decimals[2];
    platform::Edit*& ed2BackRedDecimal = Back.Decimals[0];
    platform::Edit*& ed2BackGreenDecimal = Back.Decimals[1];
    platform::Edit*& ed2BackBlueDecimal = Back.Decimals[2];
    platform::Edit*& ed2ForeRedHex = Fore.Hexes[0];
    platform::Edit*& ed2ForeGreenHex = Fore.Hexes[1];
    platform::Edit*& ed2ForeBlueHex = Fore.Hexes[2];
    platform::Edit*& ed2BackRedHex = Back.Hexes[0];
    platform::Edit*& ed2BackGreenHex = Back.Hexes[1];
    platform::Edit*& ed2BackBlueHex = Back.Hexes[2];
    platform::Edit*& ed2ForeHexValue = Fore.HexValue;
    platform::Edit*& ed2BackHexValue = Back.HexValue;
    platform::Button*& bu2ForeNavigator = Fore.Navigator;
    platform::Button*& bu2BackNavgator = Back.Navigator;
    platform::Button*& bu2ForeHue = Fore.Hue;
    platform::Button*& bu2BackHue = Back.Hue;
    platform::PictureButton*& bb2ForeHexCopy = Fore.HexCopy;
    platform::PictureButton*& bb2BackHexCopy = Back.HexCopy;

    platform::Button* bu2ToNames;
    platform::Button* bu2Navigator;
    platform::Button* bu2Picker;
    platform::Button* bu2Special;
    platform::Button* bu2Icons;
    platform::Button* bu2Quit;
    platform::Label* la2warning;
    // The live pair's WCAG contrast ratio and the level it reaches, e.g. "Contrast 4.53:1 AA".
    platform::Label* la2Contrast;

    void PaintSamples();

    // The panels' controls are bound in BindPanel to the side-and-component handlers below;
    // the navigation buttons to these.
    void bu2ToNamesClick();
    void bu2NavigatorClick();
    void bu2PickerClick();
    void bu2MainMenu();
    void bu2IconsClick();
    void bu2QuitClick();
    void bu2QuitKeyPress(char& key);

protected:
    void FormCreate() override;
    void FormPaint() override;
    void FormMouseDown(platform::MouseButton button, int x, int y) override;

private:
    SidePanel& PanelOf(Side side) { return side == Side::Fore ? Fore : Back; }
    colour::ColourValue& ColourOf(Side side) { return side == Side::Fore ? Model.Fore : Model.Back; }
    void BuildPanel(SidePanel& panel, Side side, int top);
    void BindPanel(SidePanel& panel, Side side);
    void ShowComponents(Side side);
    void ComponentChange(Side side, Component component);
    void DecimalEntry(Side side, Component component);
    void HexEntry(Side side, Component component);
    void HexValueEntry(Side side);
    void BrowserColour(Side side);
    void ColourDialog(Side side);
    void Copy(Side side);
};
