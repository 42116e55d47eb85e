// Pictures, effect pictures, labels, rich texts, lines, rectangles and message buttons on the
// window: the mapping from
// descriptor to control, the missing-file picture, the effect rule and the sequence.
#include "ApresentacaoFixture.h"
#include "presentation/MostraMidia.h"
#include "GeradorDemo.h"
#include "model/Gifs.h"
#include "presentation/Sequencia.h"

#include "platform/controls/LimitesTexto.h"
#include "platform/forms/Tag.h"
#include "platform/paths/PathMapper.h"
#include "support/MensagensGravadas.h"

#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

struct Midia : Apresentacao {
    QTemporaryDir pasta;
    paths::PathMapper mapa{pasta.path()};
    Midia()
    {
        ctx.mapa = &mapa;
        registraMostraMidia(ctx);
    }
    void imagem(const QString& arquivo, int32_t x, int32_t y, uint8_t invisivel = 0)
    {
        ColImagens::Campos c;
        c.nIndice = modelo.atual.colImagens->Count() + 1;
        c.nX = x; c.nY = y; c.largura = 1500; c.altura = 750;
        c.arquivo = arquivo;
        c.inicia_invisivel = invisivel;
        c.fAtiva = std::make_shared<ObjAtiva>();
        c.objRot = std::make_shared<ObjRotuloMovel>();
        modelo.atual.colImagens->AddNew(c);
    }
    LTrotulo& rotulo(const QString& texto, int16_t efeito)
    {
        ColRotulos::Campos c;
        c.nIndice = modelo.atual.colRotulos->Count() + 1;
        c.nX = 300; c.nY = 150; c.largura = 3000; c.altura = 600;
        c.rotulo = texto;
        c.objClCmd = std::make_shared<RoboSensor>();
        c.fAtiva = std::make_shared<ObjAtiva>();
        c.objRot = std::make_shared<ObjRotuloMovel>();
        c.efeitoFx = std::make_shared<PropriedadesFx>();
        c.efeitoFx->efeito = efeito;
        modelo.atual.colRotulos->AddNew(c);
        return *modelo.atual.colRotulos->Item(modelo.atual.colRotulos->Count());
    }
    LTimagem_efeito& imagemEfeito(const QString& arquivo, int16_t efeito = 0, uint8_t invisivel = 0)
    {
        ColImagensEfeitos::Campos c;
        c.nIndice = modelo.atual.colImagensEfeitos->Count() + 1;
        c.nX = 150; c.nY = 150; c.largura = 1500; c.altura = 750;
        c.arquivo = arquivo;
        c.inicia_invisivel = invisivel;
        c.fAtiva = std::make_shared<ObjAtiva>();
        c.objRot = std::make_shared<ObjRotuloMovel>();
        c.efeitoFx = std::make_shared<PropriedadesFx>();
        c.efeitoFx->efeito = efeito;
        modelo.atual.colImagensEfeitos->AddNew(c);
        return *modelo.atual.colImagensEfeitos->Item(modelo.atual.colImagensEfeitos->Count());
    }
    // A 4 x 4 picture of one colour, written in the given format under any name.
    void figura(const QString& nome, Qt::GlobalColor cor, const char* formato = "BMP")
    {
        QImage f(4, 4, QImage::Format_RGB32);
        f.fill(cor);
        ASSERT_TRUE(f.save(pasta.filePath(nome), formato));
    }
    // A GIF of `n` frames of 8 x 8, frame q filled with colour q of the palette.
    void gif(const QString& nome, int n)
    {
        const QList<QRgb> paleta = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};
        std::vector<QImage> quadros;
        for (int q = 0; q < n; ++q) {
            QImage f(8, 8, QImage::Format_RGB32);
            f.fill(paleta[q]);
            quadros.push_back(f);
        }
        QFile f(pasta.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(EscreveGif(paleta, quadros, 5));
    }
    void animada(const QString& arquivo, uint8_t invisivel = 0)
    {
        ColGifs::Campos c;
        c.nIndice = modelo.atual.colGifs->Count() + 1;
        c.nX = 300; c.nY = 300; c.largura = 1800; c.altura = 1800;
        c.arquivo = arquivo;
        c.inicia_invisivel = invisivel;
        c.autoexecutar = 0;
        c.fAtiva = std::make_shared<ObjAtiva>();
        c.objRot = std::make_shared<ObjRotuloMovel>();
        modelo.atual.colGifs->AddNew(c);
    }
    const RotinaMostra& rotina(uint8_t tipo) { return *ctx.rotinas.rotina(tipo); }
};

} // namespace

TEST(MostraMidia, APictureIsPlacedInTwipsFilledAndTaggedAndAMissingFileShowsTheMissingPicture)
{
    Midia a;
    QImage verde(4, 4, QImage::Format_RGB32);
    verde.fill(Qt::green);
    ASSERT_TRUE(verde.save(a.pasta.filePath("foto.png")));
    a.imagem(QStringLiteral("foto.png"), 1500, 300);
    a.imagem(QStringLiteral("sumiu.png"), 0, 0);
    a.imagem(QStringLiteral("x"), 0, 0, 1);
    for (int16_t i = 1; i <= 3; ++i)
        a.rotina(TipoObj::imagem).mostra(i);
    controls::FxImage* c = a.janela->imagem[1];
    EXPECT_EQ(c->geometry(), QRect(100, 20, 100, 50));
    EXPECT_EQ(c->picture().pixelColor(0, 0), QColor(Qt::green));
    EXPECT_EQ(forms::tag(c), QStringLiteral("imagem"));
    EXPECT_TRUE(c->isVisibleTo(a.janela->picCorpo));
    EXPECT_EQ(a.janela->imagem[2]->picture(), a.janela->Image1->picture());
    // A one-character name keeps the template's picture; inicia_invisivel keeps it hidden.
    EXPECT_EQ(a.janela->imagem[3]->picture(), a.janela->imagem[0]->picture());
    EXPECT_FALSE(a.janela->imagem[3]->isVisibleTo(a.janela->picCorpo));
    EXPECT_EQ(a.rotina(TipoObj::imagem).conta(a.modelo.atual), 3);
}

