#include "LigaRegistros.h"

#include "Inicio.h"
#include "PastasNota.h"
#include "records/BancoNotas.h"
#include "records/GravaNota.h"
#include "records/SaidaTela.h"
#include "platform/vb/VbError.h"

#include <QDebug>
#include <QFileInfo>

namespace {

ContextoProgresso contextoProgresso(EstadoPlayer& p)
{
    return ContextoProgresso{
        p.progresso,
        p.modelo,
        PlacarProgresso{p.modelo.nTotalAcertos, p.modelo.nTotalErros, p.navegacao.nTotalRespostas,
                        p.navegacao.nPorcentagemAcertos, p.navegacao.dHoraInicio, p.navegacao.lContaErros},
        p.objBdProjeto.get(),
        p.inicio.sModoTrabalho,
        p.inicio.sCodigoAluno,
        p.inicio.sCodigoAluno1,
        p.inicio.sCodigoAluno2,
        p.nav ? p.nav->servicos.agora : std::function<QDateTime()>{},
    };
}

// The program's message box.
void mensagem(EstadoPlayer& p, const QString& texto)
{
    if (p.nav && p.nav->servicos.exibeMensagem)
        p.nav->servicos.exibeMensagem(texto);
}

// The end of a lesson whose grades folder and learner are known: the grade recorded in
// his grades file without a question (but before replacing an earlier grade), and the
// outcome said.
void gravaNotaSemJanela(EstadoPlayer& p, forms::Dialogs& dialogs)
{
    const LTprojeto& projeto = *p.modelo.objProjetoAtual;
    for (const QString& codigo : {p.inicio.sCodigoAluno, projeto.codigo}) {
        if (!CodigoSeguroParaArquivo(codigo)) {
            mensagem(p, kMsgCodigoInvalidoArquivo.arg(codigo));
            return;
        }
    }
    const QString nome = NomeArquivoNotas(projeto.grava_nota, p.inicio.sCodigoAluno, projeto.codigo);
    const std::optional<QString> arquivo = p.mapa.gradesPath(nome);
    const QString naoCriou = QStringLiteral("Não foi possível criar o arquivo na pasta ") + projeto.grava_nota +
                             QStringLiteral(". Verifique se o drive está protegido ou selecione outra pasta");
    if (!arquivo) {
        mensagem(p, naoCriou);
        return;
    }
    const QString senha = SenhaNotas(ArquivoConfiguracaoPlayer());
    if (QFileInfo(*arquivo).isFile()) {
        if (ArquivoDeAccess(*arquivo)) {
            mensagem(p, kMsgArquivoNotasAntigo.arg(nome));
            return;
        }
        if (!ValidaBancoNotas(*arquivo, senha)) {
            mensagem(p, QStringLiteral("Já existe um arquivo de notas na pasta ") + projeto.grava_nota +
                            QStringLiteral(" que está com estrutura incorreta."));
            return;
        }
    } else {
        CriaPastasNota(projeto.grava_nota, p.mapa);
        if (!CriaBancoNotas(*arquivo, senha)) {
            mensagem(p, naoCriou);
            return;
        }
    }
    ContextoGravaNota c{projeto};
    c.sModoTrabalho = p.inicio.sModoTrabalho;
    c.sCodigoAluno1 = p.inicio.sCodigoAluno1;
    c.sCodigoAluno2 = p.inicio.sCodigoAluno2;
    c.lRespostaPendente = p.inicio.lRespostaPendente;
    c.colExeTela = p.modelo.colExeTela.get();
    c.perguntaSimNao = [&p, &dialogs](const QString& pergunta) { return perguntaSimNao(p, dialogs, pergunta); };
    const bool gravou = gravaNota(c, *arquivo, senha, p.inicio.sCodigoAluno, p.navegacao.nPorcentagemAcertos,
                                  p.modelo.nTotalAcertos, p.modelo.nTotalErros, p.navegacao.nTotalMinutos);
    mensagem(p, (gravou ? kMsgAvaliacaoGravada : kMsgNaoAtualizou) + nome);
}

} // namespace

