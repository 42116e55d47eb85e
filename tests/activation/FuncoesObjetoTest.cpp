// Object functions on a real presentation window: the turn angle, the first function of
// an owner, showing and hiding each kind of target, turning pictures and animations, and
// the movement along a path under a clock the test sets, ticked through the window's
// timers and through the animation engine's hook.
#include "activation/FuncoesObjeto.h"
#include "activation/MovimentoFuncao.h"

#include "animation/JanelaTeste.h"
#include "animation/basRotate.h"
#include "model/Modelo.h"
#include "model/TiposObjeto.h"
#include "platform/paths/PathMapper.h"
#include "window/controle.h"
#include "platform/vb/FalhasDaAula.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A level-0 window with its model, the context of the object functions on a clock the
// test sets, and the window's movement timers ticking into the functions.
struct Cena {
    EstadoModelo modelo;
    EstadoExecucao execucao;
    QTemporaryDir pasta;
    paths::PathMapper mapa{pasta.path()};
    double agora = 100.0;
    ContextoFuncoes ctx{modelo, &mapa, {}, [this] { return agora; }};
    std::unique_ptr<controle> janela;
    QStringList filmes; // the media-player film's steps

    Cena()
    {
        criaModelo(modelo, TamanhoDisplay{});
        ControleServicos s;
        s.timerMoveObj_Timer = [this](controle& j, int32_t i) { timerMoveObj_Timer(ctx, j, int16_t(i)); };
        janela = std::make_unique<controle>(modelo, execucao, s, OpcoesControle{});
        modelo.objJanelaBase = janela.get();
        modelo.objJanelaAtual = janela.get();
        ctx.servicos.rotacionaFigura = rotacionaFigura;
        ctx.servicos.mostraFilmeWmp = [this](controle&, int32_t i, const LTfilme_tela& d) {
            filmes << QString("mostra %1 %2").arg(i).arg(d.filme_tela);
        };
        ctx.servicos.escondeFilmeWmp = [this](controle&, int32_t i) { filmes << QString("esconde %1").arg(i); };
        ctx.servicos.animaGirada = [this](controle&, int32_t i) { filmes << QString("girada %1").arg(i); };
    }

    // A descriptor of a kind's collection at a place in twips.
    template <typename Col>
    auto descritor(const std::shared_ptr<Col>& col, int32_t x = 1500, int32_t y = 1500, int32_t l = 600,
                   int32_t a = 600)
    {
        auto d = std::make_shared<typename Col::Item_t>();
        d->posicao = std::make_shared<PosicaoObj>(PosicaoObj{y, x, l, int16_t(col->Count() + 1), a});
        col->AddObj(d);
        return d;
    }

    // The control of a descriptor loaded on the window at its place, shown.
    template <typename T, typename D>
    T* controleDe(forms::ControlArray<T>& array, const D& d)
    {
        T* c = array.Load(d->posicao->indice);
        c->setGeometry(janela->twips().toPixels(d->posicao->X, d->posicao->Y, d->posicao->largura,
                                                d->posicao->altura));
        c->show();
        return c;
    }

    // A function of the screen as the loader leaves it, with its timer on the window.
    std::shared_ptr<ObjFuncao> funcao(uint8_t tipo, int32_t indice, int16_t acao, uint8_t tipoAlvo,
                                      int32_t indiceAlvo, std::vector<QPoint> pontos = {}, float duracao = 0,
                                      float refresh = 0.05f)
    {
        auto caminho = std::make_shared<Caminhamento>();
        for (size_t i = 0; i < pontos.size(); ++i)
            caminho->Add(int32_t(i + 1), pontos[i].x(), pontos[i].y());
        ColFuncao& col = *modelo.atual.colFuncao;
        auto f = col.Add(tipo, indice, acao, caminho, tipoAlvo, indiceAlvo, 0, duracao, refresh, 0.0);
        f->indice_funcao = int16_t(col.Count());
        f->fimAnima = -1;
        static_cast<JanelaTela&>(*janela).carregaTimerMoveObj(col.Count());
        return f;
    }

