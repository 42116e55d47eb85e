// The preview of the screen list in the running player, on the demo lesson: ticking
// "Visualizar" in the list opened from the menu, and every demo screen previewed beside
// its full-size picture (build/screenshots/previa-<code>.png).
#include "DemoNavegacao.h"

#include "navigation/Navegacao.h"
#include "navigation/PreviaTela.h"
#include "navigation/frmVerTela.h"
#include "platform/media/MotorFilme.h"

#include <QCheckBox>
#include <QDir>
#include <QPainter>
#include <QTreeWidget>

namespace {

// The preview's players and film engines record instead of playing.
void semSaidaReal(Demo& d, const std::shared_ptr<QStringList>& registro, const media::FabricaGravada& filmes)
{
    d.p.nav->servicos.fabricaSomPrevia = [registro](const QString& nome) {
        return std::make_unique<media::SaidaGravada>(nome, registro);
    };
    d.p.nav->servicos.fabricaFilmePrevia = filmes.fabrica();
}

void clica(frmVerTela& lista, QTreeWidgetItem* item)
{
    lista.trPasta->scrollToItem(item);
    QTest::mouseClick(lista.trPasta->viewport(), Qt::LeftButton, {}, lista.trPasta->visualItemRect(item).center());
}

// The elements of the exercise kinds (the exam-style alternatives counted by their boxes).
int exercicios(PreviaTela& p)
{
    return p.nTestes + p.nPreenchimentos + p.nBuscas + p.nGiras + p.nGirasEfeito + p.nArrastar + p.nArrastarImagem
        + p.nSoltarN + p.nLiga1 + p.nLiga2 + (p.alter_vest.Count() - 1);
}

int elementos(PreviaTela& p)
{
    return p.nRotulos + p.nImagens + p.nLinhas + p.nRetangulos + p.nMensagens + p.nTextos + p.nFlashes + p.nIEBrowsers
        + p.nFilmes + p.nFilmesTela + p.nFilmesWmp + p.nGifs + p.nAnimas + p.nImagensEfeito + exercicios(p);
}

TEST(PreviaDemo, VisualizarInTheListOpenedFromTheMenu)
{
    Demo d;
    auto registro = std::make_shared<QStringList>();
    media::FabricaGravada filmes;
    semSaidaReal(d, registro, filmes);
    const QString mostrada = d.tela();
    int desenhados = -1;
    double largura = 0.0;
    d.dialogs.answer([&](forms::ModalForm& f) {
        auto& lista = dynamic_cast<frmVerTela&>(f);
        QTest::mouseClick(lista.ckView, Qt::LeftButton);
        desenhados = elementos(lista.previa());
        largura = lista.picCorpo_->ScaleWidth();
        clica(lista, lista.trPasta->topLevelItem(1));
        EXPECT_GT(elementos(lista.previa()), 0);
        const QString pasta = QStringLiteral(TROVO_BINARY_DIR) + "/screenshots";
        QDir().mkpath(pasta);
        EXPECT_TRUE(lista.grab().toImage().save(pasta + "/lista-telas-visualizar.png"));
        lista.btnCancela->click();
    });
    d.clica(d.janela().mnulista);
    EXPECT_GT(desenhados, 0);
    EXPECT_DOUBLE_EQ(largura, d.p.modelo.objTelaAtual->largura * 15.0);
    // The shown screen is still the one shown, and nothing was reported.
    EXPECT_EQ(d.tela(), mostrada);
    EXPECT_TRUE(d.dialogs.asked().size() == 1);
}

TEST(PreviaDemo, EveryDemoScreenBesideItsPreview)
{
    Demo d;
    auto registro = std::make_shared<QStringList>();
    media::FabricaGravada filmes;
    semSaidaReal(d, registro, filmes);
    const QString pasta = QStringLiteral(TROVO_BINARY_DIR) + "/screenshots";
    QDir().mkpath(pasta);
    const QStringList telas = telasDemo();
    int comExercicios = 0;
    for (int i = 0; i < telas.size(); ++i) {
        carregaPosicao(*d.p.nav, static_cast<int16_t>(i + 1));
        ASSERT_EQ(d.tela(), telas[i]);
        const QImage cheia = d.janela().grab().toImage();
        frmVerTela lista(*d.p.nav);
        lista.show();
        // The selected screen is drawn as "Visualizar" is ticked, and again when clicked.
        lista.trPasta->setCurrentItem(lista.trPasta->topLevelItem(i));
        QTest::mouseClick(lista.ckView, Qt::LeftButton);
        const int desenhados = elementos(lista.previa());
        clica(lista, lista.trPasta->topLevelItem(i));
        EXPECT_EQ(elementos(lista.previa()), desenhados) << telas[i].toStdString();
        comExercicios += exercicios(lista.previa()) > 0 ? 1 : 0;
        EXPECT_TRUE(lista.picCorpo_->emEscalaUsuario()) << telas[i].toStdString();
        const QImage previa = lista.picCorpo_->grab().toImage();
        // Side by side: the full-size screen scaled to 640 pixels wide, then the preview.
        const QImage reduzida = cheia.scaledToWidth(640, Qt::SmoothTransformation);
        QImage lado(reduzida.width() + previa.width() + 30, std::max(reduzida.height(), previa.height()) + 20,
                    QImage::Format_RGB32);
        lado.fill(QColor(90, 90, 90));
        QPainter pintor(&lado);
        pintor.drawImage(10, 10, reduzida);
        pintor.drawImage(reduzida.width() + 20, 10, previa);
        pintor.end();
        EXPECT_TRUE(lado.save(pasta + "/previa-" + telas[i] + ".png")) << telas[i].toStdString();
    }
    // The demo's exercise screens show their exercises in the preview.
    EXPECT_GT(comExercicios, 0);
}

} // namespace
