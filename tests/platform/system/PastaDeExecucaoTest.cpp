// The runtime folder a start without a desktop session gets: the user's own folder in the
// temporary folder, never a link or a folder others can enter.
#include "platform/system/PastaDeExecucao.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The name comes from the account of the effective user, with the user number in its place when
// there is no such entry. The expected path is built from it, so it must follow the same naming as
// pastaDeExecucaoPropria.
QString nomeDoUsuario()
{
    const passwd* conta = ::getpwuid(::geteuid());
    return conta ? QString::fromLocal8Bit(conta->pw_name) : QString::number(::geteuid());
}

// Uses lstat, which describes a link itself and not its target. A path that cannot be read gives
// 0, which cannot pass for the expected 0700.
mode_t modo(const QString& pasta)
{
    struct stat s {};
    return ::lstat(QFile::encodeName(pasta).constData(), &s) == 0 ? (s.st_mode & 0777) : 0;
}

} // namespace

TEST(PastaDeExecucao, TheUsersOwnFolderIsMadeOrTakenAndAnyOtherIsRefused)
{
    const struct {
        const char* nome;
        const char* antes; // what stands at the folder's place before: "", "pasta700", "pasta755", "link"
        bool aceita;
    } casos[] = {
        {"nothing there: made", "", true},
        {"the user's own folder: taken", "pasta700", true},
        {"a folder others can enter: refused", "pasta755", false},
        {"a link to another folder: refused", "link", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new empty folder for each case, so that nothing one case made stands at the next one's
        // place.
        QTemporaryDir temporaria;
        const QString lugar = QDir(temporaria.path()).filePath(QStringLiteral("runtime-") + nomeDoUsuario());
        const QByteArray caminho = QFile::encodeName(lugar);
        const QString antes = QString::fromLatin1(c.antes);
        if (antes.startsWith(QLatin1String("pasta"))) {
            ASSERT_EQ(::mkdir(caminho.constData(), 0700), 0);
            // mkdir's mode is reduced by the umask, so chmod sets the exact bits: under a umask of
            // 077, a folder asked for as 0755 would come out as 0700 and look like the accepted
            // case.
            ASSERT_EQ(::chmod(caminho.constData(), antes == QLatin1String("pasta700") ? 0700 : 0755), 0);
        } else if (antes == QLatin1String("link")) {
            QTemporaryDir outra;
            ASSERT_EQ(::chmod(QFile::encodeName(outra.path()).constData(), 0700), 0);
            ASSERT_EQ(::symlink(QFile::encodeName(outra.path()).constData(), caminho.constData()), 0);
        }
        const QString pasta = pastaDeExecucaoPropria(temporaria.path());
        if (c.aceita) {
            EXPECT_EQ(pasta, lugar);
            EXPECT_EQ(modo(lugar), mode_t(0700));
        } else {
            EXPECT_TRUE(pasta.isEmpty()) << pasta.toStdString();
        }
    }
}
