// Animations on the window: the first frame, the start rules, the three-state pictures and
// the hand-on of a screen's object sequence.
#include "ApresentacaoFixture.h"
#include "presentation/MostraMidia.h"

#include "model/Animacoes.h"
#include "platform/forms/Tag.h"
#include "platform/paths/PathMapper.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Animacoes : Apresentacao {
    QTemporaryDir pasta;
    paths::PathMapper mapa{pasta.path()};
    // Objects the exercise register holds as done: (kind, index).
    std::vector<std::pair<uint8_t, int16_t>> feitos;

    Animacoes()
    {
        ctx.mapa = &mapa;
        ServicosMostraMidia s;
        s.respostaFeita = [this](const QString&, uint8_t tipo, int16_t indice) {
            return std::find(feitos.begin(), feitos.end(), std::make_pair(tipo, indice)) != feitos.end();
        };
        registraMostraMidia(ctx, s);
    }

    // A 4 x 4 picture of one colour, written in the given format under any name.
    void figura(const QString& nome, Qt::GlobalColor cor, const char* formato = "BMP")
    {
        QImage f(4, 4, QImage::Format_RGB32);
        f.fill(cor);
        ASSERT_TRUE(f.save(pasta.filePath(nome), formato));
    }

    // An animation at (1500, 750) twips, 1500 x 750, whose frame 1 is named `arquivo` (no
    // frame at all when it is empty); frames 2 and 3 are read pictures, blue and yellow,
    // as the loader leaves them.
    LTanimacao& animacao(const QString& arquivo)
    {
        auto a = std::make_shared<LTanimacao>();
        a->posicao = std::make_shared<PosicaoObj>();
        a->posicao->X = 1500;
        a->posicao->Y = 750;
        a->posicao->largura = 1500;
        a->posicao->altura = 750;
        a->fX = std::make_shared<PropriedadesFx>();
        a->funcao = std::make_shared<FuncaoObj>();
        a->ativa = std::make_shared<PropriedadeAtiva>();
        a->link = std::make_shared<ObjLink>();
        if (!arquivo.isEmpty()) {
            a->FigurasAnim.get()->Add(1, arquivo, nullptr);
            for (auto [q, cor] : {std::pair{2, Qt::blue}, std::pair{3, Qt::yellow}}) {
                auto f = std::make_shared<QImage>(4, 4, QImage::Format_RGB32);
                f->fill(cor);
                a->FigurasAnim.get()->Add(uint8_t(q), QStringLiteral("q%1.bmp").arg(q), f);
            }
        }
        modelo.atual.colAnimas->AddObj(a);
        return *a;
    }

    void mostra(int16_t n) { ctx.rotinas.rotina(TipoObj::animacao)->mostra(n); }
    controls::FxImage* c(int n) { return janela->anima[n]; }
    bool visivel(int n) { return c(n)->isVisibleTo(janela->picCorpo); }
};

} // namespace