    forms::VbTimer& timer(int n) { return *janela->timerMoveObj[n]; }
    void tick(int n) { emit timer(n).tick(); }

    // A picture file of the player's folder, w x h pixels, left half red, right half blue.
    QString figura(const QString& nome, int w, int h)
    {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(Qt::blue);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w / 2; ++x)
                img.setPixel(x, y, qRgb(255, 0, 0));
        EXPECT_TRUE(img.save(pasta.filePath(nome)));
        return nome;
    }
};

// The centre of a control in twips.
QPoint centroTwips(const QWidget& w)
{
    return QPoint((w.x() * 2 + w.width()) * 15 / 2, (w.y() * 2 + w.height()) * 15 / 2);
}

} // namespace

TEST(ajustaAngulo, SetsOrAddsAndBringsTheAngleIntoZeroTo360)
{
    struct Caso {
        double antes, angulo;
        bool somar;
        double depois;
    };
    const Caso casos[] = {
        {0, 450, false, 90},   {0, -90, false, 270},  {0, 360, false, 360}, {0, 720, false, 0},
        {270, 180, true, 90},  {0, -360, true, 360},  {30, 45, false, 45},  {30, 45, true, 75},
        {10, -730, true, 360},   {0, -1, false, 359},
    };
    for (const Caso& c : casos) {
        double a = c.antes;
        ajustaAngulo(c.angulo, a, c.somar);
        EXPECT_DOUBLE_EQ(a, c.depois) << c.antes << (c.somar ? " + " : " -> ") << c.angulo;
    }
    LTimagem_efeito d;
    d.angulo = 350;
    ajustaAngulo(20, d, true);
    EXPECT_NEAR(d.angulo, 10, 1e-9);
}

TEST(executaFuncaoObj, OnlyTheFirstFunctionOfAnOwnerActsAndOtherObjectsChangeNothing)
{
    Cena c;
    NivelModelo& n = c.modelo.atual;
    const auto um = c.controleDe(c.janela->imagem, c.descritor(n.colImagens));
    const auto dois = c.controleDe(c.janela->imagem, c.descritor(n.colImagens));
    dois->hide();
    c.descritor(n.colRotulos);
    c.descritor(n.colRotulos);
    c.funcao(TipoObj::rotulo, 1, 2, TipoObj::imagem, 1);
    c.funcao(TipoObj::rotulo, 1, 1, TipoObj::imagem, 2);
    c.funcao(TipoObj::rotulo, 3, 2, TipoObj::imagem, 2);

    executaFuncaoObj(c.ctx, TipoObj::rotulo, 2);   // no function
    EXPECT_TRUE(um->isHidden() == false);
    executaFuncaoObj(c.ctx, TipoObj::imagem, 1);   // a picture owns none either
    EXPECT_TRUE(um->isHidden() == false);
    for (int vez = 0; vez < 2; ++vez) {
        executaFuncaoObj(c.ctx, TipoObj::rotulo, 1);
        EXPECT_FALSE(um->isHidden() == false);
        EXPECT_FALSE(dois->isHidden() == false);
    }
}

