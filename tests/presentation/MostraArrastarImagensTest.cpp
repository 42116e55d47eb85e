// Picture and many-to-one drag-and-drop on the window: pictures and placeholders, the
// pairs and groups restored from the exercise register or solved in a review, and the
// composition targets over the picture targets.
#include "ArrastarImagensFixture.h"

#include "model/TiposObjeto.h"
#include "platform/forms/Tag.h"
#include "presentation/MostraArrastarImagens.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

QRgb pixel(const QImage& f, int x = 0, int y = 0)
{
    return f.pixel(x, y) | 0xFF000000u;
}

int cores(const QImage& f)
{
    QSet<QRgb> vistas;
    for (int y = 0; y < f.height(); ++y)
        for (int x = 0; x < f.width(); ++x)
            vistas.insert(f.pixel(x, y));
    return vistas.size();
}

} // namespace

TEST(ArrastarImagens, TheTemplatesCarryTheHandWithItsPageAndTheFilingCabinet)
{
    ArrastarImagensJanela t;
    controle& j = *t.janela;
    const QImage mao = j.arrastar_imagem[0]->picture();
    const QImage arquivo = j.soltar_imagem[0]->picture();
    EXPECT_EQ(mao.size(), QSize(64, 68));
    EXPECT_EQ(cores(mao), 2);
    EXPECT_EQ(arquivo.size(), QSize(70, 67));
    EXPECT_LE(arquivo.colorCount(), 256);
    EXPECT_GT(cores(arquivo), 4); // a drawing, not a flat box
    EXPECT_EQ(j.arrastar_n[0]->picture(), mao);
    EXPECT_EQ(j.soltar_n[0]->picture(), arquivo);
    EXPECT_FALSE(j.imgSol[0]->isVisibleTo(j.picCorpo));
}

TEST(ArrastarImagens, APairShowsItsSourceAndTargetInPlaceWithTheirPicturesAndTags)
{
    ArrastarImagensJanela t;
    t.estado(0, 1, 1);
    const QString azul = t.figura("azul.png", Qt::blue);
    t.figura("VERDE.BMP", Qt::green);
    t.par("azul.png", "verde.bmp"); // the stored name's case does not matter here
    t.mostra(TipoObj::arrastar_imagem, 1);

    controle& j = *t.janela;
    controls::FxImage* fonte = j.arrastar_imagem[1];
    controls::FxImage* alvo = j.soltar_imagem[1];
    EXPECT_EQ(fonte->geometry(), QRect(100, 50, 60, 60));
    EXPECT_EQ(alvo->geometry(), QRect(100, 200, 80, 80));
    EXPECT_TRUE(t.visivel(fonte));
    EXPECT_TRUE(t.visivel(alvo));
    // A PNG is handed over by its name, a bitmap read into the picture.
    EXPECT_EQ(fonte->fileName(), azul);
    EXPECT_EQ(pixel(fonte->picture()), QColor(Qt::blue).rgb());
    EXPECT_TRUE(alvo->fileName().isEmpty());
    EXPECT_EQ(pixel(alvo->picture()), QColor(Qt::green).rgb());
    EXPECT_EQ(forms::tag(fonte), "arrastar_imagem");
    EXPECT_EQ(forms::tag(alvo), "soltar_imagem");
    EXPECT_EQ(t.modelo.sTipoObjAtual, "arrastar_imagem");
    EXPECT_EQ(modoArrasto(*fonte), 1);
}

TEST(ArrastarImagens, TheFileRuleOfTheirPictures)
{
    struct Caso {
        const char* nome;      // stored name
        const char* copia;     // what the download gives for a remote name
        bool porNome;          // handed to the control by its file name
        bool marcador;         // the placeholder stays
    };
    const Caso casos[] = {
        {"http://escola/a.bmp", "a.BMP", true, false},   // a copy in upper case goes by name
        {"HTTP://escola/a.bmp", "a.bmp", false, false},  // in lower case it is read
        {"ftp://escola/a.bmp", "", false, true},         // no copy: the placeholder
        {"semext", nullptr, false, false},               // no extension: read
        {"num.1", nullptr, false, false},                // numeric extension: read
        {"outra.png", nullptr, true, false},             // any other: by name
        {"falta.png", nullptr, false, true},             // missing: the placeholder
        {"x", nullptr, false, true},                     // one character: nothing set
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ArrastarImagensJanela t;
        t.estado(0, 1, 1);
        for (const char* f : {"a.BMP", "a.bmp", "semext", "num.1", "outra.png"})
            t.figura(f, Qt::red);
        QStringList pedidos;
        t.ctx.servicos.ObtemArquivoWeb = [&](const QString& nome, const QString& letra, const QString& codigo,
                                             const QString& prefixo, int16_t indice) {
            pedidos << QString("%1|%2|%3|%4|%5").arg(nome, letra, codigo, prefixo).arg(indice);
            return c.copia && *c.copia ? t.pasta.filePath(c.copia) : QString();
        };
        t.par(c.nome, {});
        t.mostra(TipoObj::arrastar_imagem, 1);
        controls::FxImage* fonte = t.janela->arrastar_imagem[1];
        if (c.copia) {
            EXPECT_EQ(pedidos, QStringList{QString("%1|I|t1|Arr|1").arg(c.nome)});
        }
        EXPECT_EQ(!fonte->fileName().isEmpty(), c.porNome);
        if (c.marcador)
            EXPECT_EQ(fonte->picture(), t.janela->arrastar_imagem[0]->picture());
        else
            EXPECT_EQ(pixel(fonte->picture()), QColor(Qt::red).rgb());
    }
}

