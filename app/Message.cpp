#include "app/Message.h"

#include "common/ScreenId.h"

TfoDMessage::TfoDMessage() : platform::Form("foDMessage", "", 236, 124, 0, 0) {
    // Designed by its client area; a dialog-style frame with no title-bar buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // It only tells the user to wait: the working screen keeps the focus.
    setAttribute(Qt::WA_ShowWithoutActivating);
    SetClientSize(143, 58);
    Canvas.Font.Name = "MS Sans Serif";
    Canvas.Font.Height = 16;
}

void TfoDMessage::FormCreate() {
    SetColor(common::kScreenBackground);
    SetCaption("");
}
