// The first frame of an animation, a label's picture and a film button's picture are read
// with the screen's other pictures, off the window's thread and within the same bounds: a
// screen of phone photos in those places shows each whole without holding the window, and a
// file that cannot be shown is refused at once, named once on the console.
#include "ApresentacaoFixture.h"
#include "presentation/MostraFilmes.h"
#include "presentation/MostraMidia.h"
#include "presentation/MostraObjetos.h"

#include "model/Animacoes.h"
#include "model/Filmes.h"
#include "platform/controls/BotaoGrafico.h"
#include "platform/controls/CacheFiguras.h"
#include "platform/controls/FxImage.h"
#include "platform/controls/FxLabel.h"
#include "platform/paths/PathMapper.h"
#include "support/ConsoleCapturado.h"
#include "support/ExigeX11.h"
#include "support/GeradorFiguras.h"
#include "support/Medida.h"
#include "support/Psnr.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Every control of these screens is 1500 x 1125 twips: 100 x 75 pixels, a photo's 4:3.
constexpr int kLargura = 1500;
constexpr int kAltura = 1125;
const QSize kCaixa(100, 75);

struct TelaDeMidia : Apresentacao {
    QTemporaryDir pasta;
    paths::PathMapper mapa{pasta.path()};
    std::shared_ptr<ContextoFilmes> filmes;
    QImage sinal{8, 8, QImage::Format_RGB32};

    TelaDeMidia()
    {
        ctx.mapa = &mapa;
        registraMostraMidia(ctx);
        filmes = registraMostraFilmes(ctx);
        // The placeholder of a picture that cannot be shown, told apart from no picture.
        sinal.fill(Qt::magenta);
        janela->Image1->setPicture(sinal);
        controls::CacheFiguras::instancia().esvazia();
    }
    ~TelaDeMidia() { controls::CacheFiguras::instancia().esvazia(); }

    void animacao(const QString& arquivo)
    {
        auto a = std::make_shared<LTanimacao>();
        a->posicao = std::make_shared<PosicaoObj>();
        a->posicao->largura = kLargura;
        a->posicao->altura = kAltura;
        a->fX = std::make_shared<PropriedadesFx>();
        a->funcao = std::make_shared<FuncaoObj>();
        a->ativa = std::make_shared<PropriedadeAtiva>();
        a->link = std::make_shared<ObjLink>();
        a->FigurasAnim.get()->Add(1, arquivo, std::make_shared<QImage>());
        modelo.atual.colAnimas->AddObj(a);
        entrada(QStringLiteral("animacao"), int16_t(modelo.atual.colAnimas->Count()));
    }
    void rotulo(const QString& arquivo)
    {
        ColRotulos::Campos c;
        c.nIndice = modelo.atual.colRotulos->Count() + 1;
        c.largura = kLargura;
        c.altura = kAltura;
        c.imagem_letra = arquivo;
        c.objClCmd = std::make_shared<RoboSensor>();
        c.fAtiva = std::make_shared<ObjAtiva>();
        c.objRot = std::make_shared<ObjRotuloMovel>();
        c.efeitoFx = std::make_shared<PropriedadesFx>();
        modelo.atual.colRotulos->AddNew(c);
        entrada(QStringLiteral("rotulo"), int16_t(c.nIndice));
    }
    void botaoFilme(const QString& arquivo)
    {
        ColFilmes::Campos c;
        c.nIndice = modelo.atual.colFilmes->Count() + 1;
        c.largura = kLargura;
        c.altura = kAltura;
        c.arquivo = QStringLiteral("f.avi");
        c.imagem = arquivo;
        modelo.atual.colFilmes->AddNew(c);
        entrada(QStringLiteral("filme"), int16_t(c.nIndice));
    }

    // The picture each of the three kinds of control shows (the animation's also kept as
    // its first frame).
    struct Mostradas {
        QImage animacao, quadro, rotulo, botao;
    };
    Mostradas mostradas(int16_t i)
    {
        const std::shared_ptr<QImage> quadro = modelo.atual.colAnimas->Item(i)->FigurasAnim.get()->Item(1)->figura;
        return {janela->anima[i]->picture(), quadro ? *quadro : QImage(), janela->rotulo[i]->picture(),
                janela->Filme[i]->picture()};
    }
};

} // namespace

