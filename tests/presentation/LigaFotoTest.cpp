// The pictures of a linking exercise as a teacher makes them: a phone's photo (JPEG and PNG)
// on each side of a pair, framed, shows as smoothly scaled as a plain picture box shows it
// (compared with ImageMagick's scaling of the same file), a clip-art with a transparent
// ground shows the screen through its ground, and a hostile file (a lying header, 2 GiB of
// holes) is refused at once, named once, and leaves the item's eye. Read with the screen's
// other pictures and alone.
#include "ApresentacaoFixture.h"
#include "presentation/MostraExercicios.h"
#include "presentation/MostraMidia.h"
#include "presentation/MostraObjetos.h"

#include "model/ExeTela.h"
#include "model/Imagens.h"
#include "model/Liga.h"
#include "platform/controls/CacheFiguras.h"
#include "platform/controls/FxImage.h"
#include "platform/paths/ArquivoAusente.h"
#include "platform/paths/PathMapper.h"
#include "support/ConsoleCapturado.h"
#include "support/ExigeX11.h"
#include "support/GeradorFiguras.h"
#include "support/Psnr.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace {

// Each item is 1650 x 1650 twips (110 pixels) with a frame of 1 (two rings of a pixel each),
// as the demo's linking screen has them; the picture box beside it is as large, unframed.
constexpr int kLado = 1650;
constexpr int kBorda = 1;
constexpr QRgb kCorpo = qRgb(250, 246, 232);

struct TelaDeLigar : Apresentacao {
    QTemporaryDir pasta;
    paths::PathMapper mapa{pasta.path()};

    TelaDeLigar()
    {
        ctx.mapa = &mapa;
        modelo.objProjetoAtual = std::make_shared<LTprojeto>();
        modelo.objExeTelaAtual = std::make_shared<ExeTela>();
        registraMostraExercicios(ctx);
        registraMostraMidia(ctx);
        QPalette p = janela->picCorpo->palette();
        p.setColor(QPalette::Window, QColor(kCorpo));
        janela->picCorpo->setPalette(p);
        janela->picCorpo->setAutoFillBackground(true);
        janela->picCorpo->resize(800, 600);
        paths::esqueceArquivosDitos();
        controls::CacheFiguras::instancia().esvazia();
    }
    ~TelaDeLigar() { controls::CacheFiguras::instancia().esvazia(); }

    // A pair whose two sides show `arquivo`, in row `i` (from 1).
    void par(const QString& arquivo)
    {
        const int i = modelo.atual.colLiga1->Count() + 1;
        ColLiga1::Campos c1;
        c1.nIndice = i;
        c1.nX = 300;
        c1.nY = 150 + 1800 * (i - 1);
        c1.largura = kLado;
        c1.altura = kLado;
        c1.arquivo = arquivo;
        c1.borda = kBorda;
        modelo.atual.colLiga1->AddNew(c1);
        ColLiga2::Campos c2;
        c2.nIndice = i;
        c2.nX = 4500;
        c2.nY = c1.nY;
        c2.largura = kLado;
        c2.altura = kLado;
        c2.arquivo = arquivo;
        c2.borda = kBorda;
        modelo.atual.colLiga2->AddNew(c2);
        entrada(QStringLiteral("liga1"), int16_t(i));
    }
    // A plain picture box of an item's size showing `arquivo`.
    void caixa(const QString& arquivo)
    {
        ColImagens::Campos c;
        c.nIndice = modelo.atual.colImagens->Count() + 1;
        c.nX = 9000;
        c.nY = 150 + 1800 * (c.nIndice - 1);
        c.largura = kLado;
        c.altura = kLado;
        c.arquivo = arquivo;
        c.fAtiva = std::make_shared<ObjAtiva>();
        c.objRot = std::make_shared<ObjRotuloMovel>();
        modelo.atual.colImagens->AddNew(c);
        entrada(QStringLiteral("imagem"), int16_t(c.nIndice));
    }

    // What the screen shows where the control's picture lies (within its frame).
    QImage mostrada(const controls::FxImage& c)
    {
        const int moldura = 2 * c.borderWidth();
        const QRect dentro = c.geometry().adjusted(moldura, moldura, -moldura, -moldura);
        return janela->picCorpo->grab(dentro).toImage().convertToFormat(QImage::Format_RGB32);
    }
};

// ImageMagick's scaling of `arquivo` to `tamanho`, written beside it.
QImage referencia(const QString& arquivo, const QSize& tamanho)
{
    const QString saida = arquivo + QStringLiteral(".ref.png");
    QProcess convert;
    convert.start(QStringLiteral("convert"),
                  {arquivo, QStringLiteral("-scale"), QStringLiteral("%1x%2!").arg(tamanho.width()).arg(tamanho.height()),
                   saida});
    if (!convert.waitForFinished(60000) || convert.exitCode() != 0)
        return QImage();
    return QImage(saida);
}

// A clip-art of 400 x 400: a red disc on a transparent ground.
QByteArray clipArt()
{
    QImage f(400, 400, QImage::Format_ARGB32);
    f.fill(Qt::transparent);
    QPainter p(&f);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 30, 30));
    p.drawEllipse(QPoint(200, 200), 150, 150);
    p.end();
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    f.save(&b, "PNG");
    return png;
}

