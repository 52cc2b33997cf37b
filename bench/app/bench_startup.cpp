// Start-up to the main menu's first paint with all thirteen screens created, in process.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "app/Message.h"
#include "app/Startform.h"
#include "chars/screens/Special.h"
#include "colour/screens/All.h"
#include "colour/screens/Namespage.h"
#include "colour/screens/Netscape.h"
#include "colour/screens/Picker.h"
#include "icons/screens/MakeButtons.h"
#include "icons/screens/ShowIcon.h"
#include "images/screens/ImageConvert.h"
#include "images/screens/ImageDisplay.h"
#include "images/screens/ImageSizes.h"
#include "images/screens/ScreenGrab.h"
#include "platform/App.h"

static void BM_StartupToFirstPaint(benchmark::State& state) {
    for (auto _ : state) {
        platform::App::CreateForm(fo1Start);
        platform::App::CreateForm(fo2all);
        platform::App::CreateForm(fo3Names);
        platform::App::CreateForm(fo5Netscape);
        platform::App::CreateForm(fo6Picker);
        platform::App::CreateForm(fo7Special);
        platform::App::CreateForm(fo8Icons);
        platform::App::CreateForm(fo9ScreenCopy);
        platform::App::CreateForm(foAImageSize);
        platform::App::CreateForm(foBConvertImage);
        platform::App::CreateForm(foCShowImages);
        platform::App::CreateForm(foDMessage);
        platform::App::CreateForm(foEButtons);
        fo1Start->Show();
        while (fo1Start->PaintCount() == 0) QApplication::processEvents(QEventLoop::AllEvents, 5);
        state.PauseTiming();
        platform::App::DestroyForms();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char** argv) {
    platform::App::Initialize(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
