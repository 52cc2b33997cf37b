#pragma once

#include "common/ScreenId.h"
#include "platform/Form.h"

// The message popup: a small captionless window that other screens show while they work.
class TfoDMessage : public platform::Form {
public:
    static constexpr common::ScreenId kScreen = common::ScreenId::Message;

    TfoDMessage();

protected:
    void FormCreate() override;
};
