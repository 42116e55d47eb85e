/*
 * Asks a voter for an identification, then records the vote for the option held in Tag or only
 * hands the identification to m_janela. confirma drives this: it checks the length, then either
 * takes the path without a ballot file or looks the voter up in the main file and registers,
 * restores or refuses. Results travel back through fields of m_janela, which are set before
 * accept() closes the dialog. The main file's transaction is committed before the copy's begins,
 * so a failure in the copy leaves the vote recorded.
 */
#include "frmConsist.h"

#include "Urna.h"
#include "TecladoVoto.h"
#include "frmSenhaFim.h"
#include "loading/ArquivoUrna.h"
#include "model/Animacoes.h"
#include "model/Projeto.h"
#include "model/Tela.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/forms/FitText.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/Tag.h"
#include "platform/forms/VbTimer.h"
#include "platform/vb/VbError.h"
#include "window/controle.h"

#include <QFileInfo>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace {

struct ModoConsistencia {
    QString prompt;
    QString invalida;
};

// The modes differ here only in wording, since confirma applies the same length check to each.
// Mode 99 takes its prompt from the project, or an empty one when there is no project.
ModoConsistencia modo(uint8_t consistencia, const LTprojeto* projeto)
{
    switch (consistencia) {
    case 1:
        return {QStringLiteral("Número do RG"), QStringLiteral("Número de RG inválido")};
    case 2:
        return {QStringLiteral("Número do CPF"), QStringLiteral("Número de CPF inválido")};
    case 3:
        return {QStringLiteral("Número do título de eleitor"), QStringLiteral("Número de título de eleitor inválido")};
    case 99:
        return {projeto ? projeto->voto_tituloentrada : QString(), QStringLiteral("Identificação inválida")};
    default:
        return {QStringLiteral("Entre com sua identificação"), QStringLiteral("Identificação inválida")};
    }
}

// The number its leading digits make, 0 when it has none.
int32_t numeroInicial(const QString& texto)
{
    QString digitos;
    for (QChar c : texto.trimmed()) {
        if (!c.isDigit())
            break;
        digitos += c;
    }
    bool ok = false;
    // "12abc" gives 12 and "abc" gives 0. Digits that overflow 32 bits make toInt fail and also
    // give 0.
    const int32_t v = digitos.toInt(&ok);
    return ok ? v : 0;
}

} // namespace

