/*
 * Keeps a list of users, its grid and two search boxes in step, and runs the commands that add,
 * remove and change users. The rows of the grid match m_usuarios by index, and m_atual holds the
 * current one. Typing in a box looks for a row; Enter or a click on a row copies that user into
 * both boxes. The boxes search on any change of text, even one made by the code, so the order of
 * writing them matters. Each command passes gerenciaAberta first, and a successful change reads
 * the list again.
 */
#include "ListaUsuarios.h"

#include <QDebug>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTableWidget>

namespace {

const QString kSomenteLeitura = QStringLiteral("Banco somente para leitura !");

// An empty `inicio` would match any text, so both searches leave early on an empty box.
bool comecaCom(const QString& texto, const QString& inicio)
{
    return texto.startsWith(inicio, Qt::CaseInsensitive);
}

} // namespace

// `cadastro` and `servicos` are kept by reference and must outlive the list. The widgets belong to
// `parent`, which also places them.
ListaUsuarios::ListaUsuarios(QWidget* parent, JanelaUsuarios janela, CadastroUsuarios& cadastro,
                             ServicosUsuarios& servicos, QString senhaGerencia, QString exportarAlunos)
    : QObject(parent), m_janela(janela), m_cadastro(cadastro), m_servicos(servicos),
      m_senhaGerencia(std::move(senhaGerencia)), m_exportarAlunos(std::move(exportarAlunos))
{
    text2 = new QLineEdit(parent);
    Text1 = new QLineEdit(parent);
    DataAlu = new QTableWidget(0, 2, parent);
    DataAlu->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Nome")});
    DataAlu->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DataAlu->setSelectionBehavior(QAbstractItemView::SelectRows);
    DataAlu->setSelectionMode(QAbstractItemView::SingleSelection);
    DataAlu->horizontalHeader()->setStretchLastSection(true);
    DataAlu->verticalHeader()->setDefaultSectionSize(DataAlu->fontMetrics().height() + 4);
    // A user is chosen in the grid with the mouse and in the boxes with the keyboard: the
    // grid takes no keyboard focus, so Tab and the arrows never move its highlight to a
    // learner the boxes do not hold.
    DataAlu->setFocusPolicy(Qt::NoFocus);
    // Never shown: it only carries the typed password from its window to PortaoSenhaGerencia.
    lbSenha = new QLabel(parent);
    lbSenha->hide();

    mnColCad = new QMenu(QStringLiteral("Gerencia"), parent);
    mnInclui = mnColCad->addAction(QStringLiteral("Inclui"));
    mnExclui = mnColCad->addAction(QStringLiteral("Exclui"));
    mnAltera = mnColCad->addAction(QStringLiteral("Altera"));
    connect(mnInclui, &QAction::triggered, this, [this] { clicaInclui(); });
    connect(mnExclui, &QAction::triggered, this, [this] { clicaExclui(); });
    connect(mnAltera, &QAction::triggered, this, [this] { clicaAltera(); });

    // textChanged also fires on setText, so enter and cliqueGrid set off these searches when they
    // fill the boxes.
    connect(Text1, &QLineEdit::textChanged, this, [this] { buscaNome(); });
    connect(text2, &QLineEdit::textChanged, this, [this] { buscaCodigo(); });
    connect(Text1, &QLineEdit::returnPressed, this, [this] { enter(true); });
    connect(text2, &QLineEdit::returnPressed, this, [this] { enter(false); });
    connect(DataAlu, &QTableWidget::cellClicked, this, [this](int linha, int) { cliqueGrid(linha); });
    // The table and its header receive mouse presses on their viewports, so the filter has to sit
    // there and not on the widgets themselves.
    DataAlu->viewport()->installEventFilter(this);
    DataAlu->horizontalHeader()->viewport()->installEventFilter(this);

    // A project without a management password has the commands open from the start.
    lSenhaGerenciaOk = m_senhaGerencia.isEmpty();
    // Needs the grid built above. It makes the first user current but leaves the boxes empty and
    // the user not yet valid.
    releLista();
}

