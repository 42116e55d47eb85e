#pragma once
// State that the start-up sets for the rest of the player and that lives for the whole
// run: the evaluation flags the project description resets, the work mode and user codes
// of the command line, the backdrop, and the files downloaded during the run. One
// instance is created by the start-up and passed by reference.
#include "startup/frmFundo.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

struct EstadoInicio {
    // Evaluation: an answer awaits evaluation; the screen chosen for review.
    bool lRespostaPendente = false;
    int32_t nLinkRever = 0;

    // Who works: "individual" or "dupla", the user code, and for a pair its two codes.
    QString sModoTrabalho = QStringLiteral("individual");
    QString sCodigoAluno;
    QString sCodigoAluno1;
    QString sCodigoAluno2;

    // The black backdrop: shown while the first screen is prepared. Whoever first finds
    // lFundoVisivel True closes it (fechaFundo).
    bool lFundoVisivel = false;
    std::unique_ptr<frmFundo> fundo;

    // Local copies of remote media downloaded during the run, from element 1; deleted
    // when the project is reset at the end.
    std::vector<QString> vetArqBaixados{QString()};
    int16_t nArqBaixados = 0;
};
