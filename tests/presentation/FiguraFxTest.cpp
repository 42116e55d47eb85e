// The FX picture rule of the exercises: which files are read into the control's Picture and
// which are handed to its FileName, for local files and for the downloaded copies of remote
// pictures, whose test differs between the exercise kinds.
#include "presentation/FiguraFx.h"

#include "model/Modelo.h"
#include "model/Projeto.h"
#include "platform/controls/FxImage.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using mostra::RegraFiguraFx;

TEST(FiguraFx, WhichNamesAreReadIntoThePictureByEachRule)
{
    struct Caso {
        const char* nome;
        bool local, copiaBmpMinusculo, copiaBmp; // true: Picture, false: FileName
    };
    const Caso casos[] = {
        {"foto.bmp", true, true, true},
        {"foto.BMP", true, false, true},
        {"foto.Bmp", true, false, true},
        {"foto.jpg", false, false, false},
        {"foto.png", false, false, false},
        {"foto", true, false, false},      // no extension
        {"foto.001", true, false, false},  // numeric extension
        {"foto.7", true, false, false},
        {"foto.0", false, false, false},   // a number that is not above 0
        {"foto.1a", false, false, false},
        {"foto.bmp.jpg", false, false, false},
        {"foto.jpg.bmp", true, true, true},
        {"/pasta/foto.bmpx", false, false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString nome = QString::fromLatin1(c.nome);
        EXPECT_EQ(mostra::vaiParaPicture(nome, RegraFiguraFx::Local), c.local);
        EXPECT_EQ(mostra::vaiParaPicture(nome, RegraFiguraFx::CopiaBmpMinusculo), c.copiaBmpMinusculo);
        EXPECT_EQ(mostra::vaiParaPicture(nome, RegraFiguraFx::CopiaBmp), c.copiaBmp);
    }
}

TEST(FiguraFx, AFileGoesToPictureOrToFileNameAndShowsEitherWay)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    // The same red bitmap under names of every kind: the reader finds its format by its
    // content when the name has no known extension.
    QImage vermelho(4, 4, QImage::Format_RGB32);
    vermelho.fill(Qt::red);
    const QString bmp = pasta.filePath("base.bmp");
    ASSERT_TRUE(vermelho.save(bmp, "BMP"));
    struct Caso {
        const char* nome;
        RegraFiguraFx regra;
        bool porFileName;
    };
    const Caso casos[] = {
        {"local.BMP", RegraFiguraFx::Local, false},
        {"local.bmp", RegraFiguraFx::Local, false},
        {"semextensao", RegraFiguraFx::Local, false},
        {"numerica.002", RegraFiguraFx::Local, false},
        {"outra.png", RegraFiguraFx::Local, true},
        {"copia.BMP", RegraFiguraFx::CopiaBmpMinusculo, true},
        {"copia.bmp", RegraFiguraFx::CopiaBmpMinusculo, false},
        {"copia.003", RegraFiguraFx::CopiaBmpMinusculo, true},
        {"liga.BMP", RegraFiguraFx::CopiaBmp, false},
        {"liga.004", RegraFiguraFx::CopiaBmp, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString arquivo = pasta.filePath(QString::fromLatin1(c.nome));
        QFile::remove(arquivo);
        ASSERT_TRUE(QFile::copy(bmp, arquivo));
        controls::FxImage controle;
        EXPECT_TRUE(mostra::poeFiguraFx(controle, arquivo, c.regra));
        EXPECT_EQ(controle.fileName(), c.porFileName ? arquivo : QString());
        ASSERT_FALSE(controle.picture().isNull());
        EXPECT_EQ(QColor(controle.picture().pixel(1, 1)), QColor(Qt::red));
    }
}

TEST(FiguraFx, AFileThatCannotBeReadIntoThePictureLeavesTheOldOne)
{
    QTemporaryDir pasta;
    QImage azul(4, 4, QImage::Format_RGB32);
    azul.fill(Qt::blue);
    controls::FxImage controle;
    controle.setPicture(azul);
    // Missing, and there but not a picture.
    const QString estragado = pasta.filePath("estragado.bmp");
    QFile f(estragado);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    f.close();
    for (const QString& arquivo : {pasta.filePath("falta.bmp"), estragado}) {
        SCOPED_TRACE(arquivo.toStdString());
        EXPECT_FALSE(mostra::poeFiguraFx(controle, arquivo));
        EXPECT_EQ(QColor(controle.picture().pixel(1, 1)), QColor(Qt::blue));
        EXPECT_TRUE(controle.fileName().isEmpty());
    }
    // A file handed to FileName is taken even when missing: the control shows nothing.
    EXPECT_TRUE(mostra::poeFiguraFx(controle, pasta.filePath("falta.jpg")));
    EXPECT_EQ(controle.fileName(), pasta.filePath("falta.jpg"));
    EXPECT_TRUE(controle.picture().isNull());
}

TEST(FiguraFx, ATransparentPictureIsDrawnAgainFromItsFile)
{
    QTemporaryDir pasta;
    QImage verde(4, 4, QImage::Format_RGB32);
    verde.fill(Qt::green);
    const QString png = pasta.filePath("verde.png");
    ASSERT_TRUE(verde.save(png));
    for (const uint8_t clip : {uint8_t(0), uint8_t(1)}) {
        SCOPED_TRACE(int(clip));
        EstadoModelo m;
        m.objProjetoAtual = std::make_shared<LTprojeto>();
        m.objProjetoAtual->clipcontrols = clip;
        QWidget pai;
        auto* c = new controls::FxImage(&pai);
        c->setTransparent(true);
        mostra::poeFiguraFx(*c, png);
        EXPECT_EQ(mostra::redesenhaTransparente(m, *c), clip == 0);
        EXPECT_TRUE(c->isVisibleTo(&pai));
        EXPECT_EQ(c->fileName(), png);
        EXPECT_EQ(QColor(c->picture().pixel(1, 1)), QColor(Qt::green));
    }
}
