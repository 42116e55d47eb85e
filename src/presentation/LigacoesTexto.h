#pragma once
// Links and events of the rich texts on the presentation window (the Texto control array).
//
// Screen links: a target that ends in ".LTTROVO" (in any case), or in ".LTTROVO" and one
// more character, and is longer than the extension with its dot. The screen code is what
// stands before the extension, after the last "\" or "/", with every "." left out:
// "pasta\t.01.LTTROVO" names screen "t01", "T01.LTTROVO/" screen "T01".
//
// The other targets of a link, tried in this order: a mail address ("MAILTO:" in any case)
// and a web address ("HTTP://" in any case), both handed to the desktop's handlers as
// addresses; a screen link; a file name, optionally followed by "@" and a mark, whose file
// is read as HTML into the same box (moving to the mark). A file link names a file inside
// the player's folder: absolute names, names with ":" and names climbing out with ".." are
// not opened.
#include <QString>
#include <QUrl>
#include <cstdint>

struct ContextoApresentacao;
class controle;
namespace controls { class TextoRico; }

// The screen code of a screen link; false (and `codigo` untouched) when `alvo` is not one.
bool codigoTelaDeLigacao(const QString& alvo, QString& codigo);

// What the target of a link (not a mark) leads to.
enum class FormaLigacao { email, web, tela, arquivo };
FormaLigacao formaDeLigacao(const QString& alvo);

// The address of a mail or web target as the desktop gets it: the whole target read as a
// URL whose scheme is "mailto" or "http"; an invalid URL when it does not read as one.
QUrl enderecoDeLigacao(const QString& alvo);

// The window's handlers of the Texto boxes, each for the box of index `Index`. They act
// only in the window of the current level (the mouse move excepted).
// A link clicked: kind 2 moves to the mark `alvo` of the same text; kind 1 follows the
// target by its form; ignored while the texts' links are being marked.
void Texto_LinkClick(ContextoApresentacao& ctx, controle& janela, int16_t Index, int16_t tipo, const QString& alvo);
// A double click, and the right button (2) going down: the text editor on this text.
void Texto_DblClick(ContextoApresentacao& ctx, controle& janela, int16_t Index);
void Texto_MouseDown(ContextoApresentacao& ctx, controle& janela, int16_t Index, int botao);
// The mouse over the text: the moving label goes and the text cursor shows.
void Texto_MouseMove(controle& janela, int16_t Index);
// The focus: the text is the object at hand.
void Texto_GotFocus(ContextoApresentacao& ctx);

// Connects the events of the box `c`, element `Index` of Texto, to the handlers above;
// a box loaded again keeps one connection of each.
void ligaEventosTexto(ContextoApresentacao& ctx, controle& janela, int16_t Index, controls::TextoRico* c);
