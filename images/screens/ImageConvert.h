#pragma once

#include "platform/Form.h"

class TfoBConvertImage : public platform::Form {
public:
    TfoBConvertImage();

protected:
    void FormCreate() override;
};

extern TfoBConvertImage* foBConvertImage;