bool ListaUsuarios::verificaBancoLocal()
{
    const std::optional<FalhaBancoUsuarios> falha = m_cadastro.falhaLocal();
    if (!falha)
        return true;
    // From here on gerenciaAberta refuses the commands, while searching and choosing a user go on
    // working.
    lBancoSomenteLeitura = true;
    qWarning().noquote() << QStringLiteral("O banco de usuários ao lado %1 não pode ser usado (%2); a lista fica "
                                           "com os usuários do projeto, só para leitura")
                                .arg(falha->arquivo, falha->motivo);
    if (m_servicos.mensagem)
        m_servicos.mensagem(kTituloUsuarios, mensagemFalhaBancoUsuarios(*falha));
    return false;
}

// The pointer leads into m_usuarios and is dead after the next releLista; null means no current
// row.
const Usuario* ListaUsuarios::atual() const
{
    return m_atual >= 0 && m_atual < static_cast<int>(m_usuarios.size()) ? &m_usuarios[m_atual] : nullptr;
}

// Replaces the rows and makes the first user current, or none when the list is empty. An earlier
// choice is not kept, and the search boxes are not touched.
void ListaUsuarios::releLista()
{
    m_usuarios = m_cadastro.le();
    DataAlu->setRowCount(static_cast<int>(m_usuarios.size()));
    for (int i = 0; i < static_cast<int>(m_usuarios.size()); ++i) {
        DataAlu->setItem(i, 0, new QTableWidgetItem(m_usuarios[i].codigo));
        DataAlu->setItem(i, 1, new QTableWidgetItem(m_usuarios[i].nome));
    }
    tornaAtual(m_usuarios.empty() ? -1 : 0);
}

// Moves only the current row and its highlight; the boxes and lUsuarioValido are left to the
// callers.
void ListaUsuarios::tornaAtual(int linha)
{
    m_atual = linha;
    if (linha >= 0)
        DataAlu->selectRow(linha);
    else
        DataAlu->selectionModel()->clear(); // no row highlighted, none current
}

// Makes the first matching user in list order current. With "Ana" and "Andre", typing "an" finds
// "Ana" in the identification window and nobody in the grades window. Unlike in buscaCodigo, a
// name that is not found leaves the current row where it was.
void ListaUsuarios::buscaNome()
{
    const QString texto = Text1->text();
    if (texto.isEmpty()) {
        lUsuarioValido = false;
        return;
    }
    if (m_usuarios.empty())
        return;
    // The grades window takes the whole name, this window its beginning; letter case
    // never counts, and the text is taken literally.
    for (int i = 0; i < static_cast<int>(m_usuarios.size()); ++i) {
        const QString& nome = m_usuarios[i].nome;
        const bool acha = m_janela == JanelaUsuarios::Notas ? nome.compare(texto, Qt::CaseInsensitive) == 0
                                                            : comecaCom(nome, texto);
        if (acha) {
            tornaAtual(i);
            lUsuarioValido = true;
            return;
        }
    }
    lUsuarioValido = false;
}

// With codes 10 and 12, "1" makes 10 current, "12" makes 12 current and "13" leaves no row
// current. "13" is then valid only where codes are not restricted.
void ListaUsuarios::buscaCodigo()
{
    const QString texto = text2->text();
    if (texto.isEmpty()) {
        lUsuarioValido = false;
        return;
    }
    // Only a project that exports its users restricts the codes; any other accepts any
    // code. Either way the list shows the user whose code the text begins, and a code that
    // begins none highlights no row, so that the highlighted row is never another learner
    // than the one typed.
    const bool restrito = m_exportarAlunos == QLatin1String("S");
    // Set before the test for an empty list, so that a typed code is valid even when there are no
    // users to show.
    if (!restrito)
        lUsuarioValido = true;
    if (m_usuarios.empty())
        return;
    for (int i = 0; i < static_cast<int>(m_usuarios.size()); ++i) {
        if (comecaCom(m_usuarios[i].codigo, texto)) {
            tornaAtual(i);
            lUsuarioValido = true;
            return;
        }
    }
    tornaAtual(-1);
    if (restrito)
        lUsuarioValido = false;
}

