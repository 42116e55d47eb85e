// Rotating pictures with effects on the window: which picture shows first and where the
// clicks will go on from, for each way the screen was reached and each recorded answer;
// the control's settings; the remote pictures fetched.
#include "GirasFixture.h"

#include "platform/forms/Tag.h"

#include <gtest/gtest.h>

namespace {

struct GirasEfeito : Apresentacao, PastaGiras {
    GirasEfeito() { preparaMostra(*this); }

    void estado(uint8_t grava, uint8_t modo, uint8_t avalia, uint8_t testeVest = 0)
    {
        modelo.objProjetoAtual->grava_teste_detalhe = grava;
        modelo.objProjetoAtual->teste_vest = testeVest;
        modelo.nModoNavegacao = modo;
        tela().avalia_hiperlink = avalia;
    }
    void mostra(int16_t n) { ctx.rotinas.rotina(TipoObj::gira_efeito)->mostra(n); }
    controls::FxImage& controle(int16_t n) { return *janela->gira_efeito[n]; }
};

const QColor kCinza(192, 192, 192);
const QColor kNenhuma; // an empty control

} // namespace

TEST(MostraGiraEfeito, StateTableOfTheShow)
{
    // Pictures red, green, blue; the right one is green (2).
    struct Caso {
        const char* nome;
        uint8_t fig1, grava, modo, avalia, testeVest;
        int registrado; // -1 none; else the recorded choice
        QColor mostra;
        int16_t clicadas, qual;
    };
    const Caso casos[] = {
        {"fig1, reached by a jump, not evaluated", 1, 1, 2, 0, 0, -1, QColor(Qt::green), 2, 0},
        {"fig1, recorded choice in exam-style mode", 1, 1, 1, 0, 1, 3, QColor(Qt::blue), 3, 3},
        {"fig1, recorded choice recorded with any flag but 0", 1, 2, 1, 0, 1, 3, QColor(Qt::blue), 3, 3},
        {"fig1, the checked choice, as the screen or the next start brings it back", 1, 1, 1, 0, 0, 3,
         QColor(Qt::blue), 3, 3},
        {"fig1, an answer recorded without its choice", 1, 1, 1, 0, 0, 0, QColor(Qt::red), 1, 1},
        {"fig1, nothing recorded", 1, 1, 1, 0, 0, -1, QColor(Qt::red), 1, 1},
        {"fig1, details not recorded", 1, 0, 1, 0, 1, 3, QColor(Qt::red), 1, 1},
        {"fig1, reached by a jump that is evaluated", 1, 1, 2, 1, 0, -1, QColor(Qt::red), 1, 1},
        {"no fig1, reached by a jump, not evaluated", 0, 1, 2, 0, 0, -1, QColor(Qt::green), 2, 0},
        {"no fig1, nothing recorded", 0, 1, 1, 0, 0, -1, kCinza, 0, 0},
        // Without a first picture the learner's recorded choice comes back, right or wrong,
        // on the screen and for the check; an answer without a choice waits on the
        // placeholder.
        {"no fig1, the checked choice, as the next start brings it back", 0, 1, 1, 0, 0, 2, QColor(Qt::green), 2, 2},
        {"no fig1, a wrong checked choice", 0, 1, 1, 0, 0, 3, QColor(Qt::blue), 3, 3},
        {"no fig1, recorded choice in exam-style mode", 0, 1, 1, 0, 1, 3, QColor(Qt::blue), 3, 3},
        {"no fig1, an answer recorded without its choice", 0, 1, 1, 0, 0, 0, kCinza, 0, 0},
        {"no fig1, details not recorded", 0, 0, 1, 0, 0, 2, kCinza, 0, 0},
        {"fig1 of another value", 2, 1, 1, 0, 0, -1, kNenhuma, 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        GirasEfeito e;
        e.estado(c.grava, c.modo, c.avalia, c.testeVest);
        LTgira_efeito& d = e.novaGiraEfeito(e.modelo, 2, {"vermelho.bmp", "verde.png", "azul.bmp"}, c.fig1);
        if (c.registrado >= 0)
            e.registraEscolha(e.modelo, TipoObj::gira_efeito, 1, static_cast<uint8_t>(c.registrado));
        e.mostra(1);
        EXPECT_EQ(e.cor(e.controle(1)), c.mostra);
        EXPECT_EQ(d.clicadas, c.clicadas);
        EXPECT_EQ(d.qual_escolhi, c.qual);
        EXPECT_TRUE(e.controle(1).isVisibleTo(e.janela->picCorpo));
        EXPECT_EQ(forms::tag(&e.controle(1)), "gira_efeito");
    }
}

TEST(MostraGiraEfeito, TheControlTakesItsPlaceBorderAndEffect)
{
    GirasEfeito e;
    e.estado(0, 1, 0);
    PropriedadesFx fx;
    fx.efeito = 3;
    fx.delay = 400;
    LTgira_efeito& d = e.novaGiraEfeito(e.modelo, 1, {"vermelho.bmp", "verde.png"}, 1, fx);
    e.mostra(1);
    controls::FxImage& c = e.controle(1);
    EXPECT_EQ(c.geometry(), e.janela->twips().toPixels(1500, 3000, 1200, 1200));
    EXPECT_EQ(c.borderWidth(), d.borda_central);
    EXPECT_TRUE(c.fxEnabled());
    EXPECT_EQ(c.effect(), 3);
    EXPECT_EQ(c.delay(), 400);
    // Picture 1 is a bitmap: read into the picture, no file name kept.
    EXPECT_TRUE(c.fileName().isEmpty());
    // Known by name to the window, whose screen clearing unloads it by its Tag.
    EXPECT_EQ(e.janela->controleObjeto("gira_efeito", 1), &c);

    // On the way back no effect plays; a PNG first picture is handed to FileName.
    GirasEfeito volta;
    volta.estado(0, 1, 0);
    volta.modelo.lRetornando = true;
    volta.novaGiraEfeito(volta.modelo, 1, {"verde.png", "vermelho.bmp"}, 1, fx);
    volta.mostra(1);
    EXPECT_FALSE(volta.controle(1).fxEnabled());
    EXPECT_EQ(volta.controle(1).fileName(), volta.mapa.toLocal("verde.png"));
    EXPECT_EQ(volta.cor(volta.controle(1)), QColor(Qt::green));
}

TEST(MostraGiraEfeito, ARightAnswerOutsideTheListStillShowsTheControl)
{
    for (const uint8_t resposta : {uint8_t(0), uint8_t(4)}) {
        SCOPED_TRACE(int(resposta));
        GirasEfeito e;
        e.estado(1, 2, 0); // a review: the right picture would show
        LTgira_efeito& d = e.novaGiraEfeito(e.modelo, resposta, {"vermelho.bmp", "verde.png", "azul.bmp"}, 0);
        e.mostra(1);
        EXPECT_TRUE(e.controle(1).isVisibleTo(e.janela->picCorpo));
        EXPECT_EQ(e.cor(e.controle(1)), kNenhuma);
        EXPECT_EQ(d.clicadas, 0) << "no place of the list shows: a click shows the first";
        EXPECT_EQ(d.borda_central, e.controle(1).borderWidth());
    }
}

TEST(MostraGiraEfeito, EveryRemotePictureOfTheListIsFetchedUnderItsPlace)
{
    // The second object, with nothing to show yet: its remote pictures are fetched all the
    // same, so that the clicks find them.
    GirasEfeito e;
    e.estado(1, 1, 0);
    e.novaGiraEfeito(e.modelo, 1, {"vermelho.bmp"}, 0);
    LTgira_efeito& d =
        e.novaGiraEfeito(e.modelo, 3, {"vermelho.bmp", "HTTP://servidor/b.bmp", "ftp://servidor/c.bmp"}, 0);
    e.mostra(2);
    EXPECT_EQ(e.pedidos, QStringList({"HTTP://servidor/b.bmp I tela1 GE2 2", "ftp://servidor/c.bmp I tela1 GE3 2"}));
    EXPECT_EQ(e.cor(e.controle(2)), kCinza);
    EXPECT_EQ(d.clicadas, 0);

    // In a review the right picture is the local copy.
    GirasEfeito r;
    r.estado(1, 2, 0);
    r.novaGiraEfeito(r.modelo, 2, {"vermelho.bmp", "http://servidor/b.bmp"}, 0);
    r.mostra(1);
    EXPECT_EQ(r.cor(r.controle(1)), QColor(Qt::blue));
}

TEST(MostraGiraEfeito, ATransparentPictureIsDrawnAgainFromItsFile)
{
    for (const uint8_t clip : {uint8_t(0), uint8_t(1)}) {
        SCOPED_TRACE(int(clip));
        GirasEfeito e;
        e.estado(0, 1, 0);
        e.modelo.objProjetoAtual->clipcontrols = clip;
        PropriedadesFx fx;
        fx.transparente = 1;
        fx.cor_transparente = 0xFFFFFF;
        e.novaGiraEfeito(e.modelo, 1, {"verde.png"}, 1, fx);
        e.mostra(1);
        EXPECT_TRUE(e.controle(1).transparent());
        EXPECT_TRUE(e.controle(1).isVisibleTo(e.janela->picCorpo));
        EXPECT_EQ(e.cor(e.controle(1)), QColor(Qt::green));
    }
}
