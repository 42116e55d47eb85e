#pragma once
// Media-player films (kind 31, "filme_wmp"): the show routine, the one-shot start timer,
// the end of play (chaining, emptying, the end function), the click's play toggle and the
// two state events that move a screen's object sequence on.
#include <QString>
#include <cstdint>

struct ContextoApresentacao;
struct ContextoFilmes;
struct LTfilme_tela;
namespace paths { class PathMapper; }
class controle;

// The file a media-player film plays: a name beginning "WWW" (any letter case) or with a
// scheme ("http:", "mms:") as stored; any other (a relative name, a drive-letter name)
// as a file of this machine, relative names in the player's folder.
QString caminhoFilmeWmp(const paths::PathMapper* mapa, const QString& nome);

void mostraFilmeWmp(ContextoApresentacao& ctx, ContextoFilmes& f, int16_t n);
void timer_filme_wmp_Timer(controle& janela, int16_t n);
void filme_wmp_PlayEnd(ContextoApresentacao& ctx, controle& janela, int16_t n);
void filme_wmp_Click(ContextoApresentacao& ctx, controle& janela, int16_t n);
void filme_wmp_StateChange(ContextoApresentacao& ctx, int NewState);
void filme_wmp_ReadyState(ContextoApresentacao& ctx, controle& janela, int16_t Index, int ReadyState);

// An object function's show and hide of the media-player film filme_wmp(n): shown with the
// descriptor's film, border, place and size and without the player's own controls; hidden
// letting go of its film, just above the top edge of its area.
void mostraFilmeWmpPorFuncao(controle& janela, const paths::PathMapper* mapa, int16_t n, const LTfilme_tela& d);
void escondeFilmeWmpPorFuncao(controle& janela, int16_t n);
