#pragma once

#include "platform/Form.h"

class Tfo2all : public platform::Form {
public:
    Tfo2all();

protected:
    void FormCreate() override;
};

extern Tfo2all* fo2all;
