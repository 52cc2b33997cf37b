#include "app/Startform.h"

#include "common/Screens.h"
#include "colour/core/ColourHex.h"
#include "common/Common.h"
#include "platform/App.h"
#include "platform/Dialogs.h"

namespace Startform {

// Rows of the buttons on every tab, and the column of their labels.
constexpr int kButtonX = 25;
constexpr int kRowY[] = {18, 61, 104, 147, 190};
constexpr int kLabelX = 120;

struct MenuRow {
    platform::Button* Tfo1Start::*Member;
    const char* Name;
    const char* Caption;
    const char* LabelName;
    const char* Label;
};

platform::Button* AddQuit(QWidget* page, const char* name, int top) {
    auto* quit = new platform::Button(page, name, "Quit", 360, top);
    quit->OnClick = [] { platform::App::Terminate(); };
    return quit;
}

}  // namespace Startform

Tfo1Start::Tfo1Start() : platform::Form("fo1Start", "Tintmill", 73, 3, 522, 423) {
    using namespace Startform;
    la1Title = new platform::Label(this, "la1Title", "Tintmill", 67, 39, 388, 57);
    la1Title->setAlignment(Qt::AlignCenter);
    platform::TFont title;
    title.Name = "DodeziDIV";
    title.Height = 48;
    title.Bold = true;
    title.Color = clNavy;
    la1Title->SetFont(title);
    la1version = new platform::Label(this, "la1version", "Version 1.11", 234, 100);
    la1version->SetFontColour(clNavy);

    pa1Introduction = new platform::TabControl(this, "pa1Introduction", 21, 123, 470, 263);
    QWidget* about = pa1Introduction->AddTab("ts1About", " About Tintmill");
    QWidget* colours = pa1Introduction->AddTab("ts1Colours", "Colours");
    QWidget* images = pa1Introduction->AddTab("ts1Images", "Images");
    QWidget* assorted = pa1Introduction->AddTab("ts1Assorted", "Assorted");

    mb1Warranty = new platform::Memo(about, "mb1Warranty", 16, 12, 430, 150);
    mb1Warranty->SetLines("Tintmill is free to use and to give away unchanged.\n"
                          "\n"
                          "It is provided as it is, without warranty of any kind, express or implied. "
                          "You use it at your own risk: the author accepts no liability for any loss or "
                          "damage that comes from using it.\n"
                          "\n"
                          "Every result is put on the clipboard or written to a file of your choice.");
    laiComment = new platform::Label(about, "laiComment", "Constructive comments welcome", 16, 172);
    laiComment->SetFontColour(clRed);
    bu1Quit = AddQuit(about, "bu1Quit", 208);

    auto addRows = [&](QWidget* page, std::initializer_list<MenuRow> rows) {
        int i = 0;
        for (const MenuRow& row : rows) {
            auto* button = new platform::Button(page, row.Name, row.Caption, kButtonX, kRowY[i]);
            this->*row.Member = button;
            auto* label = new platform::Label(
                page, row.LabelName, row.Label, kLabelX, kRowY[i] + 5, row.Member == &Tfo1Start::bu1Buttons ? 330 : 0,
                row.Member == &Tfo1Start::bu1Buttons ? 32 : 0, row.Member == &Tfo1Start::bu1Buttons);
            (void)label;
            ++i;
        }
    };
    addRows(colours, {
                         {&Tfo1Start::bu1QuickPick, "bu1QuickPick", "Quick Colour", "la1QuickPick",
                          "Select colour from dialog box and copy to clipboard"},
                         {&Tfo1Start::bu1AllColours, "bu1AllColours", "24 Bit Colours", "la1AllColours",
                          "Display and select colours from the 24 bit colour palette"},
                         {&Tfo1Start::bu1HTMLColours, "bu1HTMLColours", "HTML Colours", "la1HTMLColours",
                          "Display and select colours from the HTML named colours"},
                         {&Tfo1Start::bu1Browsers, "bu1Browsers", "Browsers", "la1Browsers",
                          "Display and select colours from the browser non-dithered colours"},
                         {&Tfo1Start::bu1Picker, "bu1Picker", "Screen picker", "la1Picker",
                          "Select colour of a pixel on the screen"},
                     });
    bu1ColourQuit = AddQuit(colours, "bu1ColourQuit", 190);
    addRows(images, {
                        {&Tfo1Start::bu1Icons, "bu1Icons", "Icons", "la1Icons",
                         "Extract icons from files. Create buttons using extracted icons"},
                        {&Tfo1Start::bu1ImageSize, "bu1ImageSize", "Image size", "la1ImageSize",
                         "Find image width and height for image files"},
                        {&Tfo1Start::bu1Convert, "bu1Convert", "File convert", "la1Convert",
                         "Convert bitmap BMP files to JPEG , and JPEG files to BMP"},
                        {&Tfo1Start::bu1DisplayJPEG, "bu1DisplayJPEG", "View Images", "la1DisplayJPEG",
                         "View selected JPEG, GIF and PNG files "},
                    });
    platform::SetHint(bu1DisplayJPEG, "Display JPEG and GIF files in HTML format");
    bu1ImageQuit = AddQuit(images, "bu1ImageQuit", 190);
    bu1WebImages = new platform::Button(images, "bu1WebImages", "Web images", kButtonX, kRowY[4]);
    new platform::Label(images, "la1WebImages", "Responsive image sets and their markup", kLabelX, kRowY[4] + 5);
    addRows(assorted,
            {
                {&Tfo1Start::bu1QuickFont, "bu1QuickFont", "Quick font", "la1QuickFont",
                 "Select font name from dialog box and copy to clipboard"},
                {&Tfo1Start::bu1SpecialChars, "bu1SpecialChars", "Special chars.", "la1SpecialChars",
                 "Display and select HTML special characters"},
                {&Tfo1Start::bu1CopyScreen, "bu1CopyScreen", "Screen copy", "la1CopyScreen",
                 "Copy user selected portions of screen to clipboard or bitmap file"},
                {&Tfo1Start::bu1Buttons, "bu1Buttons", "Create buttons", "la1Buttons",
                 "Create SIMPLE button images (ellipses, circles, rectangles, squares and rounded rectangles, "
                 "with a line of text)"},
            });
    bu1AssortedQuit = AddQuit(assorted, "bu1AssortedQuit", 190);

    // They carry the quick pickers' texts to the clipboard and are never shown.
    ed1QuickHex = new platform::Edit(colours, "ed1QuickHex", 360, 150, 75);
    ed1QuickHex->hide();
    ed1QuickFont = new platform::Edit(assorted, "ed1QuickFont", 360, 150, 75);
    ed1QuickFont->hide();
}

