#pragma once
// The demo started in a benchmark's own process, offscreen unless QT_QPA_PLATFORM names
// another platform, as the player's program starts: its environment set before the
// application is made, no Vulkan driver.
#include "platform/fios/FioTrabalho.h"
#include "platform/forms/Aplicacao.h"
#include "platform/system/Vulkan.h"
#include "support/AmbienteOffscreen.h"
#include "support/DemoIniciada.h"

#include <QTest>
#include <cstdio>

struct DemoNoBench {
    forms::Aplicacao app;
    DemoIniciada demo;

    DemoNoBench(int& argc, char** argv) : app((prepara(), argc), argv) {}

    // Starts the demo and lets its first screen settle half a second; false (said on the
    // error output) when it does not start.
    bool inicia()
    {
        // The threads the player's program makes at its start.
        fios::preparaFios();
        if (demo.inicia() != ResultadoInicio::JanelaMostrada) {
            std::fprintf(stderr, "the demo did not start\n");
            return false;
        }
        QTest::qWait(500);
        return true;
    }

private:
    static void prepara()
    {
        preparaAmbienteOffscreen();
        dispensaDriversVulkan();
    }
};
