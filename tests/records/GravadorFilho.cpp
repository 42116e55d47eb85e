// A child process for the durability tests: records grades and progress in a loop, one
// line "<n>" on its output after each recording that is on disk, until it is killed or a
// recording fails ("falhou: <message>" and exit code 3). With "prepara" it first readies
// both files as a start does (an existing one checked, a missing one made), between the
// lines "preparando" and "preparado".
//   records_gravador <grades file> <progress file> <key> [bytes the files may grow to | prepara]
#include "records/BancoNotas.h"
#include "records/GravaNota.h"
#include "records/SaidaTela.h"
#include "model/Tela.h"
#include "platform/vb/VbError.h"

#include <QCoreApplication>
#include <csignal>
#include <cstdio>
#include <sys/resource.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 4)
        return 2;
    const QString notas = QString::fromLocal8Bit(argv[1]);
    const QString progresso = QString::fromLocal8Bit(argv[2]);
    const QString senha = QString::fromLocal8Bit(argv[3]);
    const bool prepara = argc > 4 && qstrcmp(argv[4], "prepara") == 0;
    if (prepara) {
        std::printf("preparando\n");
        std::fflush(stdout);
        for (const auto& [arquivo, tipo] : {std::pair{notas, TipoBancoNotas::Notas}, std::pair{progresso, TipoBancoNotas::Progresso}}) {
            const ConferenciaBanco c = PreparaBancoNotas(arquivo, senha, tipo);
            if (c.estado != ConferenciaBanco::Valido) {
                std::printf("falhou: %s: %s\n", qPrintable(arquivo), qPrintable(c.motivo));
                return 3;
            }
        }
        std::printf("preparado\n");
        std::fflush(stdout);
    } else if (argc > 4) {
        // A full disk: writing past the limit fails instead of killing the process.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlim_t limite = std::strtoull(argv[4], nullptr, 10);
        const rlimit r{limite, limite};
        setrlimit(RLIMIT_FSIZE, &r);
    }

    EstadoModelo modelo;
    modelo.objProjetoAtual = std::make_shared<LTprojeto>();
    modelo.objProjetoAtual->codigo = "P01";
    modelo.objProjetoAtual->nome = "Aula";
    modelo.objProjetoAtual->grava_teste_detalhe = 1;
    modelo.objTelaAtual = std::make_shared<LTtela>();
    modelo.colExeTela = std::make_shared<ColExeTela>();
    auto tela = std::make_shared<ExeTela>();
    tela->codigo = "T1";
    modelo.colExeTela->AddObj(tela);
    for (int i = 1; i <= 2; ++i) {
        auto r = std::make_shared<ExeObjeto>();
        r->tipoobj = 4;
        r->indice = i;
        r->textopreenchido = QString(2000, QLatin1Char('a' + i));
        tela->ColExeObjetos.get()->AddObj(r);
    }

    EstadoProgresso estado;
    int16_t acertos = 0, erros = 0, respostas = 0;
    float porcentagem = 0;
    QDateTime inicio = QDateTime::currentDateTime();
    ContextoProgresso c{estado, modelo, PlacarProgresso{acertos, erros, respostas, porcentagem, inicio},
                        nullptr, "individual", "U", "", "", {}};
    ContextoGravaNota g{*modelo.objProjetoAtual};
    g.sModoTrabalho = "individual";
    g.colExeTela = modelo.colExeTela.get();
    try {
        estado.objBdNotasCbt = AbreBancoNotas(progresso, senha);
        for (int n = 1;; ++n) {
            if (!gravaNota(g, notas, senha, QStringLiteral("U%1_%2").arg(QCoreApplication::applicationPid()).arg(n), 50.0f, n, 1, 1)) {
                std::printf("falhou: %s\n", qPrintable(kMsgNaoAtualizou + notas));
                return 3;
            }
            modelo.objTelaAtual->codigo = QStringLiteral("S%1").arg(n);
            acertos = static_cast<int16_t>(n % 100);
            gravaSaidaTela(c, SaidaTela{});
            std::printf("%d\n", n);
            std::fflush(stdout);
        }
    } catch (const vb::VbError& e) {
        std::printf("falhou: %s\n", qPrintable(e.text()));
        return 3;
    }
}
