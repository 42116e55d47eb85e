#pragma once
// Film buttons (kind 5, "filme"): a button on the screen whose click opens the film
// window formfilme with its film; and the film window filmep of a screen's automatic film.
#include <QRect>
#include <QString>
#include <cstdint>
#include <optional>

struct ContextoApresentacao;
struct ContextoFilmes;
class controle;

void mostraBotaoFilme(ContextoApresentacao& ctx, ContextoFilmes& f, int16_t indice);
// The button's click: the screen time stands still while the window is open and runs
// again, from its start, after it closes on a screen that has one.
void Filme_Click(ContextoApresentacao& ctx, ContextoFilmes& f, controle& janela, int16_t Index);
// formfilme for the film button at nFilmeAtual; it silences the screen's sound only while
// the Som menu reads "Silêncio", and then the menu reads "S&om".
void abreFormFilme(ContextoApresentacao& ctx, ContextoFilmes& f);
// filmep for the shown screen's automatic film; it silences every sound.
void abreFilmep(ContextoApresentacao& ctx, ContextoFilmes& f);
// The place of filmep: that of the first film button of the screen whose film is the
// automatic film (both names taken as files of this machine, letter case counting); none
// when no button plays it.
std::optional<QRect> lugarFilmep(ContextoApresentacao& ctx);