TEST(MostraMidia, ALabelTakesItsTextColoursTransparencyAndEffectAndNotifiesTheSequence)
{
    Midia a;
    LTrotulo& d = a.rotulo(QStringLiteral("Olá"), 3);
    d.cor = 0x0000FF;       // red
    d.cor_fundo = 0xFF0000; // blue
    d.estilo_fundo = 2;
    d.fX->transparente = 1;
    d.robo_tempo = 120;     // above 65,535 ms: refused, the sensor never polls
    a.tela().sequencia_objetos = 1;
    a.lSequenciaObjetos = true;
    int64_t agora = 0;
    a.rotina(TipoObj::rotulo).mostra(1);
    controls::FxLabel* c = a.janela->rotulo[1];
    c->animador().setRelogio([&agora] { return agora; });
    EXPECT_EQ(c->caption(), QStringLiteral("Olá"));
    EXPECT_EQ(c->geometry(), QRect(20, 10, 200, 40));
    EXPECT_EQ(c->foreColor(), QColor(Qt::red));
    EXPECT_EQ(c->backColor(), QColor(Qt::blue));
    EXPECT_EQ(c->backStyle(), 1);
    EXPECT_TRUE(c->isTransparent());
    EXPECT_TRUE(c->fxEnabled());
    EXPECT_EQ(c->effect(), 3);
    EXPECT_TRUE(c->notify());
    EXPECT_EQ(a.janela->TimerSensor[1]->interval(), 0);
    EXPECT_EQ(forms::tag(c), QStringLiteral("rotulo"));

    // The transition runs on the injected clock; its end switches the effect off and moves
    // the sequence on (past the end of an empty list).
    a.janela->show();
    c->animador().start(controls::transicaoDoEfeito(3), 500);
    c->animador().atualiza();
    EXPECT_TRUE(c->animador().ativo());
    agora = 500;
    c->animador().atualiza();
    EXPECT_FALSE(c->animador().ativo());
    EXPECT_FALSE(c->fxEnabled());
    EXPECT_EQ(c->effect(), 0);
    EXPECT_FALSE(c->notify());
    EXPECT_EQ(a.tela().posi_sequencia_objetos, 1);
}

TEST(MostraMidia, EffectRuleOfBareAndOtherLabelsOnTheWayBack)
{
    struct Caso { QString texto; int16_t efeito; bool retornando; uint8_t sequencia; bool fx; };
    const Caso casos[] = {
        {"", 2, false, 0, true}, {"", 2, true, 0, false}, {"", 0, false, 0, false},
        {"a", 0, false, 0, true}, {"a", 4, true, 0, false}, {"a", 4, true, 1, true},
    };
    for (const Caso& k : casos) {
        Midia a;
        a.rotulo(k.texto, k.efeito);
        a.modelo.lRetornando = k.retornando;
        a.tela().sequencia_objetos = k.sequencia;
        a.rotina(TipoObj::rotulo).mostra(1);
        EXPECT_EQ(a.janela->rotulo[1]->fxEnabled(), k.fx) << k.texto.toStdString() << k.efeito << k.retornando;
    }
    EXPECT_EQ(controls::transicaoDoEfeito(1), controls::transicaoDoEfeito(8));
    EXPECT_EQ(controls::transicaoDoEfeito(0), controls::Transicao::Nenhuma);
}

// A label polls its sensor only with an interval: without one it gets no sensor timer at
// all, and the window's clearing passes over the timers that were never loaded.
TEST(MostraMidia, OnlyALabelWithASensorIntervalHasASensorTimer)
{
    struct Caso { int32_t robo_tempo; bool temTimer; int intervalo; };
    const Caso casos[] = {
        {0, false, 0}, {-5, false, 0}, {2, true, 2000}, {65, true, 65000},
        {120, true, 0}, // above 65,535 ms: refused, the timer stays idle
    };
    Midia a;
    for (const Caso& k : casos)
        a.rotulo(QStringLiteral("sensor"), 0).robo_tempo = k.robo_tempo;
    for (int n = 1; n <= int(std::size(casos)); ++n)
        a.rotina(TipoObj::rotulo).mostra(int16_t(n));
    for (int n = 1; n <= int(std::size(casos)); ++n) {
        const Caso& k = casos[n - 1];
        SCOPED_TRACE(k.robo_tempo);
        ASSERT_TRUE(a.janela->rotulo.IsLoaded(n));
        ASSERT_EQ(a.janela->TimerSensor.IsLoaded(n), k.temTimer);
        if (k.temTimer) {
            EXPECT_EQ(a.janela->TimerSensor[n]->interval(), k.intervalo);
        }
    }
    for (int n = 1; n <= int(std::size(casos)); ++n)
        EXPECT_NO_THROW(static_cast<JanelaTela&>(*a.janela).descarregaSensor(n)) << n;
    EXPECT_EQ(a.janela->TimerSensor.loadedIndices(), std::vector<int>{0});
}

