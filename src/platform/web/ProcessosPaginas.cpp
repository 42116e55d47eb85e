#include "platform/web/ProcessosPaginas.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace controls::web {

namespace {

// A small file of /proc (at most `maximo` bytes), read through its descriptor: these files
// report no size.
QByteArray leProc(const QByteArray& caminho, int maximo)
{
    const int fd = ::open(caminho.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    QByteArray dados(maximo, Qt::Uninitialized);
    qsizetype lidos = 0;
    while (lidos < dados.size()) {
        const ssize_t n = ::read(fd, dados.data() + lidos, size_t(dados.size() - lidos));
        if (n <= 0)
            break;
        lidos += n;
    }
    ::close(fd);
    dados.truncate(lidos);
    return dados;
}

QByteArray caminhoProc(qint64 pid, const char* arquivo)
{
    return "/proc/" + QByteArray::number(pid) + '/' + arquivo;
}

// The parent of the process `pid`; -1 when it cannot be read.
qint64 processoPai(qint64 pid)
{
    const QByteArray stat = leProc(caminhoProc(pid, "stat"), 4096);
    // "pid (name) state ppid ...": the name may hold anything, up to the last parenthesis.
    const qsizetype fim = stat.lastIndexOf(')');
    if (fim < 0)
        return -1;
    const QList<QByteArray> campos = stat.mid(fim + 1).simplified().split(' ');
    bool ok = false;
    const qint64 pai = campos.value(1).toLongLong(&ok);
    return ok ? pai : -1;
}

// The children of the process `pid`, as each of its threads made them.
QList<qint64> filhos(qint64 pid)
{
    QList<qint64> lista;
    const QDir tarefas(QString::fromLatin1(caminhoProc(pid, "task")));
    for (const QString& tarefa : tarefas.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QByteArray numeros = leProc(caminhoProc(pid, "task/") + tarefa.toLatin1() + "/children", 65536);
        for (const QByteArray& numero : numeros.split(' ')) {
            bool ok = false;
            const qint64 filho = numero.toLongLong(&ok);
            if (ok)
                lista << filho;
        }
    }
    return lista;
}

// Whether the process `pid` runs the engine's helper program.
bool programaDoMotor(qint64 pid)
{
    const QString programa = QFile::symLinkTarget(QString::fromLatin1(caminhoProc(pid, "exe")));
    return QFileInfo(programa).fileName() == QLatin1String("QtWebEngineProcess");
}

// How far below the player the engine's page processes lie: its starter (a child of the
// player) forks them, through a second starter where the engine runs them in a sandbox.
constexpr int kNiveis = 3;

} // namespace

qint64 memoriaPropria(qint64 pid)
{
    const QByteArray status = leProc(caminhoProc(pid, "status"), 8192);
    qint64 kb = 0;
    int achados = 0;
    for (const QByteArray& linha : status.split('\n')) {
        if (!linha.startsWith("RssAnon:") && !linha.startsWith("RssShmem:"))
            continue;
        const QList<QByteArray> partes = linha.simplified().split(' ');
        if (partes.size() >= 2) {
            kb += partes.at(1).toLongLong();
            ++achados;
        }
    }
    return achados == 2 ? kb * 1024 : -1;
}

bool processoDoPlayer(qint64 pid)
{
    const qint64 player = ::getpid();
    qint64 acima = processoPai(pid);
    for (int nivel = 1; nivel < kNiveis && acima > 1 && acima != player; ++nivel)
        acima = processoPai(acima);
    return acima == player;
}

QList<qint64> processosDePaginas()
{
    // The engine's starters fork the page processes and fork nothing else; a page process
    // forks nothing. Those are the engine's processes below the player's own children that
    // have no child.
    QList<qint64> paginas;
    QList<qint64> nivel = filhos(::getpid());
    for (int profundidade = 2; profundidade <= kNiveis && !nivel.isEmpty(); ++profundidade) {
        QList<qint64> abaixo;
        for (qint64 pid : std::as_const(nivel)) {
            const QList<qint64> seus = filhos(pid);
            for (qint64 filho : seus) {
                if (!programaDoMotor(filho))
                    continue;
                const QList<qint64> netos = filhos(filho);
                if (netos.isEmpty())
                    paginas << filho;
                else
                    abaixo << filho;
            }
        }
        nivel = std::move(abaixo);
    }
    return paginas;
}

} // namespace controls::web
