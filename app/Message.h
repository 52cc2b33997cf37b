#pragma once

#include "platform/Form.h"

// The message popup: a small captionless window that other screens show while they work.
class TfoDMessage : public platform::Form {
public:
    TfoDMessage();

protected:
    void FormCreate() override;
};

extern TfoDMessage* foDMessage;
