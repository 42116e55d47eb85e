// A close asked while a box waits over the demo's screen of exercises, after the learner has
// answered it: a box of the screen's check, or the box of an activation exit whose minimum
// grade he missed. By every road (the session's end, the close box, Alt+F4) the player ends
// by itself and records what a close on that screen just before the check records: the same
// exit row, on that screen, once, and the same answers.
#include "GeradorDemo.h"
#include "PlayerFilho.h"
#include "model/TiposObjeto.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

using namespace playerfilho;

// How the teacher made the lesson.
struct Licao {
    bool detalhe;              // answer details recorded, or the counts alone
    bool exame;                // exam style
    int16_t tentativas;        // the screen's attempts
    int16_t meta;              // the screen's aim in percent
    bool ativacao;             // the title label is an activation exit that asks 80 % and goes on
};

QString chave(const Licao& l)
{
    return QStringLiteral("%1%2%3|%4|%5").arg(l.detalhe).arg(l.exame).arg(l.ativacao).arg(l.tentativas).arg(l.meta);
}

void preparaLicao(const QTemporaryDir& pasta, const Licao& l)
{
    GeraProjetoDemo(pasta.path(), true);
    auto bd = db::Database::open(QDir(pasta.path()).filePath(QStringLiteral("trovo.mdb")), db::OpenMode::ReadWrite);
    bd->execute(QStringLiteral("UPDATE descricao SET grava_teste_detalhe = ?, teste_vest = ?"),
                {vb::Value::byte(l.detalhe ? 1 : 0), vb::Value::byte(l.exame ? 1 : 0)});
    bd->execute(QStringLiteral("UPDATE tela SET tentativas_avancar = ?, porcentagem_acertos = ? WHERE codigo = ?"),
                {l.tentativas, l.meta, QStringLiteral("exercicios")});
    if (!l.ativacao)
        return;
    // Function code 1: the click goes on to the next screen once the activation is done.
    bd->execute(QStringLiteral("UPDATE rotulos SET funcaoativa = 1, imagem_avancar = 1 WHERE tela = ? AND indice = 1"),
                {QStringLiteral("exercicios")});
    bd->insertRow("objativa", {{"tela", "exercicios"}, {"tipoobj", vb::Value::byte(TipoObj::rotulo)},
                               {"indice", int32_t(1)}, {"nota", 80.0f}, {"telaativa", "exercicios"},
                               {"tipoobjativa", vb::Value::byte(0)}, {"indiceativa", int32_t(0)},
                               {"tipoobjdesativa", vb::Value::byte(0)}, {"indicedesativa", int32_t(0)},
                               {"retornalink", vb::Value::byte(0)}});
}

// What the progress file holds after a run: the exit rows and the answers of the screen.
struct Registro {
    int64_t saidas = 0;
    Saida ultima;
    QStringList respostas;
};

std::optional<Registro> registroDe(const QTemporaryDir& notas)
{
    auto bd = progresso(notas);
    if (!bd)
        return std::nullopt;
    const std::optional<Saida> ultima = ultimaSaida(*bd);
    if (!ultima)
        return std::nullopt;
    return Registro{bd->scalar(QStringLiteral("SELECT count(*) FROM LINK_PROJ_USU")).toLong(), *ultima,
                    respostasDaTela(*bd)};
}

// What a close on the answered screen, before any check, records for this lesson and these
// answers (the session's end: the close box's road); run once per set.
class AntesDaVerificacao {
public:
    const Registro* operator()(const Licao& l, const char* letra, const char* palavra)
    {
        const QString k = chave(l) + QLatin1Char('|') + QString::fromUtf8(letra) + QString::fromUtf8(palavra);
        if (auto i = m_feitos.find(k); i != m_feitos.end())
            return &i->second;
        QTemporaryDir pasta, notas, config;
        preparaLicao(pasta, l);
        if (!fechaAoResponder(respondendo(pasta, config, letra, palavra), notas))
            return nullptr;
        const std::optional<Registro> r = registroDe(notas);
        return r ? &m_feitos.emplace(k, *r).first->second : nullptr;
    }

private:
    std::map<QString, Registro> m_feitos;
};

struct Caso {
    const char* caixa; // a piece of the box's text
    Licao licao;
    const char* letra; // "-": the letter never turned
    const char* palavra;
    Road road;
};

const EstradaDeFecho& estrada(Road road)
{
    return *std::find_if(std::begin(kEstradasSobreCaixa), std::end(kEstradasSobreCaixa),
                         [road](const EstradaDeFecho& e) { return e.road == road; });
}

