/*
 * Shows the lesson's screens as a tree, previews the node chosen, and on OK moves the presentation
 * window to it. Each node carries a key, which gives its place, and a tag, one letter plus the
 * screen's code; the handlers work from these two strings and not from the visible text. The
 * constructor wires the signals and then fills the tree from the navigation state, while deeper
 * levels are read from the project when a node is chosen. OK reads the path from the node up to
 * its top-level ancestor and writes it back into the same navigation state before the old screen
 * is cleared and the new one loaded. Accepting and rejecting both end in done(), which releases
 * the preview once.
 */
#include "navigation/frmVerTela.h"

#include "navigation/Navegacao.h"
#include "navigation/NavegacaoInterna.h"
#include "navigation/PreviaTela.h"
#include "navigation/basBuscas.h"

#include "loading/ContextoCarga.h"
#include "loading/apagaTela.h"
#include "loading/carregaTela.h"
#include "model/Modelo.h"
#include "model/Tela.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "window/controle.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTreeWidget>

#include <utility>

using namespace navegacao;

namespace {

// Both strings live in column 0 of the item, under roles of their own, so the visible text can
// change without touching the navigation data.
constexpr int kChave = Qt::UserRole;
constexpr int kTag = Qt::UserRole + 1;

// Turns units of a fifteenth of a pixel into pixels: the form's 7080 by 5910 becomes 472 by 394.
// The division drops any remainder.
QRect tw(int left, int top, int width, int height)
{
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

// Pads with zeros to six digits, so 12 gives "000012". The fixed width lets posicaoDaChave cut the
// number out of a key even when the screen's code itself begins with digits.
QString seis(int32_t n)
{
    return QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
}

QString quatro(int32_t n)
{
    return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
}

// A top-level item is its own top and null gives null.
QTreeWidgetItem* topo(QTreeWidgetItem* item)
{
    while (item && item->parent())
        item = item->parent();
    return item;
}

// The sequence position a top-level key holds ("T" + 6 digits + code).
int16_t posicaoDaChave(const QString& chave)
{
    // Skips the "T" and reads exactly six characters: "T00001234B" gives 12, and the "34B" that
    // follows belongs to the code.
    return static_cast<int16_t>(chave.mid(1, 6).toInt());
}

} // namespace

frmVerTela::frmVerTela(ContextoNavegacao& c, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_c(c)
{
    setModal(true);
    setObjectName(QStringLiteral("frmVerTela"));
    setWindowTitle(QStringLiteral("Lista de telas"));
    setFixedSize(tw(0, 0, 7080, 5910).size());
    trPasta = new QTreeWidget(this);
    trPasta->setObjectName(QStringLiteral("trPasta"));
    trPasta->setGeometry(tw(45, 30, 6960, 2265));
    trPasta->setHeaderHidden(true);
    btnCancela = new QPushButton(QStringLiteral("Cancela"), this);
    btnCancela->setGeometry(tw(5370, 4590, 1245, 450));
    btnSel = new QPushButton(QStringLiteral("OK"), this);
    btnSel->setGeometry(tw(5370, 5280, 1245, 450));
    btnSel->setDefault(true);
    ckView = new QCheckBox(QStringLiteral("Visualizar"), this);
    ckView->setObjectName(QStringLiteral("ckView"));
    ckView->setGeometry(tw(5370, 2400, 1245, 315));
    picCorpo_ = new SuperficiePrevia(this);
    picCorpo_->setGeometry(tw(45, 2355, 4740, 3360));
    lbAula = new QLabel(QStringLiteral("Aula:"), this);
    lbAula->setGeometry(tw(5370, 2880, 1245, 255));
    lbAula->hide();
    txAula = new QLineEdit(this);
    txAula->setObjectName(QStringLiteral("txAula"));
    txAula->setGeometry(tw(5370, 3135, 1245, 315));
    txAula->hide();
    // The filter sees Enter before the dialog does; otherwise the key would go on to the default
    // button, OK.
    txAula->installEventFilter(this);
    m_previa = std::make_unique<PreviaTela>(
        c, *picCorpo_, PreviaTela::Fabricas{c.servicos.fabricaSomPrevia, c.servicos.fabricaFilmePrevia});
    connect(trPasta, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        pula([&] { trPasta_NodeClick(item); });
    });
    connect(trPasta, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
        pula([&] { trPasta_Collapse(item); });
    });
    // The arrow keys (or a typed letter) choose a node as a click does, so the preview and
    // OK follow the node the tree shows selected.
    trPasta->installEventFilter(this);
    // This signal also comes when the code sets the current item, as preenche does, and on mouse
    // clicks, which itemClicked already handles. The key flag keeps those cases out, so a node is
    // not processed twice.
    connect(trPasta, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (m_teclaNaArvore)
            pula([&] { trPasta_NodeClick(item); });
    });
    connect(ckView, &QCheckBox::clicked, this, [this] { pula([&] { ckView_Click(); }); });
    // btnSel_Click works on the tree's current item, so the item double-clicked is made current
    // first.
    connect(trPasta, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        trPasta->setCurrentItem(item);
        btnSel_Click();
    });
    connect(btnSel, &QPushButton::clicked, this, [this] { btnSel_Click(); });
    connect(btnCancela, &QPushButton::clicked, this, [this] { reject(); });
    if (const QScreen* tela = QGuiApplication::primaryScreen())
        move(tela->geometry().center() - rect().center());
    // Runs after the widgets, the preview and the connections exist. The key flag is still false
    // here, so selecting the starting node neither lists links nor draws a preview.
    preenche();
    ponteiro(MousePointer::Default);
}

