// The screen check on a screen whose answers an earlier run recorded (read back from the
// learner's progress file): each such exercise counts as recorded, whatever the screen
// shows now, and is never reviewed, cleared, retried, asked for or recorded again.
#include "VerificaFixture.h"

#include "exercises/FimExercicios.h"

#include <gtest/gtest.h>

namespace {

// What the learner shows on screen now for an exercise recorded before.
enum class Nova { certa, errada, vazia };

const char* nome(Nova n)
{
    return n == Nova::certa ? "new right" : n == Nova::errada ? "new wrong" : "left empty";
}

// One kind of exercise: it puts the exercise on screen as the learner left it now, and
// names the identity of its row in the register.
struct Tipo {
    const char* nome;
    uint8_t tipoobj;
    int32_t indice;
    int32_t item;
    std::function<void(Verifica&, Nova)> monta;
};

const std::vector<Tipo>& tipos()
{
    static const std::vector<Tipo> t = {
        {"letter test", TipoObj::teste, 1, 0,
         [](Verifica& f, Nova n) { f.teste(1, n == Nova::certa ? "A" : n == Nova::errada ? "B" : ""); }},
        {"exam test", TipoObj::teste_vest, 1, 0,
         [](Verifica& f, Nova n) { f.testeVest(2, n == Nova::certa ? 2 : n == Nova::errada ? 1 : 0); }},
        {"blank", TipoObj::preenchimento, 1, 0,
         [](Verifica& f, Nova n) { f.preenchimento("Terra", n == Nova::certa ? "Terra" : n == Nova::errada ? "Lua" : ""); }},
        {"rotating picture", TipoObj::gira, 1, 0,
         [](Verifica& f, Nova n) { f.gira(3, 2, n == Nova::certa ? 2 : n == Nova::errada ? 3 : 0); }},
        {"rotating picture with effects", TipoObj::gira_efeito, 1, 0,
         [](Verifica& f, Nova n) { f.giraEfeito(3, 2, n == Nova::certa ? 2 : n == Nova::errada ? 3 : 0); }},
        {"text drag", TipoObj::arrastar, 1, 0,
         [](Verifica& f, Nova n) {
             if (n == Nova::vazia)
                 f.arrastar("");
             else
                 f.arrastar(n == Nova::certa ? "Terra" : "Lua", n == Nova::errada ? 1 : 0);
         }},
        {"picture drag", TipoObj::arrastar_imagem, 1, 0,
         [](Verifica& f, Nova n) { f.arrastarImagem(n != Nova::vazia, n == Nova::errada ? 1 : 0); }},
        {"counting drag", TipoObj::arrastar_n, 1, 1,
         [](Verifica& f, Nova n) { f.arrastarN(n != Nova::vazia, 0, n == Nova::errada ? 1 : 0); }},
        {"connecting line", TipoObj::liga1, 1, 0,
         [](Verifica& f, Nova n) {
             if (n == Nova::certa)
                 f.liga(1, 0);
             else if (n == Nova::errada)
                 f.liga(0, 1, 2);
             else
                 f.liga(0, 0);
         }},
    };
    return t;
}

// The row an earlier run recorded for the kind, as the progress file gave it back.
ExeObjeto gravada(const Tipo& t, bool certa)
{
    ExeObjeto r;
    r.tipoobj = t.tipoobj;
    r.indice = t.indice;
    r.indice_obj = t.item;
    r.certoerrado = certa ? 1.0f : 0.0f;
    r.peso = 1.0f;
    r.feito = 1;
    r.gravada = 1;
    return r;
}

// A screen in register mode asking for 80 % in three attempts, holding the recorded row.
void preparaTela(Verifica& f, const ExeObjeto& linha)
{
    f.gravaDetalhe();
    f.tela().porcentagem_acertos = 80;
    f.tela().tentativas_avancar = 3;
    f.modelo.objExeTelaAtual->ColExeObjetos->AddObj(std::make_shared<ExeObjeto>(linha));
}

// The register holds the recorded row alone, as it was read back.
void esperaSoAGravada(const Verifica& f, const ExeObjeto& linha)
{
    ASSERT_EQ(f.gravados(), 1) << "no row added, none removed";
    const ExeObjeto& r = *f.modelo.objExeTelaAtual->ColExeObjetos->Item(1);
    EXPECT_EQ(r.tipoobj, linha.tipoobj);
    EXPECT_EQ(r.certoerrado, linha.certoerrado) << "the recorded verdict stands";
    EXPECT_EQ(r.alternativa_selecionada, linha.alternativa_selecionada);
    EXPECT_EQ(r.textopreenchido, linha.textopreenchido);
    EXPECT_EQ(r.indice_soltar, linha.indice_soltar);
    EXPECT_EQ(r.gravada, 1);
}

TEST(RespostasGravadas, TheCheckJudgesARecordedExerciseByItsRecordedVerdictWhateverTheScreenShows)
{
    const QString notaZero = QStringLiteral("% Acertos= 0\nMeta=80");
    for (const Tipo& t : tipos()) {
        for (bool gravadaCerta : {true, false}) {
            for (Nova nova : {Nova::certa, Nova::errada, Nova::vazia}) {
                // The case already judged alike by screen and file.
                if (gravadaCerta && nova == Nova::certa)
                    continue;
                SCOPED_TRACE(std::string(t.nome) + (gravadaCerta ? ", recorded right, " : ", recorded wrong, ") +
                             nome(nova));
                Verifica f;
                const ExeObjeto linha = gravada(t, gravadaCerta);
                preparaTela(f, linha);
                t.monta(f, nova);
                const double r = f.testa();
                // Right as recorded: congratulated, 100 %. Wrong as recorded: 0 % below the
                // aim, which no new try can mend, so the learner goes on without a review.
                EXPECT_EQ(r, gravadaCerta ? 100.0 : 0.0);
                EXPECT_EQ(f.mensagens(), QStringList{gravadaCerta ? kMsgParabens : notaZero});
                EXPECT_FALSE(f.feitos.contains(QRegularExpression("^(carrega|apaga)"))) << "no retry";
                EXPECT_EQ(f.janela->nTentativas, 1);
                esperaSoAGravada(f, linha);
            }
        }
    }
}

TEST(RespostasGravadas, ARecordedWrongAnswerBesideANewWrongOneIsNeitherReviewedNorCleared)
{
    // Two blanks: the first recorded wrong, the second answered wrong now. Only the second
    // is reviewed and cleared for the new try; the first stays in the register.
    Verifica f;
    const ExeObjeto linha = gravada(tipos()[2], false);
    preparaTela(f, linha);
    f.preenchimento("Terra", "Terra");
    f.preenchimento("Marte", "Lua");
    EXPECT_EQ(f.testa(), -1.0);
    EXPECT_EQ(f.mensagens(), (QStringList{QStringLiteral("Reveja preenchimento"), QStringLiteral("% Acertos= 0\nMeta=80"),
                                          QStringLiteral("Tentativas Restantes: 2")}));
    EXPECT_TRUE(f.feitos.contains("carrega T1"));
    esperaSoAGravada(f, linha);
}

TEST(RespostasGravadas, BelowTheAimOnlyThroughRecordedAnswersTheLearnerGoesOnWithNoAttemptLimit)
{
    // No attempt limit: a retry that nothing can mend would hold the learner for good.
    for (bool limite : {false, true}) {
        SCOPED_TRACE(limite ? "three attempts" : "no limit");
        Verifica f;
        const ExeObjeto linha = gravada(tipos()[0], false);
        preparaTela(f, linha);
        f.tela().tentativas_avancar = limite ? 3 : 0;
        f.teste(1, "A");
        f.teste(1, "A");
        f.teste(1, "A");
        // One of three wrong as recorded: 66 % against 80.
        EXPECT_EQ(f.testa(), 66.0);
        EXPECT_EQ(f.mensagens(), QStringList{QStringLiteral("% Acertos= 66\nMeta=80")});
        EXPECT_FALSE(f.feitos.contains(QRegularExpression("^(carrega|apaga)")));
        EXPECT_EQ(f.gravados(), 3);
        EXPECT_TRUE(f.gravados() > 0 && f.modelo.objExeTelaAtual->ColExeObjetos->Item(1)->gravada == 1)
            << "the recorded row stays first";
    }
}

TEST(RespostasGravadas, ExamStyleKeepsTheRecordedWrongRowWhenTheScreenShowsTheRightAnswer)
{
    for (const Tipo& t : tipos()) {
        {
            SCOPED_TRACE(t.nome);
            Verifica f;
            const ExeObjeto linha = gravada(t, false);
            preparaTela(f, linha);
            f.modelo.objProjetoAtual->teste_vest = 1;
            t.monta(f, Nova::certa);
            EXPECT_EQ(f.testa(), 0.0);
            EXPECT_TRUE(f.mensagens().isEmpty());
            esperaSoAGravada(f, linha);
        }
    }
}

TEST(RespostasGravadas, ARecordedEssayIsNeitherAskedForNorRewritten)
{
    // The box left empty (asked for in individual style) and a new text in both styles.
    const std::vector<std::pair<QString, uint8_t>> casos = {
        {QString(), 0}, {QStringLiteral("Outro texto"), 0}, {QStringLiteral("Outro texto"), 1}};
    for (const auto& [texto, exame] : casos) {
        {
            SCOPED_TRACE(std::string(texto.isEmpty() ? "empty box" : "new text") + (exame ? ", exam style" : ""));
            Verifica f;
            ExeObjeto linha;
            linha.tipoobj = TipoObj::dissertativa;
            linha.indice = 1;
            linha.feito = 1;
            linha.pendente = 1;
            linha.gravada = 1;
            linha.textotx = QByteArrayLiteral("{\\rtf1 texto gravado}");
            preparaTela(f, linha);
            f.modelo.objProjetoAtual->teste_vest = exame;
            f.dissertativa(texto);
            EXPECT_NE(f.testa(), -1.0);
            EXPECT_FALSE(f.mensagens().contains(kMsgFaltaDissertativa));
            EXPECT_EQ(f.gravados(), 1);
            EXPECT_TRUE(f.gravados() > 0 && f.modelo.objExeTelaAtual->ColExeObjetos->Item(1)->textotx == linha.textotx)
                << "the recorded text stays";
        }
    }
}

TEST(RespostasGravadas, TheEndOfTheExercisesFollowsTheRecordedVerdicts)
{
    // The kinds whose end asks for the right answer: recorded right counts as right
    // whatever the screen shows, recorded wrong as wrong.
    for (const Tipo& t : tipos()) {
        if (t.tipoobj != TipoObj::teste && t.tipoobj != TipoObj::teste_vest && t.tipoobj != TipoObj::gira &&
            t.tipoobj != TipoObj::gira_efeito)
            continue;
        for (bool gravadaCerta : {true, false}) {
            SCOPED_TRACE(std::string(t.nome) + (gravadaCerta ? ", recorded right" : ", recorded wrong"));
            Verifica f;
            preparaTela(f, gravada(t, gravadaCerta));
            t.monta(f, gravadaCerta ? Nova::errada : Nova::certa);
            EXPECT_EQ(fimExercicios(f.ex, *f.janela), gravadaCerta);
        }
    }
}

} // namespace
