#pragma once

#include <string>
#include <vector>

#include "common/ScreenId.h"
#include "platform/Controls.h"
#include "platform/Form.h"

// "Find image size": the pixel size, as shown, of one JPEG, GIF, PNG, BMP, icon, metafile or
// web image (WebP, AVIF, HEIC, JPEG XL, SVG, APNG).
class TfoAImageSize : public platform::Form {
public:
    static constexpr common::ScreenId kScreen = common::ScreenId::ImageSize;

    TfoAImageSize();

    platform::Label* laAWidth;
    platform::Label* laAHeight;
    platform::Button* buASelectFile;
    platform::Edit* edAWidth;
    platform::Edit* edAHeight;
    platform::Label* laAFileName;
    platform::Edit* edAFilename;
    platform::Button* buAMenu;
    platform::Button* Button1;
    // Copies the measured file's <img> markup.
    platform::Button* buACopyImg;

    void buASelectFileClick();
    // Measures one file, chosen in the dialog or dropped on the screen.
    void MeasureFile(const std::string& path);
    void buAMenuClick();
    void Button1Click();
    void buACopyImgClick();

protected:
    void FormCreate() override;
    void FormDropFiles(const std::vector<std::string>& files) override;
};