frmVerTela::~frmVerTela()
{
    // Covers a dialog destroyed without passing through done(); after a normal close the call
    // returns at once.
    Form_Unload();
}

bool frmVerTela::eventFilter(QObject* watched, QEvent* event)
{
    // The filter runs before the tree handles the key, so the flag is already up when the
    // selection moves. A held key can send release and press pairs marked as auto-repeat; those
    // releases leave the flag up, and only the real release lowers it.
    if (watched == trPasta && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease))
        m_teclaNaArvore = event->type() == QEvent::KeyPress || static_cast<QKeyEvent*>(event)->isAutoRepeat();
    if (watched == txAula && event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            pula([&] { txAula_KeyPress(13); });
            // Returning true consumes the key, so the dialog does not also take it as OK.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

QString frmVerTela::chave(const QTreeWidgetItem* item)
{
    return item ? item->data(0, kChave).toString() : QString();
}

QString frmVerTela::tag(const QTreeWidgetItem* item)
{
    return item ? item->data(0, kTag).toString() : QString();
}

// Walks the whole tree, not only the top level, and returns the first node whose key matches
// exactly, letter case included.
QTreeWidgetItem* frmVerTela::no(const QString& k) const
{
    for (QTreeWidgetItemIterator it(trPasta); *it; ++it) {
        if (chave(*it) == k)
            return *it;
    }
    return nullptr;
}

QTreeWidgetItem* frmVerTela::acrescenta(QTreeWidgetItem* pai, const QString& k, const QString& codigo,
                                        const QString& letra)
{
    // The code is a bound value: a link target holding quotes only fails to match.
    vb::Value titulo;
    bool existe = false;
    pula([&] {
        auto rs = m_c.carga.objBdProjeto.openSnapshot(
            QStringLiteral("select codigo,titulo from tela where codigo=?"), {codigo});
        if (!rs->eof()) {
            existe = true;
            titulo = rs->field(QStringLiteral("titulo"));
        }
        rs->close();
    });
    // Tested before the item is created, so a code without a row leaves nothing behind in the
    // tree. Callers must expect null.
    if (!existe)
        return nullptr;
    auto* item = pai ? new QTreeWidgetItem(pai) : new QTreeWidgetItem(trPasta);
    item->setText(0, codigo + QLatin1Char('-') + (titulo.isNull() ? QString() : titulo.toString()));
    item->setData(0, kChave, k);
    // The prefix is a single letter, which is why the code is read back everywhere with mid(1).
    item->setData(0, kTag, letra + codigo);
    QIcon icone(style()->standardIcon(QStyle::SP_DirClosedIcon).pixmap(16, 16));
    icone.addPixmap(style()->standardIcon(QStyle::SP_DirOpenIcon).pixmap(16, 16), QIcon::Selected);
    item->setIcon(0, icone);
    return item;
}

void frmVerTela::preenche()
{
    EstadoModelo& m = m_c.modelo;
    trPasta->clear();
    // Positions count from 1 and slot 0 of the vector is not listed. The size test stops the loop
    // when the vector holds fewer entries than the total says.
    for (int16_t i = 1; i <= m.nTotalTelas && static_cast<size_t>(i) < m.vetCodTelas.size(); ++i) {
        const QString codigo = m.vetCodTelas[static_cast<size_t>(i)];
        acrescenta(nullptr, QStringLiteral("T") + seis(i) + codigo, codigo, QStringLiteral("N"));
    }
    controle* janela = janelaAtual(m);
    QTreeWidgetItem* selecionado = nullptr;
    if (m.nPilhaLinks > 0) {
        // The chain hangs under the sequence screen it started from; a missing node or
        // screen row is passed over and the list shows what exists.
        QTreeWidgetItem* pai = janela ? no(QStringLiteral("T") + seis(m.nTelaAtual) + janela->Tag()) : nullptr;
        if (pai) {
            pai->setData(0, kTag, QStringLiteral("S") + tag(pai).mid(1));
            // Each node made becomes the parent of the next. From sequence screen A at position 3
            // with links B and C, the keys are "T000003A", "T000003A/0001B" and
            // "T000003A/0001B/0001C". If B has no row, C hangs directly under A.
            for (int32_t i = 1; i <= m.nPilhaLinks && static_cast<size_t>(i) < m.vetPilhaLinks.size(); ++i) {
                const QString codigo = m.vetPilhaLinks[static_cast<size_t>(i)];
                if (QTreeWidgetItem* filho =
                        acrescenta(pai, chave(pai) + QStringLiteral("/0001") + codigo, codigo, QStringLiteral("S")))
                    pai = filho;
            }
            selecionado = pai;
        }
    } else if (m.objTelaAtual) {
        selecionado = no(QStringLiteral("T") + seis(m.nTelaAtual) + m.objTelaAtual->codigo);
    }
    if (selecionado) {
        trPasta->setCurrentItem(selecionado);
        trPasta->scrollToItem(selecionado);
    }
}

void frmVerTela::trPasta_NodeClick(QTreeWidgetItem* item)
{
    if (!item)
        return;
    // Listing may change the tag's letter from S to N but not the code after it, so the preview
    // that follows reads the same screen.
    listaLigacoes(item);
    visualiza(item);
}

void frmVerTela::trPasta_Collapse(QTreeWidgetItem* item)
{
    visualiza(item);
}

void frmVerTela::visualiza(QTreeWidgetItem* item)
{
    if (!item || !ckView->isChecked())
        return;
    // The previous preview is cleared before the next is drawn.
    pula([&] { m_previa->apagar_Tela_(); });
    m_previa->carregar_tela_(tag(item).mid(1));
}

void frmVerTela::ckView_Click()
{
    if (ckView->isChecked()) {
        // Ticking the box treats the current node as clicked, so its links are listed as well as
        // its preview drawn.
        if (QTreeWidgetItem* item = trPasta->currentItem())
            trPasta_NodeClick(item);
        return;
    }
    pula([&] { m_previa->apagar_Tela_(); });
    picCorpo_->limpaImagem();
}

void frmVerTela::txAula_KeyPress(int16_t KeyAscii)
{
    if (KeyAscii != 13)
        return;
    trPasta->clear();
    // The lesson code and the screen codes are bound values of the queries.
    auto rs = m_c.carga.objBdProjeto.openSnapshot(QStringLiteral("select * from aula_tela where codigo_aula=?"),
                                                  {vb::Value(txAula->text())});
    while (!rs->eof()) {
        const vb::Value v = rs->field(QStringLiteral("codigo_tela"));
        const QString codigo = v.isNull() ? QString() : v.toString();
        // A listed screen without a row of tela gets no entry.
        acrescenta(nullptr, codigo, codigo, QStringLiteral("N"));
        rs->moveNext();
    }
    rs->close();
}

void frmVerTela::Form_Unload()
{
    if (m_descarregada || !m_previa)
        return;
    // Set before the work, so a second call, from the destructor after done(), does not clear the
    // preview or close its recordset again.
    m_descarregada = true;
    pula([&] { m_previa->apagar_Tela_(); });
    ponteiro(MousePointer::Default);
    pula([&] {
        if (m_previa->rsTelaPreview)
            m_previa->rsTelaPreview->close();
    });
}

void frmVerTela::listaLigacoes(QTreeWidgetItem* item)
{
    const QString codigo = tag(item).mid(1);
    // A chain node gives way to the screen's real links.
    if (tag(item).startsWith(QLatin1Char('S'))) {
        // The children of a chain node show only the path the user took, so they are deleted.
        // Changing the letter to N makes this happen once: the next click finds an ordinary node
        // and keeps the links listed below.
        qDeleteAll(item->takeChildren());
        item->setData(0, kTag, QStringLiteral("N") + codigo);
    }
    // Children present mean the links were already listed. A screen that yielded no nodes is read
    // again at each click.
    if (item->childCount() > 0)
        return;
    int32_t n = 0;
    const auto filho = [&](const QString& alvo) {
        // Counted before the node is tried, so numbers can have gaps: under "T000002A", targets B,
        // X and C, with no row for X, give "T000002A/0001B" and "T000002A/0003C". The number also
        // keeps keys distinct when texts link to one screen several times.
        ++n;
        acrescenta(item, chave(item) + QLatin1Char('/') + quatro(n) + alvo, alvo, QStringLiteral("N"));
    };
    for (const QString& link : ligacoesObjetos(m_c.carga.objBdProjeto, codigo, true))
        filho(link);
    // The windows repaint while the pages of the screen are read.
    Respiro respiro;
    // The reader lives for this one listing, so its page limits start afresh for each node. The
    // callback holds respiro by reference, so respiro must be declared first and outlive it.
    LeitorLigacoes leitor(m_c.carga.objBdProjeto, m_c.carga.mapa, nullptr, {}, [&respiro] { respiro(); });
    for (const QString& alvo : leitor.telasDosTextos(codigo))
        filho(alvo);
    item->setExpanded(true);
}

void frmVerTela::btnSel_Click()
{
    EstadoModelo& m = m_c.modelo;
    QTreeWidgetItem* sel = trPasta->currentItem();
    if (!sel) {
        accept();
        return;
    }
    ponteiro(MousePointer::Hourglass);
    const QString codigo = tag(sel).mid(1);
    QTreeWidgetItem* inicio = topo(sel);
    // The move checks nothing, and the learner's answers go neither with it nor away: the
    // answers kept for the screen it goes to come back there, and those of a sequence
    // screen left are kept as a link keeps them, for his return or the next recording.
    RespostasSalvas volta = tiraRespostasDe(m_c, codigo);
    if (controle* j = janelaAtual(m); j && m.nModoNavegacao == 1 && m.objTelaAtual)
        ArmazenaVetorTestes(m_c, *j, false);
    // The first attempt came before the shown screen's answers were stored. If it found nothing,
    // this second one picks up what was just stored, when the screen chosen is the one already
    // shown.
    if (volta.origem.isEmpty())
        volta = tiraRespostasDe(m_c, codigo); // the screen shown, chosen again
    m.nPilhaLinks = 0;
    // Slot 0 is a filler, so that links are numbered from 1, as preenche reads them.
    m.vetPilhaLinks.assign(1, QString());
    // The sequence position comes from the key, so a screen missing from the tree does not
    // shift the positions after it.
    m.nTelaAtual = posicaoDaChave(chave(inicio));
    if (sel == inicio) {
        m.nModoNavegacao = 1;
    } else {
        std::vector<QString> cadeia;
        // Climbs from the chosen node and inserts each code at the front, leaving out the top one.
        // Choosing C under B under sequence screen A gives B, C; the stack becomes "", B, C and
        // its count 2.
        for (QTreeWidgetItem* i = sel; i != inicio; i = i->parent())
            cadeia.insert(cadeia.begin(), tag(i).mid(1));
        m.vetPilhaLinks.insert(m.vetPilhaLinks.end(), cadeia.begin(), cadeia.end());
        m.nPilhaLinks = static_cast<int32_t>(cadeia.size());
        if (controle* j = janelaAtual(m))
            j->setTag(tag(inicio).mid(1));
        m.nModoNavegacao = 2;
    }
    // The clearing compares the next screen with the one shown (its sound rule).
    m.sProximaTela = codigo;
    pula([&] { apagar_Tela(m_c.carga); });
    if (controle* j = janelaAtual(m))
        j->update();
    // Out of sight while the screen loads; closed right after.
    if (const QScreen* tela = QGuiApplication::primaryScreen())
        move(tela->geometry().width(), y());
    pula([&] { carregar_tela(m_c.carga, codigo, 1); });
    // The answers go back only after the load, when the screen they belong to is in the window.
    if (controle* j = janelaAtual(m))
        pula([&] { devolveRespostas(m_c, *j, volta); });
    ponteiro(MousePointer::Default);
    accept();
}

void frmVerTela::done(int r)
{
    // QDialog's accept and reject both arrive here, so OK, Cancela and Esc release the preview
    // alike.
    Form_Unload();
    ponteiro(MousePointer::Default);
    if (controle* j = janelaAtual(m_c.modelo))
        j->update();
    QDialog::done(r);
}

forms::Question frmVerTela::question() const
{
    // The order of the captions is the numbering press() uses: 0 for OK, 1 for Cancela.
    return {windowTitle(), QString(), {btnSel->text(), btnCancela->text()}};
}

void frmVerTela::press(int index)
{
    if (index == 0)
        btnSel->click();
    else if (index == 1)
        btnCancela->click();
}

void mostraListaTelas(ContextoNavegacao& c, controle&)
{
    bool& aberta = c.estado.lListaTelasAberta;
    if (aberta)
        return;
    aberta = true;
    // Lowers the flag on every way out, an exception included. Declared before the dialog, it is
    // destroyed after it, so a new list cannot open until the old one is gone.
    struct Fecha {
        bool& aberta;
        ~Fecha() { aberta = false; }
    } fecha{aberta};
    frmVerTela lista(c);
    c.dialogs.showModal(lista);
}
