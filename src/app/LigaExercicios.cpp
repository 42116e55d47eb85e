#include "app/LigaExercicios.h"

#include "app/Inicio.h"
#include "exercises/ArrastoImagens.h"
#include "exercises/ContextoExercicios.h"

#include <memory>

void preparaExercicios(EstadoPlayer& p, ServicosExercicios servicos)
{
    p.exercicios = std::make_unique<ContextoExercicios>(p.modelo, p.execucao);
    p.exercicios->mapa = &p.mapa;
    p.exercicios->servicos = std::move(servicos);
    p.exercicios->registro = p.registroExe.get();
    p.exercicios->lContaErros = &p.navegacao.lContaErros;
}

void ligaExerciciosJanela(EstadoPlayer& p, controle& janela)
{
    if (!p.exercicios)
        return;
    [[maybe_unused]] ContextoExercicios& ctx = *p.exercicios;
    [[maybe_unused]] controle& j = janela;
    ligaArrastarImagens(ctx, janela);
}