// Takes the current user into both boxes if the text of the box used begins that user's name or
// code. The other box is not compared.
void ListaUsuarios::enter(bool nome)
{
    const Usuario* u = atual();
    if (!u)
        return;
    const QString texto = (nome ? Text1 : text2)->text();
    const QString daLinha = nome ? u->nome : u->codigo;
    const qsizetype n = texto.size();
    // An empty box gives n = 0 and two empty texts, so Enter takes the current user. A text longer
    // than the row's value does not match: "Anab" against "Ana" compares "ANAB" with "ANA".
    if (daLinha.left(n).toUpper() != texto.left(n).toUpper())
        return;
    // Writing the name runs buscaNome, which may move the current row, so atual() is asked again
    // for the code instead of using `u`.
    Text1->setText(atual()->nome);
    text2->setText(atual()->codigo);
    // Set last, because the searches started by the two lines above also write this flag.
    lUsuarioValido = true;
}

void ListaUsuarios::cliqueGrid(int linha)
{
    if (linha < 0 || linha >= static_cast<int>(m_usuarios.size()))
        return;
    tornaAtual(linha);
    // The name's search may make an earlier row current; its code is the one taken.
    Text1->setText(m_usuarios[linha].nome);
    text2->setText(atual()->codigo);
    // Comes after both texts for the same reason as in enter: their searches may have changed the
    // flag.
    lUsuarioValido = true;
}

// Opens the management menu on a right press over the header or over the empty space below the
// last row. On a user's row rowAt gives 0 or more, so the press is left to the grid.
bool ListaUsuarios::mouseNoGrid(Qt::MouseButton botao, QPoint posicao, bool cabecalho)
{
    const int coluna = cabecalho ? DataAlu->horizontalHeader()->logicalIndexAt(posicao.x())
                                 : DataAlu->columnAt(posicao.x());
    const int linha = cabecalho ? -1 : DataAlu->rowAt(posicao.y());
    if (botao != Qt::RightButton || coluna < 0 || linha != -1)
        return false;
    QWidget* origem = cabecalho ? DataAlu->horizontalHeader()->viewport() : DataAlu->viewport();
    // popup wants screen coordinates and returns at once; the chosen command arrives later through
    // its triggered signal.
    mnColCad->popup(origem->mapToGlobal(posicao));
    return true;
}

bool ListaUsuarios::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::MouseButtonPress) {
        const bool cabecalho = objeto == DataAlu->horizontalHeader()->viewport();
        if (cabecalho || objeto == DataAlu->viewport()) {
            auto* mouse = static_cast<QMouseEvent*>(evento);
            // True keeps the press from the grid once the menu is open; other events go on as
            // usual.
            if (mouseNoGrid(mouse->button(), mouse->position().toPoint(), cabecalho))
                return true;
        }
    }
    return QObject::eventFilter(objeto, evento);
}

// Tests in order: a current row where the command needs one, the password, then write access. A
// missing row or a wrong password therefore ends the command before the read-only message.
bool ListaUsuarios::gerenciaAberta(bool precisaLinha)
{
    if (precisaLinha && !atual())
        return false;
    // A right answer is remembered in lSenhaGerenciaOk and not asked for again by this list; after
    // a wrong one the next command asks anew.
    if (!m_senhaGerencia.isEmpty() && !lSenhaGerenciaOk)
        lSenhaGerenciaOk = PortaoSenhaGerencia(m_servicos, m_senhaGerencia, *lbSenha);
    if (!lSenhaGerenciaOk)
        return false;
    if (lBancoSomenteLeitura) {
        m_servicos.mensagem(QStringLiteral("Lumitrovo"), kSomenteLeitura);
        return false;
    }
    return true;
}

