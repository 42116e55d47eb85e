/*
 * Swaps the services of an exercise context for lambdas that append one line of text per call, the
 * service's name and mostly its argument, to a list. A test runs an exercise function, compares
 * the whole list, so that the order of the calls counts too, and clears it before the next step.
 */
#pragma once
// A presentation window of level 0 with the exercises' context on top of the showing's:
// the exercise handlers' services record each call in `feitos`.
#include "presentation/ApresentacaoFixture.h"

#include "exercises/ContextoExercicios.h"
#include "model/Projeto.h"

struct ExerciciosJanela : Apresentacao {
    ContextoExercicios ex{modelo, execucao};
    QStringList feitos;

    ExerciciosJanela()
    {
        modelo.objProjetoAtual = std::make_shared<LTprojeto>();
        auto anota = [this](const QString& s) { feitos << s; };
        auto& s = ex.servicos;
        s.exibeMensagem = [anota](const QString& titulo, const QString& texto) { anota("msg " + titulo + "|" + texto); };
        s.TocaMp3Obj = [anota](const QString& f) { anota("TocaMp3Obj " + f); };
        s.TocaTegoObj = [anota](const QString& f) { anota("TocaTegoObj " + f); };
        s.ParaMp3Obj = [anota] { anota("ParaMp3Obj"); };
        s.ParaTegoObj = [anota] { anota("ParaTegoObj"); };
        s.TocaMp3 = [anota](const QString& f) { anota("TocaMp3 " + f); };
        s.TocaTego = [anota](const QString& f) { anota("TocaTego " + f); };
        s.ParaMp3 = [anota] { anota("ParaMp3"); };
        s.ParaTego = [anota] { anota("ParaTego"); };
        s.Beep = [anota] { anota("Beep"); };
        // Hands the requested name back as the result and records it alone; the other two
        // arguments leave no trace.
        s.ObtemArquivoWeb = [anota](const QString& nome, const QString&, int32_t) {
            anota("web " + nome);
            return nome;
        };
    }
};