TEST(executaFuncaoObj, ShowAndHideActOnTheTargetsControlOfEachKind)
{
    Cena c;
    NivelModelo& n = c.modelo.atual;
    struct Alvo {
        uint8_t tipo;
        QWidget* controle;
    };
    const std::vector<Alvo> alvos = {
        {TipoObj::imagem, c.controleDe(c.janela->imagem, c.descritor(n.colImagens))},
        {TipoObj::imagem_efeito, c.controleDe(c.janela->imagem_efeito, c.descritor(n.colImagensEfeitos))},
        {TipoObj::rotulo, c.controleDe(c.janela->rotulo, c.descritor(n.colRotulos))},
        {TipoObj::texto, c.controleDe(c.janela->Texto, c.descritor(n.colTextos))},
        {TipoObj::filme, c.controleDe(c.janela->Filme, c.descritor(n.colFilmes))},
        {TipoObj::mensagem, c.controleDe(c.janela->Mensagem, c.descritor(n.colMensagens))},
        {TipoObj::liga1, c.controleDe(c.janela->liga1, c.descritor(n.colLiga1))},
        {TipoObj::liga2, c.controleDe(c.janela->liga2, c.descritor(n.colLiga2))},
        {TipoObj::arrastar_imagem, c.controleDe(c.janela->arrastar_imagem, c.descritor(n.colArrastarImagens))},
        {TipoObj::soltar_imagem, c.controleDe(c.janela->soltar_imagem, c.descritor(n.colSoltarImagens))},
    };
    c.descritor(n.colImagens);   // a second picture, without a control
    for (const Alvo& a : alvos) {
        SCOPED_TRACE(int(a.tipo));
        n.colFuncao->cls();
        c.funcao(TipoObj::imagem, 1, 2, a.tipo, 1);
        c.funcao(TipoObj::imagem, 2, 1, a.tipo, 1);
        c.funcao(TipoObj::imagem, 3, 2, a.tipo, 2);   // beyond the kind's objects
        executaFuncaoObj(c.ctx, TipoObj::imagem, 3);
        EXPECT_TRUE(a.controle->isHidden() == false);
        executaFuncaoObj(c.ctx, TipoObj::imagem, 1);
        EXPECT_FALSE(a.controle->isHidden() == false);
        executaFuncaoObj(c.ctx, TipoObj::imagem, 1);   // hidden again: no change
        EXPECT_FALSE(a.controle->isHidden() == false);
        executaFuncaoObj(c.ctx, TipoObj::imagem, 2);
        EXPECT_TRUE(a.controle->isHidden() == false);
    }
    // A target whose control is not loaded is passed over; the next step still runs.
    n.colFuncao->cls();
    c.funcao(TipoObj::imagem, 1, 2, TipoObj::imagem, 2, {{3000, 3000}}, 1.0f);
    executaFuncaoObj(c.ctx, TipoObj::imagem, 1);
    EXPECT_EQ(n.colFuncao->Item(1)->fimAnima, 0);
}

TEST(executaFuncaoObj, AMediaPlayerFilmIsShownWithItsFileAndHiddenByItsOwnSteps)
{
    Cena c;
    NivelModelo& n = c.modelo.atual;
    c.descritor(n.colFilmesWmp);
    c.descritor(n.colFilmesWmp)->filme_tela = "filmes/dois.avi";
    c.funcao(TipoObj::rotulo, 1, 2, TipoObj::filme_wmp, 2);
    c.funcao(TipoObj::rotulo, 2, 1, TipoObj::filme_wmp, 2);
    c.funcao(TipoObj::rotulo, 3, 1, TipoObj::filme_wmp, 3);   // no third film
    executaFuncaoObj(c.ctx, TipoObj::rotulo, 1);
    executaFuncaoObj(c.ctx, TipoObj::rotulo, 2);
    executaFuncaoObj(c.ctx, TipoObj::rotulo, 2);
    executaFuncaoObj(c.ctx, TipoObj::rotulo, 3);
    EXPECT_EQ(c.filmes, (QStringList{"esconde 2", "mostra 2 filmes/dois.avi", "mostra 2 filmes/dois.avi"}));
}

