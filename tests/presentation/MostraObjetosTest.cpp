// Showing the objects of a screen: the walk from the end of the list, the kinds passed
// over, the steps after the showing and the stacking passes of transparent labels.
#include "ApresentacaoFixture.h"
#include "presentation/MostraObjetos.h"

#include "platform/controls/FxLabel.h"
#include "platform/forms/ControlArray.h"

#include "platform/paths/PathMapper.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QStringList kObjetos{"rotulo", "imagem", "texto", "browser", "efeito"};

} // namespace

TEST(MostraObjetos, WalksFromTheEndPassingOverKindsWithoutRoutineAndMissingIndexes)
{
    Apresentacao a;
    a.registraFixo(TipoObj::rotulo, "rotulo", 2);
    a.registraFixo(TipoObj::imagem, "imagem", 1);
    a.registraFixo(TipoObj::iebrowser, "browser", 1);
    a.entrada("rotulo", 1);
    a.entrada("imagem", 1);
    a.entrada("desconhecido", 1);   // kind 0
    a.entrada("iebrowser", 1);      // 0 without a browser
    a.entrada("imagem", 2);         // beyond the collection
    a.entrada("texto", 1);          // no show routine
    a.entrada("rotulo", 2);
    mostraObjetos(a.ctx, 1);
    EXPECT_EQ(a.mostrados(kObjetos), (QStringList{"rotulo 2", "imagem 1", "rotulo 1"}));

    // From a later start position only the entries from there to the end.
    a.chamadas.clear();
    mostraObjetos(a.ctx, 6);
    EXPECT_EQ(a.mostrados(kObjetos), QStringList{"rotulo 2"});

    // With a browser installed its entries are shown.
    Apresentacao b;
    b.ctx.lExisteIE = true;
    b.registraFixo(TipoObj::iebrowser, "browser", 1);
    b.entrada("iebrowser", 1);
    mostraObjetos(b.ctx, 1);
    EXPECT_EQ(b.mostrados(kObjetos), QStringList{"browser 1"});
}

TEST(MostraObjetos, TheStepsAfterTheShowingRunInOrderAlsoWithNothingToShow)
{
    Apresentacao a;
    a.modelo.objProjetoAtual->grava_teste_detalhe = 1;
    a.tela().filme_autoexec = QStringLiteral("  abertura.avi ");
    a.tela().programa_autoexec = QStringLiteral("calc.exe /x");
    a.tela().som_autoexec = 1;
    a.tela().som = QStringLiteral("tema.mp3");
    a.inicio.lFundoVisivel = true;
    mostraObjetos(a.ctx, 5);
    EXPECT_EQ(a.chamadas, (QStringList{"linhasLiga", "filmep", "programa calc.exe /x", "InicializaAnima",
                                       "InicializaAnimaObj", "SetFilmeMarcado 0", "foco", "espera 200",
                                       "TocaMp3 tema.mp3"}));
    EXPECT_FALSE(a.inicio.lFundoVisivel);
    EXPECT_EQ(a.janela->mnusom->caption(), QStringLiteral("Silêncio"));

    // On the way back: no film, program or sound; the rest still runs. A wave sound
    // plays without the pause.
    a.chamadas.clear();
    a.modelo.lRetornando = true;
    mostraObjetos(a.ctx, 1);
    EXPECT_EQ(a.chamadas, (QStringList{"linhasLiga", "InicializaAnima", "InicializaAnimaObj", "SetFilmeMarcado 0", "foco"}));
    a.chamadas.clear();
    a.modelo.lRetornando = false;
    a.modelo.objProjetoAtual->grava_teste_detalhe = 0;
    a.tela().filme_autoexec = QStringLiteral("   ");
    a.tela().programa_autoexec.clear();
    a.tela().som = QStringLiteral("tema.wav");
    mostraObjetos(a.ctx, 1);
    EXPECT_EQ(a.chamadas, (QStringList{"InicializaAnima", "InicializaAnimaObj", "SetFilmeMarcado 0", "foco", "TocaTego tema.wav"}));

    // The linking lines of a screen reached by a jump whose exercises are not evaluated.
    a.chamadas.clear();
    a.modelo.nModoNavegacao = 2;
    a.tela().som_autoexec = 0;
    mostraObjetos(a.ctx, 1);
    EXPECT_EQ(a.chamadas.value(0), QStringLiteral("linhasLiga"));
}

