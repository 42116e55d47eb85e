#include "LigaRegistros.h"

#include "Inicio.h"
#include "PastasNota.h"
#include "records/BancoNotas.h"
#include "records/GravaNota.h"
#include "records/SaidaTela.h"
#include "records/frmSelUsu.h"
#include "records/frmMarcaProj.h"
#include "records/notafsel.h"
#include "accessories/rptObjeto.h"
#include "navigation/Navegacao.h"
#include "navigation/RespostasDoLink.h"
#include "startup/configuracao.h"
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
                        p.navegacao.nPorcentagemAcertos, p.navegacao.dHoraInicio},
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

// What became of a learner's file before it is written.
enum class EstadoArquivoAluno { Pronto, CodigoInvalido, CaminhoRecusado, Antigo, NaoCorresponde, SenhaErrada, NaoCriado };

struct ArquivoAluno {
    EstadoArquivoAluno estado = EstadoArquivoAluno::Pronto;
    QString nome;    // the file as the name rule makes it
    QString arquivo; // the file of this machine
    QString codigo;  // the code refused
    QString motivo;  // why the name was refused
};

// Whose folder a learner's file goes to.
enum class OrigemPasta {
    Projeto, // the project's grades path (the lesson's, or the user's chosen for the run)
    Janela,  // the folder a user window shows, accepted by its button: for that file only
};

// The learner's file of a kind in `pasta`: the codes that name it checked, the name mapped
// by the grades rule, an existing file checked, a missing one created with its folders.
ArquivoAluno preparaArquivoAluno(EstadoPlayer& p, TipoBancoNotas tipo, const QString& pasta,
                                 const QString& codigoUsuario, const QString& senha,
                                 OrigemPasta origem = OrigemPasta::Projeto)
{
    using E = EstadoArquivoAluno;
    ArquivoAluno a;
    for (const QString& codigo : {codigoUsuario, p.modelo.objProjetoAtual->codigo}) {
        if (!CodigoSeguroParaArquivo(codigo)) {
            a.estado = E::CodigoInvalido;
            a.codigo = codigo;
            return a;
        }
    }
    a.nome = NomeArquivoNotas(pasta, codigoUsuario, p.modelo.objProjetoAtual->codigo);
    const QString simples = NomeArquivoNotas(QString(), codigoUsuario, p.modelo.objProjetoAtual->codigo);
    const std::optional<QString> arquivo = origem == OrigemPasta::Janela ? paths::fileInFolder(pasta, simples)
                                                                         : p.mapa.gradesFile(pasta, simples, &a.motivo);
    if (!arquivo) {
        a.estado = E::CaminhoRecusado;
        return a;
    }
    a.arquivo = *arquivo;
    if (QFileInfo(a.arquivo).isFile() && ArquivoDeAccess(a.arquivo)) {
        a.estado = E::Antigo;
        return a;
    }
    const ConferenciaBanco c = PreparaBancoNotas(a.arquivo, senha, tipo, [&] {
        if (origem == OrigemPasta::Projeto)
            CriaPastasNota(pasta, p.mapa);
    });
    switch (c.estado) {
    case ConferenciaBanco::Valido:
        return a;
    case ConferenciaBanco::NaoCriado:
        a.estado = E::NaoCriado;
        return a;
    case ConferenciaBanco::SenhaErrada:
        a.estado = E::SenhaErrada;
        break;
    case ConferenciaBanco::NaoCorresponde:
        a.estado = E::NaoCorresponde;
        break;
    }
    qWarning().noquote() << QStringLiteral("Arquivo de notas recusado: %1: %2").arg(paths::showHiddenCharacters(a.arquivo), c.motivo);
    return a;
}

// Who is recorded and what the recording reads of the run.
ContextoGravaNota contextoGravaNota(EstadoPlayer& p, forms::Dialogs& dialogs)
{
    ContextoGravaNota c{*p.modelo.objProjetoAtual};
    c.sModoTrabalho = p.inicio.sModoTrabalho;
    c.sCodigoAluno1 = p.inicio.sCodigoAluno1;
    c.sCodigoAluno2 = p.inicio.sCodigoAluno2;
    c.lRespostaPendente = p.inicio.lRespostaPendente;
    c.colExeTela = p.modelo.colExeTela.get();
    c.perguntaSimNao = [&p, &dialogs](const QString& pergunta) { return perguntaSimNao(p, dialogs, pergunta); };
    return c;
}

// The users of the project as the user windows keep them: the changes of management are
// kept per project database file.
std::unique_ptr<CadastroUsuarios> cadastroUsuarios(EstadoPlayer& p)
{
    const QString ini = ArquivoConfiguracaoPlayer();
    const QString banco = QFileInfo(p.mapa.toLocal(QStringLiteral("trovo.mdb"))).canonicalFilePath();
    return std::make_unique<CadastroUsuarios>(p.objBdProjeto.get(), banco, ArquivoUsuarios(ini), SenhaUsuarios(ini));
}

