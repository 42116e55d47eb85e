#pragma once
// The screen record: ConfigTela fills one LTtela from the screen's row of table `tela`,
// with a fixed default in place of a Null field (and, for most fields, of a field the row
// lacks), and takes the screen's own texts, sounds, background picture, film and program
// from the payload snapshots under kind 90 (91 for the title-bar text). EhTelaFilha tells
// from the project database whether a screen opens as a child screen.
#include "loading/ContextoCarga.h"
#include "model/Tela.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QString>

// Fills `objTela` (a new record whose `imagem` holds a picture object) from the row that
// `objRsTela` is on; the payload snapshots of the screen must be open (AbreObjetosTela).
//
// Rules of the fields (Null / a field the row lacks):
// - flags (apagar_antes, paletas, bloqueia_recuo, menu_invisivel, cortar_som,
//   avalia_hiperlink, borda_selecao): Null or 0 give 0, any other value 1 (lacking: 0);
// - numbers: tempo_tela, tentativas_avancar, cor_borda_selecao, cor_rotulo_movel 0/0;
//   largura and altura the display's size in pixels / unchanged; cor 0 / unchanged;
//   cor_rotulo_hiperlink 255/255; cor_fundo_rotulo_movel 65535/65535; a stored 0 is 0;
// - texts: Null gives "" (codigo and titulo are left as they are);
// - data: the date; Null, lacking or not a date give the zero date;
// - porcentagem_acertos: read as text; "" (Null too), a text whose leading number is 0,
//   or a text that does not convert whole give 0; a decimal comma counts as a point;
// - switches (the nine exercise messages, positions 1 to 9, and msgbarra, kind 91
//   position 1): exactly 1 takes the screen's text, anything else "", a lacking switch
//   takes the text too;
// - the messages of positions 10, 11, 12 and 20 and the twelve message sounds (indexes 1
//   to 12) are always taken;
// - imagem and som: 0 gives none; any other value (Null too) takes the payload (a field
//   the row lacks gives none); a picture name under 2 characters is no picture; a sound
//   whose name starts "HTTP:" or "FTP:" (any case) is replaced by its local copy
//   (ObtemArquivoWeb with "S", the screen code, "Fun", 0), "" when there is none;
// - filme_autoexec and programa_autoexec: above 0 (or lacking) take the payload, else "";
// - byte fields (mostrafundo, posicao, posicionatopo, som_autoexec, som_antes, som_fim,
//   consistencia_contagem, grava_voto, converteanima, errado_nrespondido,
//   omiteindicacaoerro, sempreenchimentoigual, sequencia_objetos, tela_filha,
//   som_looping): the value as a byte; Null, out of range or lacking give 0;
// - consistencia_contagem is 99 whenever the project's voters identify on entry
//   (voto_entrada 1);
// - tela_filha: any value other than 0 counts as 1; it becomes 0 when a child level is
//   current (nNivelAtual > 0) or the screen is not reached through a link (nPilhaLinks 0);
// - arquivo_contagem not empty: the ballot preparation (ServicosCarga).
//
// Failures: a step of the fields up to omite_mensagem_tela_parabens, and of the ballot
// and som_looping, that fails runs the error step (escondeFundo); the others are passed
// over quietly. Either way the property keeps its value (0 for a byte field) and the
// next step runs. Nothing is raised and no message is shown.
void ConfigTela(ContextoCarga& ctx, const db::Recordset& objRsTela, LTtela& objTela);

// Whether the screen with that code opens as a child screen: its row of `tela` has a
// tela_filha that is not Null and not 0. A code without a row, a Null, or any failure
// (the database closed, the field missing) give false. The code is a bound value.
bool EhTelaFilha(db::Database& objBdProjeto, const QString& codigo);
