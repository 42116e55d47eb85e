// The screen check before the learner leaves a screen: the completeness messages and
// their order, the correction of blanks and rotating pictures, the score, the attempts
// and the verdict, in count mode and in register mode.
#include "VerificaFixture.h"

#include "evaluation/ContextoRegistro.h"
#include "evaluation/RegistraResposta.h"
#include "exercises/VerificaTela.h"
#include "model/Arrastar.h"
#include "model/ArrastarImagens.h"
#include "model/ArrastarN.h"
#include "model/Giras.h"
#include "model/Liga.h"
#include "model/Preenchimentos.h"
#include "model/Tela.h"
#include "model/Testes.h"
#include "model/TiposObjeto.h"
#include "platform/forms/Menus.h"
#include "support/ProjetoFixture.h"

#include <QRegularExpression>
#include <tuple>

#include <gtest/gtest.h>

namespace {

// ---- Completeness -------------------------------------------------------------------

// The ten completeness checks in their order: a screen holding an incomplete item of a
// kind and of every later kind shows only the message of that kind, with its sound.
struct Incompleto {
    // One row of the table: the kind's name for the trace, the built-in message expected when the
    // screen has no text of its own, and the function that puts an incomplete item of that kind on
    // a window.
    const char* nome;
    QString padrao;
    // Text and sound are pointers to members, so one row can set its fields on the screen of any
    // fixture. Only the row under test gets its fields set; the later kinds keep theirs as they
    // were.
    QString LTtela::*texto;
    QString LTtela::*som;
    std::function<void(Verifica&)> monta;
};

// Row k is tried with every later row incomplete too: at k = 0 all ten kinds are open, at k = 9
// only the counting source is. The single message expected must then come from row k, which proves
// its place before all those after it.
TEST(VerificaTela, TheFirstIncompleteKindAloneIsAskedForInTheFixedOrder)
{
    // The order of the rows is the order under test, so a new kind has to be inserted where the
    // check asks for it. Several rows share a screen field: arrastar_n has a built-in message of
    // its own but takes the screen's text and sound from the same fields as arrastar and
    // arrastar_imagem.
    const std::vector<Incompleto> tipos = {
        {"teste_vest", kMsgFaltaSelecionar, &LTtela::mensagem_faltaselecionar, &LTtela::som_mensagem_faltaselecionar,
         [](Verifica& f) { f.testeVest(2, 0); }},
        {"registra", kMsgFaltaSelecionar, &LTtela::mensagem_faltaselecionar, &LTtela::som_mensagem_faltaselecionar,
         [](Verifica& f) { f.modelo.nTotalRegistra = 2; f.modelo.nRegistrados = 1; }},
        {"liga", kMsgFaltaLiga, &LTtela::mensagem_faltaliga, &LTtela::som_mensagem_faltaliga,
         [](Verifica& f) { f.liga(1, 0); f.liga(0, 0); }},
        {"dissertativa", kMsgFaltaDissertativa, &LTtela::mensagem_faltadissertativa,
         &LTtela::som_mensagem_faltadissertativa, [](Verifica& f) { f.dissertativa(""); }},
        {"preenchimento", kMsgFaltaPreenche, &LTtela::mensagem_faltapreenche, &LTtela::som_mensagem_faltapreenche,
         [](Verifica& f) { f.preenchimento("sol", "  "); }},
        {"gira", kMsgFaltaGira, &LTtela::mensagem_faltagira, &LTtela::som_mensagem_faltagira,
         [](Verifica& f) { f.gira(0, 1, 0); }},
        {"gira_efeito", kMsgFaltaGira, &LTtela::mensagem_faltagira, &LTtela::som_mensagem_faltagira,
         [](Verifica& f) { f.giraEfeito(0, 1, 0); }},
        {"arrastar", kMsgFaltaArrastar, &LTtela::mensagem_faltaarrastar, &LTtela::som_mensagem_faltaarrastar,
         [](Verifica& f) { f.arrastar(""); }},
        {"arrastar_imagem", kMsgFaltaArrastar, &LTtela::mensagem_faltaarrastar, &LTtela::som_mensagem_faltaarrastar,
         [](Verifica& f) { f.arrastarImagem(false); }},
        {"arrastar_n", kMsgFaltaArrastarN, &LTtela::mensagem_faltaarrastar, &LTtela::som_mensagem_faltaarrastar,
         [](Verifica& f) { f.arrastarN(false); }},
    };
    for (size_t k = 0; k < tipos.size(); ++k) {
        for (bool textoProprio : {false, true}) {
            SCOPED_TRACE(std::string(tipos[k].nome) + (textoProprio ? " with its own text" : ""));
            // A new window for each pass, because the log, the model's counters and the attempts
            // would otherwise carry over from the pass before.
            Verifica f;
            for (size_t j = k; j < tipos.size(); ++j)
                tipos[j].monta(f);
            // The member access after the index binds tighter than the pointer-to-member operator,
            // so this reads the pointer from row k first and then applies it to the screen.
            f.tela().*tipos[k].som = QStringLiteral("falta.wav");
            if (textoProprio)
                f.tela().*tipos[k].texto = QStringLiteral("Complete, por favor");
            // Switched off beforehand so that finding it enabled after the check shows that the
            // check itself gave the menu entry back to the learner who has to stay.
            f.janela->mnuavancar->setEnabled(false);
            // The check answers -1 when the learner must stay on the screen; zero or a positive
            // score lets him go.
            EXPECT_EQ(f.testa(), -1.0);
            EXPECT_EQ(f.mensagens(), QStringList{textoProprio ? QStringLiteral("Complete, por favor") : tipos[k].padrao});
            EXPECT_LT(f.feitos.indexOf("som falta.wav"), f.feitos.indexOf(QRegularExpression("msg .*")))
                << "the sound is handed to the box before it opens";
            EXPECT_TRUE(f.janela->mnuavancar->isEnabled());
            EXPECT_EQ(f.janela->nTentativas, 0) << "no attempt is counted";
            EXPECT_FALSE(f.feitos.contains(QRegularExpression("^carrega")));
        }
    }
}

// With errado_nrespondido at 1 the completeness messages give way to charges. One screen mixes
// open items of several kinds with one right gap, so the totals show which kinds are charged and
// which are not.
TEST(VerificaTela, UnansweredItemsCountAsWrongInsteadOfStoppingTheLearner)
{
    Verifica f;
    f.tela().errado_nrespondido = 1;
    f.modelo.nTotalRegistra = 1;
    f.arrastar("");
    f.arrastar("certo");
    f.arrastarN(false, 1); // a distractor left alone is no error
    f.arrastarN(false);
    f.liga(0, 0);
    f.dissertativa("");
    const double r = f.testa();
    EXPECT_FALSE(f.mensagens().contains(kMsgFaltaArrastar));
    EXPECT_TRUE(f.feitos.contains("atribuiErro"));
    // Errors: 1 object not clicked, 1 empty gap, 1 visible source, 1 unlinked item.
    EXPECT_EQ(f.modelo.nTotalErros, 4);
    // The gap holding "certo" is the one right answer. The empty essay enters neither total, and
    // neither does the distractor, which leaves 1 right against 4 wrong.
    EXPECT_EQ(f.modelo.nTotalAcertos, 1);
    EXPECT_EQ(r, 0.0) << "no limit and no aim: with unanswered counted as wrong the learner may go";
    EXPECT_TRUE(f.mensagens().isEmpty()) << "no review message when unanswered counts as wrong";
    EXPECT_FALSE(f.feitos.contains(QRegularExpression("^carrega"))) << "no wrong drop: no reload";
}

// The value 2 lies between the two others: most open kinds neither stop the learner, as they do by
// default, nor become errors, as they do with 1. Each row is run in count mode and in register
// mode, since the two keep the result in different places.
TEST(VerificaTela, WithUnansweredSetToTwoOnlyExamTestsAndAnswerObjectsStopTheLearner)
{
    // Each kind left incomplete alone on the screen: whether the learner is kept with its
    // message; the kinds let through are not charged.
    struct Caso {
        const char* nome;
        std::function<void(Verifica&)> monta;
        QString mensagem; // "" = let through
    };
    // The answer object row only raises the total to be clicked; no click is noted, so one object
    // stays open.
    const std::vector<Caso> casos = {
        {"exam test", [](Verifica& f) { f.testeVest(2, 0); }, kMsgFaltaSelecionar},
        {"answer object", [](Verifica& f) { f.modelo.nTotalRegistra = 1; }, kMsgFaltaSelecionar},
        {"link", [](Verifica& f) { f.liga(0, 0); }, {}},
        {"essay", [](Verifica& f) { f.dissertativa(""); }, {}},
        {"text gap", [](Verifica& f) { f.arrastar(""); }, {}},
        {"picture pair", [](Verifica& f) { f.arrastarImagem(false); }, {}},
        {"counting source", [](Verifica& f) { f.arrastarN(false); }, {}},
    };
    for (const Caso& c : casos) {
        for (bool registro : {false, true}) {
            SCOPED_TRACE(std::string(c.nome) + (registro ? ", register mode" : ", count mode"));
            Verifica f;
            // Register mode is set up before the item is added, and the entry it creates for the
            // screen is the one read at the end of the pass.
            if (registro)
                f.gravaDetalhe();
            f.tela().errado_nrespondido = 2;
            c.monta(f);
            const double r = f.testa();
            if (!c.mensagem.isEmpty()) {
                EXPECT_EQ(r, -1.0);
                EXPECT_EQ(f.mensagens(), QStringList{c.mensagem});
                // A learner who was held gets no further than the message, so the expectations
                // below apply only to the kinds let through.
                continue;
            }
            EXPECT_NE(r, -1.0);
            // All four messages are ruled out for each row, not just the one of its own kind, so
            // an item reported under another kind's text fails as well.
            for (const QString& falta : {kMsgFaltaLiga, kMsgFaltaDissertativa, kMsgFaltaArrastar, kMsgFaltaArrastarN})
                EXPECT_FALSE(f.mensagens().contains(falta));
            EXPECT_FALSE(f.feitos.contains("atribuiErro"));
            if (!registro) {
                EXPECT_EQ(f.modelo.nTotalErros, 0) << "an empty target or an open item is no error";
                continue;
            }
            // An entry of any other kind fails here, so an open link, gap, picture pair or
            // counting source must leave the register empty.
            for (const auto& e : *f.modelo.objExeTelaAtual->ColExeObjetos)
                EXPECT_EQ(e->tipoobj, TipoObj::dissertativa) << "only the essay is recorded";
        }
    }
}

// A source counts as open when it is still visible and is not an orphan. In the second case source
// 1 is dropped, source 2 is an orphan and source 3 is neither, so source 3 alone holds the
// learner; in the third case only orphans are left and he may go.
TEST(VerificaTela, OrphansLeftVisibleDoNotHoldTheCountingCheck)
{
    struct Caso { std::vector<std::pair<bool, uint8_t>> fontes; bool para; };
    // Each source: dropped?, orphan?
    const std::vector<Caso> casos = {
        {{{true, 0}, {false, 1}, {false, 1}}, false},
        {{{true, 0}, {false, 1}, {false, 0}}, true},
        {{{false, 1}, {false, 1}}, false},
    };
    for (const Caso& c : casos) {
        Verifica f;
        for (const auto& [solta, orfa] : c.fontes)
            f.arrastarN(solta, orfa);
        const double r = f.testa();
        EXPECT_EQ(f.mensagens().contains(kMsgFaltaArrastarN), c.para);
        // Message and result must agree: a held learner gets both the text and -1, and one let
        // through gets neither.
        EXPECT_EQ(r == -1.0, c.para);
        EXPECT_EQ(f.modelo.nTotalErros, 0) << "an orphan left alone is no error";
    }
}

// An empty box passes only if the first accepted answer is itself empty. Without ignora the typed
// value is taken as it is at this step, so one space against an empty answer is held; with ignora
// at 1 a space against an answer of one space is accepted.
TEST(VerificaTela, ABlankIsAcceptedEmptyOnlyByItsFirstAnswer)
{
    struct Caso { QString opcao; QString valor; uint8_t ignora; bool para; };
    const std::vector<Caso> casos = {
        {"sol", "", 0, true},
        {"", "", 0, false},
        {"", " ", 0, true},   // spaces are not "empty" for the untrimmed rule
        {" ", " ", 1, false}, // accepted empty when blanks are ignored
        {"sol", " sol ", 0, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(("'" + c.opcao + "' / '" + c.valor + "'").toStdString());
        Verifica f;
        f.preenchimento(c.opcao, c.valor, c.ignora);
        // The result is not looked at, because a blank that passes the completeness step goes on
        // to correction and may end in several ways; only the missing-blank message matters here.
        f.testa();
        EXPECT_EQ(f.mensagens().contains(kMsgFaltaPreenche), c.para);
    }
}

// Blank 3 of five is the empty one. The check has to bring the blanks up to and including it into
// view and leave those after it alone.
TEST(VerificaTela, TheThirdEmptyBlankShowsTheBlanksUpToIt)
{
    Verifica f;
    for (int i = 1; i <= 5; ++i)
        f.preenchimento("x", i == 3 ? "" : "x");
    // All five are hidden first, so whichever is shown afterwards was shown by the check.
    for (int i = 1; i <= 5; ++i)
        f.janela->preenchimento[i]->setVisible(false);
    EXPECT_EQ(f.testa(), -1.0);
    // isHidden asks for the widget's own state, whereas isVisible would also depend on its parents
    // being on the screen.
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(!f.janela->preenchimento[i]->isHidden(), i <= 3) << i;
}

// Gap 2 holds a wrong piece and is pending, and gap 3 is empty, so the check charges the wrong
// drop and then stops for the missing one. The pending mark survives the stop, which is why the
// same drop is charged once more on the second try: 1, then 2.
TEST(VerificaTela, WrongDropsAreChargedAgainAtEachTryOfAnUnfinishedScreen)
{
    Verifica f;
    f.arrastar("certo");
    f.arrastar("errado", 1);
    f.arrastar("");
    EXPECT_EQ(f.testa(), -1.0);
    EXPECT_EQ(f.mensagens(), QStringList{kMsgFaltaArrastar});
    EXPECT_EQ(f.modelo.nErrosTela, 1);
    f.testa();
    EXPECT_EQ(f.modelo.nErrosTela, 2);
}

TEST(VerificaTela, TheScreenErrorCounterGoesOnPastSixteenBits)
{
    Verifica f;
    f.arrastar("certo");
    f.arrastar("errado", 1);
    f.arrastar("");
    // The largest signed 16-bit value. The wrong drop adds one and must give 32768, where a 16-bit
    // counter would turn negative.
    f.modelo.nErrosTela = 32767;
    EXPECT_EQ(f.testa(), -1.0);
    EXPECT_EQ(f.modelo.nErrosTela, 32768);
}

// The switch is a flag of the fixture that the exercises read through a pointer, so changing it
// after construction takes effect. The empty blank would normally hold the learner and register
// mode would give the check somewhere to write; with the flag off, nothing is shown, noted or
// recorded.
TEST(VerificaTela, WithoutCountingErrorsTheLearnerLeavesAtOnce)
{
    Verifica f;
    f.contaErros = false;
    f.preenchimento("sol", "");
    f.gravaDetalhe();
    EXPECT_EQ(f.testa(), 0.0);
    EXPECT_TRUE(f.feitos.isEmpty());
    EXPECT_EQ(f.gravados(), 0);
}

// ---- Closing record -------------------------------------------------------------------

TEST(VerificaTela, WhenTheTimeRunsOutEveryOpenItemIsAnErrorWithoutAMessage)
{
    Verifica f;
    // The time flag replaces every completeness stop: the items below would each bring a message
    // on a normal check, but here they go straight into the error total.
    f.modelo.lTempoEsgotado = 1;
    f.modelo.nTotalRegistra = 2;
    f.modelo.nRegistrados = 1;
    f.liga(0, 0);
    f.liga(1, 0);
    f.arrastar("");
    f.arrastarImagem(false);
    f.arrastarN(false);
    // The first panel shows B where alternative 1 is right and is the one wrong test; the second
    // shows A and is right, so it adds nothing to the six errors.
    f.teste(1, "B");
    f.teste(1, "A");
    f.testa();
    // 1 object, 1 link, 1 gap, 1 picture, 1 source, 1 test.
    EXPECT_EQ(f.modelo.nTotalErros, 6);
    EXPECT_TRUE(f.janela->teste[1]->isHidden()) << "no review shows the wrong panel again";
    EXPECT_FALSE(f.mensagens().contains(QStringLiteral("Reveja teste")));
    EXPECT_FALSE(f.mensagens().contains(kMsgParabens)) << "no congratulation after a time-out";
}

TEST(VerificaTela, ExamModeRecordsTheAnswersAndAlwaysLetsTheLearnerGo)
{
    Verifica f;
    f.gravaDetalhe();
    // This project setting turns on the exam-style lesson. The aim of 80 and the limit of two
    // attempts that follow are there to show that neither can hold the learner in this mode.
    f.modelo.objProjetoAtual->teste_vest = 1;
    f.tela().porcentagem_acertos = 80;
    f.tela().tentativas_avancar = 2;
    // Exam test 1 is answered wrongly and exam test 2 rightly, and the blank below is wrong too.
    // All are recorded, since this mode removes no wrong answer for a retry.
    f.testeVest(2, 1);
    f.testeVest(3, 3);
    f.liga(1, 0);
    f.preenchimento("sol", "lua");
    EXPECT_EQ(f.testa(), 0.0);
    EXPECT_TRUE(f.mensagens().isEmpty());
    EXPECT_EQ(f.janela->nTentativas, 0);
    EXPECT_FALSE(f.feitos.contains(QRegularExpression("^carrega")));
    EXPECT_EQ(f.gravados(), 4) << "two exam tests, the right link and the blank";
}

// In an exam-style lesson the check takes what the learner answered and leaves out what he
// has not answered yet (a letter never turned, an empty blank, a picture never turned, an
// exam test without a choice, an essay not written, a link not made on a screen that counts
// unanswered items as wrong): it waits for his answer on a return or the lesson's end.
TEST(VerificaTela, ExamModeLeavesWhatIsNotAnsweredYetOutOfTheRegister)
{
    // Each row builds one item in an answered or an unanswered state. The chosen answers are
    // partly wrong, such as the gira row with picture 2 against answer 1, so what decides the
    // recording is whether there is an answer, not whether it is right.
    const struct {
        const char* nome;
        std::function<void(Verifica&, bool)> monta; // the item, answered or not
    } casos[] = {
        {"teste", [](Verifica& f, bool r) { f.teste(1, "A"); f.modelo.atual.colTestes->Item(1)->escolhida = r; }},
        {"preenchimento", [](Verifica& f, bool r) { f.preenchimento("sol", r ? "lua" : " "); }},
        {"gira", [](Verifica& f, bool r) { f.gira(3, 1, 2); f.modelo.atual.colGiras->Item(1)->girada = r; }},
        {"gira_efeito",
         [](Verifica& f, bool r) { f.giraEfeito(3, 1, 1); f.modelo.atual.colGirasEfeito->Item(1)->girada = r; }},
        {"teste_vest", [](Verifica& f, bool r) { f.testeVest(2, r ? 1 : 0); }},
        {"dissertativa", [](Verifica& f, bool r) { f.dissertativa(r ? "A chuva vem das nuvens." : ""); }},
        {"liga", [](Verifica& f, bool r) { f.liga(r ? 1 : 0, 0); }},
    };
    for (const auto& c : casos) {
        for (const bool respondido : {false, true}) {
            SCOPED_TRACE(std::string(c.nome) + (respondido ? " answered" : " not answered"));
            Verifica f;
            f.gravaDetalhe();
            f.modelo.objProjetoAtual->teste_vest = 1;
            // With the value 1 an open item does not stop the check at the completeness step, so
            // the unanswered pass also reaches the point where answers are recorded.
            f.tela().errado_nrespondido = 1;
            c.monta(f, respondido);
            EXPECT_EQ(f.testa(), 0.0);
            EXPECT_EQ(f.gravados(), respondido ? 1 : 0);
        }
    }
}

// ---- Correction of blanks and rotating pictures -----------------------------------------

TEST(VerificaTela, BlanksMatchTheirAnswersAfterTrimmingAndAsTheirSettingsSay)
{
    // In each row ignora drops the spaces inside the text before comparing, and caixa makes upper
    // and lower case count.
    struct Caso { QString opcao; QString valor; uint8_t ignora; int32_t caixa; bool certo; };
    // With ignora at 1, "guarda chuva" becomes "guardachuva" and is right, but "guarda-chuva"
    // stays wrong because a hyphen is not a space. "BRASIL" is right until caixa is 1, when even
    // "Brasil" fails against "brasil". Outer spaces are dropped in every case.
    const std::vector<Caso> casos = {
        {"casa", "  casa ", 0, 0, true},
        {"guardachuva", "guarda chuva", 1, 0, true},
        {"guardachuva", "guarda-chuva", 1, 0, false},
        {"guardachuva", "guarda chuva", 0, 0, false},
        {"brasil", "BRASIL", 0, 0, true},
        {"brasil", "Brasil", 0, 1, false},
        {"brasil", "brasil", 0, 1, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor.toStdString());
        Verifica f;
        // Register mode lets one run show both halves of the rule: the review for a wrong text and
        // the stored text for a right one.
        f.gravaDetalhe();
        f.preenchimento(c.opcao, c.valor, c.ignora, c.caixa);
        f.testa();
        EXPECT_EQ(f.mensagens().contains(QStringLiteral("Reveja preenchimento")), !c.certo);
        // A right answer stays in the register as typed, without its outer blanks: the
        // blank shows it again when the screen comes back (a wrong one is cleared for the
        // next try).
        ASSERT_EQ(f.gravados(), c.certo ? 1 : 0);
        if (c.certo) {
            EXPECT_EQ(f.modelo.objExeTelaAtual->ColExeObjetos->Item(1)->textopreenchido, c.valor.trimmed());
        }
    }
}

// The two values differ as typed, " sol" and "sol ", but are the same once trimmed, and each
// matches its own answer. Only sempreenchimentoigual can make them wrong, so with 0 the learner is
// congratulated and with 1 both blanks are reviewed.
TEST(VerificaTela, TwoBlanksHoldingTheSameTextAreBothWrongWhenAnswersMustDiffer)
{
    for (uint8_t distintos : {0, 1}) {
        Verifica f;
        f.tela().sempreenchimentoigual = distintos;
        f.preenchimento("sol", " sol");
        f.preenchimento("sol", "sol ");
        bool escondidos = false;
        // The message service is replaced to look at the blanks at the moment the box is open,
        // which cannot be seen after the check returns. The replacement still logs a line with the
        // bar in it, because mensagens() takes the text after the first bar.
        f.ex.servicos.exibeMensagem = [&](const QString&, const QString& t) {
            f.feitos << "msg x|" + t;
            escondidos = f.janela->preenchimento[1]->isHidden() && f.janela->preenchimento[2]->isHidden();
        };
        f.testa();
        if (distintos) {
            EXPECT_EQ(f.mensagens(), QStringList{"Reveja preenchimentos: 2"});
            EXPECT_TRUE(escondidos) << "wrong blanks are hidden while the review is open";
            EXPECT_FALSE(f.janela->preenchimento[1]->isHidden()) << "and shown again after it";
        } else {
            EXPECT_EQ(f.mensagens(), QStringList{kMsgParabens});
        }
    }
}

TEST(VerificaTela, BlanksThatMustDifferCompareTheirTextsWithCase)
{
    // "Sol" and "sol" both match the answer (case ignored) and are two different texts.
    Verifica f;
    // The comparison between blanks is stricter than the comparison with the answer: "Sol" and
    // "sol" are both right and still count as different, so this setting finds no repeat.
    f.tela().sempreenchimentoigual = 1;
    f.preenchimento("sol", "Sol");
    f.preenchimento("sol", "sol");
    f.testa();
    EXPECT_EQ(f.mensagens(), QStringList{kMsgParabens});
    EXPECT_EQ(f.modelo.nTotalAcertos, 2);
    EXPECT_EQ(f.modelo.nTotalErros, 0);
}

// One blank, two giras and one gira_efeito are wrong. Each kind gets a box of its own, in that
// order, with a plural and a count only where more than one item is wrong.
TEST(VerificaTela, EachRotatingKindHasItsOwnReviewAfterTheBlanks)
{
    Verifica f;
    f.preenchimento("sol", "lua");
    f.gira(3, 2, 1);
    f.gira(3, 2, 3);
    f.giraEfeito(2, 1, 2);
    // Both rotating kinds read this one sound field, so it must be heard twice, once for each of
    // their reviews.
    f.tela().som_mensagem_revejagira = QStringLiteral("gira.wav");
    f.testa();
    EXPECT_EQ(f.mensagens().mid(0, 3), (QStringList{"Reveja preenchimento", "Reveja Dora Zuroras: 2",
                                                    "Reveja Dora Zurora com efeito"}));
    EXPECT_EQ(f.feitos.count("som gira.wav"), 2);
}

// Two blanks are wrong, for which the built-in text would be "Reveja preenchimentos: 2". The
// screen's own text replaces it whole, with no number added.
TEST(VerificaTela, TheScreensOwnReviewTextCarriesNoCount)
{
    Verifica f;
    f.tela().mensagem_revejapreenche = QStringLiteral("Confira");
    f.tela().omiteindicacaoerro = 1;
    f.preenchimento("a", "b");
    f.preenchimento("a", "c");
    // Starts as true so that the expectation at the end can pass only if the box with the screen's
    // text really opened and found the blank visible.
    bool escondido = true;
    f.ex.servicos.exibeMensagem = [&](const QString&, const QString& t) {
        f.feitos << "msg x|" + t;
        if (t == "Confira")
            escondido = f.janela->preenchimento[1]->isHidden();
    };
    f.testa();
    // value(0) gives an empty string when no message was shown, so that case is a failed
    // comparison and not an access past the end of the list.
    EXPECT_EQ(f.mensagens().value(0), QStringLiteral("Confira"));
    EXPECT_FALSE(escondido) << "the screen omits the error marks";
}

// Leading, inner and trailing spaces all go, while the tab stays: " a b", a tab and "c " become
// "ab", a tab and "c". A null string goes in and comes out equal to a null string.
TEST(VerificaTela, TiraBrancosRemovesOnlySpaces)
{
    EXPECT_EQ(tiraBrancos(" a b\tc "), QStringLiteral("ab\tc"));
    EXPECT_EQ(tiraBrancos(QString()), QString());
}

// ---- Tests, score, attempts and verdict -------------------------------------------------

TEST(VerificaTela, ASingleRightTestCongratulatesAndGivesTheScore)
{
    Verifica f;
    f.tela().porcentagem_acertos = 80;
    f.tela().som_mensagem_parabens = QStringLiteral("viva.wav");
    // Answer 2 stands for the second letter, and the lower-case b on the panel is accepted for it.
    f.teste(2, "b");
    EXPECT_EQ(f.testa(), 100.0);
    EXPECT_EQ(f.mensagens(), QStringList{kMsgParabens});
    EXPECT_TRUE(f.feitos.contains("som viva.wav"));
    // The attempt is counted for a successful check too, not only for a failed one.
    EXPECT_EQ(f.janela->nTentativas, 1);
    EXPECT_EQ(f.modelo.nTotalAcertos, 1);
}

TEST(VerificaTela, AWrongPanelHidesWhileItsReviewIsOpenAndTheLearnerStays)
{
    Verifica f;
    // The letters only drive the loop: the first three tests get panel A against answer 1 and are
    // right, and the fourth gets E and is wrong, so panel 4 is the one watched below.
    for (const char* letra : {"A", "B", "C", "D"})
        f.teste(1, letra == QString("D") ? "E" : "A");
    bool escondido = false;
    f.ex.servicos.exibeMensagem = [&](const QString&, const QString& t) {
        f.feitos << "msg x|" + t;
        escondido = f.janela->teste[4]->isHidden();
    };
    EXPECT_EQ(f.testa(), -1.0);
    EXPECT_EQ(f.mensagens(), QStringList{"Reveja teste"}) << "a review was shown: no further message";
    EXPECT_TRUE(escondido);
    EXPECT_FALSE(f.janela->teste[4]->isHidden());
    EXPECT_FALSE(f.feitos.contains(QRegularExpression("^carrega"))) << "count mode does not reload for a test";
}

// One link is right and one is wrong, so the score is 50 against an aim of 80. The first try
// leaves 2 - 1 = 1 attempt and sends the learner back; the second uses up the limit and lets him
// go with his score.
TEST(VerificaTela, LimitOfTwoAttemptsWithALinkWrong)
{
    for (bool registro : {false, true}) {
        SCOPED_TRACE(registro ? "register mode" : "count mode");
        Verifica f;
        if (registro)
            f.gravaDetalhe();
        f.tela().tentativas_avancar = 2;
        f.tela().porcentagem_acertos = 80;
        f.liga(1, 0);
        // An unmade link that is pending and carries the index of a wrong partner: this is how the
        // fixture expresses a link the learner made wrongly, as opposed to one never made.
        f.liga(0, 1, 1);

        EXPECT_EQ(f.testa(), -1.0);
        EXPECT_EQ(f.mensagens(), (QStringList{"% Acertos= 50\nMeta=80", "Tentativas Restantes: 1"}));
        // Only the clearing and loading calls are kept from the log, in order. The quoted text is
        // sProximaTela at the time of the clearing: empty on this path, but T1 where a low score
        // or a wrong drop brings the reload.
        EXPECT_EQ(f.feitos.filter(QRegularExpression("^(apaga|carrega)")), (QStringList{"apaga ''", "carrega T1"}));
        EXPECT_EQ(f.janela->nTentativas, 1);
        if (registro) {
            EXPECT_EQ(f.gravados(), 0) << "links have no kind flag: every answer of the screen goes";
        }

        // The load service of the fixture only notes its call, so the wrong link is still in the
        // model for the second try. The log is emptied so that the messages below belong to that
        // try alone.
        f.feitos.clear();
        EXPECT_EQ(f.testa(), 50.0);
        EXPECT_EQ(f.mensagens(), (QStringList{kMsgTentativasEsgotadas, "% Acertos= 50\nMeta=80"}));
        EXPECT_FALSE(f.feitos.contains(QRegularExpression("^carrega")));
        EXPECT_EQ(f.janela->nTentativas, 2);
    }
}

// The score of 50 meets the aim of 50, so no score message appears, yet the wrong link still costs
// an attempt and reloads the screen: 3 - 1 = 2 are left.
TEST(VerificaTela, LimitOfThreeAttemptsTheAimReachedButALinkWrong)
{
    Verifica f;
    f.tela().tentativas_avancar = 3;
    f.tela().porcentagem_acertos = 50;
    f.liga(1, 0);
    f.liga(0, 1, 1);
    EXPECT_EQ(f.testa(), -1.0);
    EXPECT_EQ(f.mensagens(), QStringList{"Tentativas Restantes: 2"});
    EXPECT_EQ(f.feitos.filter(QRegularExpression("^(apaga|carrega)")), (QStringList{"apaga ''", "carrega T1"}));
}

// One right test and one charged object give 50 %. As no review was shown, the learner is told the
// score, then that it is below the aim, then the 3 - 1 = 2 attempts left, before the screen is
// cleared and loaded again.
TEST(VerificaTela, AScoreBelowTheAimWithAttemptsLeftReloadsTheScreen)
{
    Verifica f;
    f.gravaDetalhe();
    f.abaixoDaMetaSemMarca(3);
    EXPECT_EQ(f.testa(), -1.0);
    EXPECT_EQ(f.mensagens(), (QStringList{"% Acertos= 50\nMeta=80", kMsgAbaixoMeta, "Tentativas Restantes: 2"}));
    EXPECT_EQ(f.feitos.filter(QRegularExpression("^(apaga|carrega)")), (QStringList{"apaga 'T1'", "carrega T1"}));
    EXPECT_EQ(f.gravados(), 0) << "every recorded answer goes before the retry";
}

TEST(VerificaTela, TheScoreIsRoundedDownToAWholePercent)
{
    // Tests right of three, the screen time run out (no review): the score and its message.
    struct Caso { int certos; double nota; QString mensagem; };
    // Two of three is 66.67 % and gives 66, one of three is 33.33 % and gives 33. The same whole
    // number must appear in the result and in the message.
    const std::vector<Caso> casos = {
        {2, 66.0, "% Acertos= 66\nMeta=70"},
        {1, 33.0, "% Acertos= 33\nMeta=70"},
    };
    for (const Caso& c : casos) {
        Verifica f;
        f.modelo.lTempoEsgotado = 1;
        f.tela().porcentagem_acertos = 70;
        f.tela().tentativas_avancar = 1;
        // The only attempt allowed is already used, so a score below the aim is returned instead
        // of leading to a retry.
        f.janela->nTentativas = 1;
        for (int i = 1; i <= 3; ++i)
            f.teste(1, i <= c.certos ? "A" : "B");
        EXPECT_EQ(f.testa(), c.nota);
        EXPECT_EQ(f.mensagens(), QStringList{c.mensagem});
    }
}

TEST(VerificaTela, InRegisterModeTheWeightedRightAnswersKeepTheirFraction)
{
    // The register holds test 1 right with weight 1.5 and test 2 wrong with weight 1: the
    // score is 1.5 of 2.5, 60 %, not 1 of 2. The screen time ran out (no review) and the
    // last attempt is used, so the score ends the check.
    Verifica f;
    f.gravaDetalhe();
    f.modelo.lTempoEsgotado = 1;
    f.tela().porcentagem_acertos = 70;
    f.tela().tentativas_avancar = 1;
    f.teste(1, "A");
    f.teste(1, "B");
    // Both entries are put in the register by hand, since the fixture's tests carry no weight of
    // their own. Each tuple holds the index, the right-or-wrong value and the weight.
    for (const auto& [indice, certo, peso] : {std::tuple{1, 1.0f, 1.5f}, std::tuple{2, 0.0f, 1.0f}}) {
        ExeObjeto e;
        e.tipoobj = TipoObj::teste;
        e.indice = indice;
        e.certoerrado = certo;
        e.peso = peso;
        e.feito = 1;
        f.modelo.objExeTelaAtual->ColExeObjetos->Add(e);
    }
    EXPECT_EQ(f.testa(), 60.0);
    EXPECT_EQ(f.mensagens(), QStringList{"% Acertos= 60\nMeta=70"});
}

// Without a review the attempts alone decide. After the first check one of the two is used and the
// learner is sent back; the second check reaches the limit and returns the score, although it is
// still below the aim.
TEST(VerificaTela, WithNothingMarkedTheLastAllowedAttemptEndsTheRetries)
{
    Verifica f;
    f.abaixoDaMetaSemMarca(2);
    EXPECT_EQ(f.testa(), -1.0);
    EXPECT_EQ(f.mensagens(), (QStringList{"% Acertos= 50\nMeta=80", kMsgAbaixoMeta, "Tentativas Restantes: 1"}));
    EXPECT_EQ(f.janela->nTentativas, 1);

    f.feitos.clear();
    EXPECT_EQ(f.testa(), 50.0) << "the second attempt is the last: the learner may go";
    EXPECT_EQ(f.mensagens(), QStringList{"% Acertos= 50\nMeta=80"});
    EXPECT_FALSE(f.feitos.contains(QRegularExpression("^carrega")));
    EXPECT_EQ(f.janela->nTentativas, 2);
}

// One right test against one charged object is exactly 50 %. The aim counts as missed only below
// its value, so equality ends the check with the score.
TEST(VerificaTela, AScoreEqualToTheAimIsNoRetry)
{
    Verifica f;
    f.tela().porcentagem_acertos = 50;
    f.tela().errado_nrespondido = 1;
    f.modelo.nTotalRegistra = 1;
    f.teste(1, "A");
    EXPECT_EQ(f.testa(), 50.0);
    EXPECT_FALSE(f.mensagens().contains(kMsgAbaixoMeta));
}

// Either of the two project settings is enough, so each is tried alone. They silence the praise
// and the plain score, but not what the learner needs in order to know why he stays or that his
// attempts are over.
TEST(VerificaTela, HiddenEvaluationShowsNeitherCongratulationNorScore)
{
    struct Caso { int32_t oculta; int32_t omite; };
    for (const Caso c : {Caso{1, 0}, Caso{0, 1}}) {
        Verifica f;
        f.modelo.objProjetoAtual->oculta_avaliacao = c.oculta;
        f.modelo.objProjetoAtual->omite_avaliacao = c.omite;
        f.tela().porcentagem_acertos = 80;
        f.tela().errado_nrespondido = 1;
        // Three right tests and one charged object make 75 %, below the aim of 80, so the learner
        // is sent back without the score being told.
        f.modelo.nTotalRegistra = 1;
        f.teste(1, "A");
        f.teste(1, "A");
        f.teste(1, "A");
        EXPECT_EQ(f.testa(), -1.0);
        EXPECT_EQ(f.mensagens(), QStringList{kMsgAbaixoMeta}) << "the retry is still told";

        Verifica g;
        g.modelo.objProjetoAtual->oculta_avaliacao = c.oculta;
        g.modelo.objProjetoAtual->omite_avaliacao = c.omite;
        g.tela().porcentagem_acertos = 80;
        g.teste(1, "A");
        EXPECT_EQ(g.testa(), 100.0);
        EXPECT_TRUE(g.mensagens().isEmpty());

        Verifica h; // the end of the attempts and its joined message still show
        h.modelo.objProjetoAtual->oculta_avaliacao = c.oculta;
        h.modelo.objProjetoAtual->omite_avaliacao = c.omite;
        // The score of 50 meets this aim, but a link is wrong and the screen allows no retries.
        // The end of the attempts and the score then share one box, parted by an empty line, and
        // the result is 0 and not 50.
        h.tela().porcentagem_acertos = 50;
        h.liga(1, 0);
        h.liga(0, 1, 1);
        EXPECT_EQ(h.testa(), 0.0);
        EXPECT_EQ(h.mensagens(), QStringList{kMsgTentativasEsgotadas + "\n\n% Acertos= 50\nMeta=50"});
    }
}

// An essay is neither right nor wrong, so the score stays 0 without being taken as below the aim
// of 60. The check is run twice to show that each run counts an attempt while the essay keeps a
// single entry.
TEST(VerificaTela, AnEssayOnlyScreenHasNoScoreToHoldAgainstTheAim)
{
    Verifica f;
    f.gravaDetalhe();
    f.tela().porcentagem_acertos = 60;
    f.dissertativa("Minha resposta");
    for (int vez = 1; vez <= 2; ++vez) {
        f.feitos.clear();
        EXPECT_EQ(f.testa(), 0.0);
        EXPECT_EQ(f.mensagens(), QStringList{kMsgParabens});
        EXPECT_FALSE(f.feitos.contains(QRegularExpression("^carrega"))) << "no retry";
        EXPECT_EQ(f.janela->nTentativas, vez);
    }
    EXPECT_EQ(f.gravados(), 1) << "the essay is recorded once";
}

// A screen with an aim but no exercises has nothing to correct. Unlike the essay-only screen it
// gets no congratulation, and the attempt counter stays where it was.
TEST(VerificaTela, NothingAnsweredAndNoEssaysCountsNoAttempt)
{
    Verifica f;
    f.tela().porcentagem_acertos = 80;
    EXPECT_EQ(f.testa(), 0.0);
    EXPECT_EQ(f.janela->nTentativas, 0);
    EXPECT_TRUE(f.mensagens().isEmpty());
}

TEST(VerificaTela, TheCongratulationMayBeASoundAlone)
{
    for (const QString& som : {QString(), QStringLiteral("viva.wav")}) {
        Verifica f;
        // With this setting the box is left out. The sound, if the screen names one, is then
        // played by itself and shows in the log as a TocaTego line, not as a sound handed to a
        // box.
        f.tela().omite_mensagem_tela_parabens = QStringLiteral("S");
        f.tela().som_mensagem_parabens = som;
        f.teste(1, "A");
        f.testa();
        EXPECT_TRUE(f.mensagens().isEmpty());
        EXPECT_EQ(f.feitos.contains("TocaTego viva.wav"), !som.isEmpty());
    }
}

// With neither limit nor aim, a wrong answer still brings a reload in register mode. The wrong
// blank leaves the register before it, so one of the two entries remains for the screen to show
// again.
TEST(VerificaTela, NoLimitNoAimInRegisterModeRemovesTheWrongKindsAndReloads)
{
    Verifica f;
    f.gravaDetalhe();
    f.preenchimento("sol", "sol");
    f.preenchimento("sol", "lua");
    EXPECT_EQ(f.testa(), -1.0);
    EXPECT_EQ(f.mensagens(), QStringList{"Reveja preenchimento"});
    EXPECT_EQ(f.gravados(), 1) << "the wrong blank goes, the right one stays";
    EXPECT_EQ(f.feitos.filter(QRegularExpression("^(apaga|carrega)")), (QStringList{"apaga 'T1'", "carrega T1"}));
}

// In count mode there are no entries to remove. A single message covers the wrong drop, and the
// reload follows because a wrongly dropped piece has to return to its place.
TEST(VerificaTela, NoLimitNoAimInCountModeTellsOfWrongAnswersOnceAndReloadsForWrongDrops)
{
    Verifica f;
    f.tela().som_mensagem_alternativas_incorretas = QStringLiteral("erro.wav");
    f.arrastar("certo");
    f.arrastar("errado", 1);
    EXPECT_EQ(f.testa(), -1.0);
    EXPECT_EQ(f.mensagens(), QStringList{kMsgAlternativasIncorretas});
    EXPECT_TRUE(f.feitos.contains("som erro.wav"));
    EXPECT_EQ(f.feitos.filter(QRegularExpression("^(apaga|carrega)")), (QStringList{"apaga 'T1'", "carrega T1"}));
}

TEST(VerificaTela, MultipleChoiceAnswersAreRecordedWithTheirLetters)
{
    Verifica f;
    f.gravaDetalhe();
    f.modelo.objProjetoAtual->teste_vest = 1;
    f.teste(3, "c");
    f.teste(3, "b");
    f.testa();
    ASSERT_EQ(f.gravados(), 2);
    // The right answer is stored as the capital letter C though the panel shows c, while the wrong
    // one keeps the letter just as it stood on the panel.
    EXPECT_EQ(f.modelo.objExeTelaAtual->ColExeObjetos->Item(1)->resposta, QStringLiteral("C"));
    EXPECT_EQ(f.modelo.objExeTelaAtual->ColExeObjetos->Item(2)->resposta, QStringLiteral("b"));
}

} // namespace

// ---- Records of text pairs -------------------------------------------------------------

// A gap that takes wrong pieces records, as its partner, the piece the learner pasted into
// it: the next start brings that piece back into the gap.
TEST(VerificaTela, AGapHoldingAWrongPieceRecordsThatPieceAsItsPartner)
{
    struct Caso {
        const char* nome;
        bool mesmoTexto; // piece 2 holds the same text as piece 3 (both "lua")
        // The piece expected as partner of gap 1. Its index cannot be found from the text alone
        // when two pieces read "lua".
        int32_t parceiroLacuna1;
    };
    const Caso casos[] = {
        {"pieces of other texts", false, 3},
        // Piece 2 stands right in its own gap: the hidden piece 3 is the one in gap 1.
        {"two pieces of the same text", true, 3},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Verifica f;
        f.gravaDetalhe();
        // The last attempt: the learner goes on with his wrong pieces, which stay recorded.
        f.tela().tentativas_avancar = 1;
        f.janela->nTentativas = 1;
        // Gap 1 "sol" took piece 3 "lua", gap 3 "lua" took piece 1 "sol", and gap 2 holds
        // its own piece; every piece is placed.
        const QStringList textos{"sol", c.mesmoTexto ? "lua" : "mar", "lua"};
        const QStringList colados{"lua", textos[1], "sol"};
        for (int i = 1; i <= 3; ++i) {
            // Gaps 1 and 3 are pending because they hold the wrong piece; gap 2 holds its own and
            // is not.
            f.arrastar(colados[i - 1], i == 2 ? 0 : 1);
            f.modelo.atual.colSoltar->Item(i)->Texto = textos[i - 1];
            // Marks the gap as one that takes wrong pieces, which is the condition for recording
            // the pasted piece as its partner.
            f.modelo.atual.colSoltar->Item(i)->colar_errado = 1;
            auto* peca = f.janela->arrastar.Load(i);
            peca->setCaption(textos[i - 1]);
            peca->setVisible(false);
        }
        f.testa();
        // Looks up the entry of a gap and returns the index of its recorded partner. A gap without
        // an entry gives -1, which is no piece's index, so a missing record fails the comparison
        // instead of reading a wrong item.
        const auto parceiro = [&](int32_t lacuna) {
            const int32_t p = f.modelo.objExeTelaAtual->ColExeObjetos->localiza(TipoObj::arrastar, lacuna, 0);
            return p > 0 ? f.modelo.objExeTelaAtual->ColExeObjetos->Item(p)->indice_soltar : -1;
        };
        EXPECT_EQ(parceiro(1), c.parceiroLacuna1);
        EXPECT_EQ(parceiro(2), 2) << "a gap holding its own piece";
        EXPECT_EQ(parceiro(3), 1) << "the piece \"sol\" pasted into gap 3 is piece 1";
    }
}

// A picture pasted onto another target that takes wrong pictures has left its place: its own
// pair is wrong though its own target took nothing wrong, on the check and at a close; a
// picture on its own target stays right.
TEST(VerificaTela, APicturePastedOntoAnotherTargetLeavesItsOwnPairWrong)
{
    struct Caso {
        const char* nome;
        int32_t colada;  // the target picture 1 was pasted onto (pending there)
        int acertos, erros;
    };
    // In the first case picture 1 lies on target 2 and picture 2 was never moved, so both pairs
    // are wrong: 0 right, 2 wrong. In the second, picture 1 is on its own target and only picture
    // 2 is open: 1 right, 1 wrong.
    const Caso casos[] = {
        {"picture 1 on target 2, target 1 empty", 2, 0, 2},
        {"picture 1 on its own target", 1, 1, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Verifica f;
        // Needed because picture 2 is still at its place in both cases; otherwise the check would
        // stop with the missing-picture message before any totals were made.
        f.tela().errado_nrespondido = 1;
        f.arrastarImagem(true);   // picture 1 gone from its place
        f.arrastarImagem(false);  // picture 2 still at its place
        LTsoltar_imagem& alvo = *f.modelo.atual.colSoltarImagens->Item(c.colada);
        alvo.fonte_mostrada = 1;
        // The target is pending only when the picture on it belongs to another pair, so target 1
        // holding picture 1 is left as done.
        alvo.pendente = c.colada == 1 ? 0 : 1;
        f.testa();
        EXPECT_EQ(f.modelo.nTotalAcertos, c.acertos);
        EXPECT_EQ(f.modelo.nTotalErros, c.erros);
    }
}

// A close of the lesson asked while a box of the check is open (the session's end, the
// window manager's close, Alt+F4, the display lost): no box follows, the register holds what
// a close just before the check would have taken (the learner's answers, the wrong ones
// too; nothing he had not answered), and the learner stays on the screen checked, whatever
// the verdict would have been.
TEST(VerificaTela, ACloseAskedOverABoxOfTheCheckTakesWhatTheLearnerHadAnswered)
{
    // The answers on the screen: two tests (the second wrong), a right test beside one whose
    // letter was never turned, two links (the second wrong), a right test beside an
    // unclicked right-answer object, one right test.
    enum class Respostas { TesteErrado, LetraNaoVirada, LigacaoErrada, ObjetoNaoClicado, TudoCerto };
    // A row lists the boxes that a full check would open, in their order. The test closes the
    // lesson over each of them in turn, so a change to the messages of the check has to be carried
    // into these lists.
    const struct Caso {
        const char* nome;
        Respostas respostas;
        uint8_t erradoNRespondido;
        int32_t meta;
        int32_t tentativas;
        QStringList caixas; // the boxes of the check without a close, in order
    } casos[] = {
        {"review, score and attempts left", Respostas::TesteErrado, 0, 80, 3,
         {"Reveja teste", "% Acertos= 50\nMeta=80", "Tentativas Restantes: 2"}},
        {"a letter never turned, counted wrong by the check", Respostas::LetraNaoVirada, 0, 80, 3,
         {"Reveja teste", "% Acertos= 50\nMeta=80", "Tentativas Restantes: 2"}},
        {"score and attempts left (a link wrong)", Respostas::LigacaoErrada, 0, 80, 2,
         {"% Acertos= 50\nMeta=80", "Tentativas Restantes: 1"}},
        {"below the aim with nothing marked", Respostas::ObjetoNaoClicado, 1, 80, 3,
         {"% Acertos= 50\nMeta=80", kMsgAbaixoMeta, "Tentativas Restantes: 2"}},
        {"no aim, attempts left, errors marked", Respostas::TesteErrado, 1, 0, 3, {"Tentativas Restantes: 2"}},
        {"no limit and no aim, errors left on the screen", Respostas::TesteErrado, 1, 0, 0, {kMsgErrosNaTela}},
        {"everything right: the congratulation", Respostas::TudoCerto, 0, 80, 0, {kMsgParabens}},
    };
    const auto responde = [](Verifica& f, Respostas r) {
        switch (r) {
        case Respostas::TesteErrado:
            f.teste(1, "A");
            f.teste(1, "B");
            break;
        case Respostas::LetraNaoVirada:
            f.teste(1, "A");
            f.teste(2, "A");
            // The fixture marks each test as turned by the learner. Taking the mark off leaves a
            // panel that shows A without his having chosen it: the check counts it as wrong, but a
            // close must not record it.
            f.modelo.atual.colTestes->Item(2)->escolhida = false;
            break;
        case Respostas::LigacaoErrada:
            f.liga(1, 0);
            f.liga(0, 1, 1);
            break;
        case Respostas::ObjetoNaoClicado:
            f.modelo.nTotalRegistra = 1;
            f.teste(1, "A");
            break;
        case Respostas::TudoCerto:
            f.teste(1, "A");
            break;
        }
    };
    // Builds the same screen for the reference run and for each interrupted run, so that any
    // difference between their registers comes from the check alone.
    const auto prepara = [&responde](Verifica& f, const Caso& c) {
        f.gravaDetalhe();
        f.tela().errado_nrespondido = c.erradoNRespondido;
        f.tela().porcentagem_acertos = c.meta;
        f.tela().tentativas_avancar = c.tentativas;
        responde(f, c.respostas);
    };
    // Turns the register into comparable text, one line for each entry with its kind, index and
    // right-or-wrong value. The order of the entries counts too.
    const auto linhas = [](const Verifica& f) {
        QStringList r;
        for (int32_t i = 1; i <= f.gravados(); ++i) {
            const ExeObjeto& e = *f.modelo.objExeTelaAtual->ColExeObjetos->Item(i);
            r << QString("%1/%2 %3").arg(e.tipoobj).arg(e.indice).arg(e.certoerrado);
        }
        return r;
    };
    for (const Caso& c : casos) {
        // The reference: the answers are recorded by the closing routine directly, with no check
        // before it.
        Verifica antes;
        prepara(antes, c);
        registraRespostasAoFechar(antes.ex, *antes.janela);
        const QStringList doFecho = linhas(antes);
        if (c.respostas == Respostas::TesteErrado) {
            EXPECT_EQ(doFecho.size(), 2) << "the wrong letter is the learner's answer too";
        }
        // The first row has three boxes and so gives three runs, closed over the review, the score
        // and the attempts left. Each run starts from a new screen because the check changes both
        // the model and the register.
        for (qsizetype fechoNa = 0; fechoNa < c.caixas.size(); ++fechoNa) {
            SCOPED_TRACE(std::string(c.nome) + ", closed over " + c.caixas[fechoNa].toStdString());
            Verifica f;
            prepara(f, c);
            f.ex.servicos.exibeMensagem = [&](const QString&, const QString& t) {
                f.feitos << "msg x|" + t;
                // The flag is raised from inside the box, so the check learns of the close only
                // when the box returns and has to look for it before it goes on.
                if (t == c.caixas[fechoNa])
                    f.execucao.lFechamentoPedido = true; // what a close over the box sets
            };
            // This holds even for the row where everything is right, whose uninterrupted check
            // would have let the learner go.
            EXPECT_EQ(f.testa(), -1.0) << "the learner stays on the screen checked";
            EXPECT_EQ(f.mensagens(), c.caixas.mid(0, fechoNa + 1)) << "no box after the close";
            // The wrong answers must still be there: a retry would have removed them from the
            // register, but a close keeps them, even when it comes over the last box before the
            // reload.
            EXPECT_EQ(linhas(f), doFecho) << "what a close just before the check takes";
        }
    }
}
