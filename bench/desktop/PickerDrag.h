#pragma once

// What the desktop benchmarks share: the picker dragged over the desktop, and the rerun of a
// benchmark on an X server of the size its figures are for.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <unistd.h>

#include <QApplication>

#include "colour/screens/Picker.h"
#include "common/Screens.h"

inline void Settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// Moves the picker's pressed mouse to a new place each round, as a moving mouse does; shown adds
// what the window system does next (the window's update put on the display).
inline void DragPicker(benchmark::State& state, bool shown) {
    int i = 0;
    for (auto _ : state) {
        common::Screen<Tfo6Picker>()->FormMouseMove(300 + (i % 200), 200 + (i % 150));
        if (shown) QApplication::processEvents();
        ++i;
    }
}

// Runs this program again on a 1920 x 1080 X server of its own, through the wrapper command
// given first (if any); returns only when that cannot be started.
inline int RerunOnFullHd(int argc, char** argv, std::vector<std::string> wrapper = {}) {
    setenv("XVFB_SCREEN", "1920x1080x24", 1);
    std::vector<std::string> words{"bash", std::string(TINTMILL_SOURCE_DIR) + "/tools/with-xvfb.sh"};
    words.insert(words.end(), wrapper.begin(), wrapper.end());
    words.insert(words.end(), argv, argv + argc);
    std::vector<char*> args;
    for (std::string& word : words) args.push_back(word.data());
    args.push_back(nullptr);
    execvp("bash", args.data());
    return 127;
}