TEST(MostraAnimacao, TheFirstFrameIsReadFromItsFileAndKeptAsTheFramesPicture)
{
    struct Caso { QString nome; Qt::GlobalColor cor; const char* formato; bool pelaJanela; };
    const Caso casos[] = {
        {"a.bmp", Qt::red, "BMP", true}, {"b.Bmp", Qt::green, "BMP", true},
        {"c.png", Qt::blue, "PNG", false}, {"d.JPG", Qt::white, "JPG", false},
    };
    Animacoes a;
    for (const Caso& k : casos) {
        a.figura(k.nome, k.cor, k.formato);
        a.animacao(k.nome);
    }
    a.animacao(QStringLiteral("falta.bmp"));
    a.animacao(QString()); // no frame
    for (int16_t n = 1; n <= 6; ++n)
        a.mostra(n);

    for (int n = 1; n <= 4; ++n) {
        const Caso& k = casos[n - 1];
        SCOPED_TRACE(k.nome.toStdString());
        controls::FxImage* c = a.c(n);
        EXPECT_EQ(c->fileName().isEmpty(), k.pelaJanela);
        EXPECT_EQ(c->picture().pixelColor(1, 1), QColor(k.cor));
        const auto quadro = a.modelo.atual.colAnimas->Item(n)->FigurasAnim->Item(1);
        ASSERT_NE(quadro->figura, nullptr);
        EXPECT_EQ(*quadro->figura, c->picture());
        EXPECT_TRUE(a.visivel(n));
    }
    // A missing file and no frame at all show the missing-file picture, which the frame
    // keeps for the animation's cycles.
    EXPECT_EQ(a.c(5)->picture(), a.janela->Image1->picture());
    EXPECT_EQ(*a.modelo.atual.colAnimas->Item(5)->FigurasAnim->Item(1)->figura, a.janela->Image1->picture());
    EXPECT_EQ(a.c(6)->picture(), a.janela->Image1->picture());

    // Placed in pixels, tagged, with its timers and frame strip loaded but not started.
    EXPECT_EQ(a.c(1)->geometry(), QRect(100, 50, 100, 50));
    for (int n = 1; n <= 6; ++n) {
        EXPECT_EQ(forms::tag(a.c(n)), QStringLiteral("animacao"));
        ASSERT_TRUE(a.janela->timerAnima.IsLoaded(n));
        ASSERT_TRUE(a.janela->timerMove.IsLoaded(n));
        EXPECT_TRUE(a.janela->picAnim.IsLoaded(n));
        EXPECT_FALSE(a.janela->timerAnima[n]->isRunning());
        EXPECT_FALSE(a.janela->timerMove[n]->isRunning());
    }
    EXPECT_EQ(a.modelo.sTipoObjAtual, QStringLiteral("animacao"));
    EXPECT_EQ(a.janela->controleObjeto(QStringLiteral("anima"), 2), a.c(2));
}

// The frames after the first are painted on every tick stretched over the control: one
// larger than the control is made its size once when shown; one no larger stays as it is.
TEST(MostraAnimacao, AFrameLargerThanTheControlIsMadeItsSizeOnceShown)
{
    Animacoes a;
    a.figura(QStringLiteral("um.bmp"), Qt::red);
    LTanimacao& d = a.animacao(QStringLiteral("um.bmp"));
    auto grande = std::make_shared<QImage>(2000, 900, QImage::Format_RGB32);
    grande->fill(Qt::green);
    d.FigurasAnim.get()->Item(2)->figura = grande;
    a.mostra(1);
    const QSize controle = a.c(1)->size();
    ASSERT_EQ(controle, QSize(100, 50));
    const auto quadro2 = d.FigurasAnim.get()->Item(2)->figura;
    ASSERT_NE(quadro2, nullptr);
    EXPECT_EQ(quadro2->size(), controle);
    EXPECT_EQ(quadro2->pixelColor(50, 25), QColor(Qt::green));
    const auto quadro3 = d.FigurasAnim.get()->Item(3)->figura;
    ASSERT_NE(quadro3, nullptr);
    EXPECT_EQ(quadro3->size(), QSize(4, 4));
    EXPECT_EQ(quadro3->pixelColor(1, 1), QColor(Qt::yellow));
}

