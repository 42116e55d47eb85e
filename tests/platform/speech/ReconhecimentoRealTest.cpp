// The recogniser on real speech: espeak-ng says each command word into a file, sox makes it
// the recogniser's audio, and the file goes through the same path as the microphone's
// audio (the engine's audio in, utterance detection, decoding, the context's event).
#include "platform/speech/MotorSphinx.h"
#include "support/FalaSintetizada.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

class ReconhecimentoReal : public ::testing::Test {
protected:
    void SetUp() override
    {
        criaMotorDeTeste(motor);
    }

    void alimenta(const QByteArray& audio) { alimentaComoCaptura(*motor, audio); }

    // A command grammar of the phrases given (the <P> elements of its rule), written into the
    // test's folder; its file.
    QString escreveGramatica(const char* frases)
    {
        const QString arquivo = pasta.filePath(QStringLiteral("comandos.xml"));
        QFile f(arquivo);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(R"(<GRAMMAR><RULE ID="1"><L PROPNAME="c">)") + frases + "</L></RULE></GRAMMAR>");
        return arquivo;
    }

    FalaSintetizada falado;
    std::unique_ptr<speech::MotorSphinx> motor;
    QTemporaryDir pasta;
};

const char* const kComandos = TROVO_SOURCE_DIR "/src/app/comandos.xml";

} // namespace

TEST_F(ReconhecimentoReal, TheCommandWordsSpokenAreRecognisedWithTheirValues)
{
    auto contexto = motor->novoContexto();
    ASSERT_TRUE(contexto->carregaComandos(QString::fromLatin1(kComandos), {}));
    QSignalSpy spy(contexto.get(), &speech::Reconhecedor::reconhecido);

    struct Palavra {
        const char* dita;
        const char* valor;
        bool navegacao; // one of the words that move through the lesson
    };
    const Palavra palavras[] = {
        {"avançar", "AVANCAR", true}, {"próximo", "PROXIMO", true}, {"adiante", "NEXT", true},
        {"recuar", "RECUAR", true},   {"voltar", "BACK", true},     {"abandonar", "QUIT", true},
        {"encerrar", "FIM", true},         {"confirmar", "OK", false},          {"executar", "RUN", false},
        {"link", "LINK", false},      {"cancelar", "ESC", false},
    };
    int certas = 0;
    for (const Palavra& p : palavras) {
        spy.clear();
        const QByteArray audio = falado(QString::fromUtf8(p.dita));
        ASSERT_FALSE(audio.isEmpty()) << p.dita;
        alimenta(audio);
        // A rejected utterance brings no event: the wait ends without one.
        QString valor = QStringLiteral("<nothing>");
        if (spy.wait(5000))
            valor = spy.takeFirst().at(0).value<speech::Reconhecimento>().valor.value_or(QStringLiteral("<none>"));
        const bool certa = valor == QLatin1String(p.valor);
        certas += certa;
        std::printf("  %-10s -> %s\n", p.dita, qPrintable(valor));
        if (p.navegacao) {
            EXPECT_TRUE(certa) << p.dita << " was heard as " << valor.toStdString();
        }
    }
    std::printf("recognised %d of %zu command words (%.0f%%)\n", certas, std::size(palavras),
                100.0 * certas / double(std::size(palavras)));
}

TEST_F(ReconhecimentoReal, WordsOutsideTheGrammarAreRejected)
{
    auto contexto = motor->novoContexto();
    ASSERT_TRUE(contexto->carregaComandos(QString::fromLatin1(kComandos), {}));
    QSignalSpy spy(contexto.get(), &speech::Reconhecedor::reconhecido);
    // Each word outside the grammar, then a command word: the events come in order, so
    // once the command's has come, the outside word has been decoded. None of these words
    // is among the recogniser's everyday words: they stand for ordinary speech it has not
    // been given, and not one of them may pass for a command.
    const char* const fora[] = {"amarelo", "girafa",  "bicicleta", "sapato",    "banana",   "computador",
                                "janela",  "cadeira", "escola",    "chocolate", "telefone", "macaco",
                                "parafuso", "tesoura", "sabonete",  "vassoura",  "pulseira", "mochila"};
    for (const char* w : fora) {
        SCOPED_TRACE(w);
        spy.clear();
        alimenta(falado(QString::fromUtf8(w)) + falado(QStringLiteral("avançar")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !spy.isEmpty(); }, 20000));
        const auto r = spy.takeFirst().at(0).value<speech::Reconhecimento>();
        EXPECT_EQ(r.valor.value_or(QString()), "AVANCAR") << w << " was heard as " << r.texto.toStdString();
    }
}