TEST(executaFuncaoObj, AnEffectPictureTurnsFromItsFileAndWithoutAFileKeepsItsAngle)
{
    Cena c;
    NivelModelo& n = c.modelo.atual;
    // 40 x 20 pixels on screen.
    const auto d = c.descritor(n.colImagensEfeitos, 1500, 1500, 600, 300);
    d->imagem = std::make_shared<objFigura>();
    d->imagem->arquivo = c.figura("seta.png", 8, 4);
    controls::FxImage* ctl = c.controleDe(c.janela->imagem_efeito, d);
    const auto semArquivo = c.descritor(n.colImagensEfeitos);
    semArquivo->imagem = std::make_shared<objFigura>();
    c.controleDe(c.janela->imagem_efeito, semArquivo);
    c.funcao(TipoObj::imagem, 1, 3, TipoObj::imagem_efeito, 1)->angulo = 450;
    c.funcao(TipoObj::imagem, 2, 4, TipoObj::imagem_efeito, 1)->angulo = 180;
    c.funcao(TipoObj::imagem, 3, 4, TipoObj::imagem_efeito, 2)->angulo = 90;

    executaFuncaoObj(c.ctx, TipoObj::imagem, 1);
    EXPECT_DOUBLE_EQ(d->angulo, 90);
    // Turned a quarter clockwise: the control stands upright, its corner kept, the left
    // (red) half of the picture now on top.
    EXPECT_EQ(ctl->size(), QSize(20, 40));
    EXPECT_EQ(ctl->pos(), QPoint(100, 100));
    const QImage quarto = ctl->picture();
    EXPECT_EQ(QColor(quarto.pixel(10, 5)), QColor(Qt::red));
    EXPECT_EQ(QColor(quarto.pixel(10, 34)), QColor(Qt::blue));

    executaFuncaoObj(c.ctx, TipoObj::imagem, 2);
    EXPECT_DOUBLE_EQ(d->angulo, 270);
    EXPECT_EQ(QColor(ctl->picture().pixel(10, 34)), QColor(Qt::red));

    executaFuncaoObj(c.ctx, TipoObj::imagem, 3);
    EXPECT_DOUBLE_EQ(semArquivo->angulo, 0);
}

// The exercise pictures turn like a picture with effects: from their file, to or by the
// function's angle.
TEST(executaFuncaoObj, LinkingItemsAndPictureDragPiecesTurnFromTheirFiles)
{
    Cena c;
    NivelModelo& n = c.modelo.atual;
    struct Alvo {
        uint8_t tipo;
        controls::FxImage* controle;
        double* angulo;
    };
    // Each 40 x 20 pixels on screen, showing the same file.
    const QString arquivo = c.figura("seta.png", 8, 4);
    const auto prepara = [&](auto col, forms::ControlArray<controls::FxImage>& controles, uint8_t tipo) {
        const auto d = c.descritor(col, 1500, 1500, 600, 300);
        d->imagem = std::make_shared<objFigura>();
        d->imagem->arquivo = arquivo;
        return Alvo{tipo, c.controleDe(controles, d), &d->angulo};
    };
    const Alvo alvos[] = {
        prepara(n.colLiga1, c.janela->liga1, TipoObj::liga1),
        prepara(n.colLiga2, c.janela->liga2, TipoObj::liga2),
        prepara(n.colArrastarImagens, c.janela->arrastar_imagem, TipoObj::arrastar_imagem),
        prepara(n.colSoltarImagens, c.janela->soltar_imagem, TipoObj::soltar_imagem),
    };
    for (const Alvo& a : alvos) {
        SCOPED_TRACE(int(a.tipo));
        n.colFuncao->cls();
        c.funcao(TipoObj::imagem, 1, 3, a.tipo, 1)->angulo = 450;
        c.funcao(TipoObj::imagem, 2, 4, a.tipo, 1)->angulo = 180;
        executaFuncaoObj(c.ctx, TipoObj::imagem, 1);
        EXPECT_DOUBLE_EQ(*a.angulo, 90);
        EXPECT_EQ(a.controle->size(), QSize(20, 40));
        EXPECT_EQ(QColor(a.controle->picture().pixel(10, 5)), QColor(Qt::red));
        executaFuncaoObj(c.ctx, TipoObj::imagem, 2);
        EXPECT_DOUBLE_EQ(*a.angulo, 270);
        EXPECT_EQ(QColor(a.controle->picture().pixel(10, 34)), QColor(Qt::red));
    }
}