TEST(MostraMidia, LinesRectanglesAndMessageButtons)
{
    Midia a;
    ColLinhas::Campos l;
    l.nIndice = 1; l.X1 = 150; l.Y1 = 150; l.X2 = 1500; l.Y2 = 150; l.estilo = 2; l.espessura = 3; l.cor = 0x00FF00;
    a.modelo.atual.colLinhas->AddNew(l);
    ColRetangulos::Campos r;
    r.nIndice = 1; r.nX = 0; r.nY = 0; r.largura = 1500; r.altura = 1500; r.estilo = 1; r.espessura = 2; r.cor = 0xFF;
    a.modelo.atual.colRetangulos->AddNew(r);
    ColMensagens::Campos m;
    m.nIndice = 1; m.nX = 150; m.nY = 150; m.largura = 1500; m.altura = 600; m.titulo = ""; m.fonte = "DejaVu Sans";
    m.tamanho = 10; m.imagem = "HTTP://exemplo/x.png";
    a.modelo.atual.colMensagens->AddNew(m);
    a.tela().paletas = 1;
    a.rotina(TipoObj::linha).mostra(1);
    a.rotina(TipoObj::retangulo).mostra(1);
    a.rotina(TipoObj::mensagem).mostra(1);
    forms::Line* linha = a.janela->linha[1];
    EXPECT_EQ(QPoint(linha->x1(), linha->y1()), QPoint(10, 10));
    EXPECT_EQ(QPoint(linha->x2(), linha->y2()), QPoint(100, 10));
    EXPECT_EQ(linha->borderStyle(), 2);
    EXPECT_EQ(linha->borderWidth(), 3);
    EXPECT_EQ(linha->borderColor(), QColor(Qt::green));
    forms::Shape* ret = a.janela->retangulo[1];
    EXPECT_EQ(ret->geometry(), QRect(0, 0, 100, 100));
    EXPECT_EQ(ret->fillStyle(), 1);
    EXPECT_EQ(ret->backColor(), QColor(Qt::red));
    EXPECT_EQ(ret->borderColor(), QColor(Qt::black));
    controls::BotaoGrafico* b = a.janela->Mensagem[1];
    EXPECT_EQ(b->text(), QString());  // not "Mensagem"
    EXPECT_EQ(b->picture(), a.janela->Mensagem[0]->picture());
    EXPECT_TRUE(b->isVisibleTo(a.janela->picCorpo));
    EXPECT_EQ(forms::tag(b), QStringLiteral("mensagem"));
}

TEST(MostraMidia, EffectPictureLoadsBitmapsAndNumericNamesItselfAndHandsOtherFilesToTheControl)
{
    struct Caso { QString nome; bool pelaJanela; };
    const Caso casos[] = {
        {"a.bmp", true}, {"b.BMP", true}, {"c.Bmp", true}, {"d.001", true}, {"semponto", true},
        {"f.jpg", false}, {"g.0", false}, {"h.png", false},
    };
    Midia a;
    for (const Caso& k : casos) {
        a.figura(k.nome, Qt::green, k.nome.endsWith("jpg") ? "JPG" : k.nome.endsWith("png") ? "PNG" : "BMP");
        a.imagemEfeito(k.nome);
    }
    a.imagemEfeito(QStringLiteral("falta.bmp"));
    a.imagemEfeito(QStringLiteral("x"));
    for (int16_t i = 1; i <= a.modelo.atual.colImagensEfeitos->Count(); ++i)
        a.rotina(TipoObj::imagem_efeito).mostra(i);
    for (int i = 0; i < int(std::size(casos)); ++i) {
        controls::FxImage* c = a.janela->imagem_efeito[i + 1];
        const QString nome = casos[i].nome;
        EXPECT_EQ(c->fileName().isEmpty(), casos[i].pelaJanela) << nome.toStdString();
        if (!casos[i].pelaJanela) {
            EXPECT_EQ(c->fileName(), a.pasta.filePath(nome)) << nome.toStdString();
        }
        EXPECT_EQ(c->picture().pixelColor(1, 1).green(), 255) << nome.toStdString();
        EXPECT_EQ(forms::tag(c), QStringLiteral("imagem_efeito"));
        EXPECT_TRUE(c->isVisibleTo(a.janela->picCorpo));
    }
    EXPECT_EQ(a.janela->imagem_efeito[1]->geometry(), QRect(10, 10, 100, 50));
    // A missing file and a name of one character show the missing-file picture.
    EXPECT_EQ(a.janela->imagem_efeito[9]->picture(), a.janela->Image1->picture());
    EXPECT_EQ(a.janela->imagem_efeito[10]->picture(), a.janela->Image1->picture());
    EXPECT_EQ(a.modelo.sTipoObjAtual, QStringLiteral("imagem_efeito"));
    EXPECT_EQ(a.rotina(TipoObj::imagem_efeito).conta(a.modelo.atual), 10);
    EXPECT_NE(a.janela->controleObjeto(QStringLiteral("imagem_efeito"), 1), nullptr);
}

