#pragma once

#include "platform/Form.h"

class TfoAImageSize : public platform::Form {
public:
    TfoAImageSize();

protected:
    void FormCreate() override;
};

extern TfoAImageSize* foAImageSize;