void Tfo1Start::FormCreate() {
    common::TheHandOff().ForePending = false;
    common::TheHandOff().HandOffFore = "FFFFFF";
    common::TheHandOff().BackPending = false;
    common::TheHandOff().HandOffBack = "000000";
    SetColor(common::kScreenBackground);
    mb1Warranty->SetColor(common::kScreenBackground);
    common::TheHandOff().ReturnTo = common::ReturnTarget::MainMenu;
    pa1Introduction->SetTabIndex(0);

    auto go = [this](platform::Button* button, common::ScreenId target) {
        button->OnClick = [this, target] { common::GoTo(*this, target); };
    };
    go(bu1AllColours, common::ScreenId::All);
    go(bu1HTMLColours, common::ScreenId::Names);
    go(bu1Browsers, common::ScreenId::Netscape);
    go(bu1Picker, common::ScreenId::Picker);
    go(bu1Icons, common::ScreenId::Icons);
    go(bu1ImageSize, common::ScreenId::ImageSize);
    go(bu1Convert, common::ScreenId::ConvertImage);
    go(bu1DisplayJPEG, common::ScreenId::ShowImages);
    go(bu1WebImages, common::ScreenId::WebImages);
    go(bu1SpecialChars, common::ScreenId::Special);
    go(bu1CopyScreen, common::ScreenId::ScreenCopy);
    go(bu1Buttons, common::ScreenId::Buttons);
    bu1QuickPick->OnClick = [this] { bu1QuickPickClick(); };
    bu1QuickFont->OnClick = [this] { bu1QuickFontClick(); };
}

void Tfo1Start::bu1QuickPickClick() {
    // Confirmed or cancelled, the dialog's colour is copied: after a cancel, the one it held.
    platform::CurrentDialogs().ExecuteColour(this, cd1QuickColour, true);
    common::CopyTextThroughEdit(*ed1QuickHex, "$" + colour::TColorToColourHex(cd1QuickColour));
}

void Tfo1Start::bu1QuickFontClick() {
    if (!platform::CurrentDialogs().ExecuteFont(this, fd1Fonts)) return;
    common::CopyTextThroughEdit(*ed1QuickFont, fd1Fonts.Name);
}
