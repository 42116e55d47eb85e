#pragma once
// The record of one screen: its row of table tela, its own texts, sounds, picture, film
// and program (payload kind 90, the window caption 91), its twelve evaluation messages
// with their sounds, and the run-time state of the shown screen. Sizes in pixels.
// A new record holds 0, empty texts, the zero date and no picture.
#include "ObjetosAuxiliares.h"

#include <QString>
#include <cstdint>
#include <memory>

struct LTtela {
    // Run-time state of the shown screen.
    int16_t liga_ponto_atual = 0;   // linking object where the pending link starts
    int16_t liga_ponto_inicial = 0; // state of the pending link (0 to 3)
    int16_t anima_marcado = 0;      // animation highlighted under the mouse
    int16_t rotulo_marcado = 0;     // label highlighted under the mouse
    // The screen was shown with its exercises solved (reached by a jump that does not check
    // it): the right answers on it are the player's, never the learner's, even once the
    // advance (a film's or an animation's end) has put the lesson back in sequence before
    // the check on leaving.
    bool solucoes_mostradas = false;

    uint8_t tela_filha = 0;
    QString omite_mensagem_tela_parabens; // "S": message 1 only plays its sound
    QString som_mensagem_fim_exercicios;
    QString mensagem_fim_exercicios;
    QString som_mensagem_revejateste;
    QString som_mensagem_revejapreenche;
    QString som_mensagem_revejagira;
    QString som_mensagem_parabens;
    QString som_mensagem_faltaselecionar;
    QString som_mensagem_faltapreenche;
    QString som_mensagem_faltaliga;
    QString som_mensagem_faltagira;
    QString som_mensagem_faltadissertativa;
    QString som_mensagem_faltaarrastar;
    QString som_mensagem_alternativas_incorretas;
    int16_t posi_sequencia_objetos = 0; // last object shown by the sequence of objects
    uint8_t sequencia_objetos = 0;
    QString mensagem_alternativas_incorretas;
    uint8_t sempreenchimentoigual = 0;
    uint8_t omiteindicacaoerro = 0;
    QString mensagem_faltadissertativa;

    // Layout of the last window preparation; only the main window's unload writes them.
    QString ultima_msgbarra;
    uint8_t ultimo_menu = 0;
    uint8_t ultima_mostrafundo = 0;
    uint8_t ultima_posicao = 0;
    int32_t ultima_largura = 0;
    int32_t ultima_altura = 0;

    uint8_t desenha = 0;
    QString mensagem_faltaarrastar;
    QString mensagem_faltagira;
    QString mensagem_faltapreenche;
    QString mensagem_faltaliga;
    QString mensagem_faltaselecionar;
    uint8_t statusobj = 0;
    uint8_t clicar = 0; // linking exercises: links made by clicking both ends
    QString codigo;
    uint8_t liga_errado = 0;
    uint8_t errado_nrespondido = 0;
    uint8_t desabilita_sorteio = 0;
    uint8_t posicionatopo = 0;
    uint8_t padrao = 0;
    uint8_t converteanima = 0;
    QString msgbarra; // window caption
    uint8_t posicao = 0;
    uint8_t mostrafundo = 0;
    QString arquivo_contagem; // folder of the screen's vote-counting database
    uint8_t grava_voto = 0;
    uint8_t consistencia_contagem = 0;
    uint8_t som_looping = 0;
    uint8_t som_fim = 0;
    std::shared_ptr<objFigura> imagem; // background picture
    QString mensagem_revejapreenche;
    QString mensagem_revejagira;
    QString mensagem_revejateste;
    QString mensagem_pense;
    QString mensagem_muitobem;
    QString som_parabens;
    QString mensagem_parabens;
    QString som;
    QString filme_autoexec;
    QString programa_autoexec;
    uint8_t desabilita_gravar_posicao = 0;
    uint8_t esconde_mouse = 0;
    int32_t altura = 0;
    int32_t largura = 0;
    int32_t cor_fundo_rotulo_movel = 0;
    int32_t cor_rotulo_movel = 0;
    int32_t cor_borda_selecao = 0;
    int32_t cor_rotulo_hiperlink = 0;
    int32_t borda_selecao = 0;
    uint8_t avalia_hiperlink = 0;
    uint8_t apagar_antes = 0;
    uint8_t cortar_som = 0;
    int32_t tempo_tela = 0; // seconds; 0 = no limit
    uint8_t paletas = 0;
    uint8_t som_antes = 0;
    uint8_t titulo_visivel = 0;
    uint8_t menu_invisivel = 0;
    uint8_t bloqueia_recuo = 0;
    uint8_t som_autoexec = 0;
    int32_t tentativas_avancar = 0;
    int32_t porcentagem_acertos = 0;
    int32_t cor = 0; // background colour
    QString alvo;
    QString materia;
    QString assunto;
    double data = 0.0; // days since 1899-12-30
    QString autor;
    QString titulo;
};

// Copies a freshly read screen into the long-lived record of the level: every property
// except tela_filha, the six layout fields (ultima_..., ultimo_menu), the run-time state
// (liga_ponto_inicial, liga_ponto_atual, anima_marcado, rotulo_marcado,
// posi_sequencia_objetos, clicar), desenha and statusobj; the picture object is kept and
// only the source picture's file name is written into it (when the source has one).
void copiaTela(const LTtela& origem, LTtela& destino);
