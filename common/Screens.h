#pragma once

#include "common/HandOff.h"
#include "common/ScreenId.h"
#include "platform/App.h"
#include "platform/Form.h"

namespace common {

// The screens of the run, by id, as start-up made them, and the record they hand colours
// through. Each screen class names its id as kScreen.
void RegisterScreen(ScreenId id, platform::Form& screen);
// The single instance of a screen; nullptr before it exists or after it is destroyed.
platform::Form* Screen(ScreenId id);
template <class T>
T* Screen() {
    return static_cast<T*>(Screen(T::kScreen));
}

// Makes a screen, registers it and runs its creation handler, as start-up does for each in turn;
// the first one made is the main window.
template <class T>
T& CreateScreen() {
    auto* screen = new T();
    platform::App::Adopt(screen);
    RegisterScreen(T::kScreen, *screen);
    screen->Create();
    return *screen;
}

// Alive from before the first screen is created until the end of the run.
HandOff& TheHandOff();

}  // namespace common
