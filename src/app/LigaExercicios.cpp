#include "app/LigaExercicios.h"

#include "app/Inicio.h"
#include "exercises/ArrastoImagens.h"
#include "exercises/ContextoExercicios.h"
#include "exercises/Giras.h"
#include "exercises/LigaEscolha.h"
#include "exercises/Ligacao.h"
#include "exercises/RegistraObjeto.h"
#include "exercises/VerificaTela.h"
#include "loading/apagaTela.h"
#include "loading/carregaTela.h"
#include "navigation/Navegacao.h"

#include <memory>

namespace {

// The screen check: its messages' sounds go to the player's message box, it counts while
// the lesson counts errors, reloads the screen through the screen loading and records
// through the exercise register; every move away from a screen asks it.
void ligaVerificacao(EstadoPlayer& p)
{
    ContextoExercicios& ctx = *p.exercicios;
    ctx.registro = p.registroExe.get();
    ServicosExercicios& s = ctx.servicos;
    s.somMsg = [&p](const QString& som) { p.estadoMensagem.somMsg = som; };
    s.atribuiErro = [&p](controle&) {
        if (p.exercicios)
            atribuiErro(*p.exercicios);
    };
    s.apagar_Tela = [&p] {
        if (p.carga)
            apagar_Tela(*p.carga);
    };
    s.carregar_tela = [&p](const QString& codigo) {
        if (p.carga)
            carregar_tela(*p.carga, codigo, 1);
    };
    if (p.nav) {
        p.nav->servicos.testaExerciciosTela = [&p](controle& janela, vb::Value&) {
            return p.exercicios ? testaExerciciosTela(*p.exercicios, janela) : 0.0;
        };
        p.nav->servicos.registraRespostasAoFechar = [&p](controle& janela) {
            if (p.exercicios)
                registraRespostasAoFechar(*p.exercicios, janela);
        };
    }
}

} // namespace

void preparaExercicios(EstadoPlayer& p, ServicosExercicios servicos)
{
    p.exercicios = std::make_unique<ContextoExercicios>(p.modelo, p.execucao);
    p.exercicios->mapa = &p.mapa;
    p.exercicios->servicos = std::move(servicos);
    p.exercicios->lContaErros = &p.navegacao.lContaErros;
    ligaVerificacao(p);
}

void ligaExerciciosJanela(EstadoPlayer& p, controle& janela)
{
    if (!p.exercicios)
        return;
    ContextoExercicios& ctx = *p.exercicios;
    // Copies of remote pictures are looked for in the run's download folder only.
    ligaGiras(ctx, janela, [&p] { return p.pastaDownloads ? p.pastaDownloads->path() : QString(); });
    ligaLigacao(ctx, janela);
    ligaEscolha(ctx, janela);
    ligaArrastarImagens(ctx, janela);
}
