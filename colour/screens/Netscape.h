#pragma once

#include "platform/Form.h"

class Tfo5Netscape : public platform::Form {
public:
    Tfo5Netscape();

protected:
    void FormCreate() override;
};

extern Tfo5Netscape* fo5Netscape;
