// The fuzzer of the text readers: random documents (support/GeradorTextos.h) read where the
// player reads its texts (support/ProvaTextos.h), each within one second of processor time
// and 200 MB; a document that passes either is printed as a finding with its seed and what
// went into it.
//
//   texts_fuzz [CASES [SEED [PLACE]]]   CASES documents (default 1000) from SEED (default 1),
//                                      each in Latin letters and in other writing systems,
//                                      at every place or only PLACE (0 screen text, 1 exam
//                                      alternative, 2 search, 3 choice alternative, 4 thirty
//                                      boxes on one screen, 5 thirty choice alternatives on
//                                      one screen: these two every tenth document only)
//   texts_fuzz --case SEED INDEX        the two documents INDEX of SEED, at every place, with
//                                      their figures
//
// Offscreen unless QT_QPA_PLATFORM names another platform. The documents of one seed are
// always the same, so a finding is found again by its seed and index.
#include "support/GeradorTextos.h"
#include "support/ProvaTextos.h"
#include "support/TextosHostis.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

using provatextos::Lugar;

constexpr qint64 kCpuMaximoMs = 1000;
constexpr qint64 kMemoriaMaximaMb = 200;

struct Pior {
    qint64 cpuMs = 0;
    qint64 picoMb = 0;
    int casos = 0;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The readers' warnings of cut texts would drown the findings.
    qInstallMessageHandler([](QtMsgType tipo, const QMessageLogContext&, const QString& m) {
        if (tipo >= QtCriticalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(m));
    });
    QTemporaryDir pasta;
    textoshostis::gravaFigura(pasta.path());

    const bool umCaso = argc >= 4 && qstrcmp(argv[1], "--case") == 0;
    const int casos = umCaso ? 1 : (argc > 1 ? std::atoi(argv[1]) : 1000);
    const quint32 semente = quint32(std::strtoul(umCaso ? argv[2] : (argc > 2 ? argv[2] : "1"), nullptr, 10));
    const int primeiro = umCaso ? std::atoi(argv[3]) : 0;
    const int soLugar = !umCaso && argc > 3 ? std::atoi(argv[3]) : -1;

    std::map<Lugar, Pior> piores;
    int achados = 0;
    for (int i = primeiro; i < primeiro + casos; ++i)
    for (const bool escritas : {false, true}) {
        const geradortextos::Documento d =
            escritas ? geradortextos::documentoEmEscritas(semente, i) : geradortextos::documento(semente, i);
        if (umCaso)
            std::printf("%s\n", d.dados.left(300).constData());
        for (const Lugar lugar : {Lugar::Tela, Lugar::Alternativa, Lugar::Busca, Lugar::Simples, Lugar::Trinta,
                                  Lugar::TrintaAlternativas}) {
            if (soLugar >= 0 && int(lugar) != soLugar)
                continue;
            if ((lugar == Lugar::Trinta || lugar == Lugar::TrintaAlternativas) && !umCaso && i % 10 != 0)
                continue;
            const provatextos::Resultado r = provatextos::prova(d, lugar, pasta.path());
            Pior& p = piores[lugar];
            p.cpuMs = std::max(p.cpuMs, r.cpuMs);
            p.picoMb = std::max(p.picoMb, r.picoMb);
            ++p.casos;
            const bool achado = r.cpuMs > kCpuMaximoMs || r.picoMb > kMemoriaMaximaMb;
            achados += achado ? 1 : 0;
            if (achado || umCaso)
                std::printf("%s seed %u case %d%s, %s: %lld ms of processor (%lld ms), %lld MB; %lld bytes: %s\n",
                            achado ? "FINDING" : "case", semente, i, escritas ? " in other scripts" : "",
                            provatextos::nomeLugar(lugar), r.cpuMs, r.ms, r.picoMb, qint64(d.dados.size()),
                            d.receita.c_str());
            std::fflush(stdout);
        }
    }
    for (const auto& [lugar, p] : piores)
        std::printf("%s: %d cases, worst %lld ms of processor, %lld MB\n", provatextos::nomeLugar(lugar), p.casos,
                    p.cpuMs, p.picoMb);
    std::printf("%d documents from seed %u, each in two writing systems, %d findings\n", casos, semente, achados);
    return achados == 0 ? 0 : 1;
}
