#include "app/Startup.h"

#include "app/Message.h"
#include "app/Startform.h"
#include "chars/screens/Special.h"
#include "colour/core/ColourHandOff.h"
#include "colour/screens/All.h"
#include "colour/screens/Namespage.h"
#include "colour/screens/Netscape.h"
#include "colour/screens/Picker.h"
#include "icons/screens/MakeButtons.h"
#include "icons/screens/ShowIcon.h"
#include "images/screens/ImageConvert.h"
#include "images/screens/ImageDisplay.h"
#include "images/screens/ImageSizes.h"
#include "images/screens/ScreenGrab.h"
#include "platform/App.h"

void SetStartColours() {
    colour::CurrentFore = colour::ColourValue::FromHex("FFFFFF");
    colour::CurrentBack = colour::ColourValue::FromHex("000000");
}

void CreateScreens() {
    platform::App::CreateForm(fo1Start);
    platform::App::CreateForm(fo2all);
    platform::App::CreateForm(fo3Names);
    platform::App::CreateForm(fo5Netscape);
    platform::App::CreateForm(fo6Picker);
    platform::App::CreateForm(fo7Special);
    platform::App::CreateForm(fo8Icons);
    platform::App::CreateForm(fo9ScreenCopy);
    platform::App::CreateForm(foAImageSize);
    platform::App::CreateForm(foBConvertImage);
    platform::App::CreateForm(foCShowImages);
    platform::App::CreateForm(foDMessage);
    platform::App::CreateForm(foEButtons);
}