frmConsist::frmConsist(ContextoUrna& urna, controle& janela, QWidget* parent)
    : QDialog(parent), m_urna(urna), m_janela(janela)
{
    setWindowTitle(QStringLiteral("Identificação"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    setFixedSize(twipsTeclado(0, 0, 4920, 4440).size());

    lbIdent = new QLabel(QStringLiteral("Entre com sua identificação"), this);
    lbIdent->setGeometry(twipsTeclado(270, 165, 3930, 345));
    lbIdent->setFont(fonteTeclado(QStringLiteral("MS Sans Serif"), 13.5));
    lbIdent->setStyleSheet(QStringLiteral("color: #0000ff"));
    txIdent = new QLineEdit(this);
    txIdent->setObjectName(QStringLiteral("txIdent"));
    txIdent->setGeometry(twipsTeclado(285, 660, 2925, 480));
    txIdent->setFont(fonteTeclado(QStringLiteral("MS Sans Serif"), 9.75));
    txIdent->setMaxLength(kMaximo);
    // One signal covers keyboard and keypad alike, since the setText calls in tecla and apaga emit
    // textChanged too.
    connect(txIdent, &QLineEdit::textChanged, this, [this] { coreDisplay(); });

    btnNumero = criaTeclado(this, [this](const QString& t) { tecla(t); });
    btnBack = botaoTeclado(this, QStringLiteral("<<"), twipsTeclado(3090, 1275, 1620, 555), 15.75);
    btnFim = botaoTeclado(this, QStringLiteral("Finaliza"), twipsTeclado(3090, 1875, 1620, 555), 14.25);
    btnCancela = botaoTeclado(this, QStringLiteral("Cancela"), twipsTeclado(3090, 2490, 1620, 555), 15.75);
    btnOK = botaoTeclado(this, QStringLiteral("Confirma"), twipsTeclado(3075, 3105, 1620, 1230), 15.75);
    connect(btnBack, &QPushButton::clicked, this, [this] { apaga(); });
    connect(btnFim, &QPushButton::clicked, this, [this] { finaliza(); });
    connect(btnCancela, &QPushButton::clicked, this, [this] { cancela(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { confirma(); });

    // Loading: the vote timer is held while the keypad is open; the prompt of the check mode.
    lFimVoto = false;
    m_janela.TimerVoto->setEnabled(false);
    forms::setTag(m_janela.TimerVoto, QStringLiteral("1"));
    // Without a current screen the mode is 0, for which modo returns the general prompt.
    const uint8_t consistencia = m_urna.modelo.objTelaAtual ? m_urna.modelo.objTelaAtual->consistencia_contagem : 0;
    lbIdent->setText(modo(consistencia, m_urna.modelo.objProjetoAtual.get()).prompt);
    forms::shrinkFontToFit(*lbIdent, lbIdent->text(), 0);
}

// Only the lower bound is tested, on the trimmed text: "  12345" keeps 5 characters and is
// refused. Letters count as well as digits. The upper bound is kept by the field's maximum length
// and by tecla.
bool frmConsist::IdentValido(const QString& cDig) { return cDig.trimmed().size() >= 6; }

forms::Question frmConsist::question() const
{
    return forms::Question{windowTitle(), lbIdent->text(),
                           {QStringLiteral("Confirma"), QStringLiteral("Cancela"), QStringLiteral("Finaliza")}};
}

void frmConsist::press(int index)
{
    // Same order as the choices in question(), and the two must change together: 0 confirms, 1
    // cancels, 2 opens the end-of-voting password. An index out of range or a hidden button does
    // nothing.
    QPushButton* botoes[] = {btnOK, btnCancela, btnFim};
    if (index >= 0 && index < 3 && botoes[index]->isVisible())
        botoes[index]->click();
}

void frmConsist::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    forms::setMousePointer(forms::MousePointer::Default);
    txIdent->setFocus();
}

// Escape and close requests end in reject(); leaving it empty keeps the dialog open until one of
// its own paths calls accept().
void frmConsist::reject() {}

void frmConsist::done(int r)
{
    // Unloading: a restored vote starts its time limit again.
    const auto& projeto = m_urna.modelo.objProjetoAtual;
    // accept() passes through here, so lConfirmouVoto and nVotoSel must have their final values
    // before it is called, as in the restore path of confirma. The constructor stopped the timer,
    // and this is where the dialog arms it again.
    if (m_janela.lConfirmouVoto && m_janela.nVotoSel > 0 && projeto && projeto->voto_entrada == 1)
        m_janela.armaTimerVoto(projeto->voto_tempoconfirmacao);
    QDialog::done(r);
}

void frmConsist::tecla(const QString& texto)
{
    // A key that would exceed kMaximo is dropped. The caption is added at the end of the text,
    // wherever the cursor stands.
    if (txIdent->text().size() + texto.size() <= kMaximo)
        txIdent->setText(txIdent->text() + texto);
}

void frmConsist::apaga()
{
    QString t = txIdent->text();
    if (!t.isEmpty()) {
        t.chop(1);
        txIdent->setText(t);
    }
}

void frmConsist::coreDisplay()
{
    // The cancelling code shows in red: with the default sVotoCancelado, "999999" turns red and
    // "99999" stays black.
    const bool cancelado = txIdent->text().trimmed() == m_urna.sVotoCancelado.trimmed();
    QPalette p = txIdent->palette();
    p.setColor(QPalette::Text, cancelado ? QColor(0xff, 0, 0) : QColor(0, 0, 0));
    txIdent->setPalette(p);
}

void frmConsist::cancela()
{
    // "Não" leaves the dialog open, and so does a missing question service. On "Sim" it closes
    // without recording a vote or changing the voter in m_janela.
    if (m_urna.servicos.perguntaSimNao && m_urna.servicos.perguntaSimNao(kPerguntaCancelaEscolha))
        accept();
}

void frmConsist::finaliza()
{
    const QPoint lugar = pos();
    const int largura = screen() ? screen()->geometry().width() : 1024;
    // Moves the dialog aside by the screen's width while the password window is shown; on a screen
    // 1920 wide that starts at 0, x becomes 1920, just past the right edge. The old position is
    // restored afterwards.
    move(largura, lugar.y());
    {
        frmSenhaFim senha(lFimVoto, m_urna.sSenhaFimVoto, this);
        if (m_urna.servicos.mostraModal)
            m_urna.servicos.mostraModal(senha);
    }
    move(lugar);
    if (lFimVoto) {
        // nAcaoVoto tells the window what follows: 1 after the end of voting, 2 from aceita or a
        // restored vote when voto_avancar is 1. Otherwise the dialog leaves it as it was.
        m_janela.nAcaoVoto = 1;
        accept();
    }
}

// Takes the identification without writing to a ballot file. It needs a current project, which
// confirma has checked before calling.
void frmConsist::aceita(const QString& ident)
{
    m_janela.sIdentEleitor = ident;
    if (m_urna.modelo.objProjetoAtual->voto_avancar == 1)
        m_janela.nAcaoVoto = 2;
    accept();
}

// Returns false both when no row is found and when reading fails, so the caller must look at
// falhou before trusting a false result.
bool frmConsist::jaVotouNaLicao(const QString& ident, bool& falhou)
{
    // Every screen of the lesson whose ballot file is there: one row of this voter on it
    // is enough.
    const EstadoModelo& m = m_urna.modelo;
    const QString projeto = m.objProjetoAtual->codigo;
    falhou = false;
    try {
        // Codes are read from index 1. The second bound ends the loop early when vetCodTelas holds
        // fewer entries than nTotalTelas asks for.
        for (int i = 1; i <= m.nTotalTelas && i < int(m.vetCodTelas.size()); ++i) {
            const QString codigo = m.vetCodTelas[size_t(i)];
            if (!m_urna.objBdProjeto)
                return false;
            const vb::Value pasta = m_urna.objBdProjeto->scalar(
                QStringLiteral("SELECT arquivo_contagem FROM tela WHERE codigo = ?"), {codigo});
            if (pasta.isNull() || pasta.isEmpty() || pasta.toString().trimmed().isEmpty())
                continue;
            QString f = pasta.toString().trimmed();
            // Folder and code are simply joined into the file name, so folder "F" with code "T1"
            // needs the separator to give "F\T1.mdb" rather than "FT1.mdb".
            if (!f.endsWith(QLatin1Char('\\')))
                f += QLatin1Char('\\');
            const auto arquivo = ArquivoBancoVotos(m_urna.mapa, NomeBancoVotos(f, codigo));
            // A file that is not there is skipped as holding no voters, whereas one that exists
            // but cannot be read ends the search as a failure.
            if (!arquivo || !QFileInfo(*arquivo).isFile())
                continue;
            auto bd = db::Database::open(*arquivo, db::OpenMode::ReadOnlyUntrusted, m_urna.senhaUrna);
            // Tests whether there is a row, not its value: a recorded option of 0 still counts as
            // having voted.
            if (votos::opcaoDoEleitor(*bd, projeto, codigo, ident))
                return true;
        }
    } catch (const vb::VbError&) {
        falhou = true;
    }
    return false;
}

void frmConsist::confirma()
{
    const EstadoModelo& m = m_urna.modelo;
    const auto& tela = m.objTelaAtual;
    const auto& projeto = m.objProjetoAtual;
    if (!tela || !projeto)
        return;
    const QString ident = txIdent->text().trimmed();
    // 1. Identification of 6 to 20 characters.
    if (!IdentValido(txIdent->text())) {
        m_urna.mensagem(modo(tela->consistencia_contagem, projeto.get()).invalida);
        return;
    }
    const QString P = projeto->codigo, T = tela->codigo;
    // 9 to 11. No ballot on the shown screen: under voting at entry, a voter recorded in
    // any ballot of the lesson votes again only when changes are allowed.
    if (tela->arquivo_contagem.isEmpty()) {
        if (projeto->voto_entrada == 1) {
            bool falhou = false;
            const bool achou = jaVotouNaLicao(ident, falhou);
            if (falhou) {
                m_urna.mensagem(kMsgErroVoto);
                return;
            }
            if (achou && projeto->voto_alterar == 0) {
                m_urna.mensagem(kMsgVotoCadastrado);
                return;
            }
        }
        aceita(ident);
        return;
    }
    // 3 to 6. The main file.
    const int32_t opcao = numeroInicial(Tag);
    const uint8_t consistencia = tela->consistencia_contagem;
    // The choice is made inside the transaction but acted on after the commit, so no message box
    // holds the transaction open. Gravar, the starting value, means that the vote was written and
    // the copy must follow.
    enum class Passo { Gravar, Restaurar, Recusar, Registrar } passo = Passo::Gravar;
    try {
        if (!m_urna.objBdVotos)
            db::raise(db::ErrObjectInvalid);
        db::Transaction t(*m_urna.objBdVotos);
        if (const auto anterior = votos::opcaoDoEleitor(*m_urna.objBdVotos, P, T, ident)) {
            if (projeto->voto_entrada == 1 && projeto->voto_alterar == 1) {
                passo = Passo::Restaurar;
                m_janela.sIdentEleitor = ident;
                // Nothing is written here: the earlier option replaces the one just clicked. If
                // the voter had chosen 4 and now clicked 2, nVotoSel becomes 4 and that option is
                // framed below.
                m_janela.nVotoSel = *anterior;
                m_janela.lConfirmouVoto = true;
            } else {
                passo = Passo::Recusar;
            }
        } else if (consistencia == 99) {
            // Mode 99 only takes the identification at this point; no row is added and no counter
            // changes.
            passo = Passo::Registrar;
        } else {
            m_janela.sIdentEleitor = ident;
            votos::registraVoto(*m_urna.objBdVotos, P, T, ident, opcao, consistencia, m_urna.agora());
        }
        t.commit();
    } catch (const vb::VbError&) {
        m_urna.mensagem(kMsgErroVoto);
        return;
    }
    switch (passo) {
    case Passo::Restaurar:
        if (projeto->voto_avancar == 1)
            m_janela.nAcaoVoto = 2;
        m_janela.molduraVoto(m_janela.nVotoSel, projeto->voto_cor_borda);
        accept();
        return;
    case Passo::Recusar:
        m_urna.mensagem(kMsgVotoCadastradoTela);
        return;
    case Passo::Registrar:
        aceita(ident);
        return;
    case Passo::Gravar:
        break;
    }
    // 7. The copy, unless it holds this voter already.
    try {
        if (!m_urna.objBdVotosCopia)
            db::raise(db::ErrObjectInvalid);
        db::Transaction t(*m_urna.objBdVotosCopia);
        // registraVoto also raises the counters, so the lookup keeps a voter already in the copy
        // from being counted there twice.
        if (!votos::opcaoDoEleitor(*m_urna.objBdVotosCopia, P, T, ident))
            votos::registraVoto(*m_urna.objBdVotosCopia, P, T, ident, opcao, consistencia, m_urna.agora());
        t.commit();
    } catch (const vb::VbError&) {
        m_urna.mensagem(kMsgErroVotoCopia);
        return;
    }
    // 8. The option's counter message.
    const auto& col = m.atual.colAnimas;
    // Items count from 1: with three animations, options 1 to 3 may show their message, while 0 or
    // 4 goes straight to accept().
    if (col && opcao >= 1 && opcao <= col->Count()) {
        const QString texto = col->Item(opcao)->mensagem_contador;
        if (!texto.trimmed().isEmpty())
            m_urna.mensagem(texto);
    }
    accept();
}
