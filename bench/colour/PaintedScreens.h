#pragma once

// What the colour screens' benchmarks share: the screens' paint handlers, reachable from here,
// and a timed full paint.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "colour/screens/All.h"
#include "colour/screens/Namespage.h"

class PaintableAll : public Tfo2all {
public:
    using Tfo2all::FormPaint;
};
class PaintableNames : public Tfo3Names {
public:
    using Tfo3Names::FormPaint;
};

inline void Settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// Paints the screen, shown, over and over; what the window system then does is left out.
template <typename Screen>
void TimePaints(benchmark::State& state, Screen* screen) {
    for (auto _ : state) {
        screen->FormPaint();
        state.PauseTiming();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
