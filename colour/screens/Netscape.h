#pragma once

#include <array>
#include <string>

#include "colour/core/BrowserPalette.h"
#include "colour/core/ColourHex.h"
#include "common/ScreenId.h"
#include "platform/Controls.h"
#include "platform/Form.h"
#include "platform/Panel.h"

namespace Netscape {

// Built when the screen is created.
extern std::array<std::string, colour::kBrowserPaletteCount> BrowserPalette;
// The chosen pair, with their components beside them for the sample.
extern colour::ColourValue PaletteFore;
extern colour::ColourValue PaletteBack;

}  // namespace Netscape

// The browser palettes screen: the 216 undithered browser colours and 40 further Macintosh ones.
class Tfo5Netscape : public platform::Form {
public:
    static constexpr common::ScreenId kScreen = common::ScreenId::Netscape;

    Tfo5Netscape();

    platform::Label* la5PCandMac;
    platform::Label* la5Mac;
    platform::Panel* pa5Fore;
    platform::Label* la5Fore;
    platform::Label* la5ForeHex;
    platform::Edit* ed5Fore;
    platform::PictureButton* bb5ForeCopy;
    platform::Panel* pa5Back;
    platform::Label* la5Back;
    platform::Label* la5BackHex;
    platform::Edit* ed5Back;
    platform::PictureButton* BitBtn1;
    platform::Label* la5Text1;
    platform::Label* la5Text2;
    platform::Button* bu5All;
    platform::Button* bu5HTML;
    platform::Button* bu5Screen;
    platform::Button* bb5MainMenu;
    platform::Button* Button1;

    void bb5ForeCopyClick();
    void BitBtn1Click();
    void bu5AllClick();
    void bu5HTMLClick();
    void bu5ScreenClick();
    void bb5MainMenuClick();
    void Button1Click();

    void DrawPaletteSample();

protected:
    void FormCreate() override;
    void FormPaint() override;
    void FormMouseUp(platform::MouseButton button, int x, int y) override;
};
