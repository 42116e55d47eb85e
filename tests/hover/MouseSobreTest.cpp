// The mouse over the objects of a real presentation window (offscreen): the window's own
// mouse tracking brings QTest's moves to the handlers; the sounds are recorded.
#include "hover/MouseSobre.h"

#include "model/Animacoes.h"
#include "model/Filmes.h"
#include "model/Imagens.h"
#include "model/Modelo.h"
#include "model/Rotulos.h"
#include "model/Tela.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/Tag.h"
#include "platform/media/MotorFilme.h"
#include "platform/paths/PathMapper.h"
#include "window/EstadoExecucao.h"
#include "window/controle.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct Janela {
    EstadoModelo modelo;
    EstadoExecucao execucao;
    std::unique_ptr<controle> janela;
    ContextoHover ctx{modelo};
    std::vector<QString> sons;

    Janela()
    {
        criaModelo(modelo, TamanhoDisplay{});
        ctx.servicos.TocaMp3Obj = [this](const QString& a) { sons.push_back("mp3:" + a); };
        ctx.servicos.TocaTegoObj = [this](const QString& a) { sons.push_back("mci:" + a); };
        ControleServicos s;
        s.objeto_MouseMove = [this](controle& j, uint8_t t, int16_t i, int b, float x, float y) {
            objeto_MouseMove(ctx, j, t, i, b, x, y);
        };
        s.picCorpo_MouseMove = [this](controle& j, float x, float y) { picCorpo_MouseMove(ctx, j, x, y); };
        s.Form_MouseMove = [this](controle& j) { Form_MouseMove(ctx, j); };
        janela = std::make_unique<controle>(modelo, execucao, s, OpcoesControle{});
        janela->setWindowStateVb(0);
        janela->setTamanhoExterno(QSize(800, 600));
        modelo.objJanelaBase = janela.get();
        modelo.objJanelaAtual = janela.get();
        modelo.objTelaAtual->cor_rotulo_hiperlink = 0x0000FF; // red
        janela->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(janela.get()));
        janela->picCorpo->setGeometry(0, 0, 800, 560);
        // The mouse enters the window at a corner no test uses, so that every test's first
        // move is a move.
        QTest::mouseMove(janela->picCorpo, QPoint(2, 557));
    }
    ~Janela() { forms::setMousePointer(forms::MousePointer::Default); }

    LTrotulo& rotulo(const QString& texto, QRect caixa)
    {
        auto r = std::make_shared<LTrotulo>();
        r->funcao = std::make_shared<FuncaoObj>();
        r->link = std::make_shared<ObjLink>();
        r->ativa = std::make_shared<PropriedadeAtiva>();
        r->rotulo_movel_obj = std::make_shared<ObjRotuloMovel>();
        modelo.atual.colRotulos->AddObj(r);
        const int n = modelo.atual.colRotulos->Count();
        controls::FxLabel* c = janela->rotulo.Load(n);
        c->setCaption(texto);
        c->setForeColorVb(0x00FF00);
        c->setGeometry(caixa);
        c->show();
        return *r;
    }

    LTimagem_efeito& figuraEfeito(QRect caixa)
    {
        auto d = std::make_shared<LTimagem_efeito>();
        d->funcao = std::make_shared<FuncaoObj>();
        d->rotulo_movel_obj = std::make_shared<ObjRotuloMovel>();
        modelo.atual.colImagensEfeitos->AddObj(d);
        controls::FxImage* c = janela->imagem_efeito.Load(modelo.atual.colImagensEfeitos->Count());
        c->setGeometry(caixa);
        c->show();
        return *d;
    }

    LTanimacao& animacao(QRect caixa)
    {
        auto a = std::make_shared<LTanimacao>();
        a->funcao = std::make_shared<FuncaoObj>();
        a->rotulo_movel_obj = std::make_shared<ObjRotuloMovel>();
        for (int q = 1; q <= 3; ++q) {
            auto f = std::make_shared<QImage>(2, 2, QImage::Format_RGB32);
            f->fill(q == 1 ? Qt::red : q == 2 ? Qt::green : Qt::blue);
            a->FigurasAnim.get()->Add(uint8_t(q), QStringLiteral("q%1.bmp").arg(q), f);
        }
        modelo.atual.colAnimas->AddObj(a);
        const int n = modelo.atual.colAnimas->Count();
        controls::FxImage* c = janela->anima.Load(n);
        c->setGeometry(caixa);
        c->setPicture(*a->FigurasAnim.get()->Item(1)->figura);
        c->show();
        janela->timerAnima.Load(n);
        janela->timerMove.Load(n);
        return *a;
    }

    void sobre(QWidget* w, QPoint p = QPoint(5, 5)) { QTest::mouseMove(w, p); }
    void noCorpo() { QTest::mouseMove(janela->picCorpo, QPoint(790, 550)); }
    controls::FxLabel& movel() { return *janela->rotulo_movel; }
    QColor corDe(QWidget* w, QPoint p) { return w->grab().toImage().pixelColor(p); }
};

} // namespace

