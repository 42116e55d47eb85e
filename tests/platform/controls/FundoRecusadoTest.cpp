// A screen's background whose file is there but cannot be shown is named on the console with
// what happened, in the very words a picture box of the screen uses for the same file: cut
// short, no picture at all, a header declaring more pixels than a picture may be read with,
// a header declaring rows its bytes lack, 2 GiB of holes, a file longer than any picture.
#include "platform/controls/CacheFiguras.h"
#include "platform/controls/FiguraAntecipada.h"
#include "platform/paths/ArquivoAusente.h"
#include "platform/vb/FalhasDaAula.h"
#include "support/GeradorFiguras.h"
#include "support/MensagensGravadas.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

void novaExecucao()
{
    vb::esqueceFalhasDaAula();
    paths::esqueceArquivosDitos();
    controls::CacheFiguras::instancia().esvazia();
}

bool buracos(const QString& arquivo, qint64 bytes)
{
    QFile f(arquivo);
    return f.open(QIODevice::WriteOnly) && f.resize(bytes);
}

} // namespace

TEST(FundoRecusado, TheBackgroundNamesWhatHappenedAsAPictureBoxDoes)
{
    QTemporaryDir pasta;
    const QByteArray foto = geradorfiguras::pngDeFoto(300, 200);
    const struct {
        const char* nome;
        std::function<bool(const QString&)> escreve;
        const char* motivo; // what the line says happened
    } casos[] = {
        {"cortada.png", [&](const QString& f) { return geradorfiguras::gravaArquivo(f, foto.left(foto.size() / 2)); },
         "não pôde ser lido como figura"},
        {"texto.png", [](const QString& f) { return geradorfiguras::gravaArquivo(f, "não sou uma figura"); },
         "não pôde ser lido como figura"},
        {"enorme.png",
         [](const QString& f) {
             return geradorfiguras::gravaArquivo(f, geradorfiguras::detalhe::png(30000, 30000, 8, 2, QByteArray(64, '\0')));
         },
         "ler os seus 30000 × 30000 pontos passaria do que uma figura pode ler"},
        {"mentira.bmp",
         [](const QString& f) { return geradorfiguras::gravaArquivo(f, geradorfiguras::bmpComBytes(56724, 485, 0)); },
         "o arquivo não tem os 56724 × 485 pontos que declara"},
        {"buracos.png", [](const QString& f) { return buracos(f, qint64(100) << 20); }, "o resto são buracos"},
        {"longa.jpg", [](const QString& f) { return buracos(f, qint64(200) << 20); }, "o arquivo tem 200 MB"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const QString arquivo = pasta.filePath(QString::fromLatin1(caso.nome));
        ASSERT_TRUE(caso.escreve(arquivo));

        novaExecucao();
        QStringList doFundo;
        {
            const MensagensGravadas<QtWarningMsg> console;
            EXPECT_TRUE(controls::FiguraAntecipada::instancia().le(arquivo).isNull());
            doFundo = console.linhas.filter(arquivo);
        }
        novaExecucao();
        QStringList daCaixa;
        {
            const MensagensGravadas<QtWarningMsg> console;
            EXPECT_TRUE(controls::CacheFiguras::instancia()
                            .figura(arquivo, QSize(200, 150), controls::Encaixe::Esticada)
                            .figura.isNull());
            daCaixa = console.linhas.filter(arquivo);
        }
        ASSERT_EQ(doFundo.size(), 1) << doFundo.join(u'\n').toStdString();
        EXPECT_TRUE(doFundo[0].contains(QString::fromUtf8(caso.motivo))) << doFundo[0].toStdString();
        EXPECT_EQ(doFundo.join(u'\n').toStdString(), daCaixa.join(u'\n').toStdString());
    }
    novaExecucao();
}