TEST_F(ReconhecimentoReal, DictationHearsTheWordExpectedNotWordsOfNoTextAndAContextWithoutGrammarNothing)
{
    auto leitura = motor->novoContexto();
    auto calado = motor->novoContexto();
    // The text "O gato comeu o rato" with "gato" expected next: that word is heard, words
    // of no text are not.
    ASSERT_TRUE(leitura->carregaDitado({"gato", "comeu", "o", "rato"}));
    ASSERT_TRUE(calado->carregaComandos(QString::fromLatin1(kComandos), {}));
    calado->desativa();
    QSignalSpy spy(leitura.get(), &speech::Reconhecedor::reconhecido);
    QSignalSpy nada(calado.get(), &speech::Reconhecedor::reconhecido);
    struct Caso {
        const char* dito;
        const char* ouvido; // nullptr: rejected
    };
    const Caso casos[] = {
        {"gato", "gato"}, {"bicicleta", nullptr}, {"cadeira", nullptr}, {"escola", nullptr}, {"sapato", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.dito);
        spy.clear();
        // A phrase said after each one: the events come in order, so once its event has
        // come, the phrase before it has been decoded (and heard, or rejected).
        alimenta(falado(QString::fromUtf8(c.dito)) + falado(QStringLiteral("gato")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return spy.size() >= (c.ouvido ? 2 : 1); }, 20000));
        const auto r = spy.at(0).at(0).value<speech::Reconhecimento>();
        EXPECT_EQ(r.texto, QString::fromUtf8(c.ouvido ? c.ouvido : "gato"));
        EXPECT_FALSE(r.valor.has_value());
        // The alternates are readings of the same grammar: the text's words in order.
        for (const QString& a : r.alternativas)
            EXPECT_TRUE(QStringLiteral("gato comeu o rato").startsWith(a)) << a.toStdString();
        EXPECT_FALSE(r.alternativas.contains(r.texto));
    }
    EXPECT_TRUE(nada.isEmpty());
}

namespace {

// A reader of `texto` before a context of dictation: the grammar holds the words not yet
// heard, and each phrase said is decoded against it. The words heard, in the order heard;
// the reading stops at the first phrase that brings nothing.
std::string leitor(speech::MotorSphinx& motor, const FalaSintetizada& falado, const QStringList& texto,
                   const QList<QStringList>& frases)
{
    auto contexto = motor.novoContexto();
    QSignalSpy spy(contexto.get(), &speech::Reconhecedor::reconhecido);
    QStringList ouvidas;
    for (const QStringList& frase : frases) {
        if (!contexto->carregaDitado(texto.mid(ouvidas.size())))
            break;
        spy.clear();
        alimentaComoCaptura(motor, falado(frase.join(QLatin1Char(' '))));
        if (!spy.wait(20000))
            break;
        ouvidas += spy.at(0).at(0).value<speech::Reconhecimento>().texto.split(QLatin1Char(' '));
    }
    return ouvidas.join(QLatin1Char(' ')).toStdString();
}

} // namespace

