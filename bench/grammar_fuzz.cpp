// The command grammar's fuzzer: random comandos.xml files (tests/support/GramaticasAleatorias.h)
// loaded as a window loads them, through the real recogniser: the file read and expanded,
// the words pronounced and the phrases given to the engine on the window's thread, then the
// engine's grammar built on its own thread. Each case must be accepted or refused within
// 1 s of the process's CPU (the window's thread and the engine's together: the figure of one
// core, whatever else the machine runs) and 100 MB (how far the process's peak resident
// memory rose over the case). The wall-clock times are printed beside.
//
//   grammar_fuzz [--cases N] [--seed S] [--save DIR]
// prints the cases run, the accepted and refused ones and why, the worst times and memory
// with the case of each, and every case past the bounds (its file saved in DIR when given).
// The named rows of the suite's table run first, as cases -rows to -1. The cases run in a
// worker process whose address space is bounded: a case that dies in it (out of memory) or
// takes more than a minute is a finding, and a new worker goes on after it.
#include "platform/speech/MotorSphinx.h"
#include "support/GramaticasAleatorias.h"
#include "support/Medida.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <malloc.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace {

constexpr double kSegundosMaximos = 1.0;
constexpr qint64 kMbMaximos = 100;
// The address space a worker may take (the engine's model and threads take some hundreds of
// megabytes of it), and the longest wait for its next line.
constexpr rlim_t kLimiteVirtual = 3ULL * 1024 * 1024 * 1024;
constexpr int kEsperaMaximaMs = 60 * 1000;
// Cases a worker's engine serves before a new one is made: the words of thousands of
// grammars would pile up in one decoder's dictionary, as no lesson's would.
constexpr int kCasosPorMotor = 200;

QString g_ultimoAviso;
// Qt's warnings kept (the reason a grammar is refused), not printed.
void guardaAviso(QtMsgType, const QMessageLogContext&, const QString& m) { g_ultimoAviso = m; }

// What one case cost.
struct Resultado {
    int n = 0;
    bool aceita = false;
    double janela = 0;    // wall-clock seconds on the window's thread
    double total = 0;     // wall-clock seconds until the engine's grammar was built
    double cpuJanela = 0; // CPU seconds of the window's thread
    double cpuTotal = 0;  // CPU seconds of the process (the engine's thread too)
    qint64 mb = 0;
    std::string motivo;

    bool passou() const { return cpuTotal > kSegundosMaximos || mb > kMbMaximos; }
};

// A new engine, its decoder loaded on a grammar of one word (so the model's loading is no
// case's work).
std::unique_ptr<speech::MotorSphinx> motorPronto(const QString& pasta)
{
    QString erro;
    auto motor = speech::MotorSphinx::cria(speech::pastaModeloPadrao(), &erro);
    if (!motor) {
        std::fprintf(stderr, "no recogniser: %s\n", qPrintable(erro));
        return nullptr;
    }
    const QString arquivo = QDir(pasta).filePath(QStringLiteral("aquece.xml"));
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly))
        return nullptr;
    f.write(R"(<GRAMMAR><RULE ID="1"><P VALSTR="OK">ok</P></RULE></GRAMMAR>)");
    f.close();
    auto contexto = motor->novoContexto();
    contexto->carregaComandos(arquivo, {});
    QEventLoop laco;
    QObject::connect(motor.get(), &speech::MotorSphinx::audioDecodificado, &laco, &QEventLoop::quit);
    motor->fimDoAudio();
    laco.exec();
    return motor;
}

Resultado mede(speech::MotorSphinx& motor, const QString& arquivo)
{
    Resultado r;
    auto contexto = motor.novoContexto();
    malloc_trim(0);
    g_ultimoAviso.clear();
    const Medida medida;
    r.aceita = contexto->carregaComandos(arquivo, {});
    r.janela = double(medida.ms()) / 1e3;
    r.cpuJanela = double(medida.cpuFioMs()) / 1e3;
    QEventLoop laco;
    QObject::connect(&motor, &speech::MotorSphinx::audioDecodificado, &laco, &QEventLoop::quit);
    motor.fimDoAudio();
    laco.exec();
    r.total = double(medida.ms()) / 1e3;
    r.cpuTotal = double(medida.cpuMs()) / 1e3;
    r.mb = medida.picoMb();
    r.motivo = r.aceita ? "accepted" : g_ultimoAviso.section(QLatin1String(" ("), 0, 0).simplified().toStdString();
    if (r.motivo.empty())
        r.motivo = "no phrase can be pronounced";
    return r;
}

