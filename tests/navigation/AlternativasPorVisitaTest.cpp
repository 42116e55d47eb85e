// An exam-style screen's alternatives with pictures, played in the player: every road that
// shows the screen decodes each of their pictures once.
#include "DemoNavegacao.h"

#include "navigation/Navegacao.h"
#include "platform/controls/CacheFiguras.h"
#include "platform/db/Database.h"
#include "support/AlternativasComFiguras.h"

#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr int kAlternativas = 10;
constexpr int kFigurasPorAlternativa = 2;

// The demo made an exam-style lesson whose second screen ("cores") holds one test of ten
// alternatives, each a text with two clip-arts of its own.
void provaComFiguras(const QString& pasta)
{
    auto bd = db::Database::open(QDir(pasta).filePath(QStringLiteral("trovo.mdb")), db::OpenMode::ReadWrite);
    const vb::Value tela(QStringLiteral("cores"));
    bd->execute(QStringLiteral("update descricao set teste_vest = ?"), {vb::Value::byte(1)});
    bd->execute(QStringLiteral("delete from posicao where tela = ?"), {tela});
    bd->execute(QStringLiteral("insert into posicao (tela, objeto, indice, posicao, exercicio) values (?, ?, ?, ?, ?)"),
                {tela, vb::Value(QStringLiteral("teste_vest")), int16_t(1), int16_t(1), vb::Value::byte(1)});
    bd->execute(QStringLiteral("insert into testes_vest (tela, indice, imagem, unicode, resposta, distancia_h) "
                               "values (?, ?, ?, ?, ?, ?)"),
                {tela, int32_t(1), vb::Value::byte(0), vb::Value::byte(0), vb::Value::byte(1), int32_t(60)});
    for (int i = 1; i <= kAlternativas; ++i) {
        std::vector<QByteArray> pngs;
        for (int j = 0; j < kFigurasPorAlternativa; ++j)
            pngs.push_back(alternativascomfiguras::clipArt(i * kFigurasPorAlternativa + j));
        const QByteArray texto = alternativascomfiguras::alternativa(QStringLiteral("Alternativa %1").arg(i), pngs, {});
        bd->execute(QStringLiteral("insert into testes_vest_alt (tela, indice, indice_obj, alternativa, borda, "
                                   "barrarolamento, esquerdo, topo, largura, altura, estilofundo) "
                                   "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {tela, int32_t(1), int16_t(i), vb::Value(QString::fromLatin1(texto)), int16_t(1),
                     vb::Value::byte(2), int32_t(900), int32_t(150 + 800 * (i - 1)), int32_t(9000), int32_t(750),
                     vb::Value::byte(1)});
    }
}

} // namespace

TEST(AlternativasPorVisita, EveryRoadOntoTheScreenDecodesItsAlternativesPicturesOnce)
{
    Demo d(provaComFiguras);
    ASSERT_EQ(d.tela(), "abertura");
    // Each road is taken as the learner takes it (the keys move at their timers' tick) and
    // the screen it leads to awaited; the screen is left without its exercises' check, as a
    // waiving click leaves it, and the guard of each move ends as its tick would end it.
    const auto anda = [&d](const std::function<void()>& passo, const QString& destino) {
        d.p.modelo.lDispensaAvaliacao = 1;
        const qint64 antes = controls::CacheFiguras::instancia().decodificacoesDeTextos();
        passo();
        EXPECT_TRUE(QTest::qWaitFor([&] { return d.tela() == destino; }, 10000)) << qPrintable(destino);
        d.janela().Timer2_Timer();
        d.janela().TimerDelayLink_Timer();
        return controls::CacheFiguras::instancia().decodificacoesDeTextos() - antes;
    };
    const auto tecla = [&d](Qt::Key k) { return [&d, k] { QTest::keyClick(d.janela().windowHandle(), k); }; };
    const qint64 porVisita = kAlternativas * kFigurasPorAlternativa;

    EXPECT_EQ(anda(tecla(Qt::Key_PageDown), "cores"), porVisita) << "Page Down onto it";
    for (int k = 1; k <= kAlternativas; ++k)
        EXPECT_TRUE(d.janela().alter_vest[k]->toPlainText().startsWith(QStringLiteral("Alternativa %1\n").arg(k)));
    EXPECT_EQ(anda(tecla(Qt::Key_PageDown), "formas"), 0);
    EXPECT_EQ(anda(tecla(Qt::Key_PageUp), "cores"), porVisita) << "Page Up back onto it";
    EXPECT_EQ(anda(tecla(Qt::Key_PageDown), "formas"), 0);
    EXPECT_EQ(anda([&d] { LinkTela(*d.p.nav, d.janela(), "cores"); }, "cores"), porVisita) << "a link to it";
}