// The program's message box and its yes/no box for the user windows.
ServicosUsuarios servicosUsuarios(EstadoPlayer& p, forms::Dialogs& dialogs)
{
    return ServicosUsuarios{
        dialogs,
        [&p, &dialogs](const QString& titulo, const QString& texto) { mensagemPlayer(p, dialogs, titulo, texto); },
        [&p, &dialogs](const QString& titulo, const QString& texto) {
            return mensagemPlayer(p, dialogs, titulo, texto, true);
        }};
}

// The project's grades folder in a user window: only a full path may be it; its missing
// folders are made first, below the grades root.
std::optional<QString> pastaProjetoLocal(EstadoPlayer& p, const QString& sPathNota)
{
    if (!sPathNota.contains(QLatin1Char(':')))
        return std::nullopt;
    CriaPastasNota(sPathNota, p.mapa);
    const std::optional<QString> pasta = p.mapa.gradesFolder(sPathNota);
    return pasta && QFileInfo(*pasta).isDir() ? pasta : std::nullopt;
}

// The end of a lesson whose grades folder and learner are known: the grade recorded in
// his grades file without a question (but before replacing an earlier grade), and the
// outcome said.
void gravaNotaSemJanela(EstadoPlayer& p, forms::Dialogs& dialogs)
{
    const LTprojeto& projeto = *p.modelo.objProjetoAtual;
    const QString senha = SenhaNotas(ArquivoConfiguracaoPlayer());
    const ArquivoAluno a = preparaArquivoAluno(p, TipoBancoNotas::Notas, projeto.grava_nota, p.inicio.sCodigoAluno, senha);
    switch (a.estado) {
    case EstadoArquivoAluno::Pronto:
        break;
    case EstadoArquivoAluno::CodigoInvalido:
        mensagem(p, kMsgCodigoInvalidoArquivo.arg(paths::showHiddenCharacters(a.codigo)));
        return;
    case EstadoArquivoAluno::Antigo:
        mensagem(p, kMsgArquivoNotasAntigo.arg(a.nome));
        return;
    case EstadoArquivoAluno::NaoCorresponde:
        mensagem(p, QStringLiteral("Já existe um arquivo de notas na pasta ")
                        + paths::showHiddenCharacters(projeto.grava_nota) +
                        QStringLiteral(" que está com estrutura incorreta."));
        return;
    case EstadoArquivoAluno::SenhaErrada:
        mensagem(p, kMsgSenhaNaoAbre.arg(a.nome));
        return;
    case EstadoArquivoAluno::CaminhoRecusado:
    case EstadoArquivoAluno::NaoCriado:
        mensagem(p, QStringLiteral("Não foi possível criar o arquivo na pasta ")
                        + paths::showHiddenCharacters(projeto.grava_nota) +
                        QStringLiteral(". Verifique se o drive está protegido ou selecione outra pasta"));
        return;
    }
    const bool gravou = gravaNota(contextoGravaNota(p, dialogs), a.arquivo, senha, p.inicio.sCodigoAluno, p.navegacao.nPorcentagemAcertos,
                                  p.modelo.nTotalAcertos, p.modelo.nTotalErros, p.navegacao.nTotalMinutos);
    mensagem(p, (gravou ? kMsgAvaliacaoGravada : kMsgNaoAtualizou) + a.nome);
}

