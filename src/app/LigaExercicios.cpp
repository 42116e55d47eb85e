#include "app/LigaExercicios.h"

#include "app/Inicio.h"
#include "exercises/ContextoExercicios.h"
#include "exercises/Giras.h"
#include "exercises/Ligacao.h"

#include <memory>

void preparaExercicios(EstadoPlayer& p, ServicosExercicios servicos)
{
    p.exercicios = std::make_unique<ContextoExercicios>(p.modelo, p.execucao);
    p.exercicios->mapa = &p.mapa;
    p.exercicios->servicos = std::move(servicos);
}

void ligaExerciciosJanela(EstadoPlayer& p, controle& janela)
{
    if (!p.exercicios)
        return;
    [[maybe_unused]] ContextoExercicios& ctx = *p.exercicios;
    [[maybe_unused]] controle& j = janela;
    ligaGiras(ctx, j, [&p] { return p.mapa.toLocal(p.site.sPathArqInternet); });
    ligaLigacao(ctx, janela);
}