TEST(MostraMidia, EffectPictureTransitionOnlyWithAnEffectAndNotOnTheWayBack)
{
    struct Caso { int16_t efeito; bool retornando; uint8_t sequencia; bool fx; };
    const Caso casos[] = {
        {0, false, 0, false}, {0, false, 1, false}, {5, false, 0, true},
        {5, true, 0, false}, {5, true, 1, false}, {5, false, 1, true},
    };
    for (const Caso& k : casos) {
        Midia a;
        a.figura(QStringLiteral("f.bmp"), Qt::red);
        a.imagemEfeito(QStringLiteral("f.bmp"), k.efeito);
        a.modelo.lRetornando = k.retornando;
        a.tela().sequencia_objetos = k.sequencia;
        a.rotina(TipoObj::imagem_efeito).mostra(1);
        controls::FxImage* c = a.janela->imagem_efeito[1];
        EXPECT_EQ(c->fxEnabled(), k.fx) << k.efeito << k.retornando << int(k.sequencia);
        if (k.fx) {
            EXPECT_EQ(c->effect(), 5);
        }
        EXPECT_EQ(c->notify(), k.sequencia == 1);
    }
}

TEST(MostraMidia, EffectPictureHandsTheSequenceOnOnceAtOnceWhenItWillNotDrawElseWhenDrawn)
{
    enum Caso { Desenha, Invisivel, Escondida, Falta, Salto };
    struct Linha { Caso caso; int aoMostrar; bool visivel; };
    const Linha linhas[] = {
        {Desenha, 0, true}, {Invisivel, 1, false}, {Escondida, 1, false}, {Falta, 1, true}, {Salto, 1, false},
    };
    for (const Linha& l : linhas) {
        Midia a;
        a.figura(QStringLiteral("f.bmp"), Qt::red);
        LTimagem_efeito& d = a.imagemEfeito(l.caso == Falta ? QStringLiteral("falta.bmp") : QStringLiteral("f.bmp"), 3,
                                            l.caso == Invisivel ? 1 : l.caso == Escondida ? 2 : 0);
        if (l.caso == Salto) {
            d.funcao->avancar = 1;
            a.modelo.nModoNavegacao = 2;
        }
        a.tela().sequencia_objetos = 1;
        a.lSequenciaObjetos = true;
        a.rotina(TipoObj::imagem_efeito).mostra(1);
        controls::FxImage* c = a.janela->imagem_efeito[1];
        EXPECT_EQ(a.tela().posi_sequencia_objetos, l.aoMostrar) << int(l.caso);
        EXPECT_EQ(c->isVisibleTo(a.janela->picCorpo), l.visivel) << int(l.caso);
        // The drawing-finished event moves the sequence on once, and only when it still waits.
        emit c->drawingFinished();
        emit c->drawingFinished();
        EXPECT_EQ(a.tela().posi_sequencia_objetos, 1) << int(l.caso);
        EXPECT_FALSE(c->notify());
        if (l.caso == Desenha || l.caso == Escondida) {
            EXPECT_FALSE(c->fxEnabled());
        }
    }
}

TEST(MostraMidia, EffectPictureTransparencyRedrawKeepsThePictureAndLeavesHiddenOnesAlone)
{
    for (uint8_t clip : {0, 1}) {
        Midia a;
        a.figura(QStringLiteral("t.png"), Qt::blue, "PNG");
        a.modelo.objProjetoAtual->clipcontrols = clip;
        a.imagemEfeito(QStringLiteral("t.png")).fX->transparente = 1;
        a.imagemEfeito(QStringLiteral("t.png"), 0, 1).fX->transparente = 1;
        LTimagem_efeito& salto = a.imagemEfeito(QStringLiteral("t.png"));
        salto.fX->transparente = 1;
        salto.funcao->avancar = 1;
        a.modelo.nModoNavegacao = 2;
        for (int16_t i = 1; i <= 3; ++i)
            a.rotina(TipoObj::imagem_efeito).mostra(i);
        controls::FxImage* c = a.janela->imagem_efeito[1];
        EXPECT_TRUE(c->transparent());
        EXPECT_TRUE(c->isVisibleTo(a.janela->picCorpo)) << int(clip);
        EXPECT_EQ(c->fileName(), a.pasta.filePath("t.png"));
        EXPECT_EQ(c->picture().pixelColor(0, 0), QColor(Qt::blue)) << int(clip);
        EXPECT_FALSE(a.janela->imagem_efeito[2]->isVisibleTo(a.janela->picCorpo));
        EXPECT_FALSE(a.janela->imagem_efeito[3]->isVisibleTo(a.janela->picCorpo));
    }
}

