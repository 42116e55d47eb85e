// Creating the model, the levels of child screens, the screen copy and the release.
#include "model/Modelo.h"

#include <gtest/gtest.h>
#include <functional>

namespace {

// The display is 15360 by 11520 at 15 units per pixel, which makes a base screen of 1024 by 768.
// Returning the state by value keeps the same collection and screen objects, since it holds them
// through shared pointers.
EstadoModelo modeloCriado()
{
    EstadoModelo m;
    criaModelo(m, TamanhoDisplay{1024 * 15.0, 768 * 15.0, 15.0, 15.0});
    return m;
}

// The distinct collection objects of a set, for identity comparisons.
std::vector<const void*> objetos(const NivelModelo& n)
{
    // The order is fixed, so the same index means the same collection in any two results and whole
    // sets can be compared with ==. These are bare addresses that keep nothing alive. A collection
    // added to NivelModelo must be listed here too, or the identity tests will not notice it.
    return {n.colImagens.get(), n.colImagensEfeitos.get(), n.colTextos.get(),
            n.colRotulos.get(), n.colFilmesTela.get(), n.colFilmesWmp.get(),
            n.colFilmes.get(), n.colMensagens.get(), n.colAnimas.get(), n.colGifs.get(),
            n.colFlashes.get(), n.colIEbrowsers.get(), n.colBuscas.get(), n.colLinhas.get(),
            n.colRetangulos.get(), n.colPosicaoObj.get(), n.colArrastar.get(), n.colSoltar.get(),
            n.colArrastarImagens.get(), n.colSoltarImagens.get(), n.colArrastarN.get(),
            n.colSoltarN.get(), n.colGiras.get(), n.colGirasEfeito.get(), n.colLiga1.get(),
            n.colLiga2.get(), n.colTestes.get(), n.colPreenchimentos.get(),
            n.colDissertativas.get(), n.colTestes_vest.get(), n.colAlternativas_vest.get()};
}

// Numbers the label one past the current count, so labels added to an empty collection run 1, 2,
// 3.
void adicionaRotulo(ColRotulos& col)
{
    ColRotulos::Campos c;
    c.nIndice = col.Count() + 1;
    col.AddNew(c);
}

} // namespace

TEST(CriaModelo, DisplaySizeInPixels)
{
    struct Caso {
        double largura, altura, tppX, tppY;
        int esperadoL, esperadoA;
    } casos[] = {
        {1024 * 15.0, 768 * 15.0, 15, 15, 1024, 768},
        {1024 * 12.0, 768 * 12.0, 12, 12, 1024, 768},
        {7, 5, 2, 2, 4, 2}, // 3.5 and 2.5: halves to the even neighbour
        {1920 * 15.0 + 7, 1080 * 15.0 + 8, 15, 15, 1920, 1081},
    };
    // Each dimension is divided by its own units per pixel and then rounded, not cut off. In the
    // last case 28807 / 15 is 1920.47 and gives 1920, while 16208 / 15 is 1080.53 and gives 1081.
    // The 2.5 of the third case tells rounding to even from rounding half up, which would give 3.
    for (const Caso& c : casos) {
        EstadoModelo m;
        criaModelo(m, TamanhoDisplay{c.largura, c.altura, c.tppX, c.tppY});
        EXPECT_EQ(m.objTelaBase->largura, c.esperadoL);
        EXPECT_EQ(m.objTelaBase->altura, c.esperadoA);
    }
}

TEST(CriaModelo, Level0IsCurrentWithFreshObjects)
{
    const EstadoModelo m = modeloCriado();
    EXPECT_EQ(m.nNivelAtual, 0);
    EXPECT_EQ(m.objTelaAtual, m.objTelaBase);
    // At level 0 the current set points at the base set's own objects, so whatever is added
    // through atual is also seen through colecoesBase.
    EXPECT_EQ(objetos(m.atual), objetos(m.colecoesBase));
    const auto objs = objetos(m.atual);
    // Compares each pair once. If two members shared one object, items added to one collection
    // would turn up in the other.
    for (size_t i = 0; i < objs.size(); ++i) {
        EXPECT_NE(objs[i], nullptr) << i;
        for (size_t j = i + 1; j < objs.size(); ++j)
            EXPECT_NE(objs[i], objs[j]) << i << " " << j; // the two film lists included
    }
    ASSERT_TRUE(m.objTelaBase->imagem);
    EXPECT_TRUE(m.objTelaBase->imagem->arquivo.isEmpty());
    ASSERT_TRUE(m.objRoboSeqUsu);
    EXPECT_EQ(m.objRoboSeqUsu->Count(), 0);
}