// Case n: a named row (n from -rows to -1) or the generator's n-th grammar (the generator
// `gerador` standing at case `*proximo`).
gramaticas::Gramatica caso(int n, gramaticas::Gerador& gerador, int* proximo)
{
    const std::vector<gramaticas::Linha> linhas = gramaticas::linhas();
    if (n < 0) {
        const gramaticas::Linha& l = linhas[size_t(n) + linhas.size()];
        return {l.xml, l.nome};
    }
    gramaticas::Gramatica g;
    while (*proximo <= n) {
        g = gerador.proxima();
        ++*proximo;
    }
    return g;
}

// A worker: runs the cases from `desde` on, each written to `arquivo` first, and writes a
// line before ("S n shape") and after ("R n accepted window total cpu-window cpu mb reason")
// each one to `saida`; a case past the bounds is copied into `salva`.
[[noreturn]] void trabalha(int argc, char** argv, uint64_t semente, int desde, int casos, const QString& arquivo,
                           const QString& salva, FILE* saida)
{
    // A case that runs away with the memory fails here rather than takes the machine's.
    const rlimit limite{kLimiteVirtual, kLimiteVirtual};
    setrlimit(RLIMIT_AS, &limite);
    QCoreApplication app(argc, argv);
    qInstallMessageHandler(guardaAviso);
    const QString pasta = QFileInfo(arquivo).path();
    std::unique_ptr<speech::MotorSphinx> motor;
    gramaticas::Gerador gerador(semente);
    int proximo = 0;
    for (int n = desde; n < casos; ++n) {
        const gramaticas::Gramatica g = caso(n, gerador, &proximo);
        if (!motor || (n >= 0 && n % kCasosPorMotor == 0)) {
            motor.reset();
            motor = motorPronto(pasta);
            if (!motor)
                _exit(2);
        }
        QFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(g.xml) != g.xml.size())
            _exit(2);
        f.close();
        std::fprintf(saida, "S %d %s\n", n, g.forma.simplified().constData());
        std::fflush(saida);
        const Resultado r = mede(*motor, arquivo);
        if (r.passou() && !salva.isEmpty())
            QFile::copy(arquivo, QDir(salva).filePath(QStringLiteral("case%1.xml").arg(n)));
        std::fprintf(saida, "R %d %d %.4f %.4f %.4f %.4f %lld %s\n", n, int(r.aceita), r.janela, r.total, r.cpuJanela,
                     r.cpuTotal, qlonglong(r.mb), r.motivo.c_str());
        std::fflush(saida);
    }
    motor.reset();
    _exit(0);
}

// The worst of one figure, and the case it came from.
struct Pior {
    double valor = -1;
    std::string caso;
    void ve(double v, const std::string& c)
    {
        if (v > valor) {
            valor = v;
            caso = c;
        }
    }
};

} // namespace