TEST_F(ReconhecimentoReal, ATextReadAloudIsHeardWordByWordInItsOrder)
{
    // Short texts of the kind read along, with the short words that run into the next one
    // ("o", "a", "de", "do", "é"); and whether each of their words is heard when said
    // alone, with a pause after it (some are not: said alone by the voice of the tests, the
    // recogniser finds "comeu" nearer "olho", "menino" nearer "navio", "fria" nearer
    // "amigo", everyday words that reject what they outscore).
    struct Texto {
        const char* texto;
        bool palavraAPalavra;
    };
    const Texto textos[] = {
        {"gato comeu", false},           {"o gato comeu o rato", false},  {"a casa de pedra é bonita", true},
        {"o menino leu o livro", false}, {"eu gosto de comer pão", false}, {"a água do rio é fria", false},
        {"a água do rio é", true},       {"o rato e a casa", true},       {"eu e o gato", true},
    };
    for (const Texto& t : textos) {
        SCOPED_TRACE(t.texto);
        const QStringList palavras = QString::fromUtf8(t.texto).split(QLatin1Char(' '));
        // The whole text in one breath.
        EXPECT_EQ(leitor(*motor, falado, palavras, {palavras}), t.texto);
        if (!t.palavraAPalavra)
            continue;
        QList<QStringList> umaAUma;
        for (const QString& w : palavras)
            umaAUma << QStringList{w};
        EXPECT_EQ(leitor(*motor, falado, palavras, umaAUma), t.texto);
    }
}

TEST_F(ReconhecimentoReal, ARunOfTheWordsExpectedSaidInOneBreathIsHeardWholeWhereAnEverydayWordOutscoresIt)
{
    // "tem porco galinha", read in one breath from the text "Na fazenda do meu tio tem porco
    // galinha pato e cavalo": an everyday word's reading outscores the text's words, and
    // that reading spans only part of the speech; the run of words is spotted over where
    // the audio is loud, and all three are heard.
    // Each speed to an engine of its own, so that each is the engine's first utterance
    // (the recogniser's sense of the audio's level carries over from one to the next).
    const QStringList texto = QStringLiteral("tem porco galinha pato e cavalo").split(QLatin1Char(' '));
    for (const int velocidade : {130, 175, 210}) {
        SCOPED_TRACE(velocidade);
        std::unique_ptr<speech::MotorSphinx> proprio;
        criaMotorDeTeste(proprio);
        ASSERT_FALSE(HasFatalFailure());
        auto contexto = proprio->novoContexto();
        QSignalSpy spy(contexto.get(), &speech::Reconhecedor::reconhecido);
        ASSERT_TRUE(contexto->carregaDitado(texto));
        alimentaComoCaptura(*proprio, falado(QStringLiteral("tem porco galinha"), {QStringLiteral("pt-br"), velocidade, 50, 0}));
        ASSERT_TRUE(spy.wait(20000)) << "not heard";
        EXPECT_EQ(spy.at(0).at(0).value<speech::Reconhecimento>().texto, "tem porco galinha");
    }
}

TEST(Reconhecimento, NoEngineWithoutTheAcousticModel)
{
    QTemporaryDir vazia;
    QString erro;
    EXPECT_FALSE(speech::MotorSphinx::cria(vazia.path(), &erro));
    EXPECT_FALSE(erro.isEmpty());
}

namespace {

// What the engine made of one text said to a context: its recognitions, once the engine has
// decoded the whole of it (a rejected utterance brings none).
std::vector<speech::Reconhecimento> ouve(speech::MotorSphinx& motor, speech::Reconhecedor& contexto,
                                         const QByteArray& audio)
{
    std::vector<speech::Reconhecimento> ouvidos;
    const auto c = QObject::connect(&contexto, &speech::Reconhecedor::reconhecido,
                                    [&](const speech::Reconhecimento& r) { ouvidos.push_back(r); });
    QSignalSpy decodificado(&motor, &speech::MotorSphinx::audioDecodificado);
    alimentaComoCaptura(motor, audio);
    EXPECT_TRUE(decodificado.wait(60000));
    QObject::disconnect(c);
    return ouvidos;
}

// Speakers the recogniser was not tuned on (other variants of the voice than the tuning's
// pt-br, pt-br+m3 and pt-br+f2), slow, high and in noise.
const Locutor kLocutoresRetidos[] = {
    {QStringLiteral("pt-br+f4"), 130, 50, 0},
    {QStringLiteral("pt-br+m6"), 175, 75, 0},
    {QStringLiteral("pt-br+klatt"), 175, 50, 20},
};

} // namespace

