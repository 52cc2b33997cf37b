/*
 * Creates the application's screens one after another through common::CreateScreen. The includes
 * supply the full class definitions that the template is given.
 */
#include "app/Startup.h"

#include "app/Message.h"
#include "app/Startform.h"
#include "chars/screens/Special.h"
#include "common/Screens.h"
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
#include "images/screens/WebImages.h"
#include "platform/App.h"

void CreateScreens() {
    // Stays first, since the first screen created becomes the main window; the others follow in
    // the order written.
    common::CreateScreen<Tfo1Start>();
    common::CreateScreen<Tfo2all>();
    common::CreateScreen<Tfo3Names>();
    common::CreateScreen<Tfo5Netscape>();
    common::CreateScreen<Tfo6Picker>();
    common::CreateScreen<Tfo7Special>();
    common::CreateScreen<Tfo8Icons>();
    common::CreateScreen<Tfo9ScreenCopy>();
    common::CreateScreen<TfoAImageSize>();
    common::CreateScreen<TfoBConvertImage>();
    common::CreateScreen<TfoCShowImages>();
    // The wait popup is created along with the rest, before the application runs, not at the
    // moment it is needed.
    common::CreateScreen<TfoDMessage>();
    common::CreateScreen<TfoEButtons>();
    common::CreateScreen<TfoFWebImages>();
}