// The mode words here and in clicaAltera must stay the same as those gravaCadastro compares, or Ok
// would save nothing.
void ListaUsuarios::clicaInclui()
{
    if (gerenciaAberta(false))
        mostraCadastro(m_janela == JanelaUsuarios::Notas ? QStringLiteral("inclusao_nota")
                                                          : QStringLiteral("inclusao_cbt"),
                       nullptr);
}

void ListaUsuarios::clicaExclui()
{
    if (!gerenciaAberta(true))
        return;
    if (!m_servicos.pergunta(kTituloUsuarios, QStringLiteral("Exclui usuário ?")))
        return;
    try {
        // atual() is not null here, because gerenciaAberta(true) refused the command without a
        // current row.
        m_cadastro.exclui(atual()->codigo);
    } catch (const FalhaUsuarios&) {
        m_servicos.mensagem(kTituloUsuarios,
                            QStringLiteral("Erro excluindo usuário. Verifique se o disco está protegido."));
        return;
    }
    releLista();
}

void ListaUsuarios::clicaAltera()
{
    if (!gerenciaAberta(true))
        return;
    // The grades window opens the record with empty boxes, the identification window with the
    // current user's data.
    if (m_janela == JanelaUsuarios::Notas)
        mostraCadastro(QStringLiteral("alteracao_nota"), nullptr);
    else
        mostraCadastro(QStringLiteral("alteracao_cbt"), atual());
}

void ListaUsuarios::mostraCadastro(const QString& modo, const Usuario* preenche)
{
    // The callback runs inside showModal, when Ok is pressed, so the list may already have been
    // read again when showModal returns.
    frmCadUsu janela(m_servicos, [this](const QString& m, const QString& c, const QString& n) { gravaCadastro(m, c, n); });
    janela.Tag = modo;
    // The texts are copied before the window is shown; `preenche` must not be used after it, since
    // saving replaces m_usuarios.
    if (preenche) {
        janela.txCod().setText(preenche->codigo);
        janela.txNome().setText(preenche->nome);
    }
    m_servicos.dialogs.showModal(janela);
}

// Sends the record to the change its mode word names. Only the words of this kind of window are
// known; any other saves nothing.
void ListaUsuarios::gravaCadastro(const QString& modo, const QString& codigo, const QString& nome)
{
    const bool notas = m_janela == JanelaUsuarios::Notas;
    if (modo == (notas ? QLatin1String("inclusao_nota") : QLatin1String("inclusao_cbt")))
        incluiUsu(codigo, nome);
    else if (modo == (notas ? QLatin1String("alteracao_nota") : QLatin1String("alteracao_cbt")))
        alteraUsu(codigo, nome);
}

void ListaUsuarios::incluiUsu(const QString& cUsu, const QString& cNome)
{
    try {
        m_cadastro.inclui(cUsu, cNome);
    } catch (const FalhaUsuarios& e) {
        // A code already registered gets its own message; other failures share the one about the
        // disk. In both cases the list is not read again.
        m_servicos.mensagem(kTituloUsuarios, e.duplicado
                                                 ? QStringLiteral("Erro incluindo usuário. Usuário já cadastrado.")
                                                 : QStringLiteral("Erro incluindo usuário. Verifique se o disco está protegido."));
        return;
    }
    releLista();
}

void ListaUsuarios::alteraUsu(const QString& cUsu, const QString& cNome)
{
    const Usuario* u = atual();
    try {
        // Thrown to reach the handler below, so that a missing current user gives the same message
        // as a failed write.
        if (!u)
            throw FalhaUsuarios(false, QStringLiteral("no current user"));
        // The current row's code tells which user to change, as cUsu may already be a new code.
        // The row is the one current when Ok is pressed.
        m_cadastro.altera(u->codigo, cUsu, cNome);
    } catch (const FalhaUsuarios&) {
        m_servicos.mensagem(kTituloUsuarios,
                            QStringLiteral("Erro alterando usuário. Verifique se o disco está protegido."));
        return;
    }
    // Ends the life of `u` and makes the first user current, not the one just changed.
    releLista();
}
