/*
 * Turns one set of arguments into a complete label and appends it to the collection. The label's
 * own helpers are allocated together, filled and moved into it; then the caller's shared objects
 * and the plain values are stored. Appending is the last step, so an error on the way discards the
 * unfinished label and leaves the collection unchanged.
 */
#include "Rotulos.h"

#include "EmUmBloco.h"

void ColRotulos::AddNew(const Campos& c)
{
    // The helpers the label owns, in one block: a screen makes hundreds of labels. (The
    // label itself stays apart: held by it, its block would hold itself.)
    auto r = std::make_shared<LTrotulo>();
    // The names on the left match the types on the right by position, so both lists must change
    // together. Each helper is filled before its std::move, which leaves the local pointer null.
    auto [posicao, programa, funcao, enunciado, link, ativa] =
        emUmBloco<PosicaoObj, ObjPrograma, FuncaoObj, ObjEnunciado, ObjLink, PropriedadeAtiva>();
    preenchePosicaoObj(*posicao, c);
    r->posicao = std::move(posicao);
    // Integer is 16-bit: 32767 passes, 40000 fails with overflow.
    r->espessura_fonte3d = c.espessura_fonte3d.toInteger();
    preenchePrograma(*programa, c);
    r->programa = std::move(programa);
    preencheFuncao(*funcao, c.avancar, c.registra, c.nIndice_speech);
    r->funcao = std::move(funcao);
    r->enunciado = std::move(enunciado);
    preencheLink(*link, c.link, c.linkretorno);
    r->link = std::move(link);
    preenchePropriedadeAtiva(*ativa, c.desativado, c.funcao_ativa, c.mensagem_desativado);
    r->ativa = std::move(ativa);

    // These four are shared with the caller, so a later change to one of the objects shows in the
    // label too.
    r->robosensor_obj = c.objClCmd;
    r->funcaoativa = c.fAtiva;
    r->rotulo_movel_obj = c.objRot;
    r->fX = c.efeitoFx;

    r->rotulo = c.rotulo;
    r->borda = c.borda;
    r->som = c.som;
    r->cor = c.cor;
    r->cor_fundo = c.cor_fundo;
    r->cor_contorno = c.cor_contorno;
    r->cor_sombra = c.cor_sombra;
    r->tamanho = c.tamanho;
    r->fonte3d = c.fonte3d;
    r->centralizado = c.centralizado;
    r->mensagem_avalia = c.mensagem_avalia;
    r->imagem_visivel = c.imagem_visivel;
    r->imagem_letra = c.imagem_letra;
    r->estilo_letra = c.estilo_letra;
    r->estilo_fundo = c.estilo_fundo;
    r->voto_funcao = c.voto_funcao;
    r->italico = c.italico;
    r->Negrito = c.Negrito;
    r->Sublinhado = c.Sublinhado;
    r->Invisivel = c.Invisivel;
    r->sensivel = c.sensivel;
    r->fonte = c.fonte;
    r->robo_sensor = c.robo_sensor;
    r->robo_tempo = c.robo_tempo;
    r->robo_sequencia = c.robo_sequencia;
    r->robo_autoajusta = c.robo_autoajusta;
    r->inicia_invisivel = c.inicia_invisivel;
    r->robo_porta = c.robo_porta;
    // These three have no counterpart in Campos and start at zero for each label.
    r->cor_fundo_efeito = 0;
    r->tempo = 0.0f;
    r->tempo_piscagem = 0.0f;

    anexa(std::move(r), c.sKey);
}
