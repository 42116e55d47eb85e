// Creating the model, the levels of child screens, the screen copy and the release.
#include "model/Modelo.h"

#include <gtest/gtest.h>

namespace {

EstadoModelo modeloCriado()
{
    EstadoModelo m;
    criaModelo(m, TamanhoDisplay{1024 * 15.0, 768 * 15.0, 15.0, 15.0});
    return m;
}

// The distinct collection objects of a set, for identity comparisons.
std::vector<const void*> objetos(const NivelModelo& n)
{
    return {n.colImagens.get(), n.colImagensEfeitos.get(), n.colTextos.get(),
            n.colRotulos.get(), n.colFilmesTela.get(), n.colFilmesWmp.get(),
            n.colFilmes.get(), n.colMensagens.get(), n.colAnimas.get(), n.colGifs.get(),
            n.colFlashes.get(), n.colIEbrowsers.get(), n.colBuscas.get(), n.colLinhas.get(),
            n.colRetangulos.get(), n.colPosicaoObj.get()};
}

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
    EXPECT_EQ(objetos(m.atual), objetos(m.colecoesBase));
    const auto objs = objetos(m.atual);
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
    const LTtela nova;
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

TEST(Niveis, PushSelectAndPopRestoreTheParentLevel)
{
    EstadoModelo m = modeloCriado();
    adicionaRotulo(*m.atual.colRotulos);
    m.objTelaAtual->codigo = QStringLiteral("PAI");
    const auto telaPai = m.objTelaAtual;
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
    for (size_t i = 0; i < colecoesPai.size(); ++i)
        EXPECT_NE(objetos(m.atual)[i], colecoesPai[i]);
    EXPECT_EQ(m.atual.colRotulos->Count(), 0);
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
    const auto colecoes1 = objetos(m.atual);
    empilhaTela(m, t2);
    EXPECT_EQ(selecionaTela(m), t2);
    EXPECT_EQ(m.nNivelAtual, 2);
    desempilhaTela(m);
    EXPECT_EQ(selecionaTela(m), t1);
    EXPECT_EQ(objetos(m.atual), colecoes1);
}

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
    origem.liga_ponto_atual = origem.liga_ponto_inicial = 9;
    origem.anima_marcado = origem.rotulo_marcado = origem.posi_sequencia_objetos = 9;
    origem.clicar = origem.desenha = origem.statusobj = 9;
    origem.ultima_msgbarra = QStringLiteral("x");
    origem.ultimo_menu = origem.ultima_mostrafundo = origem.ultima_posicao = 9;
    origem.ultima_largura = origem.ultima_altura = 9;

    LTtela destino;
    const auto figuraDestino = std::make_shared<objFigura>();
    destino.imagem = figuraDestino;
    destino.clicar = 1;
    destino.ultima_msgbarra = QStringLiteral("0");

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
    const auto figura = m.objTelaBase->imagem;
    liberaModelo(m);
    EXPECT_FALSE(m.objTelaAtual);
    EXPECT_FALSE(m.objProjetoAtual);
    EXPECT_FALSE(m.objRoboSeqUsu);
    EXPECT_FALSE(m.atual.colRotulos);
    EXPECT_FALSE(m.atual.colPosicaoObj);
    // The level objects stay; the screen's picture is let go.
    ASSERT_TRUE(m.objTelaBase);
    EXPECT_FALSE(m.objTelaBase->imagem);
    EXPECT_TRUE(m.colecoesBase.colRotulos);
    EXPECT_EQ(figura.use_count(), 1);
}
