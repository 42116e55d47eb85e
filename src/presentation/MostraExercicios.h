#pragma once
// The show routines of the exercises: multiple-choice tests (kind 7) and exam-style tests
// (28), text drag-and-drop (8), fill-in blanks (4), essay boxes (20), rotating pictures
// (12) and search boxes (30). Each loads its elements of the window's control arrays,
// places and sets them from the descriptor and names its kind in their Tag. When the project records the
// details of its answers, an exercise shows the answer that the shown screen's register
// holds for it; on a screen reached by a jump that does not evaluate its exercises, the
// tests, pieces, blanks and rotating pictures show their right answers instead. Nothing is recorded here.
#include <cstdint>

struct ContextoApresentacao;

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
