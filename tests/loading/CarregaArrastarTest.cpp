// The drag-and-drop loaders (texts, pictures, many pictures onto one target) over project
// databases built by ProjetoFixture: numbering, payloads as full paths, Null defaults,
// each loader's way with a failure, and the loaders run by the screen loader.
#include "CargaFixture.h"
#include "loading/carregaArrastarN.h"
#include "loading/carregaArrastarSoltar.h"
#include "loading/carregaArrastarSoltarImagens.h"
#include "loading/carregaTela.h"
#include "model/Modelo.h"

#include <gtest/gtest.h>

namespace {

using Carga = CargaFixture;

// The texts of the pieces or gaps of a collection, in position order, with their numbers.
template <typename Col>
std::vector<std::pair<int, QString>> textos(const Col& col)
{
    // Number and text are paired so that one comparison checks the count, the order, the numbering
    // and the texts together.
    std::vector<std::pair<int, QString>> r;
    for (const auto& item : col)
        r.emplace_back(item->posicao->indice, item->Texto);
    return r;
}

using Textos = std::vector<std::pair<int, QString>>;

// Stored indices only set the order: pieces 5, 9 and 12 become 1, 2 and 3. The rows mix set, Null
// and unset columns to show which defaults apply and which rows drop out.
TEST(CarregaArrastarSoltar, PiecesAndGapsAreNumberedInIndexOrderWithTheirPayloads)
{
    Carga t;
    t.linha("arrastar", 5, {{"tamanho", 14}, {"fonte", "Arial"}, {"Texto", "casa"}, {"cor", 255}});
    t.linha("arrastar", 9, {{"tamanho", vb::Value::null()}, {"fonte", "Arial"}, {"Texto", vb::Value::null()}});
    t.linha("arrastar", 12, {{"tamanho", 10}, {"fonte", "Arial"}, {"Texto", "sol"}, {"selecionarclic", 1}});
    t.linha("soltar", 3, {{"tamanho", 12}, {"fonte", "Arial"}, {"cor", 0}, {"Texto", "casa"}, {"som", 1}, {"dica", 1}});
    t.linha("soltar", 4, {{"tamanho", 12}, {"fonte", "Arial"}, {"cor", vb::Value::null()}, {"Texto", "x"}});
    t.linha("soltar", 8, {{"tamanho", 12}, {"fonte", "Arial"}, {"cor", 0}, {"Texto", vb::Value::null()},
                          {"som", 1}, {"dica", 1}, {"colar_errado", 1}});
    // Sounds and hints of gaps are stored under 9 and the gap's stored index, here 3, although the
    // gap is numbered 1 once loaded.
    t.payload("objsom", 9, 3, {{"arquivo", "sons\\certo.wav"}});
    t.texto(9, 3, 0, "Onde se mora");
    // Gap 8 asks for a sound and a hint that the screen lacks; its hint row holds Null.
    t.payload("objtexto", 9, 8, {{"posicao", 0}, {"Texto", vb::Value::null()}});
    // The extra columns replace linha's own, so this row belongs to T2 and must not show up as a
    // fourth piece.
    t.linha("arrastar", 1, {{"tela", "T2"}, {"fonte", "Arial"}, {"tamanho", 1}});
    t.abre();
    // 0 means that no VbError left the loader, even though gap 4 could not be built and the hint
    // of gap 8 is Null.
    EXPECT_EQ(t.carrega(CarregaArrastarSoltar), 0);

    const ColArrastar& pecas = *t.atual().colArrastar;
    // A Null text becomes an empty one and the piece keeps its number, unlike the gap with a Null
    // colour below.
    EXPECT_EQ(textos(pecas), (Textos{{1, "casa"}, {2, ""}, {3, "sol"}}));
    EXPECT_EQ(pecas.Item(1)->cor, 255);
    EXPECT_EQ(pecas.Item(2)->tamanho, 14); // a Null size keeps the row before's
    EXPECT_EQ(pecas.Item(2)->cor, 0);
    EXPECT_EQ(pecas.Item(2)->selecionarclic, 0);
    EXPECT_EQ(pecas.Item(3)->selecionarclic, 1);
    EXPECT_EQ(pecas.Item(3)->enunciado->enunciado, "");
    EXPECT_EQ(pecas.Item(3)->enunciado->peso, 0.0f);

    // With pieces present, the gap with a Null colour is passed over and the next takes
    // its number.
    const ColSoltar& lacunas = *t.atual().colSoltar;
    // Gap 3 becomes 1, gap 4 is left out for its Null colour, and gap 8 becomes 2.
    EXPECT_EQ(textos(lacunas), (Textos{{1, "casa"}, {2, ""}}));
    // The stored name is relative with a backslash; the loader puts the player's folder in front
    // and turns the separator.
    EXPECT_EQ(lacunas.Item(1)->som, t.naPasta("sons/certo.wav"));
    EXPECT_EQ(lacunas.Item(1)->dica, "Onde se mora");
    EXPECT_EQ(lacunas.Item(1)->colar_errado, 0);
    // A failing hint lookup leaves this gap's hint empty, not the gap before's.
    EXPECT_EQ(lacunas.Item(2)->som, "");
    EXPECT_EQ(lacunas.Item(2)->dica, "");
    EXPECT_EQ(lacunas.Item(2)->colar_errado, 1);
    EXPECT_EQ(lacunas.Item(2)->pendente, 0);
}

// The same Null colour as in the test before, but on a screen without pieces. Here it is not
// passed over: the failure reaches the caller, gap 3 is never read, and gap 1, added before it,
// stays in the collection.
TEST(CarregaArrastarSoltar, WithoutPiecesTheFirstFailingGapEndsTheLoader)
{
    Carga t;
    t.linha("soltar", 1, {{"tamanho", 12}, {"fonte", "Arial"}, {"cor", 0}, {"Texto", "a"}});
    t.linha("soltar", 2, {{"tamanho", 12}, {"fonte", "Arial"}, {"cor", vb::Value::null()}, {"Texto", "b"}});
    t.linha("soltar", 3, {{"tamanho", 12}, {"fonte", "Arial"}, {"cor", 0}, {"Texto", "c"}});
    t.abre();
    EXPECT_EQ(t.carrega(CarregaArrastarSoltar), 94);
    EXPECT_EQ(textos(*t.atual().colSoltar), (Textos{{1, "a"}}));
    EXPECT_EQ(t.atual().colArrastar->Count(), 0);
}

// Either table may have no row for the screen without this being a failure. The code must match
// whole and in the same letter case: "t1" and "T" both load nothing from rows of T1.
TEST(CarregaArrastarSoltar, ScreensWithOnlyOneSideAndCodesThatDoNotMatch)
{
    struct Caso {
        const char* nome;
        bool pecas, lacunas;
        const char* codigo;
        int esperadoPecas, esperadoLacunas;
    } casos[] = {
        {"pieces only", true, false, "T1", 2, 0},
        {"gaps only", false, true, "T1", 0, 2},
        {"another letter case", true, true, "t1", 0, 0},
        {"a code that is a prefix", true, true, "T", 0, 0},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // Collections are filled by appending, so each case needs its own fixture for its counts
        // to hold.
        Carga t;
        for (int i : {1, 2}) {
            if (k.pecas)
                t.linha("arrastar", i, {{"tamanho", 10}, {"fonte", "Arial"}});
            if (k.lacunas)
                t.linha("soltar", i, {{"tamanho", 10}, {"fonte", "Arial"}, {"cor", 0}});
        }
        t.abre();
        EXPECT_EQ(t.carrega(CarregaArrastarSoltar, k.codigo), 0);
        EXPECT_EQ(t.atual().colArrastar->Count(), k.esperadoPecas);
        EXPECT_EQ(t.atual().colSoltar->Count(), k.esperadoLacunas);
    }
}

// The pieces are read before the gaps: with their table gone the loader fails at once and the good
// gap is not loaded.
TEST(CarregaArrastarSoltar, AMissingTableGoesToTheCaller)
{
    Carga t;
    // Dropped before abre(), so the project is already opened without the table and the failure
    // shows only when the loader needs it.
    t.f.dropTable("arrastar");
    t.linha("soltar", 1, {{"tamanho", 10}, {"fonte", "Arial"}, {"cor", 0}});
    t.abre();
    EXPECT_EQ(t.carrega(CarregaArrastarSoltar), 91);
    EXPECT_EQ(t.atual().colSoltar->Count(), 0);
}

// Rows 4 and 6 become sources 1 and 2, rows 2 and 3 become targets 1 and 2. Payloads are found by
// stored index, under 10 for sources and 11 for targets.
TEST(CarregaArrastarSoltarImagens, SourcesAndTargetsPairByPositionWithTheirOwnEffects)
{
    Carga t;
    t.linha("arrastar_imagens", 4, {{"imagem", 1}, {"efeito", 7}, {"borda", vb::Value::null()}});
    t.linha("arrastar_imagens", 6, {{"imagem", 1}, {"selecionarclic", 1}, {"cor_fundo", 255}});
    t.linha("soltar_imagens", 2, {{"imagem", 1}, {"som", 1}, {"dica", 1}, {"colar_errado", 1}});
    t.linha("soltar_imagens", 3, {{"imagem", 0}, {"som", vb::Value::null()}, {"dica", 0}});
    t.payload("objimagem", 10, 4, {{"posicao", 0}, {"arquivo", "fig\\gato.png"}});
    t.payload("objimagem", 11, 2, {{"posicao", 0}, {"arquivo", "HTTP://servidor/alvo.png"}});
    t.payload("objsom", 11, 2, {{"arquivo", "D:\\sons\\bom.wav"}});
    t.texto(11, 2, 0, "o gato");
    // Code 11 rows of target 3 are not read: its switches are off.
    t.payload("objimagem", 11, 3, {{"posicao", 0}, {"arquivo", "nao.png"}});
    t.abre();
    EXPECT_EQ(t.carrega(CarregaArrastarSoltarImagens), 0);

    const ColArrastarImagens& fontes = *t.atual().colArrastarImagens;
    ASSERT_EQ(fontes.Count(), 2);
    EXPECT_EQ(fontes.Item(1)->posicao->indice, 1);
    EXPECT_EQ(fontes.Item(2)->posicao->indice, 2);
    EXPECT_EQ(fontes.Item(1)->imagem->arquivo, t.naPasta("fig/gato.png"));
    EXPECT_EQ(fontes.Item(1)->imagem->posicao, 0);
    // The switch is on but no row is stored, which gives an empty name and not a failure.
    EXPECT_EQ(fontes.Item(2)->imagem->arquivo, ""); // no picture row of code 10 and index 6
    EXPECT_EQ(fontes.Item(1)->borda, 0);
    EXPECT_EQ(fontes.Item(2)->selecionarclic, 1);
    EXPECT_EQ(fontes.Item(1)->fX->efeito, 7);
    EXPECT_EQ(fontes.Item(2)->fX->cor_fundo, 255);
    // Each source must own its effects object. If they shared one, the values read for the second
    // would also appear on the first.
    EXPECT_NE(fontes.Item(1)->fX, fontes.Item(2)->fX);
    EXPECT_EQ(fontes.Item(2)->enunciado->enunciado, "");

    const ColSoltarImagens& alvos = *t.atual().colSoltarImagens;
    ASSERT_EQ(alvos.Count(), 2);
    // An address is not completed with the player's folder, and its scheme is recognised in
    // capitals too. The drive path of the sound below is likewise left as stored.
    EXPECT_EQ(alvos.Item(1)->imagem->arquivo, "HTTP://servidor/alvo.png");
    EXPECT_EQ(alvos.Item(1)->som, "D:\\sons\\bom.wav");
    EXPECT_EQ(alvos.Item(1)->dica, "o gato");
    EXPECT_EQ(alvos.Item(1)->colar_errado, 1);
    EXPECT_EQ(alvos.Item(2)->posicao->indice, 2);
    // A picture row is stored for this target; it stays unread because imagem is 0.
    EXPECT_EQ(alvos.Item(2)->imagem->arquivo, "");
    EXPECT_EQ(alvos.Item(2)->som, "");
    EXPECT_EQ(alvos.Item(2)->dica, "");
    EXPECT_EQ(alvos.Item(2)->colar_errado, 0);
    EXPECT_NE(alvos.Item(1)->fX, alvos.Item(2)->fX);
}

// This loader does not skip rows. The Null width of source 2 ends it, so source 1 remains, source
// 3 is not reached and the targets are not read at all, although their row is good.
TEST(CarregaArrastarSoltarImagens, TheFirstFailureEndsTheLoader)
{
    Carga t;
    t.linha("arrastar_imagens", 1);
    t.linha("arrastar_imagens", 2, {{"largura", vb::Value::null()}});
    t.linha("arrastar_imagens", 3);
    t.linha("soltar_imagens", 1);
    t.abre();
    EXPECT_EQ(t.carrega(CarregaArrastarSoltarImagens), 94);
    EXPECT_EQ(t.atual().colArrastarImagens->Count(), 1);
    EXPECT_EQ(t.atual().colSoltarImagens->Count(), 0);
}

// Targets are renumbered by position, so rows 5 and 8 become 1 and 2. Pieces are not: their stored
// index already names the target's position, and index 1 means the target that was row 5.
TEST(CarregaArrastarN, TargetsByPositionPiecesByTheirTarget)
{
    Carga t;
    t.linha("soltar_n", 5, {{"imagem", 1}, {"som", 1}, {"dica", 1}, {"Contador", 1}, {"efeito", 3}});
    t.linha("soltar_n", 8, {{"colar_errado", 1}, {"Contador", vb::Value::null()}});
    // Two pieces of target 1 and a distractor whose number names no target.
    t.linha("arrastar_n", 1, {{"indice_obj", 1}, {"imagem", 1}, {"imagem_soltar", 1}});
    // Shares index 1 with the piece before; indice_obj is what tells the pieces of one target
    // apart.
    t.linha("arrastar_n", 1, {{"indice_obj", 2}, {"imagem", 1}, {"selecionarclic", 1}});
    t.linha("arrastar_n", 7, {{"indice_obj", 1}, {"orfa", 1}});
    t.payload("objimagem", 24, 5, {{"posicao", 0}, {"arquivo", "alvo.png"}});
    t.payload("objsom", 24, 5, {{"arquivo", "viva.wav"}});
    t.texto(24, 5, 0, "os animais");
    // A piece's picture is stored under its target's number, with indice_obj as the position:
    // position 2 belongs to the second piece.
    t.payload("objimagem", 23, 1, {{"posicao", 1}, {"arquivo", "peca1.png"}});
    t.payload("objimagem", 23, 1, {{"posicao", 2}, {"arquivo", "peca2.png"}});
    // The picture for the dropped state has its own type, 27. Only the first piece has its switch
    // on, so the second keeps an empty name.
    t.payload("objimagem", 27, 1, {{"posicao", 1}, {"arquivo", "solta1.png"}});
    t.abre();
    EXPECT_EQ(t.carrega(CarregaArrastarN), 0);

    const ColSoltarN& alvos = *t.atual().colSoltarN;
    ASSERT_EQ(alvos.Count(), 2);
    EXPECT_EQ(alvos.Item(1)->posicao->indice, 1);
    EXPECT_EQ(alvos.Item(2)->posicao->indice, 2);
    EXPECT_EQ(alvos.Item(1)->imagem->arquivo, t.naPasta("alvo.png"));
    EXPECT_EQ(alvos.Item(1)->som, t.naPasta("viva.wav"));
    EXPECT_EQ(alvos.Item(1)->dica, "os animais");
    EXPECT_EQ(alvos.Item(1)->Contador, 1);
    EXPECT_EQ(alvos.Item(1)->fX->efeito, 3);
    // The Null counter of row 8 loads as 0 and does not carry over the 1 of the target before.
    EXPECT_EQ(alvos.Item(2)->Contador, 0);
    EXPECT_EQ(alvos.Item(2)->colar_errado, 1);
    EXPECT_EQ(alvos.Item(2)->total, 0);

    const ColArrastarN& pecas = *t.atual().colArrastarN;
    ASSERT_EQ(pecas.Count(), 3);
    // alvo is the number stored with the piece, and arrastar runs through all pieces without
    // starting again at each target. The piece of target 7 is thus the first of its target but has
    // 3 here.
    struct Esperado {
        int alvo, indiceObj, arrastar;
        QString imagem, soltar;
        int orfa, selecionarclic;
    } esperados[] = {
        {1, 1, 1, t.naPasta("peca1.png"), t.naPasta("solta1.png"), 0, 0},
        {1, 2, 2, t.naPasta("peca2.png"), "", 0, 1},
        {7, 1, 3, "", "", 1, 0},
    };
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        const auto p = pecas.Item(i);
        const Esperado& e = esperados[i - 1];
        EXPECT_EQ(p->posicao->indice, e.alvo);
        EXPECT_EQ(p->indice_obj, e.indiceObj);
        EXPECT_EQ(p->indice_arrastar, e.arrastar);
        EXPECT_EQ(p->imagem->arquivo, e.imagem);
        EXPECT_EQ(p->imagem_soltar->arquivo, e.soltar);
        EXPECT_EQ(p->orfa, e.orfa);
        EXPECT_EQ(p->selecionarclic, e.selecionarclic);
        EXPECT_EQ(p->enunciado->peso, 0.0f);
    }
}

