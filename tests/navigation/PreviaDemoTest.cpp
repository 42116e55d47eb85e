// The preview of the screen list in the running player, on the demo lesson: ticking
// "Visualizar" in the list opened from the menu, and every demo screen previewed beside
// its full-size picture (build/screenshots/previa-<code>.png).
#include "DemoNavegacao.h"

#include "activation/CodigosFuncao.h"
#include "navigation/Navegacao.h"
#include "navigation/PreviaTela.h"
#include "navigation/frmVerTela.h"
#include "model/Tela.h"
#include "platform/media/MotorFilme.h"

#include <QCheckBox>
#include <QImage>
#include <QDir>
#include <QPainter>
#include <QMap>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>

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

// What shows in one cell of a picture cut into a grid: its mean colour, and how much its
// brightness varies (texts, lines and the detail of pictures vary; a plain area does not).
struct Celula {
    double r = 0.0, g = 0.0, b = 0.0;
    double variacao = 0.0;
};

constexpr int kColunas = 16;
constexpr int kLinhas = 12;
// Cells a preview may show otherwise than its screen: what moves (films, effects caught at
// another moment) and the few places where small fonts break their lines elsewhere.
constexpr qsizetype kCelulasToleradas = kColunas * kLinhas / 10;

// Screens the preview shows otherwise by design or at another moment: films, the Flash
// movie and the browser box as their placeholders, and labels whose effects and rich
// texts the preview draws in other steps than the screen. Their side-by-side pictures are
// still written for anyone to look at.
const QStringList kMostradasDeOutroModo = {QStringLiteral("filme"), QStringLiteral("flash"),
                                           QStringLiteral("navegador"), QStringLiteral("efeitos"),
                                           QStringLiteral("texto_rico")};

std::vector<Celula> celulas(const QImage& imagem)
{
    const QImage img = imagem.convertToFormat(QImage::Format_RGB32);
    std::vector<Celula> r;
    for (int l = 0; l < kLinhas; ++l)
        for (int c = 0; c < kColunas; ++c) {
            const QRect area(QPoint(c * img.width() / kColunas, l * img.height() / kLinhas),
                             QPoint((c + 1) * img.width() / kColunas - 1, (l + 1) * img.height() / kLinhas - 1));
            Celula cel;
            double soma = 0.0, quadrados = 0.0;
            const double n = double(area.width()) * area.height();
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x) {
                    const QRgb p = img.pixel(x, y);
                    cel.r += qRed(p);
                    cel.g += qGreen(p);
                    cel.b += qBlue(p);
                    const double luz = qGray(p);
                    soma += luz;
                    quadrados += luz * luz;
                }
            cel.r /= n;
            cel.g /= n;
            cel.b /= n;
            cel.variacao = std::sqrt(std::max(0.0, quadrados / n - (soma / n) * (soma / n)));
            r.push_back(cel);
        }
    return r;
}