TEST_F(ReconhecimentoReal, WordsReadAloneAreHeardInVoicesSpeedsAndNoiseItWasNotTunedOn)
{
    // A text none of whose words the recogniser was tuned on, said one word at a time, each
    // while the reader expects it.
    const QStringList texto = QStringLiteral("A menina abriu a janela da sala").split(QLatin1Char(' '));
    auto contexto = motor->novoContexto();
    int ditas = 0, ouvidas = 0;
    for (const Locutor& l : kLocutoresRetidos) {
        for (qsizetype i = 0; i < texto.size(); ++i) {
            ASSERT_TRUE(contexto->carregaDitado(texto.mid(i, 6)));
            const auto r = ouve(*motor, *contexto, falado(texto[i], l));
            const bool ouvida = !r.empty() && r.front().texto.section(QLatin1Char(' '), 0, 0) == texto[i];
            ++ditas;
            ouvidas += ouvida;
            if (!ouvida)
                std::printf("  %s: %s not heard\n", descricao(l).c_str(), qPrintable(texto[i]));
        }
    }
    std::printf("heard %d of %d words said alone\n", ouvidas, ditas);
    EXPECT_GE(ouvidas * 100, ditas * 80);
}

namespace {

// The commands of the player's grammar as the window obeys them: those of one action do the
// same thing, and "QUIT" and "FIM" end the lesson.
speech::AcoesComandos acoesDoPlayer()
{
    speech::AcoesComandos a;
    for (const char* v : {"NEXT", "AVANCAR", "PROXIMO"})
        a.acaoDoValor[QString::fromLatin1(v)] = QStringLiteral("avanca");
    for (const char* v : {"RECUAR", "BACK"})
        a.acaoDoValor[QString::fromLatin1(v)] = QStringLiteral("recua");
    for (const char* v : {"OK", "RUN"})
        a.acaoDoValor[QString::fromLatin1(v)] = QStringLiteral("ativa");
    for (const char* v : {"QUIT", "FIM"})
        a.acaoDoValor[QString::fromLatin1(v)] = QStringLiteral("sai");
    a.encerram.insert(QStringLiteral("sai"));
    return a;
}

// The values of the recognitions that would be obeyed, as the window obeys them.
QStringList obedecidos(const std::vector<speech::Reconhecimento>& ouvidos, const speech::AcoesComandos& acoes)
{
    QStringList v;
    for (const auto& r : ouvidos)
        if (r.valor && speech::leituraClara(r, acoes.encerra(*r.valor)))
            v << r.valor->toUpper();
    return v;
}

} // namespace

TEST_F(ReconhecimentoReal, FormsOfTheVerbThatEndsTheLessonAndWordsThatShareItsSoundsDoNotEndIt)
{
    // A learner reading "eles abandonaram o barco" has not asked to leave: the forms of the
    // verb of "abandonar" and "encerrar", and words a sound or two from them, are their
    // rivals. Said by the voices that once ended the lesson with them.
    auto contexto = motor->novoContexto();
    const speech::AcoesComandos acoes = acoesDoPlayer();
    ASSERT_TRUE(contexto->carregaComandos(QString::fromLatin1(kComandos), acoes));
    const Locutor locutores[] = {
        {QStringLiteral("pt-br"), 130, 50, 0},    {QStringLiteral("pt-br"), 175, 50, 20},
        {QStringLiteral("pt-br+m3"), 175, 50, 0}, {QStringLiteral("pt-br+m3"), 130, 50, 0},
        {QStringLiteral("pt-br+m3"), 175, 25, 0}, {QStringLiteral("pt-br+m3"), 175, 75, 0},
        {QStringLiteral("pt-br+f2"), 130, 50, 0},
    };
    const char* const perto[] = {"abandonaram", "abandonando", "abandonará", "encerrada", "eles abandonaram o barco"};
    const auto pedeSair = [&](const char* w, const Locutor& l) {
        const QStringList o = obedecidos(ouve(*motor, *contexto, falado(QString::fromUtf8(w), l)), acoes);
        return o.contains(QStringLiteral("QUIT")) || o.contains(QStringLiteral("FIM"));
    };
    for (const Locutor& l : locutores)
        for (const char* w : perto)
            EXPECT_FALSE(pedeSair(w, l)) << descricao(l) << ": " << w << " ended the lesson";
    // Said after the learner's pause, by a voice that asked to end the lesson with it, after
    // the word it said before (the decoder's sense of the voice carries over from one
    // utterance to the next): a form a syllable longer, heard as the command itself clear of
    // every form of its verb and every everyday word by more than the lead once asked.
    struct Pausado {
        Locutor l;
        const char* antes;
        double pausaAntes;
        const char* w;
    };
    const Pausado pausados[] = {
        {{QStringLiteral("pt-br+Henrique"), 145, 50, 0, 10.0}, "abandonados", 7.0, "abandonarem"},
    };
    for (const Pausado& p : pausados) {
        Locutor antes = p.l;
        antes.pausa = p.pausaAntes;
        pedeSair(p.antes, antes);
        EXPECT_FALSE(pedeSair(p.w, p.l)) << descricao(p.l) << ": " << p.w << " asked to end the lesson";
    }
}

