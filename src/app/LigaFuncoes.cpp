#include "app/LigaFuncoes.h"

#include "activation/FuncoesObjeto.h"
#include "activation/MovimentoFuncao.h"
#include "animation/basRotate.h"
#include "app/Inicio.h"
#include "loading/carregaFuncoes.h"
#include "presentation/MostraFilmeWmp.h"

#include <QElapsedTimer>
#include <memory>

void preparaFuncoes(EstadoPlayer& p)
{
    p.funcoes = std::make_unique<ContextoFuncoes>(ContextoFuncoes{p.modelo, &p.mapa, {}, {}});
    ContextoFuncoes& f = *p.funcoes;
    // Movements take their times from a monotonic clock, so none jumps at midnight.
    auto inicio = std::make_shared<QElapsedTimer>();
    inicio->start();
    f.relogio = [inicio] { return double(inicio->nsecsElapsed()) / 1e9; };
    f.servicos.rotacionaFigura = rotacionaFigura;
    f.servicos.mostraFilmeWmp = [&p](controle& janela, int32_t indice, const LTfilme_tela& filme) {
        mostraFilmeWmpPorFuncao(janela, &p.mapa, int16_t(indice), filme);
    };
    f.servicos.escondeFilmeWmp = [](controle& janela, int32_t indice) { escondeFilmeWmpPorFuncao(janela, int16_t(indice)); };
    if (p.carga)
        registraCarregadorFuncoes(*p.carga);
    if (p.apresentacao)
        p.apresentacao->servicos.InicializaAnimaObj = [&f] { InicializaAnimaObj(f); };
}

void ligaFuncoesJanela(EstadoPlayer& p, ControleServicos& s)
{
    // A move tick goes through the window's animation engine, which hands it to the
    // function with the engine's clock; a window without an engine moves it directly.
    s.timerMoveObj_Timer = [&p](controle& janela, int32_t Index) {
        const auto motor = p.animacoes.find(&janela);
        if (motor != p.animacoes.end())
            motor->second->motor.timerMoveObj_Timer(int16_t(Index));
        else if (p.funcoes)
            timerMoveObj_Timer(*p.funcoes, janela, int16_t(Index));
    };
}
