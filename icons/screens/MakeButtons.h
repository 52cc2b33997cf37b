#pragma once

#include <array>

#include "common/ScreenId.h"
#include "icons/core/ButtonPaint.h"
#include "platform/Controls.h"
#include "platform/Form.h"
#include "platform/Panel.h"
#include "platform/SpeedButton.h"
#include "platform/UpDown.h"

namespace MakeButtons {

// The state the handlers share for the whole run; declared here for the tests.
// Button holds ButtonRect, ButtonShape, ButtonBevel, ButtonFace, ButtonRaised, LightBevel,
// TextFont, the text and CornerSize, as the painter takes them.
extern icons::ButtonDesign Button;
extern bool DrawArmed;
extern bool Dragging;
extern bool ButtonDrawn;
extern bool FaceColourRequested;
extern bool FormColourRequested;

}  // namespace MakeButtons

// The button creator: bevelled button images dragged out on the screen's own surface, for the
// clipboard or a BMP file.
class TfoEButtons : public platform::Form {
public:
    static constexpr common::ScreenId kScreen = common::ScreenId::Buttons;

    TfoEButtons();

    platform::Panel* paESelections;
    platform::SpeedButton* sbEDraw;
    platform::PictureButton* bbEPaintForm;
    platform::Edit* ebEShape;
    platform::UpDown* udEShapes;
    platform::Edit* edEBevel;
    platform::UpDown* udEBevel;
    platform::Edit* edEText;
    platform::PictureButton* bbEFont;
    platform::PictureButton* bbEClipboard;
    platform::PictureButton* bbEToFile;
    platform::Panel* paEColour;
    platform::PictureButton* bbEColour;
    platform::PictureButton* bbEIn;
    platform::PictureButton* bbEOut;
    platform::PictureButton* bbEDown;
    platform::PictureButton* bbEUp;
    platform::SpeedButton* sbEUpDown;
    platform::SpeedButton* sbEShade;
    platform::Label* Convert;
    platform::Button* foEMenu;
    platform::Button* foEQuit;

    void sbEDrawClick();
    void udEShapesClick(platform::UDBtnType button);
    void udEBevelClick(platform::UDBtnType button);
    void sbEUpDownClick();
    void sbEShadeClick();
    void bbEFontClick();
    void edETextChange();
    void bbEColourClick();
    void bbEPaintFormClick();
    void bbEInClick();
    void bbEOutClick();
    void bbEDownClick();
    void bbEUpClick();
    void bbEClipboardClick();
    void bbEToFileClick();
    void foEMenuClick();
    void foEQuitClick();

protected:
    void FormCreate() override;
    void FormPaint() override;
    void FormClose() override;
    void FormMouseDown(platform::MouseButton button, int x, int y) override;
    void FormMouseMove(int x, int y) override;
    void FormMouseUp(platform::MouseButton button, int x, int y) override;

private:
    void DrawOutline();
};
