// One selection change, from the user's pick to the pictures placed, in process: a key press
// on the closed axis list (alternately Down and Up, so every press picks another bracket),
// without painting and with the painting of what changed. Also counts heap allocations made by
// the prediction itself, which should be none: pictures are decoded once, at start-up.
#include "Application.h"
#include "MainUnit.h"

#include <QComboBox>
#include <QTest>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> allocations{0};

TMainForm* form = nullptr;

void pick(QComboBox* box, bool& down)
{
    QTest::keyClick(box, down ? Qt::Key_Down : Qt::Key_Up);
    down = !down;
}

void BM_PickWithoutPainting(benchmark::State& state)
{
    bool down = true;
    for (auto _ : state) pick(form->cb_Jiku, down);
    QCoreApplication::processEvents();
}

void BM_PickWithPainting(benchmark::State& state)
{
    bool down = true;
    for (auto _ : state) {
        pick(form->cb_Jiku, down);
        form->clientArea()->repaint();  // paints what changed, synchronously
    }
}

void BM_ShowPredictionAlone(benchmark::State& state)
{
    long allocated = 0;
    std::int32_t axis = 0;
    for (auto _ : state) {
        form->cb_Jiku->setCurrentIndex(axis);
        const long before = allocations.load(std::memory_order_relaxed);
        form->ShowPrediction(0, 0, axis);
        allocated += allocations.load(std::memory_order_relaxed) - before;
        axis = (axis + 1) % 8;
    }
    QCoreApplication::processEvents();
    state.counters["allocs_per_call"] =
        benchmark::Counter(double(allocated) / double(state.iterations()));
}

}  // namespace

void* operator new(std::size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

BENCHMARK(BM_PickWithoutPainting)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PickWithPainting)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShowPredictionAlone)->Unit(benchmark::kMicrosecond);

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    TMainForm window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return 1;
    window.cb_Jiku->setFocus();
    form = &window;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