// The cells where the preview does not show what the screen shows: another colour, or a
// plain area where the screen has text, lines or a picture's detail.
QStringList celulasDiferentes(const QImage& tela, const QImage& previa)
{
    constexpr double kCor = 48.0;      // of 255, in the channel that differs most
    constexpr double kDetalhe = 16.0;  // a cell with something drawn in it
    constexpr double kLiso = 4.0;      // a plain cell
    const std::vector<Celula> a = celulas(tela);
    const std::vector<Celula> b = celulas(previa);
    QStringList r;
    for (size_t i = 0; i < a.size(); ++i) {
        const double cor = std::max({std::abs(a[i].r - b[i].r), std::abs(a[i].g - b[i].g), std::abs(a[i].b - b[i].b)});
        const QString onde = QStringLiteral("(%1,%2)").arg(int(i) % kColunas).arg(int(i) / kColunas);
        if (cor > kCor)
            r << onde + QStringLiteral(" colour differs by %1").arg(int(cor));
        else if (a[i].variacao > kDetalhe && b[i].variacao < kLiso)
            r << onde + QStringLiteral(" detail lost (%1 to %2)").arg(int(a[i].variacao)).arg(int(b[i].variacao));
    }
    return r;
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

// A Flash movie that sends "cmd_lista" at every frame opens the list once: while it is
// open the repeated command, or an object's function that asks for the list, leaves it as
// it is, and after it closes the next command opens it.
TEST(PreviaDemo, TheListCommandRepeatedWhileTheListIsOpenDoesNotOpenItAgain)
{
    Demo d;
    controle& janela = d.janela();
    const auto comandoExecutado = [&] {
        // A loaded machine runs the command's timer late: the wait ends as soon as it ran.
        return QTest::qWaitFor([&] { return !janela.timerCommand->enabled(); }, 20000);
    };
    int reaberta = 0;
    d.dialogs.answer([&](forms::ModalForm& f) {
        auto& lista = dynamic_cast<frmVerTela&>(f);
        for (int quadro = 0; quadro < 3; ++quadro) {
            janela.Flash_Command(1, QStringLiteral("cmd_lista"), QString());
            EXPECT_TRUE(comandoExecutado());
        }
        avaliaFuncao(*d.p.codigos, janela, 300, 0, QString(), false, 0, 0);
        EXPECT_TRUE(lista.isVisible());
        lista.btnCancela->click();
    });
    // Taken only when the list opens a second time.
    d.dialogs.answer([&](forms::ModalForm& f) {
        ++reaberta;
        dynamic_cast<frmVerTela&>(f).btnCancela->click();
    });
    janela.Flash_Command(1, QStringLiteral("cmd_lista"), QString());
    ASSERT_TRUE(comandoExecutado());
    EXPECT_EQ(reaberta, 0);
    EXPECT_EQ(d.dialogs.asked().size(), 1u);
    // Closed, the list opens again at the next command.
    janela.Flash_Command(1, QStringLiteral("cmd_lista"), QString());
    ASSERT_TRUE(comandoExecutado());
    EXPECT_EQ(reaberta, 1);
}

// The arrow keys choose a screen in the list as a click does: the preview draws it, and OK
// opens the screen the preview shows.
TEST(PreviaDemo, TheArrowKeysDrawTheScreenTheyChooseAndOkOpensIt)
{
    Demo d;
    auto registro = std::make_shared<QStringList>();
    media::FabricaGravada filmes;
    semSaidaReal(d, registro, filmes);
    QString escolhida;
    d.dialogs.answer([&](forms::ModalForm& f) {
        auto& lista = dynamic_cast<frmVerTela&>(f);
        QTreeWidget& arvore = *lista.trPasta;
        QTest::mouseClick(lista.ckView, Qt::LeftButton);
        // The colour each of the first screens gives the preview, drawn by a click.
        QMap<QString, int32_t> cores;
        for (int i = 0; i < 4; ++i) {
            clica(lista, arvore.topLevelItem(i));
            cores[frmVerTela::tag(arvore.topLevelItem(i)).mid(1)] = lista.picCorpo_->backColor();
        }
        clica(lista, arvore.topLevelItem(0));
        arvore.setFocus();
        for (const Qt::Key tecla : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Down}) {
            QTest::keyClick(&arvore, tecla);
            const QString codigo = frmVerTela::tag(arvore.currentItem()).mid(1);
            ASSERT_TRUE(cores.contains(codigo)) << codigo.toStdString();
            EXPECT_EQ(lista.picCorpo_->backColor(), cores[codigo]) << "the preview shows " << codigo.toStdString();
        }
        escolhida = frmVerTela::tag(arvore.currentItem()).mid(1);
        EXPECT_NE(escolhida, frmVerTela::tag(arvore.topLevelItem(0)).mid(1));
        lista.btnSel->click();
    });
    d.clica(d.janela().mnulista);
    EXPECT_EQ(d.tela(), escolhida);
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
    for (int i = 0; i < telas.size(); ++i) {
        carregaPosicao(*d.p.nav, static_cast<int16_t>(i + 1));
        ASSERT_EQ(d.tela(), telas[i]);
        const LTtela& t = *d.p.modelo.objTelaAtual;
        const QImage cheia = d.janela().picCorpo->grab().toImage().copy(0, 0, t.largura, t.altura);
        frmVerTela lista(*d.p.nav);
        lista.show();
        lista.trPasta->setCurrentItem(lista.trPasta->topLevelItem(i));
        QTest::mouseClick(lista.ckView, Qt::LeftButton);
        EXPECT_TRUE(lista.picCorpo_->emEscalaUsuario()) << telas[i].toStdString();
        const QImage previa = lista.picCorpo_->grab(lista.picCorpo_->contentsRect()).toImage();
        // Side by side: the full-size screen reduced to the preview's size, then the preview.
        const QImage reduzida = cheia.scaled(previa.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QImage lado(reduzida.width() + previa.width() + 30, std::max(reduzida.height(), previa.height()) + 20,
                    QImage::Format_RGB32);
        lado.fill(QColor(90, 90, 90));
        QPainter pintor(&lado);
        pintor.drawImage(10, 10, reduzida);
        pintor.drawImage(reduzida.width() + 20, 10, previa);
        pintor.end();
        EXPECT_TRUE(lado.save(pasta + "/previa-" + telas[i] + ".png")) << telas[i].toStdString();
        // What is visible: cell by cell, the preview shows the screen's colours, and its
        // texts, lines and pictures where the screen has them.
        if (kMostradasDeOutroModo.contains(telas[i]))
            continue;
        const QStringList diferentes = celulasDiferentes(reduzida, previa);
        EXPECT_LE(diferentes.size(), kCelulasToleradas)
            << telas[i].toStdString() << ": " << diferentes.join("; ").toStdString();
    }
}

} // namespace
