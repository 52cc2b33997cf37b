#pragma once

#include "common/ScreenId.h"
#include "platform/Controls.h"
#include "platform/Form.h"

// The main menu: title, version, four tabs of navigation buttons, Quick Colour and Quick font.
class Tfo1Start : public platform::Form {
public:
    static constexpr common::ScreenId kScreen = common::ScreenId::Start;

    Tfo1Start();

    platform::Label* la1Title;
    platform::Label* la1version;
    platform::TabControl* pa1Introduction;
    platform::Memo* mb1Warranty;
    platform::Label* laiComment;
    platform::Button* bu1Quit;
    platform::Button* bu1QuickPick;
    platform::Button* bu1AllColours;
    platform::Button* bu1HTMLColours;
    platform::Button* bu1Browsers;
    platform::Button* bu1Picker;
    platform::Button* bu1ColourQuit;
    platform::Button* bu1Icons;
    platform::Button* bu1ImageSize;
    platform::Button* bu1Convert;
    platform::Button* bu1DisplayJPEG;
    platform::Button* bu1ImageQuit;
    platform::Button* bu1WebImages;
    platform::Button* bu1QuickFont;
    platform::Button* bu1SpecialChars;
    platform::Button* bu1CopyScreen;
    platform::Button* bu1Buttons;
    platform::Button* bu1AssortedQuit;
    platform::Edit* ed1QuickHex;
    platform::Edit* ed1QuickFont;

    // The colour dialog's colour: the start of its next opening, and what a cancel copies.
    TColor cd1QuickColour = 0;
    platform::TFont fd1Fonts;

    void bu1QuickPickClick();
    void bu1QuickFontClick();

protected:
    void FormCreate() override;
};