// Unlike the other two drag loaders on a failing row, this one always goes on with the next and
// reports 0. Row 1 of the targets drops out for its Null height, so row 2 takes number 1 but still
// finds its picture under 2.
TEST(CarregaArrastarN, FailingRowsAreSkippedAndTheControlIndexCountsThePiecesAdded)
{
    Carga t;
    t.linha("soltar_n", 1, {{"altura", vb::Value::null()}});
    t.linha("soltar_n", 2, {{"imagem", 1}});
    t.payload("objimagem", 24, 2, {{"posicao", 0}, {"arquivo", "alvo2.png"}});
    t.linha("arrastar_n", 1, {{"indice_obj", 1}, {"imagem", 1}});
    t.linha("arrastar_n", 1, {{"indice_obj", vb::Value::null()}});
    // A number beyond a picture's place (255) fails only the picture lookup.
    t.linha("arrastar_n", 1, {{"indice_obj", 300}, {"imagem", 1}, {"imagem_soltar", 1}});
    // Exists for the first piece only. The piece numbered 300 has both picture switches on and
    // must not end up with this name.
    t.payload("objimagem", 23, 1, {{"posicao", 1}, {"arquivo", "peca1.png"}});
    t.abre();
    EXPECT_EQ(t.carrega(CarregaArrastarN), 0);

    const ColSoltarN& alvos = *t.atual().colSoltarN;
    ASSERT_EQ(alvos.Count(), 1);
    EXPECT_EQ(alvos.Item(1)->posicao->indice, 1);
    EXPECT_EQ(alvos.Item(1)->imagem->arquivo, t.naPasta("alvo2.png"));

    const ColArrastarN& pecas = *t.atual().colArrastarN;
    // Of three rows, the one with a Null indice_obj is left out; the one with 300 stays, without
    // its pictures.
    ASSERT_EQ(pecas.Count(), 2);
    EXPECT_EQ(pecas.Item(2)->indice_obj, 300);
    EXPECT_EQ(pecas.Item(2)->indice_arrastar, 2); // its position, though it is the third row
    EXPECT_EQ(pecas.Item(2)->imagem->arquivo, ""); // not the row before's picture
    EXPECT_EQ(pecas.Item(2)->imagem_soltar->arquivo, "");
}