TEST(MostraMidia, AnimatedPicturesPlayWhenVisibleEvenWithoutAutoexecutarAndHiddenOnesWait)
{
    Midia a;
    a.gif(QStringLiteral("um.gif"), 1);
    a.gif(QStringLiteral("tres.gif"), 3);
    a.animada(QStringLiteral("um.gif"));
    a.animada(QStringLiteral("tres.gif"));
    a.animada(QStringLiteral("tres.gif"), 1);
    a.animada(QStringLiteral("falta.gif"));
    a.animada(QString());
    for (int16_t i = 1; i <= 5; ++i)
        a.rotina(TipoObj::anigif).mostra(i);
    auto* um = a.janela->AniGif[1];
    auto* tres = a.janela->AniGif[2];
    EXPECT_EQ(um->quadros(), 1);
    EXPECT_EQ(tres->quadros(), 3);
    EXPECT_EQ(um->quadroAtual().pixelColor(2, 2), QColor(255, 0, 0));
    EXPECT_EQ(tres->animatedGif(), a.pasta.filePath("tres.gif"));
    EXPECT_TRUE(tres->tocando());
    EXPECT_TRUE(tres->isVisibleTo(a.janela->picCorpo));
    EXPECT_EQ(tres->geometry(), QRect(20, 20, 120, 120));
    // The many-frame picture moves on to its next frames by itself.
    EXPECT_TRUE(QTest::qWaitFor([tres] { return tres->quadroAtual().pixelColor(2, 2) != QColor(255, 0, 0); }, 10000));
    auto* escondida = a.janela->AniGif[3];
    EXPECT_FALSE(escondida->isVisibleTo(a.janela->picCorpo));
    EXPECT_FALSE(escondida->tocando());
    EXPECT_EQ(escondida->quadros(), 3);
    // A missing file and an empty name leave the control empty, placed, shown and tagged.
    for (int16_t i : {4, 5}) {
        auto* vazia = a.janela->AniGif[i];
        EXPECT_TRUE(vazia->quadroAtual().isNull());
        EXPECT_TRUE(vazia->isVisibleTo(a.janela->picCorpo));
        EXPECT_EQ(vazia->geometry(), QRect(20, 20, 120, 120));
    }
    for (int16_t i = 1; i <= 5; ++i)
        EXPECT_EQ(forms::tag(a.janela->AniGif[i]), QStringLiteral("anigif"));
    EXPECT_EQ(a.modelo.sTipoObjAtual, QStringLiteral("anigif"));
}

namespace {

struct Textos : Midia {
    LTtexto& texto(const QString& arquivo, int16_t formato, const QString& digitado = QString())
    {
        ColTextos::Campos c;
        c.nIndice = modelo.atual.colTextos->Count() + 1;
        c.nX = 150; c.nY = 300; c.largura = 1500; c.altura = 750;
        c.arquivo = arquivo;
        c.tipotexto = formato;
        c.estilofundo = 1;
        c.cor_fundo = 0x00FFFF; // yellow
        modelo.atual.colTextos->AddNew(c);
        LTtexto& t = *modelo.atual.colTextos->Item(modelo.atual.colTextos->Count());
        t.Texto = digitado;
        return t;
    }
    void arquivo(const QString& nome, const QByteArray& dados)
    {
        QFile f(pasta.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dados);
    }
    controls::TextoRico* mostra(int16_t n)
    {
        rotina(TipoObj::texto).mostra(n);
        return janela->Texto[n];
    }
};

const QByteArray kHtmlComLigacao = "<html><body>veja <a href=\"t01.LTTROVO\">a tela</a></body></html>";

bool ligacaoAzul(const QTextDocument& doc)
{
    const QTextCharFormat f = doc.find(QStringLiteral("a tela")).charFormat();
    return f.foreground().color() == QColor(0, 0, 255) && f.fontUnderline();
}

} // namespace

TEST(MostraTexto, AFileIsReadInItsFormatPlacedTaggedAndHtmlLinksAreColoured)
{
    Textos a;
    a.arquivo("pagina.HtMl", kHtmlComLigacao);
    a.arquivo("pagina.txt", "<a href=\"x\">a tela</a> caf\xE9");
    a.texto(a.pasta.filePath("pagina.HtMl"), 4);
    a.texto(a.pasta.filePath("pagina.txt"), 2);
    controls::TextoRico* html = a.mostra(1);
    EXPECT_EQ(html->toPlainText(), QStringLiteral("veja a tela"));
    EXPECT_TRUE(ligacaoAzul(*html->document()));
    EXPECT_EQ(html->geometry(), QRect(10, 20, 100, 50));
    EXPECT_TRUE(html->isVisibleTo(a.janela->picCorpo));
    EXPECT_EQ(forms::tag(html), QStringLiteral("texto"));
    EXPECT_EQ(a.modelo.sTipoObjAtual, QStringLiteral("texto"));
    EXPECT_EQ(html->palette().color(QPalette::Base), QColor(Qt::yellow));
    // The page is 100 twips narrower than the object.
    EXPECT_EQ(html->pageWidth(), a.janela->twips().toPixels(1400));
    EXPECT_EQ(html->pageHeight(), a.janela->twips().toPixels(650));
    controls::TextoRico* simples = a.mostra(2);
    EXPECT_EQ(simples->toPlainText(), QStringLiteral("<a href=\"x\">a tela</a> café"));
    EXPECT_FALSE(simples->document()->find(QStringLiteral("a tela")).charFormat().fontUnderline());
}

