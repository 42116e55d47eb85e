#pragma once
// Keys and clicks through a real X server (Xvfb), as a learner's come: xdotool run from the
// test. The tests that need them skip without an X display or xdotool, and fail in CI.
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

// From a fixture's SetUp: the test is skipped (failed in CI) without an X display or xdotool.
inline void exigeTeclasX11()
{
    QString falta;
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        falta = QStringLiteral("not on an X display: run under xvfb-run (package xvfb)");
    else if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        falta = QStringLiteral("xdotool is missing (package xdotool)");
    if (falta.isEmpty())
        return;
    if (qEnvironmentVariable("CI") == QLatin1String("true"))
        FAIL() << falta.toStdString();
    GTEST_SKIP() << falta.toStdString();
}

// Runs xdotool with `argumentos` and keeps the event loop going meanwhile; true once it is
// done without error.
inline bool xdotool(const QStringList& argumentos)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), argumentos);
    return p.waitForStarted(10000) && QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, 20000)
        && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}