// The two piece rows are the same in each case, so a count of 0 pieces comes from the targets'
// table, the code or the missing pieces' table. None of these is a failure for the caller.
TEST(CarregaArrastarN, WhatTheTargetsTableDecides)
{
    struct Caso {
        const char* nome;
        std::function<void(Carga&)> prepara;
        const char* codigo;
        int alvos, pecas;
    } casos[] = {
        {"the targets' table missing", [](Carga& t) { t.f.dropTable("soltar_n"); }, "T1", 0, 0},
        {"no target at or after the code", [](Carga& t) { t.f.database().execute("delete from soltar_n"); }, "T1",
         0, 0},
        {"targets only of a later screen", [](Carga& t) {
             // T2 sorts after T1, so a target is still found at or after the code. No target is
             // loaded, yet both pieces are, because the check asks for that row and not for a
             // match.
             t.f.database().execute("update soltar_n set tela='T2'");
         }, "T1", 0, 2},
        {"another letter case", [](Carga&) {}, "t1", 0, 0},
        {"the pieces' table missing", [](Carga& t) { t.f.dropTable("arrastar_n"); }, "T1", 1, 0},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        Carga t;
        t.linha("soltar_n", 1);
        t.linha("arrastar_n", 1, {{"indice_obj", 1}});
        t.linha("arrastar_n", 1, {{"indice_obj", 2}});
        // Runs after the rows are written and before abre(), so the loader meets a project that
        // was already in this state when it was opened.
        k.prepara(t);
        t.abre();
        EXPECT_EQ(t.carrega(CarregaArrastarN, k.codigo), 0);
        EXPECT_EQ(t.atual().colSoltarN->Count(), k.alvos);
        EXPECT_EQ(t.atual().colArrastarN->Count(), k.pecas);
    }
}