TEST(ArrastarImagens, APairIsShownDroppedFromTheRegisterOrInAReview)
{
    struct Caso {
        const char* nome;
        uint8_t grava, modo, avalia;
        int32_t alvoRegistrado; // 0: nothing recorded
        bool solto;
    };
    const Caso casos[] = {
        {"recorded on its own target", 1, 1, 1, 1, true},
        {"recorded on another target", 1, 1, 1, 2, false},
        {"recorded, details not kept", 0, 1, 1, 1, false},
        {"review without a record", 0, 2, 0, 0, true},
        {"jump that evaluates", 1, 2, 1, 0, false},
        {"in sequence, nothing", 1, 1, 0, 0, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ArrastarImagensJanela t;
        t.estado(c.grava, c.modo, c.avalia);
        t.figura("azul.png", Qt::blue);
        t.par("azul.png", {});
        if (c.alvoRegistrado)
            t.registro(TipoObj::arrastar_imagem, 1, c.alvoRegistrado);
        t.mostra(TipoObj::arrastar_imagem, 1);
        controle& j = *t.janela;
        EXPECT_EQ(t.visivel(j.arrastar_imagem[1]), !c.solto);
        EXPECT_TRUE(t.visivel(j.soltar_imagem[1]));
        EXPECT_EQ(pixel(j.soltar_imagem[1]->picture()) == QColor(Qt::blue).rgb(), c.solto);
    }
}

// Two pairs, blue and red; target 1 takes wrong pictures when `colar` is set. The record of
// target 1 names the picture that stood on it when the screen was last checked.
TEST(ArrastarImagens, APicturePastedWrongComesBackOnItsTarget)
{
    struct Caso {
        const char* nome;
        uint8_t grava, colar;
        int32_t parceiro; // the picture recorded for target 1
        uint8_t pendente;
        QRgb alvo1;       // what target 1 shows
        bool fonte1Visivel, fonte2Visivel;
        uint8_t pendenteAlvo1;
    };
    const QRgb azul = QColor(Qt::blue).rgb(), vermelho = QColor(Qt::red).rgb(), vazio = QColor(Qt::green).rgb();
    const Caso casos[] = {
        {"the red picture pasted onto target 1", 1, 1, 2, 1, vermelho, true, false, 1},
        {"its own picture after a wrong one", 1, 1, 1, 1, azul, false, true, 0},
        {"a pending record on a target that takes no wrong picture", 1, 0, 2, 1, vazio, true, true, 0},
        {"a partner outside the screen's pictures", 1, 1, 7, 1, vazio, true, true, 0},
        {"details not recorded", 0, 1, 2, 1, vazio, true, true, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ArrastarImagensJanela t;
        t.estado(c.grava, 1, 1);
        t.figura("azul.png", Qt::blue);
        t.figura("vermelho.png", Qt::red);
        t.figura("alvo.png", Qt::green);
        t.par("azul.png", "alvo.png", 0, c.colar);
        t.par("vermelho.png", "alvo.png");
        ExeObjeto& r = t.registro(TipoObj::arrastar_imagem, 1, c.parceiro);
        r.pendente_arrl = c.pendente;
        t.mostra(TipoObj::arrastar_imagem, 1);
        t.mostra(TipoObj::arrastar_imagem, 2);
        controle& j = *t.janela;
        EXPECT_EQ(pixel(j.soltar_imagem[1]->picture()), c.alvo1);
        EXPECT_EQ(t.visivel(j.arrastar_imagem[1]), c.fonte1Visivel);
        EXPECT_EQ(t.visivel(j.arrastar_imagem[2]), c.fonte2Visivel);
        EXPECT_EQ(pixel(j.soltar_imagem[2]->picture()), vazio) << "target 2 shows its own picture";
        EXPECT_EQ(t.modelo.atual.colSoltarImagens->Item(1)->pendente, c.pendenteAlvo1);
    }
}

TEST(ArrastarImagens, AClickToSelectSourceDoesNotDragByItself)
{
    ArrastarImagensJanela t;
    t.par({}, {}, 1);
    t.par({}, {}, 0);
    t.mostra(TipoObj::arrastar_imagem, 1);
    t.mostra(TipoObj::arrastar_imagem, 2);
    EXPECT_EQ(modoArrasto(*t.janela->arrastar_imagem[1]), 0);
    EXPECT_EQ(modoArrasto(*t.janela->arrastar_imagem[2]), 1);
    // Without names both show their placeholders.
    EXPECT_EQ(t.janela->arrastar_imagem[1]->picture(), t.janela->arrastar_imagem[0]->picture());
    EXPECT_EQ(t.janela->soltar_imagem[2]->picture(), t.janela->soltar_imagem[0]->picture());
}

TEST(ArrastarN, AGroupShowsItsTargetAndOnlyItsOwnPiecesWithPlaceholders)
{
    ArrastarImagensJanela t;
    t.estado(0, 1, 1);
    t.figura("fruta.bmp", Qt::yellow);
    t.alvoN();
    t.alvoN("fruta.bmp");
    t.pecaN(1, 1);
    t.pecaN(2, 2, 0, "fruta.bmp");
    t.pecaN(1, 3, 1);
    t.pecaN(9, 4); // belongs to no target shown
    t.mostra(TipoObj::arrastar_n, 1);

    controle& j = *t.janela;
    EXPECT_EQ(forms::tag(j.soltar_n[1]), "soltar_n");
    EXPECT_EQ(j.soltar_n[1]->picture(), j.soltar_imagem[0]->picture());
    EXPECT_EQ(j.soltar_n[1]->geometry(), QRect(300, 300, 100, 100));
    EXPECT_TRUE(j.arrastar_n.IsLoaded(1));
    EXPECT_TRUE(j.arrastar_n.IsLoaded(3));
    EXPECT_FALSE(j.arrastar_n.IsLoaded(2));
    EXPECT_FALSE(j.arrastar_n.IsLoaded(4));
    EXPECT_EQ(j.arrastar_n[1]->picture(), j.arrastar_imagem[0]->picture());
    EXPECT_EQ(forms::tag(j.arrastar_n[3]), "arrastar_n");
    EXPECT_TRUE(t.visivel(j.arrastar_n[1]));
    EXPECT_EQ(t.modelo.atual.colSoltarN->Item(1)->total, 0);

    t.mostra(TipoObj::arrastar_n, 2);
    EXPECT_EQ(pixel(j.soltar_n[2]->picture()), QColor(Qt::yellow).rgb());
    EXPECT_EQ(pixel(j.arrastar_n[2]->picture()), QColor(Qt::yellow).rgb());
}

TEST(ArrastarN, PiecesAreRestoredByTheirItemNumberAndCountedOnTheirTarget)
{
    // The item numbers differ from the running numbers of the pieces: the register knows
    // the pieces by their item numbers.
    ArrastarImagensJanela t;
    t.estado(1, 1, 1);
    LTsoltar_n& alvo = t.alvoN();
    t.pecaN(1, 5);
    t.pecaN(1, 7);
    t.pecaN(1, 9, 1);
    t.pecaN(1, 11);
    t.registro(TipoObj::arrastar_n, 1, 0, 7);         // done
    t.registro(TipoObj::arrastar_n, 1, 0, 9);         // a distractor, done from the start
    t.registro(TipoObj::arrastar_n, 1, 0, 11, 0);     // not done
    t.registro(TipoObj::arrastar_n, 1, 0, 1);         // the running number of piece 1, no item of its
    t.mostra(TipoObj::arrastar_n, 1);

    controle& j = *t.janela;
    EXPECT_TRUE(t.visivel(j.arrastar_n[1]));
    EXPECT_FALSE(t.visivel(j.arrastar_n[2]));
    EXPECT_TRUE(t.visivel(j.arrastar_n[3]));
    EXPECT_TRUE(t.visivel(j.arrastar_n[4]));
    EXPECT_EQ(alvo.total, 1);
}

// A piece comes back dropped when it was: dropped right (counted on its target), or taken
// wrong by a target that takes wrong pieces (pending, counted nowhere); a wrong drop another
// target refused left it at its place.
TEST(ArrastarN, APieceARefusedWrongDropLeftComesBackAtItsPlace)
{
    const struct {
        const char* nome;
        float certo;
        int32_t alvo;
        uint8_t pendente;
        bool solta;
        bool contada; // counted on its target
    } casos[] = {
        {"dropped right", 1.0f, 1, 0, true, true},
        {"refused by target 2", 0.0f, 2, 0, false, false},
        {"taken wrong, pending: gone, counted nowhere", 0.0f, 1, 1, true, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ArrastarImagensJanela t;
        t.estado(1, 1, 1);
        LTsoltar_n& alvo = t.alvoN();
        t.pecaN(1, 5);
        ExeObjeto& r = t.registro(TipoObj::arrastar_n, 1, c.alvo, 5);
        r.certoerrado = c.certo;
        r.pendente_arrl = c.pendente;
        t.mostra(TipoObj::arrastar_n, 1);
        EXPECT_EQ(t.visivel(t.janela->arrastar_n[1]), !c.solta);
        EXPECT_EQ(alvo.total, c.contada ? 1 : 0);
        EXPECT_EQ(t.modelo.atual.colArrastarN->Item(1)->pendente, c.pendente);
    }
}

TEST(ArrastarN, AReviewShowsEveryGroupSolvedUnlessARecordSaysOtherwise)
{
    struct Caso {
        const char* nome;
        uint8_t grava, modo, avalia;
        bool registroNaoFeito;
        int32_t total;
    };
    const Caso casos[] = {
        {"review: every piece, distractors too", 0, 2, 0, false, 3},
        {"review with an entry not done", 1, 2, 0, true, 2},
        {"in sequence without records", 0, 1, 0, false, 0},
        {"jump that evaluates", 0, 2, 1, false, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ArrastarImagensJanela t;
        t.estado(c.grava, c.modo, c.avalia);
        LTsoltar_n& alvo = t.alvoN();
        t.pecaN(1, 1);
        t.pecaN(1, 2);
        t.pecaN(1, 3, 1);
        if (c.registroNaoFeito)
            t.registro(TipoObj::arrastar_n, 1, 0, 1, 0);
        t.mostra(TipoObj::arrastar_n, 1);
        EXPECT_EQ(alvo.total, c.total);
        int visiveis = 0;
        for (int k = 1; k <= 3; ++k)
            visiveis += t.visivel(t.janela->arrastar_n[k]) ? 1 : 0;
        EXPECT_EQ(visiveis, 3 - c.total);
    }
}

TEST(SoltarImagem, TheCompositionTargetsCoverTheTargetsWithTheBackgroundTheyHide)
{
    ArrastarImagensJanela t;
    controle& j = *t.janela;
    // A background of two halves: red on the left of x = 150, blue from it on.
    QImage fundo(800, 600, QImage::Format_RGB32);
    fundo.fill(Qt::red);
    for (int y = 0; y < 600; ++y)
        for (int x = 150; x < 800; ++x)
            fundo.setPixel(x, y, qRgb(0, 0, 255));
    j.imgFundo.Picture = fundo;
    t.tela().imagem->arquivo = QStringLiteral("fundo.bmp");
    t.par({}, {});
    t.par({}, {});
    preparaSoltarImagem(t.ctx);

    ASSERT_TRUE(j.imgSol.IsLoaded(2));
    controls::ImagemCamadas& c = *j.imgSol[1];
    EXPECT_EQ(c.geometry(), QRect(100, 200, 80, 80));
    EXPECT_FALSE(t.visivel(&c));
    EXPECT_EQ(forms::tag(&c), "soltar_imagem");
    EXPECT_TRUE(c.enableAlphaChannel());
    EXPECT_EQ(QSize(c.BitmapWidth(), c.BitmapHeight()), QSize(80, 80));
    const QImage composta = c.imagemComposta();
    EXPECT_EQ(pixel(composta, 49, 10), QColor(Qt::red).rgb());
    EXPECT_EQ(pixel(composta, 50, 10), QColor(Qt::blue).rgb());
}

TEST(SoltarImagem, WithoutABackgroundPictureATargetShowsTheScreenColour)
{
    ArrastarImagensJanela t;
    t.tela().imagem->arquivo.clear();
    t.tela().cor = 0x00FF00; // green, as a colour Long
    t.par({}, {});
    preparaSoltarImagem(t.ctx);
    EXPECT_EQ(pixel(t.janela->imgSol[1]->imagemComposta(), 5, 5), QColor(Qt::green).rgb());
}

TEST(SoltarImagem, AScreenWithoutPictureTargetsLoadsNoCompositionTarget)
{
    ArrastarImagensJanela t;
    preparaSoltarImagem(t.ctx);
    EXPECT_EQ(t.janela->imgSol.Count(), 1);
}

TEST(SoltarImagem, ADroppedPictureIsComposedStretchedWithItsExactColourKeyAndReplacesTheLastOne)
{
    ArrastarImagensJanela t;
    controle& j = *t.janela;
    j.picCorpo->resize(800, 600);
    QImage fundo(800, 600, QImage::Format_RGB32);
    fundo.fill(qRgb(0, 200, 0));
    j.picCorpo->setPicture(fundo);
    t.tela().imagem->arquivo.clear();

    // Picture 1: magenta (the key) on its left half, the key off by one on its right half.
    QImage chave(20, 10, QImage::Format_RGB32);
    chave.fill(qRgb(255, 0, 255));
    for (int y = 0; y < 10; ++y)
        for (int x = 10; x < 20; ++x)
            chave.setPixel(x, y, qRgb(254, 0, 255));
    chave.save(t.pasta.filePath("chave.png"));
    auto fx = std::make_shared<PropriedadesFx>();
    fx->transparente = 1;
    fx->cor_transparente = 0xFF00FF; // magenta as a colour Long
    t.par("chave.png", {}, 0, 0, fx);
    t.figura("amarelo.png", Qt::yellow, QSize(4, 4));
    t.par("amarelo.png", {});
    t.par("falta.png", {});
    preparaSoltarImagem(t.ctx);

    QStringList pedidos;
    const ArquivoFigura arquivo = [&](const QString& nome, const QString& prefixo, int16_t indice) {
        pedidos << QString("%1 %2%3").arg(nome, prefixo).arg(indice);
        return t.mapa.toLocal(nome);
    };
    soltaImagem(j, t.modelo, arquivo, 1, -1);
    controls::ImagemCamadas& c = *j.imgSol[1];
    EXPECT_EQ(c.LayersCount(), 2);
    QImage r = c.imagemComposta();
    EXPECT_EQ(pixel(r, 10, 40), qRgb(0, 200, 0));   // the key shows the body beneath
    EXPECT_EQ(pixel(r, 70, 40), qRgb(254, 0, 255)); // a near colour stays, stretched over the right half
    EXPECT_EQ(pedidos, QStringList{"chave.png Sol1"});

    // The picture of source 2 on target 1 replaces the first one, opaque.
    soltaImagem(j, t.modelo, arquivo, 1, 2);
    EXPECT_EQ(c.LayersCount(), 2);
    r = c.imagemComposta();
    EXPECT_EQ(pixel(r, 10, 40), QColor(Qt::yellow).rgb());
    EXPECT_EQ(pixel(r, 79, 79), QColor(Qt::yellow).rgb());

    // A missing picture composes the target placeholder, stretched.
    soltaImagem(j, t.modelo, arquivo, 3, -1);
    const QImage esperado = j.soltar_imagem[0]->picture().convertToFormat(QImage::Format_ARGB32).scaled(80, 80);
    EXPECT_EQ(j.imgSol[3]->camada(1).size(), QSize(80, 80));
    EXPECT_EQ(pixel(j.imgSol[3]->imagemComposta(), 0, 0), pixel(esperado, 0, 0));
}

TEST(ArrastarImagens, ATransparentTargetLiesBehindTheOtherObjectsAlsoWithPaletas)
{
    for (uint8_t paletas : {0, 1}) {
        SCOPED_TRACE(paletas);
        ArrastarImagensJanela t;
        t.tela().paletas = paletas;
        t.par({}, {});
        t.modelo.atual.colSoltarImagens->Item(1)->fX->transparente = 1;
        t.alvoN();
        t.modelo.atual.colSoltarN->Item(1)->fX->transparente = 1;
        t.mostra(TipoObj::arrastar_imagem, 1);
        t.mostra(TipoObj::arrastar_n, 1);
        controle& j = *t.janela;
        const auto ordem = j.picCorpo->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_GE(ordem.size(), 3);
        // Lowered one after the other: the last lowered lies at the very back.
        EXPECT_EQ(ordem.at(0), j.soltar_n[1]);
        EXPECT_EQ(ordem.at(1), j.soltar_imagem[1]);
        EXPECT_TRUE(j.soltar_imagem[1]->transparent());
    }
}