TEST(executaFuncaoObj, AnAnimationsAngleChangesEvenWithoutFramesAndTheEngineIsToldOfTheTurn)
{
    Cena c;
    NivelModelo& n = c.modelo.atual;
    const auto sem = c.descritor(n.colAnimas);
    const auto com = c.descritor(n.colAnimas);
    const QString quadro = c.figura("bola.png", 4, 4);
    com->FigurasAnim->Add(1, quadro, std::make_shared<QImage>(QImage(c.pasta.filePath(quadro))));
    const auto antes = com->FigurasAnim->Item(1)->figura;
    c.funcao(TipoObj::rotulo, 1, 4, TipoObj::animacao, 1)->angulo = -90;
    c.funcao(TipoObj::rotulo, 2, 3, TipoObj::animacao, 2)->angulo = 30;
    executaFuncaoObj(c.ctx, TipoObj::rotulo, 1);
    EXPECT_DOUBLE_EQ(sem->angulo, 270);
    executaFuncaoObj(c.ctx, TipoObj::rotulo, 2);
    EXPECT_DOUBLE_EQ(com->angulo, 30);
    // Without a control anima(2) on this window the frame cannot be turned and keeps its
    // picture; the engine is told all the same.
    EXPECT_EQ(com->FigurasAnim->Item(1)->figura, antes);
    EXPECT_EQ(c.filmes, (QStringList{"girada 1", "girada 2"}));
}

TEST(MovimentoFuncao, AOnePointPathReachesThePointAtItsDurationAndEndsAtTheNextTick)
{
    Cena c;
    NivelModelo& n = c.modelo.atual;
    // 40 x 40 pixels with its centre at (1800, 1800) twips.
    QWidget* alvo = c.controleDe(c.janela->imagem, c.descritor(n.colImagens, 1500, 1500, 600, 600));
    c.descritor(n.colRotulos);
    const auto f = c.funcao(TipoObj::rotulo, 1, 0, TipoObj::imagem, 1, {{4950, 1800}}, 3.0f, 0.05f);
    InicializaAnimaObj(c.ctx);
    EXPECT_EQ(f->nSegmentos, 2);
    EXPECT_EQ(f->esquerdo, 1500);
    EXPECT_EQ(f->largura, 600);
    EXPECT_FALSE(c.timer(1).enabled());

    executaFuncaoObj(c.ctx, TipoObj::rotulo, 1);
    EXPECT_EQ(f->fimAnima, 0);
    EXPECT_FLOAT_EQ(f->pxsec, 1050.0f);
    EXPECT_TRUE(c.timer(1).isRunning());
    EXPECT_EQ(c.timer(1).interval(), 50);

    // Late ticks do not slow it down: where the centre is follows the clock.
    c.agora = 101.0;
    c.tick(1);
    EXPECT_EQ(centroTwips(*alvo), QPoint(2850, 1800));
    // Steps of less than half a pixel (5.25 twips) add up.
    for (double t : {101.005, 101.010, 101.015, 101.020}) {
        c.agora = t;
        c.tick(1);
    }
    EXPECT_EQ(centroTwips(*alvo), QPoint(2865, 1800));
    c.agora = 103.0;
    c.tick(1);
    EXPECT_EQ(centroTwips(*alvo), QPoint(4950, 1800));
    EXPECT_EQ(f->fimAnima, 0);
    c.agora = 103.05;
    c.tick(1);
    EXPECT_EQ(f->fimAnima, -1);
    EXPECT_FALSE(c.timer(1).enabled());
    EXPECT_EQ(centroTwips(*alvo), QPoint(4950, 1800));

    // Activated again, the target goes back to where the screen showed it.
    executaFuncaoObj(c.ctx, TipoObj::rotulo, 1);
    EXPECT_EQ(alvo->pos(), QPoint(100, 100));
    EXPECT_TRUE(c.timer(1).enabled());
}

TEST(MovimentoFuncao, ADistanceOnAJointPlacesTheCentreAtTheEndOfTheEarlierSegment)
{
    Cena c;
    NivelModelo& n = c.modelo.atual;
    QWidget* alvo = c.controleDe(c.janela->imagem, c.descritor(n.colImagens, 1500, 1500, 600, 600));
    // The first point is the start centre: segment 1 has no length, its speeds are not a
    // number and every tick on it finds the target by distance.
    const auto f =
        c.funcao(TipoObj::imagem, 1, 0, TipoObj::imagem, 1, {{1800, 1800}, {4800, 1800}, {4800, 4800}}, 6.0f);
    InicializaAnimaObj(c.ctx);
    executaFuncaoObj(c.ctx, TipoObj::imagem, 1);
    EXPECT_TRUE(std::isnan(f->nVelX));
    c.tick(1);   // distance 0: the joint of segments 1 and 2 belongs to 1
    EXPECT_EQ(f->nSegmentoAtual, 1);
    EXPECT_EQ(centroTwips(*alvo), QPoint(1800, 1800));
    c.agora = 103.0;   // distance 3000: the end of segment 2, not the start of 3
    c.tick(1);
    EXPECT_EQ(f->nSegmentoAtual, 2);
    EXPECT_EQ(centroTwips(*alvo), QPoint(4800, 1800));
    c.agora = 104.5;
    c.tick(1);
    EXPECT_EQ(f->nSegmentoAtual, 3);
    EXPECT_EQ(centroTwips(*alvo), QPoint(4800, 3300));
}