// Goes through the whole screen loader with one object of each of the six kinds, to check that the
// kind names stored with the objects lead to the right loaders.
TEST(CarregaTelaExercicios, TheScreenLoaderRunsTheDragAndDropLoadersByKindName)
{
    Carga t;
    t.f.addObject("T1", "arrastar", 1, 1, {{"tamanho", 10}, {"fonte", "Arial"}, {"esquerdo", 1}, {"topo", 2},
                                            {"largura", 3}, {"altura", 4}});
    t.f.addObject("T1", "soltar", 1, 2, {{"tamanho", 10}, {"fonte", "Arial"}, {"cor", 0}, {"esquerdo", 1},
                                          {"topo", 2}, {"largura", 3}, {"altura", 4}});
    // The object's kind is named in the singular, while the table that the tests above fill
    // directly is arrastar_imagens.
    t.f.addObject("T1", "arrastar_imagem", 1, 3, {{"esquerdo", 1}, {"topo", 2}, {"largura", 3}, {"altura", 4}});
    t.f.addObject("T1", "soltar_imagem", 1, 4, {{"esquerdo", 1}, {"topo", 2}, {"largura", 3}, {"altura", 4}});
    t.f.addObject("T1", "soltar_n", 1, 5, {{"esquerdo", 1}, {"topo", 2}, {"largura", 3}, {"altura", 4}});
    t.f.addObject("T1", "arrastar_n", 1, 6, {{"indice_obj", 1}, {"esquerdo", 1}, {"topo", 2}, {"largura", 3},
                                              {"altura", 4}});
    t.abre();
    // Registration writes into the context, which exists only after abre().
    registraCarregadorArrastarSoltar(*t.c);
    registraCarregadorArrastarSoltarImagens(*t.c);
    registraCarregadorArrastarN(*t.c);
    // The target kinds must stay without a loader of their own. The loader of each source kind
    // reads its targets as well, so a second registration would load them twice.
    for (const char* nome : {"soltar", "soltar_imagem", "soltar_n"})
        EXPECT_EQ(t.c->carregadores.carregador(nome), nullptr) << nome;
    // The test does not call abreObjetos here, unlike the tests that go through carrega.
    carregar_tela(*t.c, "T1", 0);

    // Each kind loaded once, the targets through their sources' loaders.
    NivelModelo& n = t.atual();
    // As collections grow by appending, a loader that ran twice would show as a count of 2.
    EXPECT_EQ(n.colArrastar->Count(), 1);
    EXPECT_EQ(n.colSoltar->Count(), 1);
    EXPECT_EQ(n.colArrastarImagens->Count(), 1);
    EXPECT_EQ(n.colSoltarImagens->Count(), 1);
    EXPECT_EQ(n.colSoltarN->Count(), 1);
    EXPECT_EQ(n.colArrastarN->Count(), 1);
    // Also checks that the target was filled from its row, since a count alone would accept an
    // empty object.
    EXPECT_EQ(n.colSoltar->Item(1)->posicao->largura, 3);
}

} // namespace