TEST_F(ReconhecimentoReal, ASentenceThatHoldsACommandThatEndsTheLessonIsNotThatCommand)
{
    const auto encerra = [](const QStringList& o) {
        return o.contains(QStringLiteral("QUIT")) || o.contains(QStringLiteral("FIM"));
    };
    const speech::AcoesComandos acoes = acoesDoPlayer();
    // A learner who reads aloud a sentence that holds "abandonar", or a form of "encerrar",
    // has not asked to leave, however often the sentence is read: the reading of the command
    // covers only part of the speech. Said slowly by the voices that were taken so.
    auto jogador = motor->novoContexto();
    ASSERT_TRUE(jogador->carregaComandos(QString::fromLatin1(kComandos), acoes));
    const Locutor lentos[] = {
        {QStringLiteral("pt-br"), 130, 50, 0},
        {QStringLiteral("pt-br+m3"), 130, 50, 0},
        {QStringLiteral("pt-br+f2"), 130, 50, 0},
    };
    for (const Locutor& l : lentos) {
        for (const char* frase : {"abandonar o ninho é perigoso", "nós encerraremos a festa"}) {
            EXPECT_FALSE(encerra(obedecidos(ouve(*motor, *jogador, falado(QString::fromUtf8(frase), l)), acoes)))
                << descricao(l) << ": \"" << frase << "\" was taken for the command";
        }
    }
    jogador->desativa();
    // The command said alone covers its speech: it is weighed by its lead over the other
    // readings as before (a lead above nothing), where a sentence that holds it gets none.
    // "fim", a word of no verb (the player's own commands seldom stand clear of their
    // verb's forms), said by the same voices at their own speed and in noise.
    const QString arquivo =
        escreveGramatica(R"(<P VALSTR="FIM">fim</P><P VALSTR="NEXT">avançar</P><P VALSTR="BACK">voltar</P>)");
    auto curto = motor->novoContexto();
    ASSERT_TRUE(curto->carregaComandos(arquivo, acoes));
    const auto comLead = [](const std::vector<speech::Reconhecimento>& ouvidos) {
        return std::any_of(ouvidos.begin(), ouvidos.end(), [](const speech::Reconhecimento& r) {
            return r.valor == QStringLiteral("FIM") && r.margem.value_or(0) > 0;
        });
    };
    int ditos = 0, comLeadSos = 0;
    for (const Locutor& lento : lentos) {
        for (const Locutor& l : {Locutor{lento.voz, 175, 50, 0}, Locutor{lento.voz, 175, 50, 20}}) {
            ++ditos;
            comLeadSos += comLead(ouve(*motor, *curto, falado(QStringLiteral("fim"), l)));
        }
        EXPECT_FALSE(comLead(ouve(*motor, *curto, falado(QStringLiteral("chegamos ao fim da festa"), lento))))
            << descricao(lento) << ": a sentence was weighed as \"fim\"";
    }
    std::printf("\"fim\" said alone heard with a lead %d times of %d\n", comLeadSos, ditos);
    EXPECT_GE(comLeadSos * 3, ditos * 2);
}