TEST(FigurasDeMidiaNoLote, PhonePhotosInAnimationsLabelsAndFilmButtonsShowWholeWithoutHoldingTheWindow)
{
    EXIGE(!QStandardPaths::findExecutable(QStringLiteral("convert")).isEmpty(),
          "ImageMagick's convert is missing (package imagemagick)");
    TelaDeMidia t;
    const QString png = t.pasta.filePath(QStringLiteral("modelo.png"));
    const QString jpg = t.pasta.filePath(QStringLiteral("modelo.jpg"));
    ASSERT_TRUE(geradorfiguras::gravaArquivo(png, geradorfiguras::pngDeFoto(4000, 3000)));
    ASSERT_TRUE(QImage(png).save(jpg, "JPEG", 90));

    // A teacher's screen: two of each kind for each format of a phone's photo, each row
    // naming its own file.
    constexpr int16_t kPorFormato = 2;
    const QString formatos[] = {QStringLiteral("png"), QStringLiteral("jpg")};
    for (const QString& formato : formatos) {
        QProcess referencia;
        referencia.start(QStringLiteral("convert"),
                         {t.pasta.filePath("modelo." + formato), QStringLiteral("-scale"), QStringLiteral("100x75!"),
                          t.pasta.filePath("referencia-" + formato + ".png")});
        ASSERT_TRUE(referencia.waitForFinished(60000));
        ASSERT_EQ(referencia.exitCode(), 0) << referencia.readAllStandardError().toStdString();
        for (int16_t k = 1; k <= kPorFormato; ++k)
            for (const char* tipo : {"anima", "rotulo", "botao"}) {
                const QString nome = QStringLiteral("%1-%2-%3.%4").arg(QLatin1String(tipo)).arg(k).arg(formato, formato);
                ASSERT_TRUE(QFile::copy(t.pasta.filePath("modelo." + formato), t.pasta.filePath(nome)));
            }
    }
    for (const QString& formato : formatos)
        for (int16_t k = 1; k <= kPorFormato; ++k) {
            const QString fim = QStringLiteral("-%1-%2.%3").arg(k).arg(formato, formato);
            t.animacao("anima" + fim);
            t.rotulo("rotulo" + fim);
            t.botaoFilme("botao" + fim);
        }

    const Medida medida;
    mostraObjetos(t.ctx, 1);
    const qint64 cpuJanela = medida.cpuFioMs();

    for (int f = 0; f < 2; ++f) {
        const QImage referencia(t.pasta.filePath("referencia-" + formatos[f] + ".png"));
        ASSERT_EQ(referencia.size(), kCaixa);
        for (int16_t k = 1; k <= kPorFormato; ++k) {
            const int16_t i = int16_t(f * kPorFormato + k);
            const TelaDeMidia::Mostradas m = t.mostradas(i);
            for (const auto& [onde, figura] : {std::pair{"animation", m.animacao}, std::pair{"first frame", m.quadro},
                                               std::pair{"label", m.rotulo}, std::pair{"film button", m.botao}}) {
                SCOPED_TRACE(std::string(onde) + " " + formatos[f].toStdString() + " " + std::to_string(k));
                ASSERT_FALSE(figura.isNull());
                // A button draws its picture whole within itself, whatever size it holds.
                const QImage vista =
                    figura.size() == kCaixa ? figura : figura.scaled(kCaixa, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
                EXPECT_GE(psnr(vista, referencia), 33.0);
            }
        }
    }
    // Read on the window's thread one by one, the twelve photos took seconds of its own CPU;
    // read together on the other threads, a few milliseconds.
    EXPECT_LT(cpuJanela, 300);
}

TEST(FigurasDeMidiaNoLote, FilesThatCannotBeShownAreRefusedAtOnceAndNamedOnce)
{
    TelaDeMidia t;
    ConsoleCapturado console;
    // A PNG whose header declares 100,000 x 100,000 pixels over two rows, a file that is not
    // there, and 2 GiB of holes named as a photo.
    const struct {
        const char* nome;
        std::function<bool(const QString&)> escreve;
    } hostis[] = {
        {"mentira.png",
         [](const QString& f) {
             return geradorfiguras::gravaArquivo(
                 f, geradorfiguras::detalhe::png(100000, 100000, 8, 2, geradorfiguras::detalhe::linhasZeradas(300000, 2)));
         }},
        {"falta.png", [](const QString&) { return true; }},
        {"buracos.jpg",
         [](const QString& f) {
             QFile a(f);
             return a.open(QIODevice::WriteOnly) && a.resize(qint64(2) << 30);
         }},
    };
    QStringList arquivos;
    for (const auto& h : hostis) {
        for (const char* tipo : {"anima", "rotulo", "botao"}) {
            const QString nome = QLatin1String(tipo) + QLatin1Char('-') + QLatin1String(h.nome);
            ASSERT_TRUE(h.escreve(t.pasta.filePath(nome)));
            arquivos << nome;
        }
        t.animacao(QLatin1String("anima-") + QLatin1String(h.nome));
        t.rotulo(QLatin1String("rotulo-") + QLatin1String(h.nome));
        t.botaoFilme(QLatin1String("botao-") + QLatin1String(h.nome));
    }

    const Medida medida;
    mostraObjetos(t.ctx, 1);
    EXPECT_LT(medida.cpuMs(), 1000);

    for (int16_t i = 1; i <= int16_t(std::size(hostis)); ++i) {
        SCOPED_TRACE(hostis[i - 1].nome);
        const TelaDeMidia::Mostradas m = t.mostradas(i);
        // The animation shows the placeholder, the label no picture and the button its
        // template's, each as for a missing file.
        EXPECT_EQ(m.animacao, t.sinal);
        EXPECT_TRUE(m.rotulo.isNull());
        EXPECT_EQ(m.botao, t.janela->Filme[0]->picture());
    }
    const QStringList linhas = console.tudo();
    for (const QString& nome : arquivos)
        EXPECT_EQ(linhas.filter(nome).size(), 1) << nome.toStdString() << "\n" << linhas.join('\n').toStdString();
}