void preparaRegistros(EstadoPlayer& p, forms::Dialogs& dialogs)
{
    forms::Dialogs* d = &dialogs;
    // The end of the lesson: without a grades folder or a learner the grades window would
    // ask for them, which the player does not offer yet.
    p.nav->servicos.mostraNotas = [&p, d] {
        if (!p.modelo.objProjetoAtual->grava_nota.isEmpty() && !p.inicio.sCodigoAluno.isEmpty())
            gravaNotaSemJanela(p, *d);
    };
    p.carga->servicos.EstadoObjetoUsuario = [&p](const QString& tela, uint8_t tipoobj, int32_t indice) {
        return EstadoObjetoUsuario(p.progresso, tela, tipoobj, indice);
    };
    // An exit's failure goes to the activation, which reports it and stays on the screen.
    p.ativacao->servicos.gravaSaidaTela = [&p](const ObjAtiva& a, int32_t Index, uint8_t tipoobj) {
        ContextoProgresso c = contextoProgresso(p);
        gravaSaidaTela(c, SaidaTela{a.telaativa, a.tipoobjativa, a.indiceativa, a.tipoobjdesativa, a.indicedesativa,
                                    Index, tipoobj});
    };
    // At the end of the lesson a failure is said and the lesson ends all the same.
    p.nav->servicos.gravaSaidaTela = [&p] {
        ContextoProgresso c = contextoProgresso(p);
        try {
            gravaSaidaTela(c, SaidaTela{});
        } catch (const vb::VbError& e) {
            mensagem(p, e.text());
        }
    };
    p.nav->servicos.gravaTotalProjeto = [&p] {
        ContextoProgresso c = contextoProgresso(p);
        try {
            gravaTotalProjeto(c);
        } catch (const vb::VbError& e) {
            qWarning().noquote() << "The project's total could not be recorded:" << e.description;
            mensagem(p, kMsgNaoAtualizou + p.progresso.arquivo);
        }
    };
}

bool abreProgressoDaLinha(EstadoPlayer& p, forms::Dialogs& dialogs)
{
    const LTprojeto& projeto = *p.modelo.objProjetoAtual;
    for (const QString& codigo : {p.inicio.sCodigoAluno, projeto.codigo}) {
        if (!CodigoSeguroParaArquivo(codigo)) {
            falhaInicio(dialogs, kMsgCodigoInvalidoArquivo.arg(codigo), codigo,
                        QStringLiteral("a code that names the progress file holds characters no file name may hold"));
            return false;
        }
    }
    const QString nome = NomeArquivoNotas(projeto.grava_nota, p.inicio.sCodigoAluno, projeto.codigo);
    QString motivo;
    const std::optional<QString> arquivo = p.mapa.gradesPath(nome, &motivo);
    if (!arquivo) {
        falhaInicio(dialogs, kMsgNaoCriouArquivo, nome, motivo);
        return false;
    }
    const QString senha = SenhaProgresso(ArquivoConfiguracaoPlayer());
    if (QFileInfo(*arquivo).isFile()) {
        if (ArquivoDeAccess(*arquivo)) {
            falhaInicio(dialogs, kMsgArquivoNotasAntigo.arg(nome), *arquivo,
                        QStringLiteral("an Access database of the earlier Windows version"));
            return false;
        }
        if (!ValidaBancoNotasCBT(*arquivo, senha)) {
            falhaInicio(dialogs, kMsgProgressoNaoCorresponde, *arquivo,
                        QStringLiteral("not a progress file of this project's kind, or another key"));
            return false;
        }
    } else {
        CriaPastasNota(projeto.grava_nota, p.mapa);
        if (!CriaBancoNotasCBT(*arquivo, senha)) {
            falhaInicio(dialogs, kMsgNaoCriouArquivo, *arquivo, QStringLiteral("the progress file cannot be created"));
            return false;
        }
    }
    try {
        p.progresso.objBdNotasCbt = AbreBancoNotas(*arquivo, senha);
    } catch (const vb::VbError& e) {
        falhaInicio(dialogs, kMsgNaoAtualizou + nome, *arquivo, e.text());
        return false;
    }
    p.progresso.arquivo = *arquivo;
    if (!p.modelo.colExeTela)
        p.modelo.colExeTela = std::make_shared<ColExeTela>();
    CarregaEstadoUsuario(p.progresso, *p.modelo.colExeTela);
    return true;
}
