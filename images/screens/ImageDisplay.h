#pragma once

#include "platform/Form.h"

class TfoCShowImages : public platform::Form {
public:
    TfoCShowImages();

protected:
    void FormCreate() override;
};

extern TfoCShowImages* foCShowImages;
