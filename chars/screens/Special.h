#pragma once

#include "platform/Form.h"

class Tfo7Special : public platform::Form {
public:
    Tfo7Special();

protected:
    void FormCreate() override;
};

extern Tfo7Special* fo7Special;