TEST(MouseSobre, AHyperlinkLabelTakesTheColourAndPlaysItsSoundOncePerVisit)
{
    Janela t;
    LTrotulo& r = t.rotulo("Ligação", QRect(100, 100, 200, 40));
    r.link->link = "T2";
    r.som = "sino.MP3";
    r.sensivel = 1;
    LTrotulo& s = t.rotulo("Outro", QRect(100, 300, 200, 40));
    s.som = "toque.wav";
    s.sensivel = 1;
    controls::FxLabel* c = t.janela->rotulo[1];

    t.sobre(c);
    t.sobre(c, QPoint(20, 10));
    EXPECT_EQ(c->foreColorVb(), 0x0000FF);
    EXPECT_EQ(t.modelo.objTelaAtual->rotulo_marcado, 1);
    EXPECT_EQ(c->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(t.sons, std::vector<QString>({"mp3:sino.MP3"}));
    EXPECT_EQ(t.janela->mnusom->caption(), "Silêncio");
    EXPECT_EQ(t.modelo.sTipoObjAtual, "rotulo");
    EXPECT_EQ(t.modelo.nIndiceObjAtual, 1);

    // Straight onto another hyperlink label: the first gets its colour back.
    t.sobre(t.janela->rotulo[2]);
    EXPECT_EQ(c->foreColorVb(), 0x00FF00);
    EXPECT_EQ(t.janela->rotulo[2]->foreColorVb(), 0x0000FF);
    EXPECT_EQ(t.sons.back(), "mci:toque.wav");

    // The body undoes the marking and forgets the sound: a new visit plays it again.
    t.noCorpo();
    EXPECT_EQ(t.janela->rotulo[2]->foreColorVb(), 0x00FF00);
    EXPECT_EQ(t.modelo.objTelaAtual->rotulo_marcado, 0);
    EXPECT_EQ(t.janela->nRotuloSomAtual, 0);
    t.sobre(c);
    EXPECT_EQ(t.sons.size(), 3u);
    // The sound memory also goes with the screen.
    static_cast<JanelaTela&>(*t.janela).zeraEstadoTela();
    EXPECT_EQ(t.janela->nRotuloSomAtual, 0);
}

TEST(MouseSobre, LabelMarkingRules)
{
    Janela t;
    LTrotulo& branco = t.rotulo(" ", QRect(10, 10, 50, 20));
    branco.mensagem_avalia = "Certo!";   // an evaluation message alone is clickable and a hyperlink
    t.rotulo("Texto", QRect(10, 100, 50, 20));
    LTrotulo& desativado = t.rotulo("Apagado", QRect(10, 200, 50, 20));
    desativado.link->link = "T9";
    desativado.ativa->desativado = 2;

    // Caption " ": marked without a colour change, and the body leaves it marked.
    t.sobre(t.janela->rotulo[1]);
    EXPECT_EQ(t.modelo.objTelaAtual->rotulo_marcado, 1);
    EXPECT_EQ(t.janela->rotulo[1]->foreColorVb(), 0x00FF00);
    EXPECT_EQ(t.janela->rotulo[1]->cursor().shape(), Qt::PointingHandCursor);
    t.noCorpo();
    EXPECT_EQ(t.modelo.objTelaAtual->rotulo_marcado, 1);

    // A label that is no hyperlink: arrow, and the marking stays where it was.
    t.sobre(t.janela->rotulo[2]);
    EXPECT_EQ(t.janela->rotulo[2]->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(t.modelo.objTelaAtual->rotulo_marcado, 1);

    // A marked label deactivated with state 2 keeps the hyperlink colour, but is unmarked.
    t.sobre(t.janela->rotulo[3]);
    EXPECT_EQ(t.janela->rotulo[3]->foreColorVb(), 0x0000FF);
    t.noCorpo();
    EXPECT_EQ(t.janela->rotulo[3]->foreColorVb(), 0x0000FF);
    EXPECT_EQ(t.modelo.objTelaAtual->rotulo_marcado, 0);
}

TEST(MouseSobre, TheMovingLabelShowsBesideTheObjectAndGoesOverTheBody)
{
    Janela t;
    LTrotulo& r = t.rotulo("Dica", QRect(100, 100, 200, 40));
    r.rotulo_movel_obj->rotulo = "Uma dica";
    t.sobre(t.janela->rotulo[1]);
    ASSERT_TRUE(t.movel().isVisible());
    EXPECT_EQ(t.movel().caption(), "Uma dica");
    EXPECT_EQ(t.movel().pos(), QPoint(100, 143));   // 50 twips below the label
    EXPECT_FALSE(t.movel().pictureVisible());
    EXPECT_TRUE(t.janela->sImagemRotuloMovel.isEmpty());

    // Shown again with the same text it is not rebuilt.
    t.movel().move(1, 1);
    t.sobre(t.janela->rotulo[1], QPoint(30, 20));
    EXPECT_EQ(t.movel().pos(), QPoint(1, 1));

    t.noCorpo();
    EXPECT_FALSE(t.movel().isVisible());
    // Hidden, it is built again in full.
    t.sobre(t.janela->rotulo[1]);
    EXPECT_EQ(t.movel().pos(), QPoint(100, 143));

    // A balloon below right, sized by the descriptor, its text centred.
    t.noCorpo();
    r.rotulo_movel_obj->rotulo = "Um balão";
    r.rotulo_movel_obj->rotulo_posicao = 1;
    r.rotulo_movel_obj->rotulo_largura = 1500;
    r.rotulo_movel_obj->rotulo_altura = 600;
    t.sobre(t.janela->rotulo[1]);
    EXPECT_EQ(t.movel().geometry(), QRect(303, 143, 100, 40));
    EXPECT_TRUE(t.movel().mask().contains(QPoint(1, 1)));
    EXPECT_FALSE(t.movel().mask().contains(QPoint(98, 1)));
    EXPECT_TRUE(t.movel().alignment() & Qt::AlignHCenter);
}

TEST(MouseSobre, ADeactivatedLabelShowsItsMessageInARectangleBelowIt)
{
    Janela t;
    LTrotulo& r = t.rotulo("Bloqueado", QRect(100, 100, 200, 40));
    r.ativa->desativado = 1;
    r.ativa->mensagem_desativado = "Ainda não";
    r.rotulo_movel_obj->rotulo = "ignorada";
    t.sobre(t.janela->rotulo[1]);
    ASSERT_TRUE(t.movel().isVisible());
    EXPECT_EQ(t.movel().caption(), "Ainda não");
    EXPECT_EQ(t.movel().pos(), QPoint(100, 143));
    EXPECT_EQ(t.movel().mask(), QRegion(t.movel().rect()));

    // Without a message its own hint shows.
    r.ativa->mensagem_desativado.clear();
    t.noCorpo();
    t.sobre(t.janela->rotulo[1]);
    EXPECT_EQ(t.movel().caption(), "ignorada");
}

TEST(MouseSobre, PicturesPointersBordersAndFollowingTheMouse)
{
    Janela t;
    t.modelo.objTelaAtual->borda_selecao = 1;
    LTimagem_efeito& memoria = t.figuraEfeito(QRect(100, 100, 80, 60));
    memoria.jogomemoria = 1;
    LTimagem_efeito& avanca = t.figuraEfeito(QRect(300, 100, 80, 60));
    avanca.funcao->avancar = 1;
    LTimagem_efeito& arrasta = t.figuraEfeito(QRect(500, 100, 80, 60));
    arrasta.funcao->avancar = 308;

    t.sobre(t.janela->imagem_efeito[1]);
    EXPECT_EQ(t.janela->imagem_efeito[1]->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_FALSE(t.janela->Shape1->isVisible());   // a memory game alone is not framed

    t.sobre(t.janela->imagem_efeito[2]);
    EXPECT_TRUE(t.janela->Shape1->isVisible());
    EXPECT_EQ(t.janela->Shape1->geometry(), QRect(300, 100, 80, 60));
    EXPECT_EQ(t.janela->Shape1->borderWidth(), 1);
    EXPECT_EQ(t.modelo.sTipoObjAtual, "imagem_efeito");
    EXPECT_EQ(t.modelo.nIndiceObjAtual, 2);

    // Function 308 moves the picture's centre under the mouse only while a button is held.
    t.sobre(t.janela->imagem_efeito[3], QPoint(10, 10));
    EXPECT_EQ(t.janela->imagem_efeito[3]->cursor().shape(), Qt::SizeAllCursor);
    EXPECT_EQ(t.janela->imagem_efeito[3]->pos(), QPoint(500, 100));
    t.janela->lBotaoPressionado = true;
    imagem_efeito_MouseMove(t.ctx, *t.janela, 3, 1, 0, 0);   // as the voice highlight calls it
    EXPECT_EQ(t.janela->imagem_efeito[3]->geometry().center(), QPoint(500, 100) + QPoint(-1, -1));
    t.janela->lBotaoPressionado = false;

    // The body hides the border and gives the pointer back.
    t.noCorpo();
    EXPECT_FALSE(t.janela->Shape1->isVisible());
    EXPECT_EQ(forms::mousePointer(), forms::MousePointer::Default);
}

TEST(MouseSobre, APlainPictureSetsTheScreenPointer)
{
    Janela t;
    auto d = std::make_shared<LTimagem>();
    d->funcao = std::make_shared<FuncaoObj>();
    d->link = std::make_shared<ObjLink>();
    d->link->link = "T2";   // a link alone is not clickable on a plain picture
    t.modelo.atual.colImagens->AddObj(d);
    controls::FxImage* c = t.janela->imagem.Load(1);
    c->setGeometry(100, 100, 50, 50);
    c->show();
    t.sobre(c);
    EXPECT_EQ(forms::mousePointer(), forms::MousePointer::Arrow);
    EXPECT_FALSE(t.janela->Shape1->isVisible());
    d->som = "clique.wav";
    t.sobre(c, QPoint(6, 6));
    EXPECT_EQ(forms::mousePointer(), forms::MousePointer::Custom);
    d->funcao->avancar = 308;
    t.sobre(c, QPoint(7, 7));
    EXPECT_EQ(forms::mousePointer(), forms::MousePointer::Size);
}

TEST(MouseSobre, AThreeStateAnimationShowsItsHoverFaceUntilTheBody)
{
    Janela t;
    LTanimacao& a = t.animacao(QRect(100, 100, 80, 80));
    a.tempos_3 = 1;
    controls::FxImage* c = t.janela->anima[1];
    t.sobre(c, QPoint(40, 40));
    EXPECT_EQ(t.modelo.objTelaAtual->anima_marcado, 1);
    EXPECT_EQ(c->picture().pixelColor(0, 0), QColor(Qt::green));
    EXPECT_EQ(c->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(t.modelo.sTipoObjAtual, "animacao");

    // Leaving (a point outside the control) clears the object under the mouse, but the face
    // stays until the body's move.
    anima_MouseMove(t.ctx, *t.janela, 1, 0, -1, 10);
    EXPECT_EQ(t.modelo.sTipoObjAtual, "");
    EXPECT_EQ(c->picture().pixelColor(0, 0), QColor(Qt::green));
    t.noCorpo();
    EXPECT_EQ(c->picture().pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(t.modelo.objTelaAtual->anima_marcado, 0);

    // A label reached straight from the animation puts frame 1 back first.
    t.rotulo("Perto", QRect(300, 100, 100, 30));
    t.sobre(c, QPoint(40, 40));
    EXPECT_EQ(c->picture().pixelColor(0, 0), QColor(Qt::green));
    t.sobre(t.janela->rotulo[1]);
    EXPECT_EQ(c->picture().pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(t.modelo.objTelaAtual->anima_marcado, 0);
}

TEST(MouseSobre, AMouseSensitiveAnimationStartsOnHoverAndStopsOverTheBody)
{
    Janela t;
    LTanimacao& a = t.animacao(QRect(100, 100, 80, 80));
    a.sensivel_mouse = 1;
    a.som = "ola.wav";
    // The right and bottom edges count as inside.
    anima_MouseMove(t.ctx, *t.janela, 1, 0, 80 * 15, 80 * 15);
    EXPECT_TRUE(t.janela->timerAnima[1]->enabled());
    EXPECT_TRUE(t.janela->timerMove[1]->enabled());
    EXPECT_EQ(t.modelo.objTelaAtual->anima_marcado, 1);
    EXPECT_TRUE(t.sons.empty());   // marked by the start, so no hover sound this time
    t.noCorpo();
    EXPECT_FALSE(t.janela->timerAnima[1]->enabled());
    EXPECT_FALSE(t.janela->timerMove[1]->enabled());
    EXPECT_EQ(t.modelo.objTelaAtual->anima_marcado, 0);

    // Running by itself: the body only takes the mark away.
    a.autoexecutar = 1;
    t.sobre(t.janela->anima[1]);
    t.noCorpo();
    EXPECT_TRUE(t.janela->timerAnima[1]->enabled());
    EXPECT_EQ(t.modelo.objTelaAtual->anima_marcado, 0);
}

TEST(MouseSobre, FilmAndMessageButtonsHideTheLabelEvenOnAnotherLevel)
{
    Janela t;
    LTrotulo& r = t.rotulo("Dica", QRect(100, 100, 200, 40));
    r.rotulo_movel_obj->rotulo = "Uma dica";
    t.sobre(t.janela->rotulo[1]);
    ASSERT_TRUE(t.movel().isVisible());
    t.janela->nNivelJanela = 3;
    rotulo_MouseMove(t.ctx, *t.janela, 1, 0, 0, 0);   // not the current level: nothing
    Mensagem_MouseMove(*t.janela);
    EXPECT_FALSE(t.movel().isVisible());
    EXPECT_EQ(forms::mousePointer(), forms::MousePointer::UpArrow);
}

TEST(MouseSobre, AMouseSensitiveFilmPlaysUnderTheMouseUntilAnotherOrTheBody)
{
    Janela t;
    QTemporaryDir pasta;
    media::FabricaGravada fabrica;
    t.janela->fabricaFilme = fabrica.fabrica();
    std::vector<QString> paradas;
    t.ctx.servicos.ParaTego = [&] { paradas.push_back("ParaTego"); };
    t.ctx.servicos.ParaMp3 = [&] { paradas.push_back("ParaMp3"); };
    for (int n = 1; n <= 2; ++n) {
        auto d = std::make_shared<LTfilme_tela>();
        d->funcao = std::make_shared<FuncaoObj>();
        d->link = std::make_shared<ObjLink>();
        d->rotulo_movel_obj = std::make_shared<ObjRotuloMovel>();
        d->sensivel_mouse = 1;
        d->silencio = uint8_t(n == 2);
        t.modelo.atual.colFilmesTela->AddObj(d);
        const QString arquivo = pasta.filePath(QStringLiteral("f%1.avi").arg(n));
        QFile(arquivo).open(QIODevice::WriteOnly);
        controls::FxVideo* f = t.janela->filme_tela.Load(n);
        f->setGeometry(100 + 300 * (n - 1), 100, 200, 150);
        f->setFileName(arquivo);
        f->show();
    }
    t.modelo.atual.colFilmesTela->Item(1)->link->link = "T2";
    // The slider serves film 2.
    forms::setTag(t.janela->scrFilme, "2");
    t.janela->scrFilme->show();

    t.sobre(t.janela->filme_tela[1]);
    t.sobre(t.janela->filme_tela[1], QPoint(9, 9));
    media::MotorFilmeGravado* um = fabrica.motor("filme_tela(1)");
    ASSERT_NE(um, nullptr);
    EXPECT_TRUE(um->tocando());
    EXPECT_FALSE(um->mudo());
    EXPECT_EQ(t.janela->nFilmeMarcado, 1);
    EXPECT_EQ(t.modelo.atual.colFilmesTela->Item(1)->jatocou, 1);
    EXPECT_EQ(t.modelo.atual.colFilmesTela->Item(1)->status, 1);
    EXPECT_EQ(paradas, std::vector<QString>({"ParaTego", "ParaMp3"}));   // once, on the first move
    EXPECT_EQ(t.janela->filme_tela[1]->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_FALSE(t.janela->scrFilme->isVisible());
    EXPECT_EQ(forms::tag(t.janela->scrFilme), "");

    // The second film, silent, leaves the sounds alone and rewinds and stops the first.
    t.sobre(t.janela->filme_tela[2]);
    media::MotorFilmeGravado* dois = fabrica.motor("filme_tela(2)");
    ASSERT_NE(dois, nullptr);
    EXPECT_FALSE(um->tocando());
    EXPECT_EQ(um->posicaoMs(), 0);
    EXPECT_TRUE(dois->tocando());
    EXPECT_TRUE(dois->mudo());
    EXPECT_EQ(paradas.size(), 2u);
    EXPECT_EQ(t.janela->nFilmeMarcado, 2);

    t.noCorpo();
    EXPECT_FALSE(dois->tocando());
    EXPECT_EQ(t.janela->nFilmeMarcado, 0);

    // A mark beyond the films on the screen stops nothing and stays.
    t.janela->nFilmeMarcado = 5;
    paraFilmeMarcado(t.ctx, *t.janela);
    EXPECT_EQ(t.janela->nFilmeMarcado, 5);
}

TEST(MouseSobre, AHintWithAPictureIsRebuiltAtEveryMoveAndARemoteOneIsDownloaded)
{
    Janela t;
    QTemporaryDir pasta;
    paths::PathMapper mapa(pasta.path());
    t.ctx.mapa = &mapa;
    QImage azul(8, 8, QImage::Format_RGB32);
    azul.fill(Qt::blue);
    ASSERT_TRUE(azul.save(pasta.filePath("dica.png")));
    QFile(pasta.filePath("estragada.png")).open(QIODevice::WriteOnly);   // there, but no picture
    std::vector<QString> baixados;
    t.ctx.servicos.ObtemArquivoWeb = [&](const QString& nome, const QString& letra, const QString& tela,
                                         const QString& prefixo, int16_t indice) {
        baixados.push_back(QStringLiteral("%1|%2|%3|%4|%5").arg(nome, letra, tela, prefixo).arg(indice));
        return QString();
    };
    LTrotulo& r = t.rotulo("Com figura", QRect(100, 100, 200, 40));
    ObjRotuloMovel& d = *r.rotulo_movel_obj;
    d.rotulo = "Veja";
    d.imagem = "dica.png";
    d.rotulo_posicao = 5;
    d.rotulo_esquerda = 150;
    d.rotulo_topo = 300;
    d.rotulo_largura = 1500;
    d.rotulo_altura = 900;
    t.sobre(t.janela->rotulo[1]);
    ASSERT_TRUE(t.movel().isVisible());
    EXPECT_EQ(t.movel().geometry(), QRect(10, 20, 100, 60));
    EXPECT_TRUE(t.movel().pictureVisible());
    EXPECT_EQ(t.movel().picture().pixelColor(0, 0), QColor(Qt::blue));
    // Moved away by hand, the next move over the label builds it again.
    t.movel().move(1, 1);
    t.sobre(t.janela->rotulo[1], QPoint(8, 8));
    EXPECT_EQ(t.movel().pos(), QPoint(10, 20));

    // A remote picture is asked of the downloads under the labels' prefix; none had, the
    // label keeps its picture.
    d.imagem = "HTTP://exemplo/dica.png";
    t.sobre(t.janela->rotulo[1], QPoint(9, 9));
    EXPECT_EQ(baixados, std::vector<QString>({"HTTP://exemplo/dica.png|I||RMR|1"}));
    EXPECT_TRUE(t.movel().pictureVisible());
    EXPECT_EQ(t.movel().picture().pixelColor(0, 0), QColor(Qt::blue));

    // A file that is no picture: the hint shows its text alone, under the normal pointer.
    d.imagem = "estragada.png";
    t.sobre(t.janela->rotulo[1], QPoint(10, 10));
    EXPECT_TRUE(t.movel().isVisible());
    EXPECT_FALSE(t.movel().pictureVisible());
    EXPECT_EQ(forms::mousePointer(), forms::MousePointer::Default);
}

TEST(MouseSobre, TheFreeEndOfTheLinkingLineFollowsTheMouseOverTheBodyWhileALineIsDrawn)
{
    Janela t;
    forms::Line& linha = *t.janela->Linha_liga[0];
    linha.setPoints(QPoint(40, 40), QPoint(40, 40));
    for (int16_t estado : {0, 1, 2, 3, 4}) {
        t.modelo.objTelaAtual->liga_ponto_inicial = estado;
        linha.setPoints(QPoint(40, 40), QPoint(40, 40));
        t.sobre(t.janela->picCorpo, QPoint(300, 200 + estado));
        const bool segue = estado >= 1 && estado <= 3;
        EXPECT_EQ(QPoint(linha.x2(), linha.y2()), segue ? QPoint(300, 200 + estado) : QPoint(40, 40)) << estado;
        EXPECT_EQ(QPoint(linha.x1(), linha.y1()), QPoint(40, 40)) << "the anchored end stays";
    }
}