TEST(MostraObjetos, FilmTimersStartOnAScreenWithoutSequenceAndTheBackgroundFlagFollowsTheScreen)
{
    Apresentacao a;
    controle& j = *a.janela;
    a.modelo.atual.colFilmesTela->AddObj(std::make_shared<LTfilme_tela>());
    a.modelo.atual.colFilmesTela->AddObj(std::make_shared<LTfilme_tela>());
    j.timer_filme.Load(1);
    j.timer_filme.Load(2);
    a.tela().sequencia_objetos = 1;
    mostraObjetos(a.ctx, 1);
    EXPECT_FALSE(j.timer_filme[1]->enabled());
    a.tela().sequencia_objetos = 0;
    a.tela().converteanima = 1;
    mostraObjetos(a.ctx, 1);
    EXPECT_TRUE(j.timer_filme[1]->enabled());
    EXPECT_TRUE(j.timer_filme[2]->enabled());
    EXPECT_TRUE(j.lGeraFundo);
}

namespace {

// Labels, pictures and the arrays of the kinds that come with later steps (films on the
// screen, effect pictures, animations), registered with the window by name.
struct Pilha {
    Apresentacao a;
    forms::ControlArray<QWidget> filme{"filme_tela", a.janela->picCorpo};
    forms::ControlArray<QWidget> efeito{"imagem_efeito", a.janela->picCorpo};
    forms::ControlArray<QWidget> anima{"anima", a.janela->picCorpo};

    Pilha()
    {
        a.janela->registraControles(filme);
        a.janela->registraControles(efeito);
        a.janela->registraControles(anima);
    }

    controls::FxLabel* rotulo(QRect r, bool transparente = true, const QString& letra = QString())
    {
        auto d = std::make_shared<LTrotulo>();
        d->imagem_letra = letra;
        a.modelo.atual.colRotulos->AddObj(d);
        controls::FxLabel* c = a.janela->rotulo.Load(a.modelo.atual.colRotulos->Count());
        c->setGeometry(r);
        c->setTransparent(transparente);
        return c;
    }
    QWidget* imagem(QRect r)
    {
        a.modelo.atual.colImagens->AddObj(std::make_shared<LTimagem>());
        controls::FxImage* c = a.janela->imagem.Load(a.modelo.atual.colImagens->Count());
        c->setGeometry(r);
        return c;
    }
    template <class C, class D>
    QWidget* outro(forms::ControlArray<QWidget>& array, C& colecao, QRect r)
    {
        colecao.AddObj(std::make_shared<D>());
        QWidget* c = array.Load(colecao.Count());
        c->setGeometry(r);
        return c;
    }
    QWidget* filmeTela(QRect r) { return outro<ColFilmesTela, LTfilme_tela>(filme, *a.modelo.atual.colFilmesTela, r); }
    QWidget* imagemEfeito(QRect r) { return outro<ColImagensEfeitos, LTimagem_efeito>(efeito, *a.modelo.atual.colImagensEfeitos, r); }
    QWidget* animacao(QRect r) { return outro<ColAnimas, LTanimacao>(anima, *a.modelo.atual.colAnimas, r); }

    // The stacking order of the given controls, lowest first.
    QList<QWidget*> ordem(const QList<QWidget*>& controles) const
    {
        QList<QWidget*> r;
        for (QObject* filho : a.janela->picCorpo->children())
            if (auto* w = qobject_cast<QWidget*>(filho); w && controles.contains(w))
                r << w;
        return r;
    }
};

const QRect kQuadro(10, 10, 200, 100);
const QRect kDentro(20, 20, 50, 50);

} // namespace

TEST(MostraObjetos, ATransparentLabelRaisesOnlyTheFirstFilmItFrames)
{
    Pilha p;
    QWidget* rotulo = p.rotulo(kQuadro);
    QWidget* f1 = p.filmeTela(kDentro);
    QWidget* f2 = p.filmeTela(kDentro);
    rotulo->raise(); // the label lies on top as the walk left it
    empilhaRotulosPrimeiraPassagem(p.a.ctx);
    EXPECT_EQ(p.ordem({rotulo, f1, f2}), (QList<QWidget*>{f2, rotulo, f1}));
}