int main(int argc, char** argv)
{
    int casos = 2000;
    uint64_t semente = 1;
    QString salva;
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--cases")
            casos = std::atoi(argv[++i]);
        else if (a == "--seed")
            semente = std::strtoull(argv[++i], nullptr, 10);
        else if (a == "--save")
            salva = QString::fromLocal8Bit(argv[++i]);
    }
    if (!salva.isEmpty())
        QDir().mkpath(salva);
    QTemporaryDir pasta;
    const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("comandos.xml"));
    const int linhas = int(gramaticas::linhas().size());

    int aceitas = 0, recusadas = 0, achados = 0;
    Pior janela, total, cpuJanela, cpuTotal, memoria;
    std::map<std::string, int> motivos;
    int desde = -linhas;
    while (desde < casos) {
        int canal[2];
        if (pipe(canal) != 0)
            return 2;
        // What is printed so far goes out now, not again from the worker's copy of the buffer.
        std::fflush(stdout);
        const pid_t filho = fork();
        if (filho == 0) {
            close(canal[0]);
            trabalha(argc, argv, semente, desde, casos, arquivo, salva, fdopen(canal[1], "w"));
        }
        close(canal[1]);
        FILE* entrada = fdopen(canal[0], "r");
        int emCurso = desde;
        std::string forma;
        bool terminou = false;
        char linha[8192];
        for (;;) {
            pollfd p{canal[0], POLLIN, 0};
            if (poll(&p, 1, kEsperaMaximaMs) <= 0) {
                kill(filho, SIGKILL);
                break;
            }
            if (!std::fgets(linha, sizeof linha, entrada)) {
                terminou = true;
                break;
            }
            Resultado r;
            int aceita = 0, lidos = 0;
            long long mb = 0;
            if (std::sscanf(linha, "S %d %n", &emCurso, &lidos) >= 1) {
                forma = std::string(linha + lidos);
                forma.erase(forma.find_last_not_of('\n') + 1);
                continue;
            }
            if (std::sscanf(linha, "R %d %d %lf %lf %lf %lf %lld %n", &r.n, &aceita, &r.janela, &r.total, &r.cpuJanela,
                            &r.cpuTotal, &mb, &lidos)
                < 7)
                continue;
            r.aceita = aceita;
            r.mb = mb;
            r.motivo = std::string(linha + lidos);
            r.motivo.erase(r.motivo.find_last_not_of('\n') + 1);
            (r.aceita ? aceitas : recusadas)++;
            ++motivos[r.motivo];
            const std::string nome = std::to_string(r.n) + " (" + forma + ")";
            janela.ve(r.janela, nome);
            total.ve(r.total, nome);
            cpuJanela.ve(r.cpuJanela, nome);
            cpuTotal.ve(r.cpuTotal, nome);
            memoria.ve(double(r.mb), nome);
            if (r.n < 0 || r.passou())
                std::printf("%s %s: %.3f s CPU (window %.3f s), wall %.3f s (window %.3f s), %lld MB, %s\n",
                            r.passou() ? "FOUND" : "row", nome.c_str(), r.cpuTotal, r.cpuJanela, r.total, r.janela,
                            qlonglong(r.mb), r.motivo.c_str());
            achados += r.passou();
            emCurso = r.n + 1;
            std::fflush(stdout);
        }
        std::fclose(entrada);
        int estado = 0;
        waitpid(filho, &estado, 0);
        if (terminou && WIFEXITED(estado) && WEXITSTATUS(estado) == 0)
            break;
        if (terminou && WIFEXITED(estado) && WEXITSTATUS(estado) == 2) {
            std::fprintf(stderr, "the worker cannot run the cases\n");
            return 2;
        }
        // The worker died in a case or took too long: that case is a finding.
        ++achados;
        ++recusadas;
        ++motivos["<the worker died>"];
        std::printf("FOUND %d (%s): %s\n", emCurso, forma.c_str(),
                    WIFSIGNALED(estado) ? "the worker was killed (out of memory or time)" : "the worker ended");
        if (!salva.isEmpty())
            QFile::copy(arquivo, QDir(salva).filePath(QStringLiteral("case%1.xml").arg(emCurso)));
        desde = emCurso + 1;
    }
    std::printf("\ncases %d (%d rows, %d random, seed %llu): %d accepted, %d refused, %d past the bounds\n",
                aceitas + recusadas, linhas, casos, qulonglong(semente), aceitas, recusadas, achados);
    std::printf("worst CPU %.3f s: case %s\n", cpuTotal.valor, cpuTotal.caso.c_str());
    std::printf("worst CPU of the window's thread %.3f s: case %s\n", cpuJanela.valor, cpuJanela.caso.c_str());
    std::printf("worst wall-clock time %.3f s: case %s\n", total.valor, total.caso.c_str());
    std::printf("worst wall-clock time on the window's thread %.3f s: case %s\n", janela.valor, janela.caso.c_str());
    std::printf("worst memory %.0f MB: case %s\n", memoria.valor, memoria.caso.c_str());
    for (const auto& [motivo, n] : motivos)
        std::printf("  %6d  %s\n", n, motivo.c_str());
    return achados ? 1 : 0;
}
