#pragma once

#include "platform/Form.h"

class Tfo6Picker : public platform::Form {
public:
    Tfo6Picker();

protected:
    void FormCreate() override;
};

extern Tfo6Picker* fo6Picker;
