/*
 * Turns failures met while a lesson runs into Portuguese warnings, and keeps one screen's repeats
 * from flooding the log. A failed step goes through reportSkippedStep, which builds its line and
 * hands it to the duplicate filter; faults of files and other items go through a limit per kind
 * instead. Both record into one mutex-guarded account shared by the threads, which
 * novaTelaDasFalhas sums up and empties before it names the next screen. A separate per-thread
 * counter lets a step stay silent when its file's fault was already said, provided the caller read
 * that counter before the step began.
 */
#include "platform/vb/FalhasDaAula.h"
#include "platform/vb/VbError.h"

#include <QCoreApplication>
#include <QDebug>
#include <QHash>
#include <QMutex>
#include <QStringList>

#include <cstring>
#include <utility>

namespace vb {

// The threshold is info, so the debug lines written to this category stay hidden until a logging
// rule turns them on.
Q_LOGGING_CATEGORY(lcPassos, "trovo.passos", QtInfoMsg)

QString descricaoEmPortugues(int number)
{
    // Named constants and plain numbers share this switch, so a new plain number equal to one of
    // the constants does not compile.
    switch (number) {
    case ErrInvalidCall: return QStringLiteral("chamada de procedimento ou argumento inválido");
    case ErrOverflow: return QStringLiteral("valor fora do intervalo do seu tipo");
    case ErrSubscript: return QStringLiteral("índice fora do intervalo");
    case 11: return QStringLiteral("divisão por zero");
    case ErrTypeMismatch: return QStringLiteral("valor de tipo incompatível");
    case ErrFileNotFound: return QStringLiteral("arquivo não encontrado");
    case ErrFileAlreadyOpen: return QStringLiteral("arquivo já aberto");
    case ErrPermissionDenied: return QStringLiteral("permissão negada");
    case 75: return QStringLiteral("arquivo que não pôde ser lido");
    case ErrPathNotFound: return QStringLiteral("caminho não encontrado");
    case 91: return QStringLiteral("tabela da aula não aberta");
    case 94: return QStringLiteral("campo vazio (Null) onde se espera um valor");
    case 380: return QStringLiteral("valor de propriedade inválido");
    case ErrObjectRequired: return QStringLiteral("objeto necessário");
    case 457: return QStringLiteral("chave repetida numa coleção");
    case 481: return QStringLiteral("figura inválida");
    case 3021: return QStringLiteral("nenhuma linha atual na tabela da aula");
    case 3265: return QStringLiteral("coluna não encontrada na tabela da aula");
    case 3420: return QStringLiteral("tabela da aula já fechada");
    // An unlisted number still gives a usable text: 500 becomes "falha número 500".
    default: return QStringLiteral("falha número %1").arg(number);
    }
}

namespace {

// The steps by the developer's names, in Portuguese; the player's own procedure names
// ("Play", "SetSilencio") are said as they are.
QString nomeDoPasso(const char* where)
{
    // Built once, on the first call. Keys are compared by content and exactly, so a step renamed
    // where it is reported, even in one capital, loses its translation here.
    static const QHash<QByteArray, QString> nomes = {
        {"animated picture loader", QStringLiteral("carregando as figuras animadas")},
        {"animation loader", QStringLiteral("carregando as animações")},
        {"composing a dropped picture", QStringLiteral("compondo uma figura solta")},
        {"content of an essay", QStringLiteral("lendo o conteúdo de uma dissertação")},
        {"effect picture loader", QStringLiteral("carregando as figuras com efeitos")},
        {"essay editor", QStringLiteral("no editor de dissertação")},
        {"essay loader", QStringLiteral("carregando as dissertações")},
        {"exam-style test loader", QStringLiteral("carregando os testes de vestibular")},
        {"exercise event", QStringLiteral("num evento de exercício")},
        {"exercise register of a screen", QStringLiteral("no registro de exercícios da tela")},
        {"exercises", QStringLiteral("nos exercícios")},
        {"fill-in loader", QStringLiteral("carregando os preenchimentos")},
        {"film buttons", QStringLiteral("nos botões de filme")},
        {"film loader", QStringLiteral("carregando os filmes")},
        {"film window", QStringLiteral("na janela de filme")},
        {"films on the screen", QStringLiteral("nos filmes da tela")},
        {"finding screens", QStringLiteral("procurando telas")},
        {"formatted texts", QStringLiteral("nos textos formatados")},
        {"label loader", QStringLiteral("carregando os rótulos")},
        {"linking exercise", QStringLiteral("no exercício de ligar")},
        {"linking sound", QStringLiteral("no som de ligação")},
        {"many-to-one drag-and-drop loader", QStringLiteral("carregando os arrastes de vários para um")},
        {"media-player films", QStringLiteral("nos filmes do tocador de mídia")},
        {"mouse over", QStringLiteral("com o mouse sobre um objeto")},
        {"navigation", QStringLiteral("na navegação")},
        {"object function loader", QStringLiteral("carregando as funções de objeto")},
        {"object function movement", QStringLiteral("no movimento de uma função de objeto")},
        {"object function", QStringLiteral("numa função de objeto")},
        {"presentation window", QStringLiteral("na janela de apresentação")},
        {"recording a wrong link", QStringLiteral("gravando uma ligação errada")},
        {"redrawing the browsers", QStringLiteral("redesenhando os navegadores")},
        {"rich-text editor", QStringLiteral("no editor de textos")},
        {"rotating picture loader", QStringLiteral("carregando as figuras giratórias")},
        {"rotating picture with effects", QStringLiteral("na figura giratória com efeitos")},
        {"rotating picture", QStringLiteral("na figura giratória")},
        {"score counter", QStringLiteral("no contador de pontos")},
        {"screen clearing", QStringLiteral("limpando a tela")},
        {"screen rows", QStringLiteral("nas linhas da tela")},
        {"showing choice tests", QStringLiteral("mostrando os testes de escolha")},
        {"showing many-to-one drag-and-drop", QStringLiteral("mostrando os arrastes de vários para um")},
        {"showing media objects", QStringLiteral("mostrando os objetos de mídia")},
        {"showing objects", QStringLiteral("mostrando os objetos")},
        {"showing picture drag-and-drop", QStringLiteral("mostrando os arrastes de figuras")},
        {"showing search boxes", QStringLiteral("mostrando as caixas de busca")},
        {"showing the linking exercise", QStringLiteral("mostrando o exercício de ligar")},
        {"showing typed answers", QStringLiteral("mostrando as respostas digitadas")},
        {"small windows", QStringLiteral("nas janelas avulsas")},
        {"start-up", QStringLiteral("no início")},
        {"text drag-and-drop loader", QStringLiteral("carregando os arrastes de texto")},
        {"text loader", QStringLiteral("carregando os textos")},
        {"vote on entry", QStringLiteral("no voto de entrada")},
        {"window preparation", QStringLiteral("preparando a janela")},
    };
    const auto it = nomes.constFind(QByteArray(where));
    // A name without a translation is kept as given: "Play" becomes "em Play".
    return it != nomes.cend() ? *it : QStringLiteral("em %1").arg(QString::fromUtf8(where));
}

// How many files of a kind are named on one screen; the rest are counted.
constexpr int kArquivosNomeados = 10;

// What was said on the screen being shown, and how many times each line came; the files
// of each kind named on it, and those counted beyond them.
struct Ditos {
    // Guards every field below. It is not recursive, so a function holding it must not call
    // another one here that takes it.
    QMutex trava;
    // Empty when no screen has been named; the skipped-step line then leaves the screen out.
    QString tela;
    // The hash beside it has no order of its own; this list lets the repeats come out in the order
    // in which the lines first appeared.
    QStringList ordem;
    // Counts the first, printed occurrence too, so the repeats are one fewer.
    QHash<QString, int> vezes;
    QStringList tiposDeArquivo;
    QHash<QString, int> arquivosNomeados;
    // Holds a kind only once it has passed the naming limit.
    QHash<QString, int> arquivosContados;
    // How the rest of each kind is counted: one, and the noun of many.
    QHash<QString, std::pair<QString, QString>> contagem;

