// The memory game opened by a click on its picture, with faces whose files cannot be shown:
// a hostile PNG, a damaged file and a missing one. Each such face shows the sign a picture
// box of the same window shows for that file, and the game stays playable: the two cards of
// such a pair still make a pair.
#include "ExerciciosFixture.h"

#include "exercises/frmExecMemoria.h"
#include "model/Imagens.h"
#include "platform/controls/CacheFiguras.h"
#include "platform/controls/FxImage.h"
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

TEST(MemoriaFaceSinal, AFaceThatCannotBeShownTurnsToThePictureBoxSignAndItsPairStillMatches)
{
    QTemporaryDir pasta;
    const auto arquivo = [&](const char* nome) { return QDir(pasta.path()).filePath(QString::fromLatin1(nome)); };
    auto jogo = std::make_shared<PropriedadeJogoMemoria>();
    QString* faces[] = {&jogo->imagem1, &jogo->imagem2, &jogo->imagem3, &jogo->imagem4,
                        &jogo->imagem5, &jogo->imagem6, &jogo->imagem7};
    for (int f = 0; f < 7; ++f) {
        *faces[f] = arquivo(qPrintable(QString("face%1.png").arg(f + 1)));
        QImage cor(40, 40, QImage::Format_RGB32);
        cor.fill(QColor::fromHsv(f * 50, 200, 200));
        ASSERT_TRUE(cor.save(*faces[f]));
    }
    // Pair 2: a header declaring 30,000 x 30,000 pixels over a few bytes; pair 4: not a
    // picture; pair 5: no file at all.
    jogo->imagem2 = arquivo("mente.png");
    ASSERT_TRUE(geradorfiguras::gravaArquivo(jogo->imagem2,
                                             geradorfiguras::detalhe::png(30000, 30000, 8, 2, QByteArray(64, '\0'))));
    jogo->imagem4 = arquivo("estragada.png");
    ASSERT_TRUE(geradorfiguras::gravaArquivo(jogo->imagem4, "não é figura"));
    jogo->imagem5 = arquivo("ausente.png");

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
    const QImage sinalIlegivel = f.janela->imagem[0]->picture();
    const QImage sinalAusente = f.janela->Image1->picture();
    ASSERT_FALSE(sinalIlegivel.isNull());
    ASSERT_FALSE(sinalAusente.isNull());
    ASSERT_NE(sinalIlegivel, sinalAusente);

    bool jogado = false;
    s.mostraModal = [&](forms::ModalForm& janela) {
        auto& j = dynamic_cast<frmExecMemoria&>(janela);
        j.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return j.preparado(); }, 10000));
        const struct {
            int face;
            QImage sinal;
        } casos[] = {{3, sinalIlegivel}, {4, sinalIlegivel}, {7, sinalIlegivel}, {8, sinalIlegivel},
                     {9, sinalAusente}, {10, sinalAusente}};
        for (const auto& caso : casos) {
            SCOPED_TRACE(caso.face);
            EXPECT_EQ(j.face(caso.face), caso.sinal);
        }
        // A face that shows keeps its own picture.
        EXPECT_EQ(j.face(5).pixelColor(5, 5).rgb(), QColor::fromHsv(100, 200, 200).rgb());

        // Turned, both cards of the hostile pair show the sign, and they are a pair found.
        const auto [a, b] = cartasDaFace(j, 3);
        clica(j, a);
        EXPECT_EQ(j.figuraCarta(a), sinalIlegivel);
        clica(j, b);
        EXPECT_EQ(j.figuraCarta(b), sinalIlegivel);
        EXPECT_EQ(j.jogo().acertos(1), 1);
        EXPECT_EQ(j.jogo().erros(1), 0);
        // The missing file's pair too.
        const auto [c, d] = cartasDaFace(j, 9);
        clica(j, c);
        EXPECT_EQ(j.figuraCarta(c), sinalAusente);
        clica(j, d);
        EXPECT_EQ(j.jogo().acertos(1), 2);
        QTest::mouseClick(j.sair, Qt::LeftButton);
        jogado = true;
    };
    controls::CacheFiguras::instancia().esvazia();
    abreJogoMemoria(f.ex, *f.janela, 1);
    EXPECT_TRUE(jogado);
    controls::CacheFiguras::instancia().esvazia();
}

} // namespace