// Preparing the functions of a screen whose targets the movement cannot reach (a linking
// item, a picture without a control) is no fault of the lesson: nothing on the console, the
// places stay as the loader left them, and showing or hiding the linking item still works.
TEST(MovimentoFuncao, TargetsTheMovementCannotReachArePreparedWithoutAConsoleLine)
{
    Cena c;
    NivelModelo& n = c.modelo.atual;
    QWidget* item = c.controleDe(c.janela->liga1, c.descritor(n.colLiga1));
    c.descritor(n.colImagens);   // a picture without a control
    const auto esconde = c.funcao(TipoObj::rotulo, 1, 2, TipoObj::liga1, 1);
    const auto mostra = c.funcao(TipoObj::rotulo, 2, 1, TipoObj::liga1, 1);
    const auto semControle = c.funcao(TipoObj::rotulo, 3, 1, TipoObj::imagem, 1);
    for (const auto& f : {esconde, mostra, semControle}) {
        f->esquerdo = 777;
        f->topo = 888;
    }
    static QStringList linhas;
    linhas.clear();
    vb::novaTelaDasFalhas(QStringLiteral("T1"));
    const QtMessageHandler anterior =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& texto) { linhas << texto; });
    InicializaAnimaObj(c.ctx);
    vb::novaTelaDasFalhas(QStringLiteral("T2"));
    qInstallMessageHandler(anterior);
    EXPECT_TRUE(linhas.isEmpty()) << linhas.join('\n').toStdString();
    for (const auto& f : {esconde, mostra, semControle}) {
        EXPECT_EQ(f->esquerdo, 777);
        EXPECT_EQ(f->topo, 888);
    }
    executaFuncaoObj(c.ctx, TipoObj::rotulo, 1);
    EXPECT_TRUE(item->isHidden());
    executaFuncaoObj(c.ctx, TipoObj::rotulo, 2);
    EXPECT_FALSE(item->isHidden());
}

TEST(MovimentoFuncao, ZeroDurationEndsAtTheFirstTickAndZeroRefreshNeverTicks)
{
    Cena c;
    NivelModelo& n = c.modelo.atual;
    QWidget* alvo = c.controleDe(c.janela->imagem, c.descritor(n.colImagens, 1500, 1500, 600, 600));
    const auto parado = c.funcao(TipoObj::imagem, 1, 0, TipoObj::imagem, 1, {{4800, 1800}}, 0.0f);
    InicializaAnimaObj(c.ctx);
    alvo->move(10, 10);
    executaFuncaoObj(c.ctx, TipoObj::imagem, 1);
    EXPECT_EQ(alvo->pos(), QPoint(100, 100));   // back at its place
    EXPECT_FLOAT_EQ(parado->pxsec, 0.0f);
    EXPECT_EQ(parado->fimAnima, 0);
    c.agora = 100.5;
    c.tick(1);
    EXPECT_EQ(parado->fimAnima, -1);
    EXPECT_FALSE(c.timer(1).enabled());
    EXPECT_EQ(alvo->pos(), QPoint(100, 100));

    Cena d;
    d.controleDe(d.janela->imagem, d.descritor(d.modelo.atual.colImagens));
    const auto semTicks = d.funcao(TipoObj::imagem, 1, 0, TipoObj::imagem, 1, {{4800, 1800}}, 2.0f, 0.0f);
    InicializaAnimaObj(d.ctx);
    executaFuncaoObj(d.ctx, TipoObj::imagem, 1);
    EXPECT_EQ(semTicks->fimAnima, 0);
    EXPECT_EQ(d.timer(1).interval(), 0);
    EXPECT_FALSE(d.timer(1).isRunning());
}