// A screen of texts that each held Qt's layout for ever (a word of 256 KiB, HTML texts of
// 600 KB without a break, an RTF text at the largest spacing, a typed text in a size of
// millions of points) is shown and painted while the window waits a few tenths of a second,
// each text within the share of the screen's bounds the texts before it left.
TEST(MostraTexto, AScreenOfHostileTextsShowsAtOnce)
{
    Textos a;
    a.arquivo("palavra.txt", QByteArray(256 * 1024, 'x'));
    a.arquivo("linha.htm", "<html><body>" + QByteArray(600 * 1000, 'x') + "</body></html>");
    a.arquivo("espaco.rtf", "{\\rtf1 " + QByteArray("\\pard\\sb31680\\sa31680\\sl31680 x\\par ").repeated(10000) + "}");
    a.texto(a.pasta.filePath("palavra.txt"), 2);
    for (int i = 0; i < 3; ++i)
        a.texto(a.pasta.filePath("linha.htm"), 4);
    a.texto(a.pasta.filePath("espaco.rtf"), 5);
    a.texto(QString(), 2, QString(300000, QLatin1Char('x'))).tamanho = 3000000;
    a.janela->show();
    QElapsedTimer relogio;
    relogio.start();
    for (int16_t n = 1; n <= 6; ++n)
        a.mostra(n);
    (void)a.janela->grab();
    // A few tenths of a second on an idle machine, under a second and a half with every
    // core busy.
    EXPECT_LT(relogio.elapsed(), 4000);
    // The texts of one screen take the bounds of one text in all: the word (half of them)
    // and the first half of the first line; the texts after them are left empty.
    for (int16_t n = 1; n <= 6; ++n) {
        controls::TextoRico* c = a.janela->Texto[n];
        EXPECT_EQ(c->toPlainText().startsWith(QLatin1Char('x')), n <= 2) << n;
        EXPECT_LT(c->document()->size().height(), 8388607) << n;
    }
    EXPECT_LT(a.janela->Texto[2]->toPlainText().size(), controls::kCaracteresMaximos);
}

// A typed text replaces the file's content, takes its one font, size and colour, and its
// links are not coloured.
TEST(MostraTexto, ATypedTextReplacesTheFileInItsFontSizeAndColour)
{
    Textos a;
    a.arquivo("pagina.htm", kHtmlComLigacao);
    LTtexto& t = a.texto(a.pasta.filePath("pagina.htm"), 4, QStringLiteral("Texto digitado"));
    t.fonte = QStringLiteral("DejaVu Sans");
    t.tamanho = 14;
    t.cor = 0xFF0000; // blue
    controls::TextoRico* c = a.mostra(1);
    EXPECT_EQ(c->toPlainText(), QStringLiteral("Texto digitado"));
    const QTextCharFormat f = c->document()->find(QStringLiteral("digitado")).charFormat();
    EXPECT_EQ(f.fontFamilies().toStringList(), QStringList{QStringLiteral("DejaVu Sans")});
    EXPECT_EQ(f.fontPointSize(), 14);
    EXPECT_EQ(f.foreground().color(), QColor(Qt::blue));
}

// Background styles, scroll bars with the right margin, and a hidden start.
TEST(MostraTexto, BackgroundScrollBarsMarginAndHiddenStart)
{
    const struct { int16_t estilo; int16_t barras; uint8_t invisivel; bool amarelo; bool transparente; bool margem; } casos[] = {
        {1, 0, 0, true, false, false},
        {0, 1, 0, false, true, false},
        {2, 2, 1, false, false, true},
        {1, 3, 1, true, false, true},
    };
    for (const auto& caso : casos) {
        Textos a;
        LTtexto& t = a.texto(QString(), 2, QStringLiteral("algo"));
        t.estilofundo = caso.estilo;
        t.barrarolamento = caso.barras;
        t.inicia_invisivel = caso.invisivel;
        controls::TextoRico* c = a.mostra(1);
        SCOPED_TRACE(caso.estilo * 100 + caso.barras * 10 + caso.invisivel);
        EXPECT_EQ(c->palette().color(QPalette::Base) == QColor(Qt::yellow), caso.amarelo);
        EXPECT_EQ(c->backStyle() == 0, caso.transparente);
        EXPECT_EQ(c->scrollBars(), caso.barras);
        EXPECT_EQ(c->pageMarginR(), caso.margem ? a.janela->twips().toPixels(240) : 0);
        EXPECT_EQ(c->isVisibleTo(a.janela->picCorpo), caso.invisivel == 0);
        EXPECT_EQ(forms::tag(c), QStringLiteral("texto"));
    }
}

// A missing file, a remote name and a name not in the current folder load nothing and
// still show the box; a file the format cannot read ends the routine with the box hidden,
// yet already tagged with its kind, so that the clearing of the screen unloads it.
TEST(MostraTexto, MissingAndUnreadableFiles)
{
    Textos a;
    a.arquivo("texto.rtf", "isto nao e rtf");
    a.texto(a.pasta.filePath("sumiu.rtf"), 5);
    a.texto(QStringLiteral("HTTP://exemplo/t.htm"), 4);
    a.texto(QStringLiteral("texto.rtf"), 2); // relative: not in the current folder
    a.texto(a.pasta.filePath("texto.rtf"), 5);
    for (int16_t n = 1; n <= 3; ++n) {
        controls::TextoRico* c = a.mostra(n);
        EXPECT_TRUE(c->toPlainText().isEmpty()) << n;
        EXPECT_EQ(forms::tag(c), QStringLiteral("texto")) << n;
        EXPECT_TRUE(c->isVisibleTo(a.janela->picCorpo)) << n;
    }
    EXPECT_ANY_THROW(a.rotina(TipoObj::texto).mostra(4));
    ASSERT_TRUE(a.janela->Texto.IsLoaded(4));
    EXPECT_FALSE(a.janela->Texto[4]->isVisibleTo(a.janela->picCorpo));
    EXPECT_EQ(forms::tag(a.janela->Texto[4]), QStringLiteral("texto"));
}