TEST(CriaModelo, InitialValuesOfTheProjectAndScreenRecords)
{
    const EstadoModelo m = modeloCriado();
    const LTprojeto& p = *m.objProjetoAtual;
    const LTtela& t = *m.objTelaBase;
    // A record straight from its constructor, to show which values come from criaModelo: the base
    // screen's colour is 0xFFFFFF, but a bare LTtela has colour 0, width 0 and no picture.
    const LTtela nova;
    // Wrapping each value in vb::Value lets bytes, integers, strings and dates share one table and
    // one comparison.
    struct Caso {
        const char* campo;
        vb::Value valor;
        vb::Value esperado;
    } casos[] = {
        {"msg_padrao", vb::Value::byte(p.msg_padrao), vb::Value::byte(1)},
        {"nota_padrao", vb::Value::byte(p.nota_padrao), vb::Value::byte(1)},
        {"cbt_padrao", vb::Value::byte(p.cbt_padrao), vb::Value::byte(1)},
        {"nota_txmsg_cor", p.nota_txmsg_cor, vb::Value()},
        {"msg_btn_tamanho", vb::Value(p.msg_btn_tamanho), vb::Value(int16_t(0))},
        {"acertos", vb::Value(p.acertos), vb::Value(int16_t(0))},
        {"voto_entrada", vb::Value::byte(p.voto_entrada), vb::Value::byte(0)},
        {"grava_nota", vb::Value(p.grava_nota), vb::Value("")},
        {"projeto data", vb::Value::date(p.data), vb::Value::date(0)},
        {"tela cor", vb::Value(t.cor), vb::Value(int32_t(0xFFFFFF))},
        {"nova tela cor", vb::Value(nova.cor), vb::Value(int32_t(0))},
        {"nova tela largura", vb::Value(nova.largura), vb::Value(int32_t(0))},
        {"tela som_looping", vb::Value::byte(t.som_looping), vb::Value::byte(0)},
        {"tela ultima_msgbarra", vb::Value(t.ultima_msgbarra), vb::Value("")},
        {"tela data", vb::Value::date(t.data), vb::Value::date(0)},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(c.valor, c.esperado) << c.campo;
    EXPECT_FALSE(nova.imagem);
}

// Changing level takes two calls. empilhaTela and desempilhaTela move the level number, and only
// selecionaTela points objTelaAtual and atual at that level. Until it is called, work done through
// atual still lands in the level just left.
TEST(Niveis, PushSelectAndPopRestoreTheParentLevel)
{
    EstadoModelo m = modeloCriado();
    adicionaRotulo(*m.atual.colRotulos);
    m.objTelaAtual->codigo = QStringLiteral("PAI");
    const auto telaPai = m.objTelaAtual;
    // Taken before the push, so the comparison after the pop shows that the parent gets back the
    // same objects and not rebuilt ones.
    const auto colecoesPai = objetos(m.atual);

    auto filha = std::make_shared<LTtela>();
    filha->codigo = QStringLiteral("FILHA");
    empilhaTela(m, filha);

    // Not current before selecionaTela.
    EXPECT_EQ(m.nNivelAtual, 1);
    EXPECT_EQ(m.objTelaAtual, telaPai);
    EXPECT_EQ(objetos(m.atual), colecoesPai);

    EXPECT_EQ(selecionaTela(m), filha); // the very record, not a copy
    EXPECT_EQ(m.objTelaAtual, filha);
    // Compared place by place: the child shares no collection with its parent, so filling the
    // child can't alter the parent's screen.
    for (size_t i = 0; i < colecoesPai.size(); ++i)
        EXPECT_NE(objetos(m.atual)[i], colecoesPai[i]);
    EXPECT_EQ(m.atual.colRotulos->Count(), 0);
    // Two labels here against the parent's one, so that the count of 1 after the return can't be
    // the child's.
    adicionaRotulo(*m.atual.colRotulos);
    adicionaRotulo(*m.atual.colRotulos);

    desempilhaTela(m);
    EXPECT_EQ(m.nNivelAtual, 0);
    EXPECT_EQ(m.objTelaAtual, filha); // desempilhaTela does not re-point
    selecionaTela(m);
    EXPECT_EQ(m.objTelaAtual, telaPai);
    EXPECT_EQ(m.objTelaAtual->codigo, "PAI");
    EXPECT_EQ(objetos(m.atual), colecoesPai);
    EXPECT_EQ(m.atual.colRotulos->Count(), 1);
    // One entry is left in each vector, that of level 0, so opening and closing child screens does
    // not pile up levels.
    EXPECT_EQ(m.vetTelasNivel.size(), 1u);
    EXPECT_EQ(m.vetColecoesNivel.size(), 1u);
}

TEST(Niveis, TwoLevelsUpAndDown)
{
    EstadoModelo m = modeloCriado();
    auto t1 = std::make_shared<LTtela>();
    auto t2 = std::make_shared<LTtela>();
    empilhaTela(m, t1);
    selecionaTela(m);
    // Level 1 is itself a pushed level, so this checks that a set other than the base one also
    // survives a deeper push and comes back as the same objects.
    const auto colecoes1 = objetos(m.atual);
    empilhaTela(m, t2);
    EXPECT_EQ(selecionaTela(m), t2);
    EXPECT_EQ(m.nNivelAtual, 2);
    desempilhaTela(m);
    EXPECT_EQ(selecionaTela(m), t1);
    EXPECT_EQ(objetos(m.atual), colecoes1);
}

// A pop too many is harmless: the level stays at 0 instead of going negative, and selecionaTela
// still finds the base screen and its collections.
TEST(Niveis, PopAtLevel0ChangesNothing)
{
    EstadoModelo m = modeloCriado();
    const auto tela = m.objTelaAtual;
    desempilhaTela(m);
    EXPECT_EQ(m.nNivelAtual, 0);
    EXPECT_EQ(selecionaTela(m), tela);
    EXPECT_EQ(objetos(m.atual), objetos(m.colecoesBase));
}

TEST(CopiaTela, CopiesTheRecordAndKeepsTheRunTimeState)
{
    LTtela origem;
    origem.imagem = std::make_shared<objFigura>();
    origem.imagem->arquivo = QStringLiteral("fundo.bmp");
    origem.codigo = QStringLiteral("T9");
    origem.altura = 600;
    origem.grava_voto = 1;
    origem.largura = 800;
    origem.sequencia_objetos = 1;
    origem.programa_autoexec = QStringLiteral("calc.exe");
    origem.mensagem_fim_exercicios = QStringLiteral("Fim");
    origem.liga_errado = 1;
    origem.data = 40000.5;
    // Fields that stay with the target.
    origem.tela_filha = 1;
    // The source gets nonzero values in the fields that must not travel, so one copied by mistake
    // would show up as a 1 or a 9 in the target.
    origem.liga_ponto_atual = origem.liga_ponto_inicial = 9;
    origem.anima_marcado = origem.rotulo_marcado = origem.posi_sequencia_objetos = 9;
    origem.clicar = origem.desenha = origem.statusobj = 9;
    origem.ultima_msgbarra = QStringLiteral("x");
    origem.ultimo_menu = origem.ultima_mostrafundo = origem.ultima_posicao = 9;
    origem.ultima_largura = origem.ultima_altura = 9;

    LTtela destino;
    // A second handle on the target's picture. The copy writes the file name into this object and
    // does not swap the pointer, so others holding the picture see "fundo.bmp" and the two screens
    // never share one picture.
    const auto figuraDestino = std::make_shared<objFigura>();
    destino.imagem = figuraDestino;
    // Values unlike those of a new record and of the source, so the checks below can tell a field
    // left alone from one reset to its default: clicar must stay 1, neither 0 nor 9.
    destino.clicar = 1;
    destino.ultima_msgbarra = QStringLiteral("0");

    // The source comes first and the target second; both are LTtela, so the compiler would not
    // object to the source being overwritten in a swapped call.
    copiaTela(origem, destino);

    EXPECT_EQ(destino.codigo, "T9");
    EXPECT_EQ(destino.altura, 600);
    EXPECT_EQ(destino.grava_voto, 1);
    EXPECT_EQ(destino.largura, 800);
    EXPECT_EQ(destino.sequencia_objetos, 1);
    EXPECT_EQ(destino.programa_autoexec, "calc.exe");
    EXPECT_EQ(destino.mensagem_fim_exercicios, "Fim");
    EXPECT_EQ(destino.liga_errado, 1);
    EXPECT_EQ(destino.data, 40000.5);
    EXPECT_EQ(destino.imagem, figuraDestino);
    EXPECT_EQ(figuraDestino->arquivo, "fundo.bmp");

    EXPECT_EQ(destino.tela_filha, 0);
    EXPECT_EQ(destino.liga_ponto_atual, 0);
    EXPECT_EQ(destino.liga_ponto_inicial, 0);
    EXPECT_EQ(destino.anima_marcado, 0);
    EXPECT_EQ(destino.rotulo_marcado, 0);
    EXPECT_EQ(destino.posi_sequencia_objetos, 0);
    EXPECT_EQ(destino.clicar, 1);
    EXPECT_EQ(destino.desenha, 0);
    EXPECT_EQ(destino.statusobj, 0);
    EXPECT_EQ(destino.ultima_msgbarra, "0");
    EXPECT_EQ(destino.ultimo_menu, 0);
    EXPECT_EQ(destino.ultima_mostrafundo, 0);
    EXPECT_EQ(destino.ultima_posicao, 0);
    EXPECT_EQ(destino.ultima_largura, 0);
    EXPECT_EQ(destino.ultima_altura, 0);
}

namespace {

// One property of LTtela: a distinct value to put in it and whether two records agree on it.
struct CampoTela {
    const char* nome;
    // Both functions hide the member's type, which lets strings, bytes, integers and doubles stand
    // in one list.
    std::function<void(LTtela&)> marca;
    std::function<bool(const LTtela&, const LTtela&)> igual;
};

// Declared without a body on purpose of type coverage: a property of a type with no specialisation
// below fails to link instead of being tested with a meaningless value. Each marker must differ
// from what a new LTtela holds, and 123456 also needs more than 16 bits, so a narrowing copy would
// show.
template <typename T> T valorMarcado();
template <> QString valorMarcado<QString>() { return QStringLiteral("marcado"); }
template <> uint8_t valorMarcado<uint8_t>() { return 7; }
template <> int16_t valorMarcado<int16_t>() { return 9; }
template <> int32_t valorMarcado<int32_t>() { return 123456; }
template <> double valorMarcado<double>() { return 40123.25; }

// T is deduced from the member pointer and picks the marker. The lambdas capture that pointer by
// value, so they stay valid after this function returns and work on whatever record they are
// given.
template <typename T>
CampoTela campo(const char* nome, T LTtela::*membro)
{
    return {nome, [membro](LTtela& t) { t.*membro = valorMarcado<T>(); },
            [membro](const LTtela& a, const LTtela& b) { return a.*membro == b.*membro; }};
}

// Takes the label and the member from the same word, so a failure message can't name a different
// property from the one tested.
#define CAMPO(nome) campo(#nome, &LTtela::nome)

} // namespace

TEST(CopiaTela, CopiesEveryRecordPropertyAndLeavesTheRunTimeOnes)
{
    const std::vector<CampoTela> copiados = {
        CAMPO(altura), CAMPO(alvo), CAMPO(apagar_antes), CAMPO(arquivo_contagem), CAMPO(assunto),
        CAMPO(autor), CAMPO(avalia_hiperlink), CAMPO(bloqueia_recuo), CAMPO(borda_selecao), CAMPO(codigo),
        CAMPO(consistencia_contagem), CAMPO(converteanima), CAMPO(cor), CAMPO(cor_borda_selecao),
        CAMPO(cor_fundo_rotulo_movel), CAMPO(cor_rotulo_hiperlink), CAMPO(cor_rotulo_movel), CAMPO(cortar_som),
        CAMPO(data), CAMPO(desabilita_gravar_posicao), CAMPO(desabilita_sorteio), CAMPO(errado_nrespondido),
        CAMPO(esconde_mouse), CAMPO(filme_autoexec), CAMPO(grava_voto), CAMPO(largura), CAMPO(liga_errado),
        CAMPO(materia), CAMPO(mensagem_muitobem), CAMPO(mensagem_parabens), CAMPO(mensagem_pense),
        CAMPO(mensagem_revejagira), CAMPO(mensagem_revejapreenche), CAMPO(mensagem_revejateste),
        CAMPO(mensagem_faltaarrastar), CAMPO(mensagem_faltagira), CAMPO(mensagem_faltaliga),
        CAMPO(mensagem_faltapreenche), CAMPO(mensagem_faltaselecionar), CAMPO(mensagem_faltadissertativa),
        CAMPO(mensagem_alternativas_incorretas), CAMPO(mensagem_fim_exercicios),
        CAMPO(omite_mensagem_tela_parabens), CAMPO(omiteindicacaoerro), CAMPO(sempreenchimentoigual),
        CAMPO(menu_invisivel), CAMPO(mostrafundo), CAMPO(msgbarra), CAMPO(padrao), CAMPO(paletas),
        CAMPO(porcentagem_acertos), CAMPO(posicao), CAMPO(posicionatopo), CAMPO(programa_autoexec), CAMPO(som),
        CAMPO(som_antes), CAMPO(som_autoexec), CAMPO(som_fim), CAMPO(som_looping), CAMPO(som_parabens),
        CAMPO(som_mensagem_parabens), CAMPO(som_mensagem_revejateste), CAMPO(som_mensagem_revejagira),
        CAMPO(som_mensagem_revejapreenche), CAMPO(som_mensagem_faltaselecionar), CAMPO(som_mensagem_faltaliga),
        CAMPO(som_mensagem_faltapreenche), CAMPO(som_mensagem_faltagira), CAMPO(som_mensagem_faltaarrastar),
        CAMPO(som_mensagem_faltadissertativa), CAMPO(som_mensagem_alternativas_incorretas),
        CAMPO(som_mensagem_fim_exercicios), CAMPO(tempo_tela), CAMPO(tentativas_avancar), CAMPO(titulo),
        CAMPO(titulo_visivel), CAMPO(sequencia_objetos),
    };
    // A property added to LTtela must be put by hand in this list or the one above; nothing here
    // detects one that is in neither. The picture is in neither list because only its file name is
    // copied.
    const std::vector<CampoTela> mantidos = {
        CAMPO(tela_filha), CAMPO(ultima_msgbarra), CAMPO(ultimo_menu), CAMPO(ultima_mostrafundo),
        CAMPO(ultima_posicao), CAMPO(ultima_largura), CAMPO(ultima_altura), CAMPO(liga_ponto_inicial),
        CAMPO(liga_ponto_atual), CAMPO(anima_marcado), CAMPO(rotulo_marcado), CAMPO(posi_sequencia_objetos),
        CAMPO(clicar), CAMPO(desenha), CAMPO(statusobj),
    };
    // The two sizes catch an entry dropped from a list by accident, and must be changed together
    // with the lists.
    EXPECT_EQ(copiados.size(), 77u); // besides the picture's file name
    EXPECT_EQ(mantidos.size(), 15u);

    LTtela origem;
    for (const CampoTela& c : copiados)
        c.marca(origem);
    // The kept properties are marked in the source as well; left at their defaults, they would
    // look untouched even if they had been copied.
    for (const CampoTela& c : mantidos)
        c.marca(origem);
    // Stands for the target as it was before the copy, since destino starts with the same defaults
    // in all the listed fields.
    const LTtela novo;
    LTtela destino;
    destino.imagem = std::make_shared<objFigura>();
    copiaTela(origem, destino);
    for (const CampoTela& c : copiados) {
        EXPECT_TRUE(c.igual(destino, origem)) << c.nome << " is copied";
        // Guards the check before it: if a marker equalled the default, source and target would
        // agree without anything having been copied.
        EXPECT_FALSE(c.igual(destino, novo)) << c.nome;
    }
    for (const CampoTela& c : mantidos)
        EXPECT_TRUE(c.igual(destino, novo)) << c.nome << " keeps the target's value";
}

// A null picture in the source is accepted and means no new file name, so the target's
// "antiga.bmp" is neither cleared nor replaced.
TEST(CopiaTela, SourceWithoutPictureKeepsTheTargetsFileName)
{
    LTtela origem;
    LTtela destino;
    destino.imagem = std::make_shared<objFigura>();
    destino.imagem->arquivo = QStringLiteral("antiga.bmp");
    copiaTela(origem, destino);
    EXPECT_EQ(destino.imagem->arquivo, "antiga.bmp");
}

TEST(LiberaModelo, DropsTheCurrentReferencesAndTheSharedRecords)
{
    EstadoModelo m = modeloCriado();
    // This extra reference keeps the picture alive past the release, so that its owners can be
    // counted at the end.
    const auto figura = m.objTelaBase->imagem;
    liberaModelo(m);
    EXPECT_FALSE(m.objTelaAtual);
    EXPECT_FALSE(m.objProjetoAtual);
    EXPECT_FALSE(m.objRoboSeqUsu);
    // The pointers in atual are null after the release, so code that runs later must not reach a
    // collection through it.
    EXPECT_FALSE(m.atual.colRotulos);
    EXPECT_FALSE(m.atual.colPosicaoObj);
    // The level objects stay; the screen's picture is let go.
    ASSERT_TRUE(m.objTelaBase);
    EXPECT_FALSE(m.objTelaBase->imagem);
    // The base set still owns its collections: the release empties atual but does not free what
    // level 0 holds.
    EXPECT_TRUE(m.colecoesBase.colRotulos);
    // A count of 1 means only the local pointer is left, so the model has really let the picture
    // go and would otherwise have freed it.
    EXPECT_EQ(figura.use_count(), 1);
}
