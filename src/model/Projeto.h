/*
 * Keeps the settings of the running project in one plain record. It has no methods, so nothing
 * here checks a range, converts a value or keeps two members in step; the code that fills the
 * record must do that. Code that shows a dialog can take its look from the members sharing that
 * dialog's prefix, while the unprefixed ones apply to the project as a whole.
 */
#pragma once
// The record of the running project: its row of table descricao, its evaluation,
// recording, voting and navigation options, and the look of three dialogs: the message
// box (msg_...), the grades window (nota_...) and the user-selection window (cbt_...).
// A new record holds 0, empty texts and the zero date; nota_txmsg_cor is Empty.
#include "platform/vb/Value.h"

#include <QString>
#include <cstdint>

struct LTprojeto {
    // The numeric members carry an initializer because a local record would otherwise start with
    // indeterminate values; the texts need none, since QString constructs itself empty. A new
    // numeric member needs its own initializer to keep that rule.
    uint8_t grava_dissert_ext = 0;
    // A text never assigned is a null QString, while one assigned "" is empty but not null.
    // isEmpty() is true for both, so it is the test that treats them alike.
    QString senha_gerencia;

    // User-selection window.
    uint8_t cbt_padrao = 0;
    // The uint8_t members hold 0 to 255. Storing -1 in one gives 255, so a later comparison with
    // -1 is false; test such a flag against 0 instead.
    uint8_t cbt_btncan_semtexto = 0;
    uint8_t cbt_btnok_semtexto = 0;
    // Sizes are 16-bit, with 32767 as the largest value. A larger number must be checked before it
    // is assigned, since the assignment itself reports nothing: 40000 would end up as -25536.
    int16_t cbt_btncan_tamanho = 0;
    QString cbt_btncan_imagem;
    // Colours are signed 32-bit numbers. One with the top bit set reads as negative, for example
    // 0x80000005 as -2147483643, so a negative value does not by itself mean that no colour was
    // given.
    int32_t cbt_btncan_cor_int = 0;
    int32_t cbt_btncan_cor_ext = 0;
    int32_t cbt_btncan_cor_char = 0;
    uint8_t cbt_btncan_borda = 0;
    int16_t cbt_btnok_tamanho = 0;
    QString cbt_btnok_imagem;
    // The order differs from the btncan group: here cor_char and borda stand before cor_int and
    // cor_ext. Fill the record by member name, because a positional initializer copied from one
    // group to the other would compile and mix up the colours.
    int32_t cbt_btnok_cor_char = 0;
    uint8_t cbt_btnok_borda = 0;
    int32_t cbt_btnok_cor_int = 0;
    int32_t cbt_btnok_cor_ext = 0;
    uint8_t cbt_txtab_trans = 0;
    int16_t cbt_txtab_tamanho = 0;
    uint8_t cbt_txtab_negrito = 0;
    uint8_t cbt_txtab_italico = 0;
    QString cbt_txtab_fonte;
    int32_t cbt_txtab_cor_fundo = 0;
    int32_t cbt_txtab_cor = 0;
    uint8_t cbt_txtit_trans = 0;
    int16_t cbt_txtit_tamanho = 0;
    uint8_t cbt_txtit_negrito = 0;
    uint8_t cbt_txtit_italico = 0;
    QString cbt_txtit_fonte;
    int32_t cbt_txtit_cor_fundo = 0;
    int32_t cbt_txtit_cor = 0;
    uint8_t cbt_frm_titulo = 0;
    int32_t cbt_cor_fundo = 0;
    QString cbt_frm_imagem;

