#pragma once

#include "platform/Form.h"

class TfoEButtons : public platform::Form {
public:
    TfoEButtons();

protected:
    void FormCreate() override;
};

extern TfoEButtons* foEButtons;
