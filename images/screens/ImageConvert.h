#pragma once

#include <string>
#include <vector>

#include "common/ScreenId.h"
#include "platform/Controls.h"
#include "platform/Form.h"

// "Image file converter": BMP to JPEG and JPEG to BMP through libjpeg.
class TfoBConvertImage : public platform::Form {
public:
    static constexpr common::ScreenId kScreen = common::ScreenId::ConvertImage;

    TfoBConvertImage();

    platform::Button* buBBMPtoJPEG;
    platform::Button* buBJPEGtoBMP;
    platform::Button* buBMenu;
    platform::Button* buBQuit;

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