// The end of a lesson without a known grades folder or learner: the grades window, where
// the user picks who he is and where the file goes.
void gravaNotaNaJanela(EstadoPlayer& p, forms::Dialogs& dialogs)
{
    LTprojeto& projeto = *p.modelo.objProjetoAtual;
    const QString ini = ArquivoConfiguracaoPlayer();
    const QString senha = SenhaNotas(ini);
    const std::unique_ptr<CadastroUsuarios> cadastro = cadastroUsuarios(p);
    ServicosUsuarios servicos = servicosUsuarios(p, dialogs);
    ContextoNotas contexto{
        projeto,
        *cadastro,
        servicos,
        UnidadesDaMaquina(p.mapa),
        ResultadosLicao{p.modelo.nTotalAcertos, p.modelo.nTotalErros, p.navegacao.nPorcentagemAcertos,
                        p.navegacao.nTotalMinutos, p.navegacao.lAvaliacaoPendente},
        [&p](const QString& sPathNota) { return pastaProjetoLocal(p, sPathNota); },
        [&p](const QString& nome) { return p.mapa.mediaFile(nome); },
        [&p, senha](const QString& pasta, const QString& codigo) {
            // The folder shown in the window is the one the user accepted for this file: used
            // as it is, and for nothing else.
            const ArquivoAluno a =
                preparaArquivoAluno(p, TipoBancoNotas::Notas, pasta, codigo, senha, OrigemPasta::Janela);
            switch (a.estado) {
            case EstadoArquivoAluno::Pronto:
                return ArquivoNotasPreparado{true, a.arquivo, QString()};
            case EstadoArquivoAluno::CodigoInvalido:
                return ArquivoNotasPreparado{false, QString(),
                                             kMsgCodigoInvalidoArquivo.arg(paths::showHiddenCharacters(a.codigo))};
            case EstadoArquivoAluno::Antigo:
                return ArquivoNotasPreparado{false, QString(), kMsgArquivoNotasAntigo.arg(a.nome)};
            case EstadoArquivoAluno::NaoCorresponde:
                return ArquivoNotasPreparado{false, QString(), kMsgNaoCorrespondeNotas};
            case EstadoArquivoAluno::SenhaErrada:
                return ArquivoNotasPreparado{false, QString(), kMsgSenhaNaoAbre.arg(a.nome)};
            case EstadoArquivoAluno::CaminhoRecusado:
            case EstadoArquivoAluno::NaoCriado:
                break;
            }
            return ArquivoNotasPreparado{false, QString(), kMsgNaoCriouArquivo};
        },
        [&p, &dialogs, senha](const QString& arquivo, const QString& codigo, float nota, int32_t acertos,
                              int32_t erros) {
            return gravaNota(contextoGravaNota(p, dialogs), arquivo, senha, codigo, nota, acertos, erros,
                             p.navegacao.nTotalMinutos);
        },
        // Runs beside the GUI thread: it reads nothing of the run.
        [base = projeto.grava_notaurl, limites = LimitesDownload(ini)](const NotaPostada& nota) {
            return postaNota(base, nota, limites);
        },
        [&dialogs, senha](const QString& arquivo) { return MarcaProjetosNota(arquivo, senha, dialogs); },
        [&p](QWidget& janela) {
            rptObjeto& relatorio = impressaoDe(p).relatorio();
            imprimeNaImpressora(
                &janela, relatorio.escolheArquivoPdf,
                [&janela](QPrinter& impressora) { return imprimeJanelaNotas(janela, impressora); }, relatorio.avisaFalha);
        },
    };
    mostraJanelaNotas(contexto);
}

} // namespace

void preparaRegistros(EstadoPlayer& p, forms::Dialogs& dialogs)
{
    forms::Dialogs* d = &dialogs;
    // The end of the lesson: with its grades folder and learner known the grade is
    // recorded without the window; otherwise the grades window asks for them.
    p.nav->servicos.mostraNotas = [&p, d] {
        if (!p.modelo.objProjetoAtual->grava_nota.isEmpty() && !p.inicio.sCodigoAluno.isEmpty())
            gravaNotaSemJanela(p, *d);
        else
            gravaNotaNaJanela(p, *d);
    };
    p.carga->servicos.EstadoObjetoUsuario = [&p](const QString& tela, uint8_t tipoobj, int32_t indice) {
        return EstadoObjetoUsuario(p.progresso, tela, tipoobj, indice);
    };
    // An exit's failure goes to the activation, which reports it and stays on the screen.
    // The exit's stretch holds the answers of a screen a link left unchecked, as a close does.
    p.ativacao->servicos.gravaSaidaTela = [&p](const ObjAtiva& a, int32_t Index, uint8_t tipoobj) {
        // The recording takes the totals: a check before it counted for good.
        p.modelo.ultimaVerificacao.reset();
        if (tomaRespostasDoLink(*p.nav) && p.objJanelaBase)
            calculaAproveitamento(*p.nav, *p.objJanelaBase);
        ContextoProgresso c = contextoProgresso(p);
        gravaSaidaTela(c, SaidaTela{a.telaativa, a.tipoobjativa, a.indiceativa, a.tipoobjdesativa, a.indicedesativa,
                                    Index, tipoobj});
    };
    // At the end of the lesson a failure is said, in the learner's words with the file's
    // name (the engine's own text goes to the console), and the lesson ends all the same.
    p.nav->servicos.gravaSaidaTela = [&p] {
        ContextoProgresso c = contextoProgresso(p);
        try {
            gravaSaidaTela(c, SaidaTela{});
        } catch (const vb::VbError& e) {
            const QString texto = kMsgNaoAtualizou + paths::showHiddenCharacters(p.progresso.arquivo);
            qWarning().noquote() << texto << "-" << e.text();
            mensagem(p, texto);
        }
    };
    p.nav->servicos.gravaTotalProjeto = [&p]() -> std::optional<TotalProjeto> {
        ContextoProgresso c = contextoProgresso(p);
        try {
            return gravaTotalProjeto(c);
        } catch (const vb::VbError& e) {
            qWarning().noquote() << "O total do projeto não pôde ser gravado:" << e.description;
            mensagem(p, kMsgNaoAtualizou + p.progresso.arquivo);
            return std::nullopt;
        }
    };
}

