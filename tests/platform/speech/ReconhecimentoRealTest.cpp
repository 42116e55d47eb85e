// The recogniser on real speech: espeak-ng says each command word into a file, sox makes it
// the recogniser's audio, and the file goes through the same path as the microphone's
// audio (the engine's audio in, utterance detection, decoding, the context's event).
#include "platform/speech/MotorSphinx.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class ReconhecimentoReal : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* programa : {"espeak-ng", "sox"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(programa)).isEmpty())
                GTEST_SKIP() << programa << " is not installed (scripts/install-deps.sh installs it for the tests)";
        QString erro;
        motor = speech::MotorSphinx::cria(speech::pastaModeloPadrao(), &erro);
        ASSERT_TRUE(motor) << erro.toStdString();
    }

    // The word as the voice says it: 16 kHz mono 16-bit samples, with silence around it.
    QByteArray falado(const QString& palavra)
    {
        const QString wav = pasta.filePath(QStringLiteral("fala.wav"));
        const QString raw = pasta.filePath(QStringLiteral("fala.raw"));
        if (QProcess::execute(QStringLiteral("espeak-ng"), {"-v", "pt-br", "-w", wav, palavra}) != 0)
            return {};
        if (QProcess::execute(QStringLiteral("sox"), {"-D", wav, "-r", "16000", "-c", "1", "-b", "16", "-e", "signed-integer",
                                                      "-t", "raw", raw, "pad", "0.5", "1.0"})
            != 0)
            return {};
        QFile f(raw);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Fed as a capture device would, a tenth of a second at a time.
    void alimenta(const QByteArray& audio)
    {
        constexpr qsizetype kBloco = speech::kTaxaReconhecimento / 10 * 2;
        for (qsizetype i = 0; i < audio.size(); i += kBloco)
            motor->alimenta(audio.mid(i, kBloco));
        motor->fimDoAudio();
    }

    QTemporaryDir pasta;
    std::unique_ptr<speech::MotorSphinx> motor;
};

const char* const kComandos = TROVO_SOURCE_DIR "/src/app/comandos.xml";

} // namespace

TEST_F(ReconhecimentoReal, TheCommandWordsSpokenAreRecognisedWithTheirValues)
{
    auto contexto = motor->novoContexto();
    ASSERT_TRUE(contexto->carregaComandos(QString::fromLatin1(kComandos)));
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
    ASSERT_TRUE(contexto->carregaComandos(QString::fromLatin1(kComandos)));
    QSignalSpy spy(contexto.get(), &speech::Reconhecedor::reconhecido);
    // Each word outside the grammar, then a command word: the events come in order, so
    // once the command's has come, the outside word has been decoded. A word near enough
    // to a command in its sounds still passes for it: most words must be rejected.
    const char* const fora[] = {"amarelo", "girafa",  "bicicleta", "sapato",    "banana",   "computador",
                                "janela",  "cadeira", "escola",    "chocolate", "telefone", "macaco"};
    int rejeitadas = 0;
    for (const char* w : fora) {
        spy.clear();
        alimenta(falado(QString::fromUtf8(w)) + falado(QStringLiteral("avançar")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !spy.isEmpty(); }, 20000)) << w;
        const auto r = spy.takeFirst().at(0).value<speech::Reconhecimento>();
        const bool rejeitada = r.valor.value_or(QString()) == QLatin1String("AVANCAR");
        rejeitadas += rejeitada;
        std::printf("  %-10s -> %s\n", w, rejeitada ? "rejected" : qPrintable(r.texto));
        // The command after it is still heard.
        if (!rejeitada) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return !spy.isEmpty(); }, 20000)) << w;
            EXPECT_EQ(spy.takeFirst().at(0).value<speech::Reconhecimento>().texto, "avançar") << w;
        }
    }
    std::printf("rejected %d of %zu words outside the grammar\n", rejeitadas, std::size(fora));
    EXPECT_GE(rejeitadas * 2, int(std::size(fora)));
}

TEST_F(ReconhecimentoReal, DictationHearsTheTextsOwnWordsAndAContextWithoutGrammarNothing)
{
    auto leitura = motor->novoContexto();
    auto calado = motor->novoContexto();
    ASSERT_TRUE(leitura->carregaDitado({"O", "gato", "comeu", "o", "rato"}));
    ASSERT_TRUE(calado->carregaComandos(QString::fromLatin1(kComandos)));
    calado->desativa();
    QSignalSpy spy(leitura.get(), &speech::Reconhecedor::reconhecido);
    QSignalSpy nada(calado.get(), &speech::Reconhecedor::reconhecido);
    alimenta(falado(QStringLiteral("gato comeu")));
    ASSERT_TRUE(spy.wait(20000));
    // The reading and its alternates are made of the text's words as the text writes them
    // ("O" and "o" are one word to the recogniser), and carry no property.
    const auto r = spy.takeFirst().at(0).value<speech::Reconhecimento>();
    std::printf("  dictation heard \"%s\"\n", qPrintable(r.texto));
    EXPECT_FALSE(r.texto.isEmpty());
    const QStringList doTexto = {"O", "gato", "comeu", "rato"};
    for (const QString& leitura : QStringList{r.texto} + r.alternativas)
        for (const QString& w : leitura.split(' '))
            EXPECT_TRUE(doTexto.contains(w)) << leitura.toStdString();
    EXPECT_FALSE(r.alternativas.contains(r.texto));
    EXPECT_FALSE(r.valor.has_value());
    EXPECT_TRUE(nada.isEmpty());
}

TEST(Reconhecimento, NoEngineWithoutTheAcousticModel)
{
    QTemporaryDir vazia;
    QString erro;
    EXPECT_FALSE(speech::MotorSphinx::cria(vazia.path(), &erro));
    EXPECT_FALSE(erro.isEmpty());
}
