#pragma once

#include "platform/Form.h"

class Tfo9ScreenCopy : public platform::Form {
public:
    Tfo9ScreenCopy();

protected:
    void FormCreate() override;
};

extern Tfo9ScreenCopy* fo9ScreenCopy;
