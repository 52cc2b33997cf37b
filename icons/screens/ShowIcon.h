#pragma once

#include "platform/Form.h"

class Tfo8Icons : public platform::Form {
public:
    Tfo8Icons();

protected:
    void FormCreate() override;
};

extern Tfo8Icons* fo8Icons;