bool abreProgressoUsuario(EstadoPlayer& p, const QString& pasta, const QString& codigoUsuario, const FalhaProgresso& falha)
{
    const QString senha = SenhaProgresso(ArquivoConfiguracaoPlayer());
    const ArquivoAluno a = preparaArquivoAluno(p, TipoBancoNotas::Progresso, pasta, codigoUsuario, senha);
    switch (a.estado) {
    case EstadoArquivoAluno::Pronto:
        break;
    case EstadoArquivoAluno::CodigoInvalido:
        falha(kMsgCodigoInvalidoArquivo.arg(paths::showHiddenCharacters(a.codigo)), a.codigo,
              QStringLiteral("o código que dá nome ao arquivo de progresso tem caracteres que nenhum nome de arquivo pode ter"));
        return false;
    case EstadoArquivoAluno::CaminhoRecusado:
        falha(kMsgNaoCriouArquivo, a.nome, a.motivo);
        return false;
    case EstadoArquivoAluno::Antigo:
        falha(kMsgArquivoNotasAntigo.arg(a.nome), a.arquivo,
              QStringLiteral("um banco de dados Access da versão anterior, para Windows"));
        return false;
    case EstadoArquivoAluno::NaoCorresponde:
        falha(kMsgProgressoNaoCorresponde, a.arquivo, QStringLiteral("não é um arquivo de progresso do tipo deste projeto"));
        return false;
    case EstadoArquivoAluno::SenhaErrada:
        falha(kMsgSenhaNaoAbre.arg(a.nome), a.arquivo, QStringLiteral("a chave configurada não abre o arquivo"));
        return false;
    case EstadoArquivoAluno::NaoCriado:
        falha(kMsgNaoCriouArquivo, a.arquivo, QStringLiteral("o arquivo de progresso não pode ser criado"));
        return false;
    }
    try {
        p.progresso.objBdNotasCbt = AbreBancoNotas(a.arquivo, senha);
    } catch (const vb::VbError& e) {
        falha(kMsgNaoAtualizou + a.nome, a.arquivo, e.text());
        return false;
    }
    p.progresso.arquivo = a.arquivo;
    if (!p.modelo.colExeTela)
        p.modelo.colExeTela = std::make_shared<ColExeTela>();
    CarregaEstadoUsuario(p.progresso, *p.modelo.colExeTela);
    return true;
}

bool abreProgressoDaLinha(EstadoPlayer& p, forms::Dialogs& dialogs)
{
    // The refusal ends the start in the program's own message box, naming the file.
    return abreProgressoUsuario(p, p.modelo.objProjetoAtual->grava_nota, p.inicio.sCodigoAluno,
                                [&p, &dialogs](const QString& mensagem, const QString& local, const QString& motivo) {
                                    avisaFimInicio(mensagem, local, motivo);
                                    mensagemPlayer(p, dialogs, kTituloMensagem, mensagemComLocal(mensagem, local));
                                });
}

bool identificaUsuario(EstadoPlayer& p, forms::Dialogs& dialogs)
{
    LTprojeto& projeto = *p.modelo.objProjetoAtual;
    const std::unique_ptr<CadastroUsuarios> cadastro = cadastroUsuarios(p);
    ServicosUsuarios servicos = servicosUsuarios(p, dialogs);
    // A failure of the progress file is said in the window, which stays open; the console
    // keeps the reason.
    const FalhaProgresso falha = [&p, &dialogs](const QString& mensagem, const QString& local, const QString& motivo) {
        qWarning().noquote() << QStringLiteral("Arquivo de progresso recusado: \"%1\" - %2: %3")
                                    .arg(mensagem, paths::showHiddenCharacters(local), motivo);
        mensagemPlayer(p, dialogs, kTituloMensagem, mensagem);
    };
    ContextoSelecaoUsuario contexto{
        projeto,
        *cadastro,
        servicos,
        UnidadesDaMaquina(p.mapa),
        [&p](const QString& sPathNota) { return pastaProjetoLocal(p, sPathNota); },
        [&p, &falha](const QString& pasta, bool escolhida, const QString& codigo) {
            // A folder chosen in the tree is the user's folder for this run's records, which
            // the project's grades path now names; the project's own folder stays the lesson's.
            if (escolhida)
                p.mapa.setChosenGradesFolder(pasta);
            return abreProgressoUsuario(p, pasta, codigo, falha);
        },
        [&p](const QString& nome) { return p.mapa.mediaFile(nome); },
    };
    const ResultadoSelecao resultado = mostraSelecaoUsuario(contexto);
    if (resultado.lCancelouIdent)
        return false;
    p.inicio.sCodigoAluno = resultado.sCodigoAluno;
    return true;
}
