#pragma once
// The main of a benchmark that needs a QApplication (widgets, text layout): offscreen,
// then Google Benchmark's own steps.
#include <QApplication>
#include <benchmark/benchmark.h>

inline int executaBenchmarksQt(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