TEST(MovimentoFuncao, AStopRequestEndsTheTargetsMovementWhereItStands)
{
    Cena c;
    NivelModelo& n = c.modelo.atual;
    QWidget* alvo = c.controleDe(c.janela->imagem, c.descritor(n.colImagens, 1500, 1500, 600, 600));
    c.descritor(n.colRotulos);
    const auto anda = c.funcao(TipoObj::imagem, 1, 0, TipoObj::imagem, 1, {{4950, 1800}}, 3.0f);
    const auto para = c.funcao(TipoObj::rotulo, 1, 0, TipoObj::imagem, 1);
    para->parar = 1;
    InicializaAnimaObj(c.ctx);
    executaFuncaoObj(c.ctx, TipoObj::imagem, 1);
    c.agora = 101.0;
    c.tick(1);
    executaFuncaoObj(c.ctx, TipoObj::rotulo, 1);
    EXPECT_EQ(anda->fimAnima, -1);
    EXPECT_TRUE(c.timer(1).enabled());   // until its next tick
    c.agora = 102.0;
    c.tick(1);
    EXPECT_FALSE(c.timer(1).enabled());
    EXPECT_EQ(centroTwips(*alvo), QPoint(2850, 1800));
}

TEST(MovimentoFuncao, ATickWithoutItsFunctionOrFromAnotherWindowStopsItsTimer)
{
    Cena c;
    c.controleDe(c.janela->imagem, c.descritor(c.modelo.atual.colImagens));
    c.funcao(TipoObj::imagem, 1, 0, TipoObj::imagem, 1, {{4800, 1800}}, 3.0f);
    InicializaAnimaObj(c.ctx);
    executaFuncaoObj(c.ctx, TipoObj::imagem, 1);
    c.modelo.atual.colFuncao->cls();   // the screen was cleared and its timer left running
    c.timer(1).setEnabled(true);
    c.tick(1);
    EXPECT_FALSE(c.timer(1).enabled());

    // A window that is no longer the current one.
    c.funcao(TipoObj::imagem, 1, 0, TipoObj::imagem, 1, {{4800, 1800}}, 3.0f);
    InicializaAnimaObj(c.ctx);
    executaFuncaoObj(c.ctx, TipoObj::imagem, 1);
    EstadoExecucao outra;
    controle filha(c.modelo, outra, ControleServicos{}, OpcoesControle{});
    c.modelo.objJanelaAtual = &filha;
    c.tick(1);
    EXPECT_FALSE(c.timer(1).enabled());
    EXPECT_EQ(c.modelo.atual.colFuncao->Item(1)->fimAnima, 0);
}

TEST(MovimentoFuncao, TheAnimationEnginesTickAndClockDriveTheMovement)
{
    Cena c;
    QWidget* alvo = c.controleDe(c.janela->imagem, c.descritor(c.modelo.atual.colImagens, 1500, 1500, 600, 600));
    // The engine of a window, its clock set by the test; the object functions take the
    // engine's clock and its timerMoveObj hook.
    CenaAnimacao motor;
    motor.agora = 5.0;
    c.ctx.relogio = [&motor] { return motor.motor->relogio(); };
    motor.motor->servicos().moveFuncao = [&c](int16_t i) { timerMoveObj_Timer(c.ctx, *c.janela, i); };
    c.funcao(TipoObj::imagem, 1, 0, TipoObj::imagem, 1, {{1800, 4950}}, 1.5f);
    InicializaAnimaObj(c.ctx);
    executaFuncaoObj(c.ctx, TipoObj::imagem, 1);
    motor.agora = 6.0;
    motor.motor->timerMoveObj_Timer(1);
    EXPECT_EQ(centroTwips(*alvo), QPoint(1800, 3900));
}
