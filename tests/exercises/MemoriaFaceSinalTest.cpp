// The memory game opened by a click on its picture, with faces whose files cannot be shown:
// a BMP header declaring rows its bytes lack, a PNG declaring more pixels than a picture may
// have, 2 GiB of holes, a file that is no picture and a missing one. Each such face shows the
// sign every exercise picture of the window shows for a file it cannot show (never the
// template of a plain picture box), its file is named once on the console, and the game
// stays playable: the two cards of such a pair still make a pair.
#include "ExerciciosFixture.h"

#include "exercises/frmExecMemoria.h"
#include "model/Imagens.h"
#include "platform/controls/CacheFiguras.h"
#include "platform/controls/FxImage.h"
#include "support/ConsoleCapturado.h"
#include "support/GeradorFiguras.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

void clica(frmExecMemoria& j, int carta) { QTest::mouseClick(j.baralho[size_t(carta)], Qt::LeftButton); }

// The two cards showing face slot `f`'s pair (slots 2p - 1 and 2p).
std::pair<int, int> cartasDaFace(const frmExecMemoria& j, int f)
{
    std::vector<int> cartas;
    for (int c = 1; c <= JogoMemoria::kCartas; ++c)
        if (JogoMemoria::parDaFigura(j.jogo().figuraDaCarta(c)) == JogoMemoria::parDaFigura(f))
            cartas.push_back(c);
    return {cartas.at(0), cartas.at(1)};
}

TEST(MemoriaFaceSinal, AFaceThatCannotBeShownTurnsToTheExercisePicturesSignAndItsPairStillMatches)
{
    QTemporaryDir pasta;
    const auto arquivo = [&](const QString& nome) { return QDir(pasta.path()).filePath(nome); };
    auto jogo = std::make_shared<PropriedadeJogoMemoria>();
    QString* faces[] = {&jogo->imagem1, &jogo->imagem2, &jogo->imagem3, &jogo->imagem4,
                        &jogo->imagem5, &jogo->imagem6, &jogo->imagem7};
    for (int f = 0; f < 7; ++f) {
        *faces[f] = arquivo(QString("face%1.png").arg(f + 1));
        QImage cor(40, 40, QImage::Format_RGB32);
        cor.fill(QColor::fromHsv(f * 50, 200, 200));
        ASSERT_TRUE(cor.save(*faces[f]));
    }
    // The face of each pair named here (1-based), its file and how it is written (nothing:
    // not there at all).
    const struct {
        int par;
        const char* nome;
        std::function<bool(const QString&)> escreve;
    } hostis[] = {
        {2, "mente.bmp",
         [](const QString& f) { return geradorfiguras::gravaArquivo(f, geradorfiguras::bmpComBytes(56724, 485, 0)); }},
        {3, "enorme.png",
         [](const QString& f) {
             return geradorfiguras::gravaArquivo(f, geradorfiguras::detalhe::png(30000, 30000, 8, 2, QByteArray(64, '\0')));
         }},
        {4, "estragada.png", [](const QString& f) { return geradorfiguras::gravaArquivo(f, "não é figura"); }},
        {5, "buracos.png",
         [](const QString& f) {
             QFile a(f);
             return a.open(QIODevice::WriteOnly) && a.resize(qint64(2) << 30);
         }},
        {6, "ausente.png", nullptr},
    };
    for (const auto& h : hostis) {
        *faces[h.par - 1] = arquivo(QLatin1String(h.nome));
        if (h.escreve) {
            ASSERT_TRUE(h.escreve(*faces[h.par - 1])) << h.nome;
        }
    }

    ExerciciosJanela f;
    ColImagensEfeitos::Campos campos;
    campos.nIndice = 1;
    campos.arquivo = arquivo("face1.png");
    campos.memoria = 1;
    campos.objJogo = jogo;
    f.modelo.atual.colImagensEfeitos->AddNew(campos);
    auto& s = f.ex.servicos;
    s.InputBox = [](const QString&) { return std::optional<QString>("Ana"); };
    s.sorteio = [] { return 0.3; };
    s.segundosDesdeMeiaNoite = [] { return 0.0; };
    const QImage sinal = f.janela->Image1->picture();
    ASSERT_FALSE(sinal.isNull());
    ASSERT_NE(sinal, f.janela->imagem[0]->picture());

    ConsoleCapturado console;
    bool jogado = false;
    s.mostraModal = [&](forms::ModalForm& janela) {
        auto& j = dynamic_cast<frmExecMemoria&>(janela);
        j.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return j.preparado(); }, 10000));
        for (const auto& h : hostis) {
            SCOPED_TRACE(h.nome);
            // Face slots 2p - 1 and 2p hold pair p.
            EXPECT_EQ(j.face(2 * h.par - 1), sinal);
            EXPECT_EQ(j.face(2 * h.par), sinal);
        }
        // A face that shows keeps its own picture.
        EXPECT_EQ(j.face(13).pixelColor(5, 5).rgb(), QColor::fromHsv(300, 200, 200).rgb());

        // Turned, both cards of a refused pair show the sign, and they are a pair found.
        const auto [a, b] = cartasDaFace(j, 3);
        clica(j, a);
        EXPECT_EQ(j.figuraCarta(a), sinal);
        clica(j, b);
        EXPECT_EQ(j.figuraCarta(b), sinal);
        EXPECT_EQ(j.jogo().acertos(1), 1);
        EXPECT_EQ(j.jogo().erros(1), 0);
        // The missing file's pair too.
        const auto [c, d] = cartasDaFace(j, 11);
        clica(j, c);
        EXPECT_EQ(j.figuraCarta(c), sinal);
        clica(j, d);
        EXPECT_EQ(j.jogo().acertos(1), 2);
        QTest::mouseClick(j.sair, Qt::LeftButton);
        jogado = true;
    };
    controls::CacheFiguras::instancia().esvazia();
    abreJogoMemoria(f.ex, *f.janela, 1);
    EXPECT_TRUE(jogado);
    controls::CacheFiguras::instancia().esvazia();
    // Each file that cannot be shown is named once, as every picture of the lesson is.
    const QStringList linhas = console.tudo();
    for (const auto& h : hostis)
        EXPECT_EQ(linhas.filter(QLatin1String(h.nome)).size(), 1) << h.nome << "\n" << linhas.join('\n').toStdString();
}

} // namespace
