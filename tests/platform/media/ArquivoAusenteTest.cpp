// A lesson's film or sound whose file is not there: it is not played, as before, and
// the console (the one place a teacher preparing a lesson looks) gets one line naming the
// file, the first time it is missed.
#include "platform/media/MotorFilme.h"
#include "platform/media/Reprodutor.h"
#include "support/MensagensGravadas.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace media;

TEST(ArquivoAusente, AMissingFilmOrMidiFileIsNamedOnceOnTheConsole)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    MensagensGravadas<QtWarningMsg> avisos;
    struct Caso {
        const char* nome;
        QString arquivo;
        std::function<bool(const QString&)> abre;
        QString linha;   // "": nothing said
    };
    const auto filme = [](const QString& a) { return novoMotorFilmeQt(QStringLiteral("filme"))->abre(a); };
    const auto sequenciador = [](const QString& a) {
        MciPlayer x(QStringLiteral("Tegomm1"), novaSaidaQt);
        x.DeviceType = QStringLiteral("sequencer");
        x.FileName = a;
        x.setCommand(QStringLiteral("open"));
        return x.Error() == 0;
    };
    const Caso casos[] = {
        {"film", dir.filePath(QStringLiteral("aula/filme.avi")), filme,
         QStringLiteral("Filme da aula não encontrado: ") + dir.filePath(QStringLiteral("aula/filme.avi"))},
        {"MIDI", dir.filePath(QStringLiteral("Musica.MID")), sequenciador,
         QStringLiteral("Música MIDI da aula não encontrada: ") + dir.filePath(QStringLiteral("Musica.MID"))},
        {"wave", dir.filePath(QStringLiteral("som.wav")), sequenciador,
         QStringLiteral("Som da aula não encontrado: ") + dir.filePath(QStringLiteral("som.wav"))},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        avisos.linhas.clear();
        // Missed twice (the screen shown again): said once.
        EXPECT_FALSE(c.abre(c.arquivo));
        EXPECT_FALSE(c.abre(c.arquivo));
        if (c.linha.isEmpty())
            EXPECT_FALSE(avisos.linhas.join(QLatin1Char('\n')).contains(QStringLiteral("não encontrad")))
                << avisos.linhas.join(QLatin1Char('\n')).toStdString();
        else
            EXPECT_EQ(avisos.linhas.count(c.linha), 1) << avisos.linhas.join(QLatin1Char('\n')).toStdString();
    }
}
