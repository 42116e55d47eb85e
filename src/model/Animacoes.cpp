/*
 * Builds animations and their parts. Frames and path points are created by their own collections,
 * while ColAnimas::AddNew joins those finished collections with the helper objects it makes for
 * the new animation. The animation enters the list only once it is complete, so an error on the
 * way leaves the list as it was.
 */
#include "Animacoes.h"

std::shared_ptr<ObjFiguraAnima> FigurasAnim::Add(uint8_t posicao, const QString& arquivo,
                                                 std::shared_ptr<QImage> figura,
                                                 const QString& sKey)
{
    auto f = std::make_shared<ObjFiguraAnima>();
    // Add does not sort by posicao: the caller has to add the frames in frame-number order.
    f->posicao = posicao;
    f->arquivo = arquivo;
    f->figura = std::move(figura);
    return anexa(std::move(f), sKey);
}

std::shared_ptr<AnimCaminho> Caminhamento::Add(int32_t cam_indice, int32_t X, int32_t Y,
                                               const QString& sKey)
{
    auto p = std::make_shared<AnimCaminho>();
    p->cam_indice = cam_indice;
    p->X = X;
    p->Y = Y;
    return anexa(std::move(p), sKey);
}

void ColAnimas::AddNew(Campos& c)
{
    auto a = std::make_shared<LTanimacao>();
    a->ativa = novaPropriedadeAtiva(c.desativado, c.funcaoativa, c.mensagem_desativado);
    a->posicao = novaPosicaoObj(c);
    a->programa = novoPrograma(c);
    a->funcao = novaFuncao(c.avancar, c.registra, c.nIndice_speech);
    a->enunciado = novoEnunciado(c.enunciado, c.peso);
    a->link = novoLink(c.link, c.linkretorno);

    // The wrappers share the caller's collections, so later changes to those show in the
    // animation; a null one becomes an empty collection at its first read.
    a->FigurasAnim = c.objFig;
    a->Caminhamento = c.objCam;
    a->RoboSeqAni = c.objCmd;
    a->rotulo_movel_obj = c.objRot;
    a->fX = c.efeitoFx;
    a->funcaoativa = c.fAtiva;

    a->inicia_invisivel = c.inicia_invisivel;
    a->anima_anterior = c.anima_anterior;
    a->som = c.som;
    a->mensagem_avalia = c.mensagem_avalia;
    a->autoexecutar = c.autoexecutar;
    a->avancaraoencerrar = c.avancaraoencerrar;
    a->voto_funcao = c.voto_funcao;
    a->ativa_contador = c.ativa_contador;
    a->ciclos = c.ciclos;
    a->Contador = c.Contador;
    a->duracao = c.duracao;
    a->Invisivel = c.Invisivel;
    a->looping = c.looping;
    a->mensagem_contador = c.mensagem_contador;
    a->Nome_contador = c.Nome_contador;
    a->robo_acao = c.robo_acao;
    a->robo_armazena = c.robo_armazena;
    a->robo_direcao = c.robo_direcao;
    a->robo_intervalo = c.robo_intervalo;
    a->robo_passo = c.robo_passo;
    a->robo_servomotor = c.robo_servomotor;
    a->robo_tempointer = c.robo_tempointer;
    a->sensivel_mouse = c.sensivel_mouse;
    a->tempoframe = c.tempoframe;
    a->temporefresh = c.temporefresh;
    a->tempos_3 = c.tempos_3;
    a->visivelaoexecutar = c.visivelaoexecutar;
    a->autosize = c.autosize;
    a->interrompe = c.interrompe;
    a->borda = c.borda;

    // A duplicate key, also one differing only in letter case, throws here, before objFig is
    // released.
    anexa(std::move(a), c.sKey);
    // objCam and objCmd stay in c: reusing it without replacing them makes two animations share
    // one path and one robot sequence.
    c.objFig.reset();
}