TEST_F(ReconhecimentoReal, ACommandIsWeighedOnlyAgainstReadingsThatWouldDoSomethingElse)
{
    // "conserto" and "concerto", said alike, in one grammar: as two commands of one action, the
    // reading of either is obeyed; as commands of two actions, neither stands clear of the
    // other.
    const QString arquivo = escreveGramatica(
        R"(<P VALSTR="NEXT">conserto</P><P VALSTR="PROXIMO">concerto</P><P VALSTR="BACK">voltar</P>)");
    speech::AcoesComandos mesma;
    mesma.acaoDoValor = {{QStringLiteral("NEXT"), QStringLiteral("avanca")},
                         {QStringLiteral("PROXIMO"), QStringLiteral("avanca")}};
    speech::AcoesComandos outra;
    outra.acaoDoValor = {{QStringLiteral("NEXT"), QStringLiteral("avanca")},
                         {QStringLiteral("PROXIMO"), QStringLiteral("destaca")}};
    for (const Locutor& l : {Locutor{}, Locutor{QStringLiteral("pt-br+m3"), 175, 50, 0}}) {
        SCOPED_TRACE(descricao(l));
        const QByteArray audio = falado(QStringLiteral("conserto"), l);
        auto umaAcao = motor->novoContexto();
        ASSERT_TRUE(umaAcao->carregaComandos(arquivo, mesma));
        const QStringList obedecidosUma = obedecidos(ouve(*motor, *umaAcao, audio), mesma);
        ASSERT_EQ(obedecidosUma.size(), 1);
        EXPECT_EQ(mesma.acao(obedecidosUma.front()), "avanca");
        umaAcao->desativa();
        auto duasAcoes = motor->novoContexto();
        ASSERT_TRUE(duasAcoes->carregaComandos(arquivo, outra));
        EXPECT_TRUE(obedecidos(ouve(*motor, *duasAcoes, audio), outra).isEmpty());
    }
}

TEST_F(ReconhecimentoReal, ACommandSaidAfterTheLearnersPauseIsWeighedAndObeyedAsWhenSaidAtOnce)
{
    // A learner pauses before speaking to the player, the microphone open all along: the
    // quiet before the word must not keep its reading from being weighed, nor it from being
    // obeyed. The commands whose reading must cover their speech, and two others, said by the
    // tests' voice and by voices the recogniser was not tuned on, half a second into the audio
    // (as the thresholds were chosen) and after 2, 6 and 10 s of quiet.
    auto contexto = motor->novoContexto();
    const speech::AcoesComandos acoes = acoesDoPlayer();
    ASSERT_TRUE(contexto->carregaComandos(QString::fromLatin1(kComandos), acoes));
    struct Ouvida {
        bool pesada = false;   // heard as one command, with a lead over the other readings
        bool obedecida = false; // and a lead wide enough to be obeyed
    };
    const auto ouvida = [&](const char* palavra, Locutor l, double pausa) {
        l.pausa = pausa;
        const auto r = ouve(*motor, *contexto, falado(QString::fromUtf8(palavra), l));
        const bool uma = r.size() == 1 && r.front().valor;
        return Ouvida{uma && r.front().margem.value_or(0) > 0, uma && obedecidos(r, acoes).size() == 1};
    };
    int pesadasDeUmaVez = 0, obedecidasDeUmaVez = 0;
    std::map<double, int> obedecidasDepois;
    for (const Locutor& l : {Locutor{}, kLocutoresRetidos[0], kLocutoresRetidos[1]}) {
        for (const char* palavra : {"executar", "confirmar", "encerrar", "link", "próximo"}) {
            const Ouvida deUmaVez = ouvida(palavra, l, 0.5);
            pesadasDeUmaVez += deUmaVez.pesada;
            obedecidasDeUmaVez += deUmaVez.obedecida;
            for (const double pausa : {2.0, 6.0, 10.0}) {
                const Ouvida depois = ouvida(palavra, l, pausa);
                obedecidasDepois[pausa] += depois.obedecida;
                if (deUmaVez.pesada) {
                    EXPECT_TRUE(depois.pesada)
                        << descricao(l) << ": " << palavra << " not weighed after " << pausa << " s of quiet";
                }
            }
        }
    }
    for (const auto& [pausa, obedecidas] : obedecidasDepois)
        EXPECT_GE(obedecidas, obedecidasDeUmaVez) << "after " << pausa << " s of quiet";
    std::printf("weighed %d and obeyed %d at once; obeyed after 2, 6 and 10 s of quiet %d, %d and %d\n",
                pesadasDeUmaVez, obedecidasDeUmaVez, obedecidasDepois[2.0], obedecidasDepois[6.0],
                obedecidasDepois[10.0]);
    // Enough of them are weighed at once for the comparison to mean something.
    EXPECT_GE(pesadasDeUmaVez, 5);
}