// A photo of 3000 x 2250 as a phone takes a scene of many things: patches of colour of
// every size down to a few pixels, with sharp edges, so that a box of a hundred pixels still
// shows detail at each of its pixels.
QImage fotoDetalhada()
{
    QImage f(3000, 2250, QImage::Format_RGB32);
    f.fill(QColor(120, 140, 110));
    QPainter p(&f);
    std::minstd_rand sorte(7);
    for (int k = 0; k < 20000; ++k) {
        const int lado = 8 + int(sorte() % 160);
        p.fillRect(int(sorte() % 3000), int(sorte() % 2250), lado, lado / 2 + int(sorte() % lado),
                   QColor(int(sorte() % 256), int(sorte() % 256), int(sorte() % 256)));
    }
    return f;
}

enum class Espera { Foto, ClipArt, Recusada };

struct Caso {
    const char* nome;
    std::function<bool(const QString&)> escreve;
    Espera espera;
};

std::vector<Caso> casos()
{
    return {
        {"foto.jpg",
         [](const QString& f) { return fotoDetalhada().save(f, "JPEG", 92); }, Espera::Foto},
        {"foto.png", [](const QString& f) { return fotoDetalhada().save(f, "PNG"); }, Espera::Foto},
        {"clip.png", [](const QString& f) { return geradorfiguras::gravaArquivo(f, clipArt()); }, Espera::ClipArt},
        {"mentira.bmp",
         [](const QString& f) { return geradorfiguras::gravaArquivo(f, geradorfiguras::bmpComBytes(56724, 485, 0)); },
         Espera::Recusada},
        {"buracos.png",
         [](const QString& f) {
             QFile a(f);
             return a.open(QIODevice::WriteOnly) && a.resize(qint64(2) << 30);
         },
         Espera::Recusada},
    };
}

} // namespace

TEST(LigaFoto, EachSideShowsAPhotoAsSmoothlyAsAPictureBoxAClipArtOnItsGroundAndRefusesAHostileFile)
{
    EXIGE(!QStandardPaths::findExecutable(QStringLiteral("convert")).isEmpty(),
          "ImageMagick's convert is missing (package imagemagick)");
    const std::vector<Caso> tabela = casos();
    for (const bool naTela : {true, false}) {
        SCOPED_TRACE(naTela ? "read with the screen's pictures" : "read alone");
        TelaDeLigar t;
        for (const Caso& caso : tabela) {
            ASSERT_TRUE(caso.escreve(t.pasta.filePath(QString::fromLatin1(caso.nome)))) << caso.nome;
            t.par(QString::fromLatin1(caso.nome));
            t.caixa(QString::fromLatin1(caso.nome));
        }
        ConsoleCapturado console;
        if (naTela) {
            mostraObjetos(t.ctx, 1);
        } else {
            for (int16_t i = 1; i <= int16_t(tabela.size()); ++i) {
                t.ctx.rotinas.rotina(TipoObj::liga1)->mostra(i);
                t.ctx.rotinas.rotina(TipoObj::imagem)->mostra(i);
            }
        }
        const QImage olho = t.janela->liga1[0]->picture();
        for (int16_t i = 1; i <= int16_t(tabela.size()); ++i) {
            const Caso& caso = tabela[size_t(i - 1)];
            const QString arquivo = t.pasta.filePath(QString::fromLatin1(caso.nome));
            for (controls::FxImage* lado : {t.janela->liga1[i], t.janela->liga2[i]}) {
                SCOPED_TRACE(std::string(caso.nome) + (lado == t.janela->liga1[i] ? ", first side" : ", second side"));
                const QImage vista = t.mostrada(*lado);
                switch (caso.espera) {
                case Espera::Foto: {
                    const QImage ref = referencia(arquivo, vista.size());
                    ASSERT_FALSE(ref.isNull());
                    // As close to ImageMagick's scaling as the picture box beside it is.
                    const QImage daCaixa = t.mostrada(*t.janela->imagem[i]);
                    const double caixa = psnr(daCaixa, referencia(arquivo, daCaixa.size()));
                    // A photo of patches a few pixels wide keeps its detail at this size
                    // (a JPEG is scaled by its reader's own decoder first).
                    EXPECT_GE(caixa, 28.0);
                    EXPECT_GE(psnr(vista, ref), caixa - 1.5) << "the picture box: " << caixa;
                    break;
                }
                case Espera::ClipArt: {
                    // The screen shows through the ground in the corners; the disc in the middle.
                    EXPECT_EQ(vista.pixel(3, 3), kCorpo);
                    EXPECT_EQ(vista.pixel(vista.width() - 4, vista.height() - 4), kCorpo);
                    EXPECT_EQ(vista.pixel(vista.width() / 2, vista.height() / 2), qRgb(220, 30, 30));
                    break;
                }
                case Espera::Recusada:
                    EXPECT_EQ(lado->picture(), olho);
                    break;
                }
            }
        }
        // Each hostile file is named once, whichever side read it first.
        const QStringList linhas = console.tudo();
        for (const Caso& caso : tabela)
            EXPECT_EQ(linhas.filter(QLatin1String(caso.nome)).size(), caso.espera == Espera::Recusada ? 1 : 0)
                << caso.nome << "\n" << linhas.join('\n').toStdString();
    }
}
