// Inserir › Imagem with a phone's photo of 48 million pixels, as JPEG and as PNG saved from
// it (RGB and RGBA): it goes into the text smaller, no larger than a text shows a picture,
// as sharp as ImageMagick's scaling of the file to that size; the colour picked from a
// picture previews it so too. Beside it, hostile files (a header that declares 100,000 ×
// 100,000 pixels over a few bytes, a sparse file of 2 GiB named as a PNG) are refused at
// once, the message naming the file once.
#include "EditorFixture.h"
#include "editor/Amostra.h"
#include "editor/frmArqC.h"
#include "platform/controls/LimitesTexto.h"
#include "support/ExigeX11.h"
#include "support/FotosDeTelefone.h"
#include "support/Psnr.h"

#include "support/Medida.h"

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTest>
#include <gtest/gtest.h>

using namespace editor;
using fotosdetelefone::Tipo;

namespace {

// The pictures the text holds, as the document keeps them.
std::vector<QImage> figurasDoTexto(const QTextDocument& doc)
{
    std::vector<QImage> figuras;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (const QTextCharFormat f = it.fragment().charFormat(); f.isImageFormat()) {
                const QVariant r = doc.resource(QTextDocument::ImageResource, QUrl(f.toImageFormat().name()));
                figuras.push_back(r.canConvert<QPixmap>() ? r.value<QPixmap>().toImage() : r.value<QImage>());
            }
    return figuras;
}

// The honest photos and the hostile pictures beside them, given in turn to each place.
class InsereFoto : public ::testing::Test {
protected:
    struct Caso {
        const char* nome;
        QString arquivo;
        bool honesta;
        Tipo foto;
    };

    void SetUp() override
    {
        EXIGE(!QStandardPaths::findExecutable(QStringLiteral("convert")).isEmpty(),
              "ImageMagick's convert is missing (package imagemagick)");
        ASSERT_TRUE(hostis.escreve(QDir(pasta.path())));
        casos = {
            {"phone photo, JPEG", fotosdetelefone::arquivo(Tipo::Jpeg), true, Tipo::Jpeg},
            {"phone photo saved as PNG, RGB", fotosdetelefone::arquivo(Tipo::PngRgb), true, Tipo::PngRgb},
            {"phone photo saved as PNG, RGBA", fotosdetelefone::arquivo(Tipo::PngRgba), true, Tipo::PngRgba},
            {"PNG header of 100,000 x 100,000 over a few bytes", hostis.png, false, Tipo::PngRgb},
            {"JPEG header of 60,000 x 60,000 over a small picture", hostis.jpeg, false, Tipo::Jpeg},
            {"sparse file of 2 GiB named as a PNG", hostis.esparso, false, Tipo::PngRgb},
        };
    }

    QTemporaryDir pasta;
    fotosdetelefone::Hostis hostis;
    std::vector<Caso> casos;
};

} // namespace

TEST_F(InsereFoto, APhonePhotoGoesInSmallerAndSharpAndAHostileFileIsRefusedAtOnceNamedOnce)
{
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        EditorFixture f;
        EditorRico janela(f.ctx, kTipoTexto);
        janela.carrega(nullptr);
        f.comuns.arquivos.push_back(ArquivoEscolhido{caso.arquivo, 1});
        // The work's own CPU, every thread of it: the figure holds whatever else the machine runs.
        const Medida medida;
        janela.mnuInsImg->trigger();
        const qint64 ms = medida.cpuMs();
        const std::vector<QImage> figuras = figurasDoTexto(*janela.TXTextControl1->document());
        if (!caso.honesta) {
            // Refused before its reader goes through what it declares.
            EXPECT_LT(ms, 1000);
            EXPECT_TRUE(figuras.empty());
            ASSERT_EQ(f.mensagens.size(), 1u);
            EXPECT_TRUE(f.mensagens[0].second.startsWith(QStringLiteral("Erro inserindo figura: ") + caso.arquivo))
                << f.mensagens[0].second.toStdString();
            EXPECT_EQ(f.mensagens[0].second.count(caso.arquivo), 1) << f.mensagens[0].second.toStdString();
            continue;
        }
        // Read within a few seconds of CPU (about two for a 48 Mpx PNG), not a hostile file's whole declared size.
        EXPECT_LT(ms, 5000);
        EXPECT_TRUE(f.mensagens.empty()) << (f.mensagens.empty() ? "" : f.mensagens[0].second.toStdString());
        ASSERT_EQ(figuras.size(), 1u);
        const QImage& inserida = figuras[0];
        EXPECT_EQ(inserida.size(), QSize(controls::kLadoFiguraMaximo, controls::kLadoFiguraMaximo * 3 / 4));
        const QImage referencia = fotosdetelefone::escalaDoImageMagick(caso.foto, inserida.size());
        ASSERT_FALSE(referencia.isNull());
        EXPECT_GT(psnr(fotosdetelefone::sobreBranco(inserida), referencia), 35.0);
    }
}

TEST_F(InsereFoto, TheColourFromAPictureShowsAPhonePhotoSmallerAndRefusesAHostileOneAtOnce)
{
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        forms::ScriptedDialogs dialogs;
        ServicosCor servicos{dialogs};
        QStringList mensagens;
        servicos.MsgBox = [&](const QString& t) { mensagens << t; };
        frmArqC janela(servicos);
        janela.show();
        janela.label1->setText(caso.arquivo);
        const Medida medida;
        QTest::keyClick(janela.label1, Qt::Key_Return);
        const qint64 ms = medida.cpuMs();
        if (!caso.honesta) {
            EXPECT_LT(ms, 1000);
            EXPECT_TRUE(janela.picSel->pixmap().isNull());
            ASSERT_EQ(mensagens.size(), 1);
            EXPECT_EQ(mensagens[0].count(caso.arquivo), 1) << mensagens[0].toStdString();
            continue;
        }
        EXPECT_LT(ms, 5000);
        EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(QLatin1Char('\n')).toStdString();
        const QImage mostrada = janela.picSel->pixmap().toImage();
        ASSERT_EQ(mostrada.size(), QSize(controls::kLadoFiguraMaximo, controls::kLadoFiguraMaximo * 3 / 4));
        EXPECT_GT(psnr(fotosdetelefone::sobreBranco(mostrada), fotosdetelefone::escalaDoImageMagick(caso.foto, mostrada.size())),
                  35.0);
    }
}