// A text file that is there but not shown leaves its box empty and is named on the console,
// in Portuguese, with why: refused by the bounds of a text (it nests too deep, it is larger
// than a text may be), by the share of its screen (the text before it took all of it), or
// not readable in its object's format.
TEST(MostraTexto, ARefusedTextIsNamedOnTheConsoleInPortugueseWithWhy)
{
    const struct {
        const char* nome;
        QByteArray dados;
        int16_t formato;
        const char* motivo;
        bool antesOutro; // after a text that takes all of its screen's share
        bool salta;      // the object is skipped (the routine ends with an error)
    } casos[] = {
        {"fundo.htm", "<html><body>" + QByteArray("<span>").repeated(200) + "x</body></html>", 4,
         "seus elementos ou tabelas se aninham mais fundo do que um texto pode mostrar", false, true},
        {"tabelas.htm", "<html><body>" + QByteArray("<table><tr><td>").repeated(12) + "x</body></html>", 4,
         "seus elementos ou tabelas se aninham mais fundo do que um texto pode mostrar", false, true},
        {"enorme.txt", QByteArray(5 * 1024 * 1024, 'x'), 2, "tem mais de 4 MB, mais do que um texto pode ter", false,
         true},
        // Longer than the floor a short text keeps past the share.
        {"depois.htm", "<html><body>" + QByteArray(20 * 1024, 'y') + "</body></html>", 4,
         "os textos ao lado dele na tela já ocupam tudo o que uma tela pode mostrar de uma vez", true, false},
        {"binario.doc", QByteArray("\xD0\xCF\x11\xE0", 4) + QByteArray(512, '\0'), 9,
         "não pode ser lido no formato do seu objeto", false, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Textos a;
        a.arquivo(QString::fromLatin1(c.nome), c.dados);
        int16_t n = 1;
        if (c.antesOutro) {
            a.arquivo("tudo.htm", "<html><body>" + QByteArray(600 * 1000, 'x') + "</body></html>");
            a.texto(a.pasta.filePath("tudo.htm"), 4);
            a.mostra(n++);
        }
        const QString arquivo = a.pasta.filePath(QString::fromLatin1(c.nome));
        a.texto(arquivo, c.formato);
        MensagensGravadas<QtWarningMsg> avisos;
        if (c.salta)
            EXPECT_ANY_THROW(a.rotina(TipoObj::texto).mostra(n));
        else
            a.mostra(n);
        ASSERT_TRUE(a.janela->Texto.IsLoaded(n));
        EXPECT_TRUE(a.janela->Texto[n]->toPlainText().isEmpty());
        const QString linha = QStringLiteral("Texto da aula não mostrado: %1 (%2)").arg(arquivo, QString::fromUtf8(c.motivo));
        EXPECT_EQ(avisos.linhas.count(linha), 1) << avisos.linhas.join(QLatin1Char('\n')).toStdString();
    }
    // A text shown, whole or cut, is not named.
    Textos a;
    a.arquivo("cabe.htm", "<html><body>" + QByteArray(600 * 1000, 'x') + "</body></html>");
    a.texto(a.pasta.filePath("cabe.htm"), 4);
    MensagensGravadas<QtWarningMsg> avisos;
    a.mostra(1);
    EXPECT_FALSE(a.janela->Texto[1]->toPlainText().isEmpty());
    EXPECT_FALSE(avisos.linhas.join(QLatin1Char('\n')).contains(QStringLiteral("não mostrado")));

    // A name that leads to a folder or a pipe is there but is no text: named, never read.
    for (const bool ehPasta : {true, false}) {
        Textos b;
        const QString arquivo = b.pasta.filePath(QStringLiteral("texto.rtf"));
        if (ehPasta)
            ASSERT_TRUE(QDir().mkpath(arquivo));
        else
            ASSERT_EQ(mkfifo(QFile::encodeName(arquivo).constData(), 0600), 0);
        b.texto(arquivo, 5);
        MensagensGravadas<QtWarningMsg> todos;
        b.mostra(1);
        EXPECT_TRUE(b.janela->Texto[1]->toPlainText().isEmpty());
        EXPECT_EQ(todos.linhas.count(QStringLiteral("Texto da aula não mostrado: %1 (não é um arquivo comum: %2)")
                                   .arg(arquivo, ehPasta ? QStringLiteral("é uma pasta")
                                                         : QStringLiteral("é um canal de comunicação (FIFO)"))),
                  1)
            << todos.linhas.join(QLatin1Char('\n')).toStdString();
    }
}

// The pictures an HTML text names follow the rules of the screen's pictures: one in the
// lesson's folder shows, a device outside it is not read (the screen shows at once).
TEST(MostraTexto, PicturesNamedInTheTextFollowTheLessonsPictureRules)
{
    Textos a;
    QImage verde(30, 20, QImage::Format_RGB32);
    verde.fill(Qt::green);
    ASSERT_TRUE(verde.save(a.pasta.filePath("figura.png")));
    const QString figura = a.pasta.filePath("figura.png");
    a.arquivo("pagina.htm", QStringLiteral("<html><body><img src=\"%1\"><img src=\"/dev/zero\"></body></html>")
                                .arg(figura)
                                .toUtf8());
    a.texto(a.pasta.filePath("pagina.htm"), 4);
    controls::TextoRico* c = a.mostra(1);
    (void)c->grab();
    const auto recurso = [c](const QString& nome) {
        return c->document()->resource(QTextDocument::ImageResource, QUrl(nome)).value<QImage>().size();
    };
    EXPECT_EQ(recurso(figura), QSize(30, 20));
    EXPECT_EQ(recurso(QStringLiteral("/dev/zero")), QSize(1, 1));
}

// An HTML page saved with its pictures in a folder of the lesson shows them, named as they
// lie beside it; a name that leads beside it but out of the lesson's folder is not read.
TEST(MostraTexto, AnHtmlPageInAFolderOfTheLessonShowsThePicturesBesideIt)
{
    Textos a;
    ASSERT_TRUE(QDir(a.pasta.path()).mkpath(QStringLiteral("paginas/pagina_arquivos")));
    QImage verde(30, 20, QImage::Format_RGB32);
    verde.fill(Qt::green);
    ASSERT_TRUE(verde.save(a.pasta.filePath(QStringLiteral("paginas/pagina_arquivos/foto.png"))));
    QTemporaryDir fora;
    ASSERT_TRUE(verde.save(fora.filePath(QStringLiteral("fora.png"))));
    const QString paraFora = QDir(a.pasta.filePath(QStringLiteral("paginas"))).relativeFilePath(fora.filePath(QStringLiteral("fora.png")));
    ASSERT_TRUE(paraFora.startsWith(QLatin1String("../")));
    a.arquivo(QStringLiteral("paginas/pagina.htm"),
              QStringLiteral("<html><body><img src=\"pagina_arquivos/foto.png\"><img src=\"%1\"></body></html>")
                  .arg(paraFora)
                  .toUtf8());
    a.texto(a.pasta.filePath(QStringLiteral("paginas/pagina.htm")), 4);
    controls::TextoRico* c = a.mostra(1);
    (void)c->grab();
    const auto recurso = [c](const QString& nome) {
        return c->document()->resource(QTextDocument::ImageResource, QUrl(nome)).value<QImage>().size();
    };
    EXPECT_EQ(recurso(QStringLiteral("pagina_arquivos/foto.png")), QSize(30, 20));
    EXPECT_EQ(recurso(paraFora), QSize(1, 1));
}

// A relative picture name in an HTML text is found beside the text's file, as pages are
// saved, then in the lesson's folder; a name that leads out of the lesson stays refused.
TEST(MostraTexto, PicturesOfAnHtmlTextAreFoundBesideItWithinTheLesson)
{
    Textos a;
    QTemporaryDir fora;
    const QDir pasta(a.pasta.path());
    ASSERT_TRUE(pasta.mkpath(QStringLiteral("t")));
    const auto figura = [](const QString& arquivo, QSize tamanho) {
        QImage f(tamanho, QImage::Format_RGB32);
        f.fill(Qt::green);
        return f.save(arquivo);
    };
    ASSERT_TRUE(figura(pasta.filePath(QStringLiteral("t/o6.png")), {30, 20}));
    ASSERT_TRUE(figura(pasta.filePath(QStringLiteral("raiz.png")), {40, 10}));
    ASSERT_TRUE(figura(fora.filePath(QStringLiteral("segredo.png")), {50, 10}));
    const QString saindo = QDir(pasta.filePath(QStringLiteral("t"))).relativeFilePath(fora.filePath("segredo.png"));
    ASSERT_TRUE(saindo.startsWith(QLatin1String("../../")));
    const struct {
        QString nome;
        QSize mostrada;
    } casos[] = {
        {QStringLiteral("o6.png"), {30, 20}},               // beside the page
        {QStringLiteral("../raiz.png"), {40, 10}},          // up, still in the lesson
        {QStringLiteral("raiz.png"), {40, 10}},             // not beside: the lesson's folder
        {saindo, {1, 1}},                                   // climbing out of the lesson
        {fora.filePath(QStringLiteral("segredo.png")), {1, 1}}, // a place outside it
    };
    QString html = QStringLiteral("<html><body>");
    for (const auto& c : casos)
        html += QStringLiteral("<img src=\"%1\">").arg(c.nome);
    a.arquivo(QStringLiteral("t/doc.htm"), (html + QStringLiteral("</body></html>")).toUtf8());

    // The lesson's folder is the player's current folder, where the text's stored name is
    // taken from too.
    const QString antes = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(pasta.path()));
    a.texto(QStringLiteral("t\\doc.htm"), 4);
    controls::TextoRico* c = a.mostra(1);
    (void)c->grab();
    QDir::setCurrent(antes);
    for (const auto& caso : casos)
        EXPECT_EQ(c->document()->resource(QTextDocument::ImageResource, QUrl(caso.nome)).value<QImage>().size(),
                  caso.mostrada)
            << caso.nome.toStdString();
}

// The page's size is worked out without overflow for the extreme sizes a project may hold:
// the page is still 100 twips smaller than the object.
TEST(MostraTexto, ThePageOfAnObjectOfExtremeSizeIsWorkedOutWithoutOverflow)
{
    const struct { int32_t largura, altura; int paginaLargura, paginaAltura; } casos[] = {
        {INT32_MIN, INT32_MIN + 50, -143165583, -143165580},
        {INT32_MAX, 100, 143165570, 0},
    };
    for (const auto& caso : casos) {
        Textos a;
        LTtexto& t = a.texto(QString(), 2, QStringLiteral("algo"));
        t.posicao->largura = caso.largura;
        t.posicao->altura = caso.altura;
        controls::TextoRico* c = a.mostra(1);
        EXPECT_EQ(c->pageWidth(), caso.paginaLargura) << caso.largura;
        EXPECT_EQ(c->pageHeight(), caso.paginaAltura) << caso.altura;
    }
}