TEST(MostraAnimacao, HiddenAtStartWhenComposedShownOnStartStartingInvisibleOrAnAdvanceAfterAJump)
{
    struct Caso {
        const char* nome;
        uint8_t converteanima;
        int16_t tempos_3;
        uint8_t visivelaoexecutar;
        uint8_t inicia_invisivel;
        int16_t avancar;
        int16_t modo;
        bool visivel;
    };
    const Caso casos[] = {
        {"plain", 0, 0, 0, 0, 0, 1, true},
        {"composed", 1, 0, 0, 0, 0, 1, false},
        {"composed three-state", 1, 1, 0, 0, 0, 1, true},
        {"shown on start", 0, 0, 1, 0, 0, 1, false},
        {"invisible", 0, 0, 0, 1, 0, 1, false},
        {"invisible 2", 0, 0, 0, 2, 0, 1, false},
        {"advance after a jump", 0, 0, 0, 0, 1, 2, false},
        {"advance in sequence", 0, 0, 0, 0, 1, 1, true},
        {"other function after a jump", 0, 0, 0, 0, 5, 2, true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        Animacoes a;
        a.figura(QStringLiteral("a.bmp"), Qt::red);
        LTanimacao& d = a.animacao(QStringLiteral("a.bmp"));
        a.tela().converteanima = k.converteanima;
        d.tempos_3 = k.tempos_3;
        d.visivelaoexecutar = k.visivelaoexecutar;
        d.inicia_invisivel = k.inicia_invisivel;
        d.funcao->avancar = k.avancar;
        a.modelo.nModoNavegacao = k.modo;
        a.mostra(1);
        EXPECT_EQ(a.visivel(1), k.visivel);
        EXPECT_EQ(forms::tag(a.c(1)), QStringLiteral("animacao"));
    }
}

TEST(MostraAnimacao, WithPaletasAVisibleAnimationComesToTheFront)
{
    for (uint8_t paletas : {0, 1}) {
        Animacoes a;
        a.figura(QStringLiteral("a.bmp"), Qt::red);
        a.animacao(QStringLiteral("a.bmp"));
        a.animacao(QStringLiteral("a.bmp")).inicia_invisivel = 1;
        a.tela().paletas = paletas;
        // Both controls stand under a later one.
        controls::FxImage* primeiro = a.janela->anima.Load(1);
        controls::FxImage* escondido = a.janela->anima.Load(2);
        QWidget depois(a.janela->picCorpo);
        a.mostra(1);
        a.mostra(2);
        const QObjectList ordem = a.janela->picCorpo->children();
        EXPECT_EQ(ordem.indexOf(primeiro) > ordem.indexOf(&depois), paletas == 1) << int(paletas);
        EXPECT_LT(ordem.indexOf(escondido), ordem.indexOf(&depois));
    }
}

TEST(MostraAnimacao, AThreeStatePictureWithALinkOrAFunctionShowsThePictureOfItsState)
{
    struct Caso { const char* nome; QString link; int16_t avancar; uint8_t desativado; QColor cor; };
    const Caso casos[] = {
        {"link, state 2", QStringLiteral("t02"), 0, 2, Qt::yellow},
        {"function, state 2", QString(), 4, 2, Qt::yellow},
        {"link, state 1", QStringLiteral("t02"), 0, 1, Qt::red},
        {"link, state 0", QStringLiteral("t02"), 0, 0, Qt::red},
        {"blank link, no function", QStringLiteral("  "), 0, 2, Qt::red},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        Animacoes a;
        a.figura(QStringLiteral("a.bmp"), Qt::red);
        LTanimacao& d = a.animacao(QStringLiteral("a.bmp"));
        d.tempos_3 = 1;
        d.link->link = k.link;
        d.funcao->avancar = k.avancar;
        d.ativa->desativado = k.desativado;
        a.mostra(1);
        EXPECT_EQ(a.c(1)->picture().pixelColor(1, 1), k.cor);
    }
}

// Animation 1 is a right-answer object, animation 2 a wrong-answer one. A restored answer
// is marked clicked (a click on it counts no more); only the right answer restored stands
// for the right answer clicked.
TEST(MostraAnimacao, RecordedClicksAreCountedAndARestoredAnswerIsMarked)
{
    struct Caso {
        const char* nome;
        std::vector<std::pair<uint8_t, int16_t>> feitos;
        int16_t nRegistrados;
        int16_t clicadas1;
        int16_t clicadas2;
    };
    const Caso casos[] = {
        {"the wrong answer restored", {{TipoObj::animacao, 2}, {TipoObj::imagem, 1}}, 0, 0, 1},
        {"the right answer restored", {{TipoObj::animacao, 1}}, 1, 1, 0},
        {"both restored", {{TipoObj::animacao, 2}, {TipoObj::animacao, 1}}, 1, 1, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Animacoes a;
        a.figura(QStringLiteral("a.bmp"), Qt::red);
        a.animacao(QStringLiteral("a.bmp")).funcao->registra = 2;
        a.animacao(QStringLiteral("a.bmp")).funcao->registra = 1;
        a.modelo.objProjetoAtual->grava_teste_detalhe = 1;
        a.feitos = c.feitos;
        a.mostra(1);
        a.mostra(2);
        EXPECT_EQ(a.modelo.nTotalRegistra, 1);
        EXPECT_EQ(a.modelo.nRegistrados, c.nRegistrados);
        EXPECT_EQ(a.modelo.atual.colAnimas->Item(1)->clicadas, c.clicadas1);
        EXPECT_EQ(a.modelo.atual.colAnimas->Item(2)->clicadas, c.clicadas2);
    }
}

TEST(MostraAnimacao, ATransparentAnimationIsDrawnAgainWithItsPicture)
{
    for (uint8_t clip : {0, 1}) {
        Animacoes a;
        a.figura(QStringLiteral("t.png"), Qt::blue, "PNG");
        a.modelo.objProjetoAtual->clipcontrols = clip;
        a.animacao(QStringLiteral("t.png")).fX->transparente = 1;
        LTanimacao& escondida = a.animacao(QStringLiteral("t.png"));
        escondida.fX->transparente = 1;
        escondida.visivelaoexecutar = 1;
        a.mostra(1);
        a.mostra(2);
        EXPECT_TRUE(a.c(1)->transparent());
        EXPECT_TRUE(a.visivel(1)) << int(clip);
        EXPECT_EQ(a.c(1)->fileName(), a.pasta.filePath("t.png"));
        EXPECT_EQ(a.c(1)->picture().pixelColor(0, 0), QColor(Qt::blue)) << int(clip);
        EXPECT_FALSE(a.visivel(2));
    }
}

TEST(MostraAnimacao, OnASequenceScreenTheNextObjectFollowsOnceAtOnceWhenItWillNotDrawElseWhenDrawn)
{
    enum Caso { Desenha, Invisivel, Escondida, AoExecutar, Falta, SemQuadros, Salto, Composta };
    struct Linha { Caso caso; const char* nome; int aoMostrar; bool visivel; };
    const Linha linhas[] = {
        {Desenha, "draws", 0, true},
        {Invisivel, "starts invisible", 1, false},
        {Escondida, "starts invisible (2)", 1, false},
        {AoExecutar, "shown on start: a hidden control reports at once", 1, false},
        {Falta, "missing file", 1, true},
        {SemQuadros, "no frame", 1, true},
        {Salto, "advance after a jump", 1, false},
        {Composta, "composed", 1, false},
    };
    for (const Linha& l : linhas) {
        SCOPED_TRACE(l.nome);
        Animacoes a;
        a.figura(QStringLiteral("a.bmp"), Qt::red);
        LTanimacao& d = a.animacao(l.caso == Falta ? QStringLiteral("falta.bmp")
                                   : l.caso == SemQuadros ? QString()
                                                          : QStringLiteral("a.bmp"));
        d.fX->efeito = 3;
        d.inicia_invisivel = l.caso == Invisivel ? 1 : l.caso == Escondida ? 2 : 0;
        d.visivelaoexecutar = l.caso == AoExecutar ? 1 : 0;
        if (l.caso == Salto) {
            d.funcao->avancar = 1;
            a.modelo.nModoNavegacao = 2;
        }
        if (l.caso == Composta)
            a.tela().converteanima = 1;
        a.tela().sequencia_objetos = 1;
        a.lSequenciaObjetos = true;
        a.mostra(1);
        controls::FxImage* c = a.c(1);
        EXPECT_EQ(a.tela().posi_sequencia_objetos, l.aoMostrar);
        EXPECT_EQ(a.visivel(1), l.visivel);
        if (l.caso == Desenha) {
            EXPECT_TRUE(c->notify());
            EXPECT_TRUE(c->fxEnabled());
        }
        // The drawing-finished event moves the sequence on once, and only when it still waits.
        emit c->drawingFinished();
        emit c->drawingFinished();
        EXPECT_EQ(a.tela().posi_sequencia_objetos, 1);
        EXPECT_FALSE(c->notify());
        if (l.caso == Desenha) {
            EXPECT_FALSE(c->fxEnabled());
        }
    }
}

TEST(MostraAnimacao, WithoutASequenceTheControlRaisesNoNotification)
{
    Animacoes a;
    a.figura(QStringLiteral("a.bmp"), Qt::red);
    a.animacao(QStringLiteral("a.bmp")).fX->efeito = 3;
    a.mostra(1);
    EXPECT_FALSE(a.c(1)->notify());
    EXPECT_TRUE(a.c(1)->fxEnabled());
    emit a.c(1)->drawingFinished();
    EXPECT_EQ(a.tela().posi_sequencia_objetos, 0);
}