    // Grades window.
    uint8_t nota_padrao = 0;
    uint8_t nota_btngra_semtexto = 0;
    uint8_t nota_btnimp_semtexto = 0;
    uint8_t nota_btnok_semtexto = 0;
    int16_t nota_btngra_tamanho = 0;
    QString nota_btngra_imagem;
    int32_t nota_btngra_cor_int = 0;
    int32_t nota_btngra_cor_ext = 0;
    int32_t nota_btngra_cor_char = 0;
    uint8_t nota_btngra_borda = 0;
    int16_t nota_btnimp_tamanho = 0;
    QString nota_btnimp_imagem;
    // A third order of the same colours: cor_char, cor_int, cor_ext, with borda last. All three
    // have the same type, so a swap gives no compile error.
    int32_t nota_btnimp_cor_char = 0;
    int32_t nota_btnimp_cor_int = 0;
    int32_t nota_btnimp_cor_ext = 0;
    uint8_t nota_btnimp_borda = 0;
    int16_t nota_btnok_tamanho = 0;
    QString nota_btnok_imagem;
    int32_t nota_btnok_cor_char = 0;
    uint8_t nota_btnok_borda = 0;
    int32_t nota_btnok_cor_int = 0;
    int32_t nota_btnok_cor_ext = 0;
    uint8_t nota_txmsg_trans = 0;
    int16_t nota_txmsg_tamanho = 0;
    // In this group italico precedes negrito, the reverse of the other text groups of this window.
    // Both are uint8_t, so only the names tell them apart.
    uint8_t nota_txmsg_italico = 0;
    uint8_t nota_txmsg_negrito = 0;
    QString nota_txmsg_fonte;
    int32_t nota_txmsg_cor_fundo = 0;
    // A Double when the project gives it, a Long from the standard style; read as Long.
    vb::Value nota_txmsg_cor;
    uint8_t nota_txtab_trans = 0;
    int16_t nota_txtab_tamanho = 0;
    uint8_t nota_txtab_negrito = 0;
    uint8_t nota_txtab_italico = 0;
    QString nota_txtab_fonte;
    int32_t nota_txtab_cor_fundo = 0;
    int32_t nota_txtab_cor = 0;
    uint8_t nota_txnot_trans = 0;
    int16_t nota_txnot_tamanho = 0;
    uint8_t nota_txnot_negrito = 0;
    uint8_t nota_txnot_italico = 0;
    QString nota_txnot_fonte;
    int32_t nota_txnot_cor_fundo = 0;
    int32_t nota_txnot_cor = 0;
    uint8_t nota_txtit_trans = 0;
    int16_t nota_txtit_tamanho = 0;
    uint8_t nota_txtit_negrito = 0;
    uint8_t nota_txtit_italico = 0;
    QString nota_txtit_fonte;
    int32_t nota_txtit_cor_fundo = 0;
    int32_t nota_txtit_cor = 0;
    uint8_t nota_frm_titulo = 0;
    int32_t nota_cor_fundo = 0;
    QString nota_frm_imagem;

    // Message box.
    int16_t msg_btn_tamanho = 0;
    int32_t msg_btn_cor_letra = 0;
    uint8_t msg_frm_titulo = 0;
    uint8_t msg_btn_borda = 0;
    int32_t msg_btn_cor_externa = 0;
    int32_t msg_btn_cor_interna = 0;
    QString msg_btn_imagem;
    uint8_t msg_msg_centralizado = 0;
    uint8_t msg_msg_negrito = 0;
    uint8_t msg_msg_italico = 0;
    uint8_t msg_msg_transparente = 0;
    int32_t msg_msg_cor_fundo = 0;
    int32_t msg_msg_cor = 0;
    int16_t msg_msg_tamanho = 0;
    QString msg_msg_fonte;
    int32_t msg_cor_fundo = 0;
    QString msg_frm_imagem;
    uint8_t msg_padrao = 0;
    uint8_t msg_frm_borda = 0;

    // The project.
    int16_t acertos = 0; // required percentage of right answers (field porcentagem_acertos)
    uint8_t teste_vest = 0;
    uint8_t statusobj = 0;
    uint8_t navega_speech = 0;
    QString senha;
    int16_t telas_sorteio = 0;
    QString versao_trovo;
    uint8_t somduplo = 0;
    uint8_t clipcontrols = 0;
    uint8_t solicitaident = 0;
    QString nomezona;
    QString zona;
    QString voto_tela_origem;
    QString voto_tituloentrada;
    QString versao;
    QString exportar_alunos;
    QString grava_notaurl;
    QString grava_nota;
    QString email;
    QString alvo;
    QString materia;
    QString assunto;
    uint8_t voto_alterar = 0;
    uint8_t voto_senhainicio = 0;
    uint8_t voto_avancar = 0;
    int32_t voto_cor_borda = 0;
    // A float, so fractions survive: 2.5 stays 2.5, where an integer member would cut it to 2.
    float voto_tempoconfirmacao = 0.0f;
    uint8_t voto_entrada = 0;
    uint8_t omite_lista_alunos = 0;
    // A member of its own beside the 16-bit acertos. Setting one leaves the other unchanged, so
    // code that changes the percentage must know which of the two its readers use.
    int32_t porcentagem_acertos = 0;
    uint8_t grava_teste_detalhe = 0;
    int32_t oculta_avaliacao = 0;
    int32_t omite_avaliacao = 0;
    int32_t n_telas = 0;
    uint8_t grava_saida = 0;
    // The whole part counts days and the fraction is the time of day: 1.5 is noon on 1899-12-31,
    // and 36526.0 is midnight at the start of 2000-01-01.
    double data = 0.0; // days since 1899-12-30
    QString autor;
    QString nome;
    QString codigo;
};