    // The account of the screen starts again.
    void esqueceTela()
    {
        // The screen's name is left alone: callers that change or drop the screen set it
        // themselves.
        ordem.clear();
        vezes.clear();
        tiposDeArquivo.clear();
        arquivosNomeados.clear();
        arquivosContados.clear();
        contagem.clear();
    }
};

// The faults of a lesson's files said (named or counted) by this thread: a step that fails
// for a file whose fault was said during it says nothing more.
thread_local quint64 t_arquivosDitos = 0;

Ditos& ditos()
{
    // One account for all threads, created on first use, unlike the file counter, which each
    // thread has for itself.
    static Ditos d;
    return d;
}

// The repeats of the lines said, in one line each; counting starts again.
void dizRepeticoes()
{
    Ditos& d = ditos();
    QStringList repeticoes;
    {
        // The lines are gathered under the lock but printed after it is released, so a message
        // handler that reports a fault in its turn does not deadlock.
        QMutexLocker guarda(&d.trava);
        // A line said once gives nothing here. One that came four times was printed once and is
        // now followed by "mais 3 vezes".
        for (const QString& linha : std::as_const(d.ordem))
            if (const int vezes = d.vezes.value(linha); vezes == 2)
                repeticoes << QStringLiteral("%1 (mais uma vez nessa tela)").arg(linha);
            else if (vezes > 2)
                repeticoes << QStringLiteral("%1 (mais %2 vezes nessa tela)").arg(linha).arg(vezes - 1);
        for (const QString& tipo : std::as_const(d.tiposDeArquivo)) {
            // The entry exists for each listed kind, because avisaItemDaAula adds the kind and its
            // nouns together.
            const auto& [umItem, itens] = d.contagem[tipo];
            if (const int contados = d.arquivosContados.value(tipo); contados == 1)
                repeticoes << QStringLiteral("%1: mais %2 nessa tela").arg(tipo, umItem);
            else if (contados > 1)
                repeticoes << QStringLiteral("%1: mais %2 %3 nessa tela").arg(tipo).arg(contados).arg(itens);
        }
        // Emptied under the same lock as the reading, so a line that another thread adds meanwhile
        // falls wholly into this account or into the next.
        d.esqueceTela();
    }
    for (const QString& linha : std::as_const(repeticoes))
        qWarning().noquote() << linha;
}

// The repeats are said when the player ends, too.
void contaAteOFim()
{
    // The static's initializer runs once, so however many warnings come, the routine is registered
    // a single time. Qt calls it when the application object is destroyed.
    static const bool noFim = (qAddPostRoutine(dizRepeticoes), true);
    (void)noFim;
}

} // namespace

// Prints a line the first time it comes on a screen and returns true; later identical lines are
// only counted and return false. Lines are the same only when their whole text matches.
bool avisaFalhaDaAula(const QString& linha)
{
    contaAteOFim();
    Ditos& d = ditos();
    {
        QMutexLocker guarda(&d.trava);
        // A line not yet known enters the hash with zero, so the test fails for it and the count
        // becomes 1.
        if (d.vezes[linha]++ > 0)
            return false;
        d.ordem << linha;
    }
    qWarning().noquote() << linha;
    return true;
}

// Moves this thread's counter even when the line ends up counted rather than printed, since the
// summary will cover that file and its step need not speak again.
bool avisaArquivoDaAula(const QString& tipo, const QString& linha)
{
    ++t_arquivosDitos;
    return avisaItemDaAula(tipo, linha, QStringLiteral("um arquivo"), QStringLiteral("arquivos"));
}

// Prints the first ten lines of a kind and counts the rest: with 13 files, ten are named and the
// summary says "mais 3 arquivos". Identical lines are not merged here; each takes one of the ten
// places. Returns whether the line was printed.
bool avisaItemDaAula(const QString& tipo, const QString& linha, const QString& umItem, const QString& itens)
{
    contaAteOFim();
    Ditos& d = ditos();
    {
        QMutexLocker guarda(&d.trava);
        if (!d.arquivosNomeados.contains(tipo)) {
            d.tiposDeArquivo << tipo;
            // The nouns of the first call for a kind hold until the account is emptied; those
            // passed by later calls are ignored.
            d.contagem.insert(tipo, {umItem, itens});
        }
        if (int& nomeados = d.arquivosNomeados[tipo]; nomeados < kArquivosNomeados) {
            ++nomeados;
        } else {
            ++d.arquivosContados[tipo];
            return false;
        }
    }
    qWarning().noquote() << linha;
    return true;
}

// For a fault that was told by other means: it moves the counter without printing or counting a
// line.
void arquivoDaAulaJaDito()
{
    ++t_arquivosDitos;
}

// Read this before a step and pass the value to reportSkippedStep afterwards, on the same thread,
// because another thread's counter moves independently.
quint64 arquivosDaAulaDitos()
{
    return t_arquivosDitos;
}

// Drops the counts without printing them, and the screen's name with them.
void esqueceFalhasDaAula()
{
    Ditos& d = ditos();
    QMutexLocker guarda(&d.trava);
    d.tela.clear();
    d.esqueceTela();
}

void novaTelaDasFalhas(const QString& tela)
{
    // Comes before the lock, which this call takes itself, and before the new name, since the
    // repeats belong to the screen being left.
    dizRepeticoes();
    Ditos& d = ditos();
    QMutexLocker guarda(&d.trava);
    d.tela = tela;
}

QString linhaPassoPulado(const char* where, const std::exception& falha)
{
    // The pointer form of the cast gives null for other exceptions instead of throwing; those are
    // described by their own what() text.
    const auto* vbFalha = dynamic_cast<const VbError*>(&falha);
    const QString motivo = vbFalha ? QStringLiteral("%1 (%2)").arg(descricaoEmPortugues(vbFalha->number)).arg(vbFalha->number)
                                   : QStringLiteral("falha interna (%1)").arg(QString::fromUtf8(falha.what()));
    QString tela;
    {
        // The name is copied in a short block so that the lock is not held while the text is
        // built.
        Ditos& d = ditos();
        QMutexLocker guarda(&d.trava);
        tela = d.tela;
    }
    const QString onde = tela.isEmpty() ? QString() : QStringLiteral(" na tela \"%1\"").arg(tela);
    // The three texts go in through a single arg call, so a "%1" inside a screen name or a
    // failure's message is not taken for a placeholder.
    return QStringLiteral("Passo da aula deixado de lado%1, %2: %3").arg(onde, nomeDoPasso(where), motivo);
}

namespace {

// A failure a lesson's file gives its step: missing, unreadable, not a picture.
bool falhaDeArquivo(const std::exception& falha)
{
    const auto* vbFalha = dynamic_cast<const VbError*>(&falha);
    if (!vbFalha)
        return false;
    // Other numbers, permission denied among them, do not count as file failures, so their step is
    // reported even after a file's line.
    switch (vbFalha->number) {
    case ErrFileNotFound:
    case 75:
    case ErrPathNotFound:
    case 481:
        return true;
    default:
        return false;
    }
}

} // namespace

void reportSkippedStep(const char* where, const std::exception& falha, quint64 arquivosAntes)
{
    // Written before the silence check, so a step that gives no warning can still be traced in the
    // debug log.
    qCDebug(lcPassos, "%s: step skipped: %s", where, falha.what());
    // The file's own line said it already.
    if (arquivosAntes != t_arquivosDitos && falhaDeArquivo(falha))
        return;
    // The line carries the screen, step and reason, so a step failing the same way twice on one
    // screen is printed once and then counted.
    avisaFalhaDaAula(linhaPassoPulado(where, falha));
}

void reportSkippedStep(const char* where, const std::exception& falha)
{
    // Passing the current counter makes the two values equal, so this form does not hold back a
    // file failure.
    reportSkippedStep(where, falha, t_arquivosDitos);
}

} // namespace vb
