#pragma once

#include <string>
#include <vector>

#include "common/ScreenId.h"
#include "platform/ControlTable.h"

// "Image file converter": BMP to JPEG and JPEG to BMP through libjpeg.
class TfoBConvertImage : public platform::Form {
public:
    static constexpr common::ScreenId kScreen = common::ScreenId::ConvertImage;

    TfoBConvertImage();

    template <class W>
    using Control = platform::Control<W>;
    using Row = platform::ControlRow<TfoBConvertImage>;

    // The controls, one row each, in their creation and tab order.
    Control<platform::Button> buBBMPtoJPEG{this, Row{.Name = "buBBMPtoJPEG",
                                                     .At = {24, 16, 75, 25},
                                                     .Text = "BMP to JPEG",
                                                     .Hint = "Convert bitmap BMP file to JPEG file",
                                                     .OnClick = &TfoBConvertImage::buBBMPtoJPEGClick}};
    Control<platform::Button> buBJPEGtoBMP{this, Row{.Name = "buBJPEGtoBMP",
                                                     .At = {24, 56, 75, 25},
                                                     .Text = "JPEG to BMP",
                                                     .Hint = "Convert JPEG image to BMP bitmap format",
                                                     .OnClick = &TfoBConvertImage::buBJPEGtoBMPClick}};
    Control<platform::Button> buBMenu{this, Row{.Name = "buBMenu",
                                                .At = {24, 126, 75, 25},
                                                .Text = "Menu",
                                                .Hint = "Return to main menu",
                                                .Cancel = true,
                                                .OnClick = &TfoBConvertImage::buBMenuClick}};
    Control<platform::Button> buBQuit{
        this,
        Row{.Name = "buBQuit", .At = {24, 164, 75, 25}, .Text = "Quit", .OnClick = &TfoBConvertImage::buBQuitClick}};

    void buBBMPtoJPEGClick();
    void buBJPEGtoBMPClick();
    // The conversions once the input is known: only the output is asked for.
    void BmpToJpeg(const std::string& input);
    void JpegToBmp(const std::string& input);
    void buBMenuClick();
    void buBQuitClick();

protected:
    void FormCreate() override;
    void FormDropFiles(const std::vector<std::string>& files) override;
};

namespace ImageConvert {
// More than one "." in the file's own name (the path's last component; folders may hold dots)
// shows "Invalid file name" with the whole path and answers false.
bool CheckFileName(const std::string& path, platform::Form* owner);
}  // namespace ImageConvert
