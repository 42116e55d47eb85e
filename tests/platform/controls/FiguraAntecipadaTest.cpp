// A picture decoded ahead of its use: whoever reads a file gets that file's picture as it
// is now, whether the guess ahead was for it or not, and no guess is pending afterwards;
// the picture read last answers again while its file is unchanged.
#include "platform/controls/FiguraAntecipada.h"
#include "support/MensagensGravadas.h"

#include <QColor>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using controls::FiguraAntecipada;

namespace {

struct Antecipada : testing::Test {
    QTemporaryDir pasta;
    FiguraAntecipada& slot = FiguraAntecipada::instancia();

    ~Antecipada() override { slot.le(QString()); }

    QString salva(const QString& nome, const QColor& cor, int largura = 40, const char* formato = "PNG")
    {
        QImage img(largura, 30, QImage::Format_RGB32);
        img.fill(cor);
        const QString arquivo = pasta.filePath(nome);
        EXPECT_TRUE(img.save(arquivo, formato));
        return arquivo;
    }
};

} // namespace

TEST_F(Antecipada, TheFileAskedAheadGivesItsPictureAndTheSlotIsEmptyAfterwards)
{
    const QString fundo = salva("fundo.png", Qt::red);
    slot.antecipa(fundo);
    EXPECT_EQ(slot.pendente(), fundo);
    const QImage lida = slot.le(fundo);
    EXPECT_EQ(lida, QImage(fundo));
    EXPECT_EQ(lida.pixelColor(5, 5), QColor(Qt::red));
    EXPECT_EQ(slot.pendente(), QString());
}

TEST_F(Antecipada, AnyOtherReadingGetsItsOwnFileAsItIsNow)
{
    const QString fundo = salva("fundo.png", Qt::red);
    const QString outro = salva("outro.png", Qt::blue);
    // A file read as a bitmap whatever its extension, as a background saved as ".FUN" is.
    const QString bitmap = salva("tela.fun", Qt::green, 40, "BMP");
    const struct {
        const char* caso;
        QString lido;
        QByteArray formato;
        QColor cor;
    } casos[] = {
        {"another file", outro, {}, Qt::blue},
        {"the file in another format", fundo, "BMP", QColor()},
        {"a bitmap by its format", bitmap, "BMP", Qt::green},
        {"a file that is not there", pasta.filePath("nada.png"), {}, QColor()},
    };
    for (const auto& c : casos) {
        slot.antecipa(fundo);
        const QImage lida = slot.le(c.lido, c.formato);
        EXPECT_EQ(lida.isNull(), !c.cor.isValid()) << c.caso;
        if (c.cor.isValid()) {
            EXPECT_EQ(lida.pixelColor(5, 5), c.cor) << c.caso;
        }
        EXPECT_EQ(slot.pendente(), QString()) << c.caso;
    }
}

TEST_F(Antecipada, AFileChangedAfterTheGuessIsReadAgain)
{
    const QString fundo = salva("fundo.png", Qt::red);
    slot.antecipa(fundo);
    // The guess has decoded the red picture before the file changes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return slot.decodificada(); }, 10000));
    // Wider, so the file's size changes whatever the clock's resolution.
    salva("fundo.png", Qt::blue, 80);
    const QImage lida = slot.le(fundo);
    EXPECT_EQ(lida.width(), 80);
    EXPECT_EQ(lida.pixelColor(5, 5), QColor(Qt::blue));
}

TEST_F(Antecipada, ThePictureReadLastIsGivenAgainWhileItsFileIsUnchanged)
{
    const QString fundo = salva("fundo.png", Qt::red);
    const QImage primeira = slot.le(fundo);
    // The same file unchanged: the very picture read before (decoding again would give
    // equal pixels under another key).
    EXPECT_EQ(slot.le(fundo).cacheKey(), primeira.cacheKey());
    // The same file in another format is read as such.
    EXPECT_TRUE(slot.le(fundo, "BMP").isNull());
    EXPECT_NE(slot.le(fundo).cacheKey(), primeira.cacheKey());
    const QImage segunda = slot.le(fundo);
    // Rewritten since (wider, so its size changes whatever the clock's resolution).
    salva("fundo.png", Qt::blue, 80);
    const QImage nova = slot.le(fundo);
    EXPECT_NE(nova.cacheKey(), segunda.cacheKey());
    EXPECT_EQ(nova.width(), 80);
    EXPECT_EQ(nova.pixelColor(5, 5), QColor(Qt::blue));
    // Gone since: nothing kept answers for it.
    ASSERT_TRUE(QFile::remove(fundo));
    EXPECT_TRUE(slot.le(fundo).isNull());
}

// A background that cannot be shown is named on the console in Portuguese: a file that is
// not there as missing, one cut short or damaged as unreadable with its size, asked ahead
// or not.
TEST_F(Antecipada, APictureThatCannotBeReadIsNamedOnTheConsole)
{
    const QString inteira = salva("inteira.png", Qt::blue);
    QFile f(inteira);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    f.close();
    const QString cortada = pasta.filePath(QStringLiteral("cortada.png"));
    QFile c(cortada);
    ASSERT_TRUE(c.open(QIODevice::WriteOnly));
    c.write(bytes.left(bytes.size() / 2));
    c.close();
    const QString falta = pasta.filePath(QStringLiteral("falta.png"));
    const MensagensGravadas<QtWarningMsg> avisos;
    slot.antecipa(cortada);
    EXPECT_TRUE(slot.le(cortada).isNull());
    EXPECT_TRUE(slot.le(falta).isNull());
    EXPECT_EQ(avisos.linhas.filter(QStringLiteral("Figura da aula não mostrada: ") + cortada).size(), 1)
        << avisos.linhas.join(QLatin1Char('\n')).toStdString();
    // With what happened, as every picture refused is named.
    EXPECT_EQ(avisos.linhas.filter(QStringLiteral("(o arquivo não pôde ser lido como figura: ")).size(), 1)
        << avisos.linhas.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(avisos.linhas.filter(QStringLiteral("Figura da aula não encontrada: ") + falta).size(), 1);
    EXPECT_FALSE(slot.le(inteira).isNull());
}