// Plays case `c` up to its box, closes there and compares the progress file with the close
// before the check.
void confere(const Caso& c, AntesDaVerificacao& antesDaVerificacao)
{
    const EstradaDeFecho& e = estrada(c.road);
    SCOPED_TRACE(std::string(c.caixa) + " / " + e.nome + " / " + chave(c.licao).toStdString() + " / " + c.letra + " " +
                 c.palavra);
    const Registro* antes = antesDaVerificacao(c.licao, c.letra, c.palavra);
    ASSERT_TRUE(antes) << "a close just before the check records the screen";
    ASSERT_EQ(antes->ultima.tela, QStringLiteral("exercicios"));
    ServidorX servidor;
    if (!preparaEstrada(servidor, c.road))
        return;
    QTemporaryDir pasta, notas, config;
    preparaLicao(pasta, c.licao);
    QProcessEnvironment ambiente = ambienteNaTela(respondendo(pasta, config, c.letra, c.palavra), servidor);
    ambiente.insert(QStringLiteral("TROVO_CAIXA_DA_VERIFICACAO"), QString::fromUtf8(c.caixa));
    if (c.licao.ativacao)
        ambiente.insert(QStringLiteral("TROVO_PELA_ATIVACAO"), QStringLiteral("1"));

    QProcess player;
    iniciaPlayer(player, ambiente, notas);
    ASSERT_TRUE(player.waitForStarted(20000));
    ASSERT_NO_FATAL_FAILURE(fechaSobreACaixa(player, servidor, e, "caixa "));

    const std::optional<Registro> depois = registroDe(notas);
    ASSERT_TRUE(depois) << "the stretch is recorded";
    EXPECT_EQ(depois->ultima.tela, QStringLiteral("exercicios")) << "the screen the box showed over";
    EXPECT_EQ(depois->ultima.nota, antes->ultima.nota) << "right and wrong as a close before the check";
    EXPECT_EQ(depois->saidas, antes->saidas) << "the stretch recorded once";
    EXPECT_EQ(depois->respostas, antes->respostas);
}

} // namespace

// The demo's screen asks 80 % in three attempts (or in one); the learner answers and presses
// Page Down, and the check shows its boxes one after the other. A close over any of them
// keeps none of what the check added, the letter never turned included: the exit row (and
// the answers) hold what a close before the check holds. Mostly a lesson that records the
// counts alone (no answer rows); the display lost, which records inside the box, in both.
TEST(FechoSobreCaixa, ACloseOverABoxOfTheCheckKeepsNoneOfWhatTheCheckAdded)
{
    const Licao tresTentativas{false, false, 3, 80, false};
    const Licao umaTentativa{false, false, 1, 80, false};
    const Licao comDetalhe{true, false, 3, 80, false};
    const Caso casos[] = {
        {"Tentativas Restantes", tresTentativas, "A", "Marte", Road::Sigterm},
        {"% Acertos=", tresTentativas, "A", "Marte", Road::AltF4NaCaixa},
        {"Reveja teste", tresTentativas, "A", "Marte", Road::CaixaFecharDaLicao},
        {"Reveja preenchimento", tresTentativas, "A", "Marte", Road::TeclaAltF4},
        {"Tentativas Restantes", tresTentativas, "-", "Marte", Road::Sighup},
        {"Parabéns", tresTentativas, "B", "Terra", Road::AltF4NaCaixa},
        {"Número de Tentativas Esgotadas", umaTentativa, "A", "Marte", Road::XPerdido},
        {"Tentativas Restantes", tresTentativas, "-", "Marte", Road::XPerdido},
        {"Reveja teste", comDetalhe, "-", "Marte", Road::XPerdido},
    };
    AntesDaVerificacao antes;
    for (const Caso& c : casos)
        confere(c, antes);
}

// The demo screen's title label is an activation exit that asks 80 % and then goes on to the
// next screen; the screen allows one attempt. The learner answers with the word wrong (and
// the letter wrong or never turned) and clicks the label: the check lets him go and the
// activation says he missed its minimum grade. A close over that box, by every road, closes
// the lesson on that screen and records there what a close before the click records: the
// letter he never turned is not counted, the counts a lesson without answer rows keeps are
// not those of the check, the click does not go on to the next screen, nothing is recorded
// twice.
TEST(FechoSobreCaixa, ACloseOverTheMissedMinimumGradeBoxRecordsTheScreenAsACloseBeforeTheClick)
{
    const Licao comDetalhe{true, false, 1, 80, true};
    const Licao soContagens{false, false, 1, 80, true};
    AntesDaVerificacao antes;
    for (const EstradaDeFecho& e : kEstradasSobreCaixa)
        confere({"nota mínima", comDetalhe, "-", "Marte", e.road}, antes);
    for (const Caso& c : {Caso{"nota mínima", soContagens, "A", "Marte", Road::Sigterm},
                          Caso{"nota mínima", soContagens, "-", "Marte", Road::TeclaAltF4}})
        confere(c, antes);
}
