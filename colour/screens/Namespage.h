#pragma once

#include "platform/Form.h"

class Tfo3Names : public platform::Form {
public:
    Tfo3Names();

protected:
    void FormCreate() override;
};

extern Tfo3Names* fo3Names;
