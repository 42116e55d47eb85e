#pragma once
// The show routines of the exercises: multiple-choice tests (kind 7) and exam-style tests
// (28), text drag-and-drop (8), fill-in blanks (4), essay boxes (20), rotating pictures
// (12, and 13 with effects) and search boxes (30). Each loads its elements of the window's control arrays,
// places and sets them from the descriptor and names its kind in their Tag. When the project records the
// details of its answers, an exercise shows the answer that the shown screen's register
// holds for it; on a screen reached by a jump that does not evaluate its exercises, the
// tests, pieces, blanks and rotating pictures show their right answers instead. Nothing is recorded here.
#include <cstdint>

struct ContextoApresentacao;
class ColTestes_vest;
class controle;
namespace paths { class PathMapper; }

// The test n of colTestes: its letter panel teste(n) at the left of the alternative text
// alternativa(n), on the right answer (review), the recorded letter, or "A". A review
// whose right answer is not one of the test's alternatives shows "A" with alternative 1.
void mostraTeste(ContextoApresentacao& ctx, int16_t n);
// The test n of colTestes_vest: alter_vest and alter_vest_opt from its first alternative
// number on, each option picture before its text; the recorded alternative is marked
// chosen (and becomes resposta_usu), else the right one in a review.
void mostraTesteVest(ContextoApresentacao& ctx, int16_t n);
// The number, in the screen's run of exam-style alternatives, of test n's first one:
// 1 + the alternatives of the tests before it.
int32_t primeiraAlternativaVest(const ContextoApresentacao& ctx, int32_t n);
int32_t primeiraAlternativaVest(const ColTestes_vest& testes, int32_t n);
// Alternative `escolhida` of the exam-style test n becomes its choice (resposta_usu): its
// option picture shows chosen (the test's own picture 2, or the window's opt2), the test's
// others not chosen (picture 1, or opt1). A picture file that cannot be read leaves that
// option's picture as it was; `mapa` makes the stored names local files.
void escolheAlternativaVest(controle& janela, const ColTestes_vest& testes, int32_t n, int32_t escolhida,
                            const paths::PathMapper* mapa);
// The pair n of text drag-and-drop: piece arrastar(n) and gap soltar(n). A gap recorded
// as filled shows its text; in a review every gap shows its text and its piece is hidden.
// Without a gap n the routine ends with the piece alone.
void mostraArrastar(ContextoApresentacao& ctx, int16_t n);
// The fill-in blank n: font, border, style, maximum length and colours; its recorded
// text, or in a review its first accepted answer.
void mostraPreenchimento(ContextoApresentacao& ctx, int16_t n);
// The essay box n with its recorded formatted text.
void mostraDissertativa(ContextoApresentacao& ctx, int16_t n);
// The rotating picture n: the grey placeholder, the right picture when answers are
// revealed (a jump not evaluated, or the window captioned "Hiperlink"), or the recorded
// choice when it is the right one; clicadas and qual_escolhi tell the clicks where the
// object stands. Every remote picture of its list is fetched. A right answer outside the
// list leaves the placeholder.
void mostraGira(ContextoApresentacao& ctx, int16_t n);
// The rotating picture with effects n, with its border width and effect settings: with
// fig1 on a picture at once (the right one in a review, the recorded choice in exam-style
// mode, else the first), without it the right picture in a review, else the grey
// placeholder (none when an answer is recorded). Every remote picture of its list is
// fetched ("GE" and its place); a right answer outside the list shows no picture.
void mostraGiraEfeito(ContextoApresentacao& ctx, int16_t n);
// The linking pair n: first-side picture liga1(n) and second-side picture liga2(n), each
// with its effects, border and picture (a name of one character or none shows the
// placeholder of arrastar_imagem(0) or soltar_imagem(0); a file that is not there keeps
// the eye of the template), and the pair's two lines Linha_liga(n) and Linha_anterior(n),
// styled and hidden. The second side stays hidden when the pair disables it or when the
// screen has no second-side item n.
void mostraLiga(ContextoApresentacao& ctx, int16_t n);
// After the showing: the lines of the pairs already linked, with their chain and closing
// lines. On a screen that shows its solution every pair is linked; otherwise, when the
// project records answer details, the register's answer of each pair: a right link, or a
// kept wrong link drawn to its wrong partner (the item pending).
void mostraLinhasLiga(ContextoApresentacao& ctx);
// The search box n, empty and in front of the other controls.
void mostraBusca(ContextoApresentacao& ctx, int16_t n);

// The pair n of picture drag-and-drop: source arrastar_imagem(n) and target
// soltar_imagem(n), each with its picture or its template's placeholder; the pair is shown
// dropped (the target showing the source's picture, the source hidden) when the register
// holds target n for source n, and in a review.
void mostraArrastarImagem(ContextoApresentacao& ctx, int16_t n);
// The many-to-one target nIndice, soltar_n(nIndice), and the pictures arrastar_n of its
// group; a picture whose register entry (found by its item number indice_obj) is done,
// and in a review every picture of the group, is shown dropped: hidden and counted in the
// target's total.
void mostraArrastarN(ContextoApresentacao& ctx, int16_t nIndice);

// Registers the routines by kind code in the context's registry.
void registraMostraExercicios(ContextoApresentacao& ctx);

// After a screen's objects are shown: the fill-in blanks take the tab order of their
// indexes and the first one gets the focus.
void focaPreenchimentos(ContextoApresentacao& ctx);
