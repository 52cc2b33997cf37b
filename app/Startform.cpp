/*
 * Handles the main menu's clicks: a button leads to another screen through common::GoTo, ends the
 * application, or opens a dialog whose result is copied as text. FormCreate first puts the shared
 * record behind common::TheHandOff() into its starting state.
 */
#include "app/Startform.h"

#include "colour/core/ColourHex.h"
#include "common/Common.h"
#include "common/Screens.h"
#include "platform/App.h"
#include "platform/Dialogs.h"

Tfo1Start::Tfo1Start() : platform::Form("fo1Start", "Tintmill", 73, 3, 522, 423) {}

platform::TFont Tfo1Start::TitleFont() {
    platform::TFont title;
    title.Name = "DodeziDIV";
    title.Height = 48;
    title.Bold = true;
    title.Color = clNavy;
    return title;
}

// Clears both pending flags and sets the texts to a white foreground on a black background, with
// the main menu as the place to return to. Tab 0 is ts1About, the first page created.
void Tfo1Start::FormCreate() {
    common::TheHandOff().ForePending = false;
    common::TheHandOff().HandOffFore = "FFFFFF";
    common::TheHandOff().BackPending = false;
    common::TheHandOff().HandOffBack = "000000";
    SetColor(common::kScreenBackground);
    mb1Warranty->SetColor(common::kScreenBackground);
    common::TheHandOff().ReturnTo = common::ReturnTarget::MainMenu;
    pa1Introduction->SetTabIndex(0);
}

void Tfo1Start::bu1AllColoursClick() { common::GoTo(*this, common::ScreenId::All); }
void Tfo1Start::bu1HTMLColoursClick() { common::GoTo(*this, common::ScreenId::Names); }
void Tfo1Start::bu1BrowsersClick() { common::GoTo(*this, common::ScreenId::Netscape); }
void Tfo1Start::bu1PickerClick() { common::GoTo(*this, common::ScreenId::Picker); }
void Tfo1Start::bu1IconsClick() { common::GoTo(*this, common::ScreenId::Icons); }
void Tfo1Start::bu1ImageSizeClick() { common::GoTo(*this, common::ScreenId::ImageSize); }
void Tfo1Start::bu1ConvertClick() { common::GoTo(*this, common::ScreenId::ConvertImage); }
void Tfo1Start::bu1DisplayJPEGClick() { common::GoTo(*this, common::ScreenId::ShowImages); }
void Tfo1Start::bu1SpecialCharsClick() { common::GoTo(*this, common::ScreenId::Special); }
void Tfo1Start::bu1CopyScreenClick() { common::GoTo(*this, common::ScreenId::ScreenCopy); }
void Tfo1Start::bu1ButtonsClick() { common::GoTo(*this, common::ScreenId::Buttons); }

void Tfo1Start::QuitClick() { platform::App::Terminate(); }

void Tfo1Start::bu1QuickPickClick() {
    // Confirmed or cancelled, the dialog's colour is copied: after a cancel, the one it held.
    platform::CurrentDialogs().ExecuteColour(this, cd1QuickColour, true);
    // The "$" is added here, in front of what TColorToColourHex returns, so it is part of the
    // copied text.
    common::CopyTextThroughEdit(*ed1QuickHex, "$" + colour::TColorToColourHex(cd1QuickColour));
}

// Unlike the quick colour, a cancel returns early and copies nothing. Only the font's name is
// copied, not its size or style.
void Tfo1Start::bu1QuickFontClick() {
    if (!platform::CurrentDialogs().ExecuteFont(this, fd1Fonts)) return;
    common::CopyTextThroughEdit(*ed1QuickFont, fd1Fonts.Name);
}
