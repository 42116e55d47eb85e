#pragma once
// For the tests that need a real X display (run under xvfb-run) or a tool beside it: such a
// test is skipped where it cannot run, with the reason, and fails instead on a CI machine
// (CI=true), where a missing display or tool is a fault of the set-up.
#include <QGuiApplication>
#include <QString>
#include <gtest/gtest.h>

// Skips the test, or fails it when CI=true, saying `motivo`, unless `condicao` holds.
#define EXIGE(condicao, motivo)                                                        \
    do {                                                                              \
        if (!(condicao)) {                                                            \
            if (qEnvironmentVariable("CI") == QLatin1String("true"))                  \
                FAIL() << motivo;                                                     \
            GTEST_SKIP() << motivo;                                                   \
        }                                                                             \
    } while (false)

// Whether this test program runs on an X display (Qt's xcb platform).
inline bool naTelaX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

inline const char* const kForaDaTelaX11 = "not on an X display: run under xvfb-run (package xvfb)";