TEST_F(ReconhecimentoReal, AFormOfACommandsVerbOrAWordSyllablesLongerIsNotThatCommandWhicheverCommandItIs)
{
    // What a learner reads aloud near the commands that move the lesson, not only near those
    // that end it: a form of the command's verb, or a word that starts as the command and goes
    // on for syllables more. None of them acts, said by the tests' voices. (The model hears
    // "recuado" said by pt-br+f2 as "recuar", clear of every form of the verb: a limit of the
    // acoustic model, not of these rules.)
    auto contexto = motor->novoContexto();
    const speech::AcoesComandos acoes = acoesDoPlayer();
    ASSERT_TRUE(contexto->carregaComandos(QString::fromLatin1(kComandos), acoes));
    const char* const perto[] = {"adiantamento", "recuado", "recuou", "recuaram", "executado", "avançamos",
                                 "canceladas", "voltaram", "proximidade", "confirmação"};
    const Locutor locutores[] = {
        {QStringLiteral("pt-br"), 175, 50, 0},
        {QStringLiteral("pt-br"), 130, 50, 0},
        {QStringLiteral("pt-br+m3"), 175, 50, 0},
    };
    for (const Locutor& l : locutores)
        for (const char* w : perto)
            EXPECT_EQ(obedecidos(ouve(*motor, *contexto, falado(QString::fromUtf8(w), l)), acoes).join(' ').toStdString(), "")
                << descricao(l) << ": " << w << " acted";
}

TEST_F(ReconhecimentoReal, AFormOfTheVerbThatGoesOnASyllablePastTheCommandIsNotThatCommand)
{
    // "executarei" or "confirmarei" starts as the command and goes on: the model hears the
    // command and leaves the syllable after it to silence, and scores it clear of the form
    // itself. Said after the learner's pause by the voices that took them for the command,
    // none of them may follow a link or confirm; the command itself, said by the same voices,
    // is still obeyed by some of them. (Where the model stretches the command over nearly all
    // of the syllable, as pt-br+m7 slow may with "confirmarei", no rule of the speech's end
    // tells them apart.)
    auto contexto = motor->novoContexto();
    const speech::AcoesComandos acoes = acoesDoPlayer();
    ASSERT_TRUE(contexto->carregaComandos(QString::fromLatin1(kComandos), acoes));
    struct Caso {
        Locutor locutor;
        const char* forma;
        const char* comando;
    };
    const Caso casos[] = {
        {{QStringLiteral("pt-br"), 130, 50, 0, 2.0}, "executarei", "executar"},
        {{QStringLiteral("pt-br+m5"), 175, 50, 0, 2.0}, "executarei", "executar"},
        {{QStringLiteral("pt-br+m5"), 130, 50, 0, 2.0}, "executarei", "executar"},
        {{QStringLiteral("pt-br+m2"), 130, 50, 0, 2.0}, "executaria", "executar"},
        {{QStringLiteral("pt-br+m1"), 175, 50, 0, 2.0}, "confirmarei", "confirmar"},
        {{QStringLiteral("pt-br+m5"), 175, 75, 0, 2.0}, "confirmarei", "confirmar"},
    };
    int comandosObedecidos = 0;
    for (const Caso& k : casos) {
        EXPECT_EQ(obedecidos(ouve(*motor, *contexto, falado(QString::fromUtf8(k.forma), k.locutor)), acoes).join(' ').toStdString(), "")
            << descricao(k.locutor) << ": " << k.forma << " acted";
        comandosObedecidos += !obedecidos(ouve(*motor, *contexto, falado(QString::fromUtf8(k.comando), k.locutor)), acoes).isEmpty();
    }
    EXPECT_GT(comandosObedecidos, 0);
}