TEST(MostraObjetos, ALabelFramingPicturesIsRaisedAndAFramedAnimationAboveIt)
{
    {
        // An effect picture and an animation: the label is raised, then the animation.
        Pilha p;
        QWidget* anima = p.animacao(kDentro);
        QWidget* efeito = p.imagemEfeito(kDentro);
        QWidget* rotulo = p.rotulo(kQuadro);
        rotulo->lower();
        efeito->raise();
        empilhaRotulosPrimeiraPassagem(p.a.ctx);
        EXPECT_EQ(p.ordem({rotulo, efeito, anima}), (QList<QWidget*>{efeito, rotulo, anima}));
    }
    {
        // A plain picture and an animation: the label is raised, the animation stays.
        Pilha p;
        QWidget* anima = p.animacao(kDentro);
        QWidget* imagem = p.imagem(kDentro);
        QWidget* rotulo = p.rotulo(kQuadro);
        rotulo->lower();
        imagem->raise();
        empilhaRotulosPrimeiraPassagem(p.a.ctx);
        EXPECT_EQ(p.ordem({rotulo, imagem, anima}), (QList<QWidget*>{anima, imagem, rotulo}));
    }
    {
        // Opaque labels and labels with a letter picture take no part.
        Pilha p;
        QWidget* imagem = p.imagem(kDentro);
        QWidget* opaco = p.rotulo(kQuadro, false);
        QWidget* letra = p.rotulo(kQuadro, true, QStringLiteral("abc.bmp"));
        opaco->lower();
        letra->lower();
        imagem->raise();
        empilhaRotulosPrimeiraPassagem(p.a.ctx);
        EXPECT_EQ(p.ordem({imagem, opaco, letra}).last(), imagem);
    }
}

TEST(MostraObjetos, TransparentLabelsSendTheLabelsTheyFrameToTheBack)
{
    {
        // The same rectangle: label 2 goes back first, then label 1, which ends lowest.
        Pilha p;
        QWidget* r1 = p.rotulo(kQuadro);
        QWidget* r2 = p.rotulo(kQuadro);
        QWidget* imagem = p.imagem(kDentro);
        empilhaRotulosSegundaPassagem(p.a.ctx);
        EXPECT_EQ(p.ordem({r1, r2, imagem}), (QList<QWidget*>{r1, r2, imagem}));
        r1->raise();
        empilhaRotulosSegundaPassagem(p.a.ctx);
        EXPECT_EQ(p.ordem({r1, r2, imagem}), (QList<QWidget*>{r1, r2, imagem}));
    }
    {
        // A label with a letter picture takes part in this pass; an opaque one does not
        // send anything back.
        Pilha p;
        QWidget* pequeno = p.rotulo(kDentro, false);
        QWidget* letra = p.rotulo(kQuadro, true, QStringLiteral("letras.bmp"));
        pequeno->raise();
        empilhaRotulosSegundaPassagem(p.a.ctx);
        EXPECT_EQ(p.ordem({pequeno, letra}), (QList<QWidget*>{pequeno, letra}));
    }
}

TEST(MostraObjetos, TheScreensProgramRunsOnlyFromThePlayersFolder)
{
    QTemporaryDir raiz;
    ASSERT_TRUE(raiz.isValid());
    const QString pasta = raiz.filePath("player/");
    const QString registro = raiz.filePath("execucoes.txt");
    const QByteArray anota = "echo \"$0 $*\" >> '" + registro.toUtf8() + "'\n";
    ASSERT_TRUE(testfiles::writeScript(pasta + "dentro.sh", anota));
    ASSERT_TRUE(testfiles::writeScript(raiz.filePath("fora.sh"), anota));
    const paths::PathMapper mapa(pasta);

    QString foraWindows = raiz.filePath("fora.sh");
    foraWindows.replace('/', '\\');
    for (const QString& recusado : {QStringLiteral("..\\fora.sh -a"), "C:" + foraWindows, raiz.filePath("fora.sh")})
        EXPECT_FALSE(executaProgramaAutoexec(recusado, mapa)) << recusado.toStdString();

    ASSERT_TRUE(executaProgramaAutoexec(QStringLiteral("dentro.sh -x \"a b\""), mapa));
    // The script writes its line while the test waits: wait for the whole line.
    const QString esperado = pasta + "dentro.sh -x a b";
    EXPECT_TRUE(QTest::qWaitFor([&] { return testfiles::readText(registro) == esperado; }, 20000))
        << testfiles::readText(registro).toStdString();
}
