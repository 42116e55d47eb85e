// What the console says of a screen's faults: one line a broken file in the run, whichever
// readers met it (the background and a picture box naming the same file), and a line for
// each cut alternative of a screen, the first ten named and the rest counted in one line.
#include "platform/controls/CacheFiguras.h"
#include "platform/controls/FiguraAntecipada.h"
#include "platform/controls/LimitesTexto.h"
#include "platform/paths/ArquivoAusente.h"
#include "platform/vb/FalhasDaAula.h"
#include "support/GeradorFiguras.h"
#include "support/MensagensGravadas.h"

#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

void novaExecucao()
{
    vb::esqueceFalhasDaAula();
    paths::esqueceArquivosDitos();
    controls::CacheFiguras::instancia().esvazia();
}

QString alternativa(int i, int letras)
{
    QString texto = QStringLiteral("Alternativa %1: ").arg(i, 2, 10, QLatin1Char('0'));
    while (texto.size() < letras)
        texto += QStringLiteral("palavra ");
    return texto;
}

QString linhaCortada(const QString& texto)
{
    return QStringLiteral("Alternativa da aula cortada: \u201C%1\u2026\u201D (o resto não cabe na tela)").arg(texto.left(40));
}

} // namespace

// A broken file named as the screen's background and as a picture of the screen is one line,
// whichever reads it first; an honest picture named so is none.
TEST(UmaLinhaPorFalta, AFileTheBackgroundAndAPictureBoxBothNameIsOneLine)
{
    QTemporaryDir pasta;
    const QByteArray foto = geradorfiguras::pngDeUmaCor(300, 200, true);
    const struct {
        const char* nome;
        QByteArray dados;
        int linhas;
    } casos[] = {
        {"cortada.png", foto.left(foto.size() / 2), 1},
        {"texto.png", QByteArray("não sou uma figura"), 1},
        {"enorme.png", geradorfiguras::detalhe::png(30000, 30000, 8, 2, QByteArray(64, '\0')), 1},
        {"honesta.png", foto, 0},
    };
    for (const auto& caso : casos) {
        const QString arquivo = pasta.filePath(QString::fromLatin1(caso.nome));
        ASSERT_TRUE(geradorfiguras::gravaArquivo(arquivo, caso.dados));
        for (const bool fundoPrimeiro : {true, false}) {
            SCOPED_TRACE(testing::Message() << caso.nome << (fundoPrimeiro ? ", background first" : ", box first"));
            novaExecucao();
            const MensagensGravadas<QtWarningMsg> console;
            const auto fundo = [&] { controls::FiguraAntecipada::instancia().le(arquivo); };
            const auto caixa = [&] {
                controls::CacheFiguras::instancia().figura(arquivo, QSize(200, 150), controls::Encaixe::Esticada);
            };
            if (fundoPrimeiro) {
                fundo();
                caixa();
            } else {
                caixa();
                fundo();
            }
            EXPECT_EQ(console.linhas.filter(arquivo).size(), caso.linhas) << console.linhas.join(u'\n').toStdString();
        }
    }
    novaExecucao();
}

// Alternatives read in part from the lesson (the screen's reading used up) or cut at their
// box's share: each is named, up to ten a screen, the rest counted in one line when the
// screen changes; ordinary alternatives shown whole say nothing.
TEST(UmaLinhaPorFalta, EachCutAlternativeOfAScreenIsNamedWithinItsCaps)
{
    const struct {
        const char* caso;
        int quantas;
        int letras;
        bool lidaEmParte;
        int nomeadas;
        QString contagem;   // the line of the rest, said when the screen changes
    } casos[] = {
        {"fifteen read in part", 15, 3000, true, 10, QStringLiteral("Alternativa da aula cortada: mais 5 alternativas nessa tela")},
        {"eleven read in part", 11, 3000, true, 10, QStringLiteral("Alternativa da aula cortada: mais uma alternativa nessa tela")},
        {"three read in part", 3, 3000, true, 3, {}},
        {"six ordinary ones, whole", 6, 3000, false, 0, {}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        novaExecucao();
        vb::novaTelaDasFalhas(QStringLiteral("T1"));
        const MensagensGravadas<QtWarningMsg> console;
        QWidget tela;
        std::vector<std::unique_ptr<QPlainTextEdit>> caixas;
        QStringList esperadas;
        for (int i = 1; i <= caso.quantas; ++i) {
            const QString texto = alternativa(i, caso.letras);
            caixas.push_back(std::make_unique<QPlainTextEdit>(&tela));
            controls::limitaAlternativa(texto, *caixas.back(), caso.lidaEmParte);
            if (i <= caso.nomeadas)
                esperadas << linhaCortada(texto);
        }
        vb::novaTelaDasFalhas(QStringLiteral("T2"));
        if (!caso.contagem.isEmpty())
            esperadas << caso.contagem;
        EXPECT_EQ(console.linhas, esperadas);
    }

    // Cut at the share of their boxes (150,000 letters each): every one shown cut is named,
    // in the same words, and by no other line.
    novaExecucao();
    vb::novaTelaDasFalhas(QStringLiteral("T3"));
    const MensagensGravadas<QtWarningMsg> console;
    QWidget tela;
    std::vector<std::unique_ptr<QPlainTextEdit>> caixas;
    QStringList cortadas;
    for (int i = 1; i <= 8; ++i) {
        const QString texto = alternativa(i, 150000);
        caixas.push_back(std::make_unique<QPlainTextEdit>(&tela));
        const QString mostrada = controls::limitaAlternativa(texto, *caixas.back(), false);
        if (mostrada.endsWith(controls::avisoTextoCortado()))
            cortadas << linhaCortada(texto);
    }
    ASSERT_GE(cortadas.size(), 1);
    EXPECT_EQ(console.linhas.filter(QStringLiteral("Alternativa da aula cortada")), cortadas);
    EXPECT_TRUE(console.linhas.filter(QStringLiteral("lido até")).isEmpty()) << console.linhas.join(u'\n').toStdString();
    novaExecucao();
}
