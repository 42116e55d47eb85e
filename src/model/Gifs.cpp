/*
 * Builds an animated picture without adding it anywhere, so that both collection types can append
 * the same kind of item through their own AddNew.
 */
#include "Gifs.h"

std::shared_ptr<LTgif> novoGif(const CamposGif& c)
{
    auto g = std::make_shared<LTgif>();
    g->posicao = novaPosicaoObj(c);
    // CamposGif carries no speech index, so 0 is passed for it.
    g->funcao = novaFuncao(c.avancar, c.registra, 0);
    g->imagem = novaFigura(c.arquivo);
    g->link = novoLink(c.link, c.linkretorno);
    g->rotulo_movel_obj = c.objRot;
    g->funcaoativa = c.fAtiva;
    g->som = c.som;
    g->mensagem_avalia = c.mensagem_avalia;
    g->autoexecutar = c.autoexecutar;
    g->repetir = c.repetir;
    g->sensivel_mouse = c.sensivel_mouse;
    g->transparente = c.transparente;
    g->velocidade = c.velocidade;
    g->inicia_invisivel = c.inicia_invisivel;
    return g;
}
