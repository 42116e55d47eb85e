/*
 * Builds four modal dialogs over a window's text control, and turns what the user typed into
 * twips, percentages and flags set on it. A mostra... call creates a dialog on the stack and hands
 * it to the modal service. A button click and the service's own answer both arrive at press(),
 * which calls the dialog's ok(). There the boxes are checked first and the control is changed only
 * after that, so a refused number leaves the text untouched and the dialog open. Each dialog finds
 * the control anew through controle(); when there is none, ok() still closes the dialog.
 */
#include "editor/DialogosFormato.h"

#include "editor/Amostra.h"
#include "editor/ContextoEditor.h"
#include "editor/EditorRico.h"
#include "editor/TextoEditor.h"
#include "platform/controls/BlocoEdicao.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTextCursor>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace editor {

namespace {

// Centimetres use a rounded factor, millimetres the exact one: 10 mm come to about 566.93 twips, 1
// cm to 567. The page dialog uses the first and the paragraph dialog the second, so the two must
// not be exchanged.
constexpr double kTwipsPorCm = 567.0;
constexpr double kTwipsPorMm = 1440.0 / 25.4;

// The boxes' ranges. A font size in points up to what 16-bit twips hold; indents, distances
// and a line distance in millimetres, in 16-bit twips either way; a free line spacing up to a
// hundred lines; the page's lengths up to a metre.
constexpr double kTamanhoMaximo = 1638;
// 577 mm are about 32712 twips, still under 32767; 578 mm would be about 32769 and no longer fit.
constexpr double kMilimetrosMaximos = 577;
constexpr double kLinhasMaximas = 100;
constexpr double kCentimetrosMaximos = 100;

// Whole numbers as the platform's integer conversion: nearest, halves to even.
double arredondaPar(double v) { return std::nearbyint(v); }

// The returned box belongs to `pai`, which deletes it.
QLineEdit* caixa(const QString& texto, QWidget* pai)
{
    auto* c = new QLineEdit(texto, pai);
    c->setMaximumWidth(90);
    return c;
}

// Clears every option of an exclusive group.
void limpaGrupo(QButtonGroup* grupo)
{
    // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted for the
    // loop and restored afterwards.
    grupo->setExclusive(false);
    for (QAbstractButton* b : grupo->buttons())
        b->setChecked(false);
    grupo->setExclusive(true);
}

// A key typed into a line edit, reported before the box takes it.
class FiltroTecla : public QObject {
public:
    FiltroTecla(QObject* pai, std::function<void(const QString&)> tecla) : QObject(pai), m_tecla(std::move(tecla)) {}
    // The filter runs before the line edit handles the key, so a callback that reads the box still
    // sees the text without the new character.
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::KeyPress) {
            const QString texto = static_cast<QKeyEvent*>(evento)->text();
            // Keys without printable text, such as Backspace, Enter or the arrows, are not
            // reported.
            if (!texto.isEmpty() && texto.at(0).isPrint())
                m_tecla(texto);
        }
        // The base class answers false, so the key goes on to the box and is typed there as usual.
        return QObject::eventFilter(objeto, evento);
    }

private:
    std::function<void(const QString&)> m_tecla;
};

} // namespace

double leNumero(const QString& texto)
{
    // With a decimal comma "2,5" becomes "2.5" before Val reads it. A typed point passes through
    // unchanged, which is why both forms are accepted.
    QString t = texto;
    const QString separador = QLocale().decimalPoint();
    if (separador != QLatin1String("."))
        t.replace(separador, QStringLiteral("."));
    return vb::Val(t);
}

QString escreveNumero(double valor, char formato, int precisao)
{
    QLocale local;
    // Group separators are left out because the text is read back by leNumero: with a decimal
    // comma, the point in "1.234,5" would be taken for the decimal one.
    local.setNumberOptions(QLocale::OmitGroupSeparator);
    return local.toString(valor, formato, precisao);
}

// Both ends belong to the range. The reader is passed as a plain function pointer, so a lambda
// given here must not capture anything.
std::optional<double> numeroNaFaixa(double (*le)(const QString&), const QString& texto, double minimo, double maximo)
{
    double v = 0;
    try {
        v = le(texto);
    } catch (const vb::VbError&) {
        return std::nullopt; // too large to be a number
    }
    // Written as a negated "inside" test so that a NaN, for which both comparisons are false, is
    // refused as well.
    if (!(v >= minimo && v <= maximo))
        return std::nullopt;
    return v;
}

DialogoFormato::DialogoFormato(ContextoEditor& ctx, int tipo, const QString& caption, QWidget* parent)
    : QDialog(parent), nTipoTx(tipo), m_ctx(ctx)
{
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

// The window is looked up at each call and the pointer is not kept, so callers must test it for
// null each time.
TextoEditor* DialogoFormato::controle() const
{
    EditorRico* janela = m_ctx.editor(nTipoTx);
    return janela ? janela->TXTextControl1 : nullptr;
}

void DialogoFormato::botoes(QBoxLayout* layout, const QString& okLegenda, const QString& cancela)
{
    // The labels are kept in the order of press()'s indexes, because question() hands them to the
    // modal service, which answers by index. Changing the order here means changing press() too.
    m_botoes = {okLegenda, cancela};
    auto* linha = new QHBoxLayout;
    linha->addStretch();
    auto* bOk = new QPushButton(okLegenda, this);
    auto* bCancela = new QPushButton(cancela, this);
    bOk->setDefault(true);
    linha->addWidget(bOk);
    linha->addWidget(bCancela);
    layout->addLayout(linha);
    // The buttons go through press() and not straight to accept(), so a click and an answer by
    // index undergo the same checks.
    connect(bOk, &QPushButton::clicked, this, [this] { press(0); });
    connect(bCancela, &QPushButton::clicked, this, [this] { press(1); });
}

std::optional<double> DialogoFormato::numeroDaCaixa(QWidget* caixa, const QString& texto, double (*le)(const QString&),
                                                   double minimo, double maximo, const QString& de, const QString& ate)
{
    const std::optional<double> v = numeroNaFaixa(le, texto, minimo, maximo);
    if (!v) {
        // The two-argument arg() replaces both places in one pass, so a "%" inside an inserted end
        // would not be taken for a place marker.
        avisa(kMsgForaDosLimites.arg(de, ate));
        caixa->setFocus();
    }
    return v;
}

void DialogoFormato::avisa(const QString& texto)
{
    // The message callback may be unset; the refusal is then silent, but the dialog still stays
    // open because the caller's ok() returns false.
    if (m_ctx.exibeMensagem)
        m_ctx.exibeMensagem(kTituloMensagem, texto);
}

forms::Question DialogoFormato::question() const { return forms::Question{windowTitle(), QString(), m_botoes}; }

void DialogoFormato::press(int index)
{
    // Index 0 closes the dialog only when ok() agrees. Any other index rejects without looking at
    // the boxes.
    if (index == 0) {
        if (ok())
            accept();
    } else {
        reject();
    }
}

// --- Font ---------------------------------------------------------------------------------

frmFonte::frmFonte(ContextoEditor& ctx, int tipo, QWidget* parent)
    : DialogoFormato(ctx, tipo, QStringLiteral("Fonte"), parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* grade = new QGridLayout;
    grade->addWidget(new QLabel(QStringLiteral("Fonte:"), this), 0, 0);
    txFonte = new QLineEdit(this);
    grade->addWidget(txFonte, 1, 0);
    cbFonte = new QListWidget(this);
    // The list keeps itself sorted, so the prefix search in txFonte_KeyPress finds the
    // alphabetically first match.
    cbFonte->setSortingEnabled(true);
    grade->addWidget(cbFonte, 2, 0, 4, 1);
    grade->addWidget(new QLabel(QStringLiteral("Tamanho:"), this), 0, 1);
    nSize = caixa(QStringLiteral("8"), this);
    grade->addWidget(nSize, 1, 1);

    auto* frAtr = new QGroupBox(QStringLiteral("Atributos"), this);
    auto* atr = new QVBoxLayout(frAtr);
    ckNor = new QCheckBox(QStringLiteral("Normal"), frAtr);
    ckNeg = new QCheckBox(QStringLiteral("Negrito"), frAtr);
    ckIta = new QCheckBox(QStringLiteral("Itálico"), frAtr);
    ckRis = new QCheckBox(QStringLiteral("Riscado"), frAtr);
    for (QCheckBox* c : {ckNor, ckNeg, ckIta, ckRis})
        atr->addWidget(c);
    // Set before the signals are connected below, so the starting state does not run the style
    // rules.
    ckNor->setChecked(true);
    grade->addWidget(frAtr, 2, 1);

    grade->addWidget(new QLabel(QStringLiteral("Sublinhado:"), this), 3, 1);
    cbSub = new QComboBox(this);
    cbSub->addItems({QStringLiteral("Sem"), QStringLiteral("Simples"), QStringLiteral("Duplo"),
                     QStringLiteral("Somente palavras")});
    grade->addWidget(cbSub, 4, 1);

    auto* frPosi = new QGroupBox(QStringLiteral("Posição"), this);
    auto* posi = new QVBoxLayout(frPosi);
    optNor = new QRadioButton(QStringLiteral("Normal"), frPosi);
    optSub = new QRadioButton(QStringLiteral("Subscrito"), frPosi);
    optSob = new QRadioButton(QStringLiteral("Sobrescrito"), frPosi);
    for (QRadioButton* o : {optNor, optSub, optSob})
        posi->addWidget(o);
    optNor->setChecked(true);
    grade->addWidget(frPosi, 2, 2);

    auto* cores = new QFormLayout;
    picCorL = new Amostra(this, 0x000000);
    picCorF = new Amostra(this, 0xFFFFFF);
    picCorL->setFixedSize(24, 20);
    picCorF->setFixedSize(24, 20);
    cores->addRow(QStringLiteral("Cor da letra:"), picCorL);
    cores->addRow(QStringLiteral("Cor do fundo:"), picCorF);
    grade->addLayout(cores, 3, 2, 2, 1);
    layout->addLayout(grade);
    botoes(layout, QStringLiteral("OK"), QStringLiteral("Cancela"));

    // The style boxes' rules.
    for (QCheckBox* c : {ckNeg, ckIta, ckRis})
        connect(c, &QCheckBox::toggled, this, [this](bool marcado) {
            // The rules do not chase each other: a style being ticked unticks Normal, whose
            // handler returns at once for an unticked box. Ticking Normal unticks the styles, and
            // their handlers ignore that. Unticking the last style does not bring Normal back.
            if (marcado)
                ckNor->setChecked(false);
        });
    connect(cbSub, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i > 0)
            ckNor->setChecked(false);
    });
    connect(ckNor, &QCheckBox::toggled, this, [this](bool marcado) {
        if (!marcado)
            return;
        ckNeg->setChecked(false);
        ckIta->setChecked(false);
        ckRis->setChecked(false);
        cbSub->setCurrentIndex(0);
    });
    connect(cbFonte, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        // While txFonte_KeyPress moves the list, its tag is "1" and the name box is left alone.
        // Otherwise typing "i" after "Ar" would first fill in "Arial" and then add the key, giving
        // "Ariali". The item is null when the list is emptied.
        if (item && cbFonteTag != QLatin1String("1"))
            txFonte->setText(item->text());
    });
    txFonte->installEventFilter(new FiltroTecla(this, [this](const QString& c) { txFonte_KeyPress(c); }));
    connect(picCorL, &forms::PictureBox::clicked, this, [this] { picCor_Click(picCorL); });
    connect(picCorF, &forms::PictureBox::clicked, this, [this] { picCor_Click(picCorF); });
}

void frmFonte::showEvent(QShowEvent* e)
{
    DialogoFormato::showEvent(e);
    // Only the first show reads the selection; a later show of the same dialog keeps what the user
    // has already changed.
    if (m_primeira)
        leSelecao();
}

void frmFonte::leSelecao()
{
    m_primeira = false;
    // Filling the swatch below is no choice by the user, so the flag starts false and OK leaves
    // the text background alone until a colour is picked.
    lMudaCorF = false;
    cbFonte->clear();
    cbFonte->addItems(QFontDatabase::families());
    cbSub->setCurrentIndex(0);
    TextoEditor* t = controle();
    // Without a control the font list is filled and the other boxes keep the constructor's values.
    if (!t)
        return;
    picCorF->setBackColorVb(t->corFundoTexto());
    picCorL->setBackColorVb(t->corLetra());
    // Halves go to the even number: 10.5 points are shown as 10, and 11.5 as 12.
    nSize->setText(QString::number(arredondaPar(t->tamanho())));
    // Only the value 1 ticks a box; any other answer of the control leaves it unticked. Ticking
    // one also unticks Normal through the connected rule.
    ckIta->setChecked(t->italico() == 1);
    ckNeg->setChecked(t->negrito() == 1);
    ckRis->setChecked(t->riscado() == 1);
    if (t->sublinhado() == 1) {
        // The control's kinds 1, 2 and 4 are the list's rows 1, 2 and 3. kTipos in aplicaFonte is
        // the inverse and must change with it; an unknown kind leaves "Sem".
        switch (t->tipoSublinhado()) {
        case 1: cbSub->setCurrentIndex(1); break;
        case 2: cbSub->setCurrentIndex(2); break;
        case 4: cbSub->setCurrentIndex(3); break;
        default: break;
        }
    }
    const QString nome = t->fonte();
    for (int i = cbFonte->count() - 1; i >= 0; --i)
        if (cbFonte->item(i)->text() == nome) {
            // Selecting the row also writes the name box through currentItemChanged. A font
            // missing from the list selects nothing, the name box stays as it was, and an empty
            // name makes aplicaFonte keep the font.
            cbFonte->setCurrentRow(i);
            break;
        }
}

void frmFonte::txFonte_KeyPress(const QString& caractere)
{
    // The tag is raised only around the list's movement, so a row chosen by the user afterwards
    // fills the name box again.
    cbFonteTag = QStringLiteral("1");
    // The key is not in the box yet, so it is added here, at the end wherever the caret stands.
    // "Ar" plus "i" looks for the first name beginning with "Ari" in any letter case; with no
    // match the selected row stays.
    const QString inicio = txFonte->text() + caractere;
    for (int i = 0; i < cbFonte->count(); ++i)
        if (cbFonte->item(i)->text().startsWith(inicio, Qt::CaseInsensitive)) {
            cbFonte->setCurrentRow(i);
            break;
        }
    cbFonteTag = QStringLiteral("0");
}

void frmFonte::picCor_Click(Amostra* amostra)
{
    const int32_t antes = amostra->BackColor();
    const int32_t cor = EscolheCor(m_ctx.cores, amostra, this);
    // A negative answer means no colour was chosen. Choosing the colour already shown also counts
    // as no change and does not set lMudaCorF.
    if (cor < 0 || cor == antes)
        return;
    amostra->setBackColorVb(cor);
    if (amostra == picCorF)
        lMudaCorF = true;
}

bool frmFonte::ok()
{
    // A size that does not begin with a positive number leaves the size as it is; only one
    // too large is refused.
    if (!numeroDaCaixa(nSize, nSize->text(), vb::Val, -std::numeric_limits<double>::max(), kTamanhoMaximo,
                       QStringLiteral("1"), QString::number(kTamanhoMaximo)))
        return false;
    if (TextoEditor* t = controle())
        aplicaFonte(*this, *t, lMudaCorF);
    return true;
}

void aplicaFonte(const frmFonte& f, TextoEditor& t, bool lMudaCorF)
{
    // Read again from the box because this function can be called without ok(). A number that is
    // too large becomes 0 here, and 0 or less leaves the size alone.
    const double tamanho =
        numeroNaFaixa(vb::Val, f.nSize->text(), -std::numeric_limits<double>::max(), kTamanhoMaximo).value_or(0);
    // The dialog's changes are undone as one.
    const controls::BlocoEdicao bloco(t.document());
    if (!f.txFonte->text().isEmpty())
        t.setFonte(f.txFonte->text());
    // The size is set before the position is worked out, since the raised or lowered distance
    // below is taken from t.tamanho().
    if (tamanho > 0)
        t.setTamanho(tamanho);
    if (f.ckNor->isChecked()) {
        t.setItalico(0);
        t.setNegrito(0);
        t.setRiscado(0);
        t.setSublinhado(0);
    } else {
        // Without Normal only the ticked styles are written; an unticked box sends nothing to the
        // control. Clearing is done by the Normal branch above.
        if (f.ckIta->isChecked())
            t.setItalico(1);
        if (f.ckNeg->isChecked())
            t.setNegrito(1);
        if (f.ckRis->isChecked())
            t.setRiscado(1);
        // Indexed by the row of cbSub: "Somente palavras", row 3, is kind 4. Row 0 and an empty
        // choice (-1) are kept out by the test below.
        static const int kTipos[] = {0, 1, 2, 4};
        const int i = f.cbSub->currentIndex();
        if (i >= 1 && i <= 3) {
            t.setTipoSublinhado(kTipos[i]);
            t.setSublinhado(1);
        }
    }
    if (f.optNor->isChecked()) {
        t.setDeslocamento(0);
    } else {
        // The size in whole points taken as screen pixels, in twips at the screen's
        // vertical resolution, halved.
        const QScreen* tela = QGuiApplication::primaryScreen();
        const double dpi = tela ? tela->logicalDotsPerInchY() : 96.0;
        // For 12 points at 96 dpi a pixel is 15 twips, so the shift is 12 × 15 / 2 = 90 twips: -90
        // for subscript and 90 for superscript.
        const double meio = arredondaPar(t.tamanho()) * (1440.0 / dpi) / 2.0;
        t.setDeslocamento(f.optSub->isChecked() ? -meio : meio);
    }
    t.setCorLetra(f.picCorL->BackColor());
    // The letter colour is written at each OK, the background only after the user picked one.
    if (lMudaCorF)
        t.setCorFundoTexto(f.picCorF->BackColor());
    t.viewport()->update();
}

// --- Page ---------------------------------------------------------------------------------

namespace {

struct Papel {
    const char* nome;
    int largura;
    int altura;
};
// Sizes in twips, width first; 8,5 x 11 inches are 8.5 × 1440 = 12240 by 11 × 1440 = 15840. The
// order is also that of the combo's rows, which cboPaperSize_Click relies on.
constexpr Papel kPapeis[] = {{"A4", 11906, 16837}, {"A5", 8418, 11906}, {"B5", 9978, 14174}, {"8,5 x 11", 12240, 15840}};

QString centimetros(double twips) { return escreveNumero((twips + 0.0005) / kTwipsPorCm, 'f', 2); }
double leCentimetros(const QString& texto) { return leNumero(VirgulaParaPonto(texto)); }

} // namespace

frmPagina::frmPagina(ContextoEditor& ctx, int tipo, QWidget* parent)
    : DialogoFormato(ctx, tipo, QStringLiteral("Configuração de página"), parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* papel = new QGroupBox(QStringLiteral("Papel"), this);
    auto* fp = new QFormLayout(papel);
    cboPaperSize = new QComboBox(papel);
    cboPaperSize->setEditable(true);
    for (const Papel& p : kPapeis)
        cboPaperSize->addItem(QString::fromUtf8(p.nome));
    cboPaperSize->addItem(QStringLiteral("CONFIGURADO"));
    // No format is selected at first: the current page size is shown in the two length boxes and
    // is not compared with the table.
    cboPaperSize->setCurrentIndex(-1);
    fp->addRow(cboPaperSize);
    txtPaperWidth = caixa(QString(), papel);
    txtPaperHeight = caixa(QString(), papel);
    fp->addRow(QStringLiteral("Largura:"), txtPaperWidth);
    fp->addRow(QStringLiteral("Altura:"), txtPaperHeight);
    layout->addWidget(papel);
    auto* margens = new QGroupBox(QStringLiteral("Margens"), this);
    auto* fm = new QFormLayout(margens);
    txtLeftMargin = caixa(QString(), margens);
    txtTopMargin = caixa(QString(), margens);
    txtRightMargin = caixa(QString(), margens);
    txtBottomMargin = caixa(QString(), margens);
    fm->addRow(QStringLiteral("Esquerda:"), txtLeftMargin);
    fm->addRow(QStringLiteral("Superior:"), txtTopMargin);
    fm->addRow(QStringLiteral("Direita:"), txtRightMargin);
    fm->addRow(QStringLiteral("Inferior:"), txtBottomMargin);
    layout->addWidget(margens);
    ckFundo = new QCheckBox(QStringLiteral("Fundo transparente"), this);
    // The hidden box carries the control's "trans" marker from here to ok(), which rewrites Tag
    // from it. Without that round trip, OK would erase the marker.
    ckFundo->setVisible(false);
    botoes(layout, QStringLiteral("Ok"), QStringLiteral("Cancel"));
    // activated comes only from a choice by the user, so setting the index in code does not
    // overwrite the lengths.
    connect(cboPaperSize, &QComboBox::activated, this, &frmPagina::cboPaperSize_Click);

    // The control is read once, at construction, so showing the dialog again does not refresh the
    // boxes.
    if (TextoEditor* t = controle()) {
        txtLeftMargin->setText(centimetros(t->margemEsquerda()));
        txtTopMargin->setText(centimetros(t->margemSuperior()));
        txtRightMargin->setText(centimetros(t->margemDireita()));
        txtBottomMargin->setText(centimetros(t->margemInferior()));
        txtPaperWidth->setText(centimetros(t->paginaLargura()));
        txtPaperHeight->setText(centimetros(t->paginaAltura()));
        ckFundo->setChecked(t->Tag == QLatin1String("trans"));
    }
}

void frmPagina::cboPaperSize_Click(int indice)
{
    // "CONFIGURADO" is the row after the table's last one. It falls out here and leaves the typed
    // lengths as they are.
    if (indice < 0 || indice >= int(std::size(kPapeis)))
        return;
    txtPaperWidth->setText(centimetros(kPapeis[indice].largura));
    txtPaperHeight->setText(centimetros(kPapeis[indice].altura));
}

bool frmPagina::ok()
{
    // The lengths in the control's order: left, top, right, bottom margin, width, height.
    QLineEdit* const caixas[] = {txtLeftMargin, txtTopMargin, txtRightMargin, txtBottomMargin, txtPaperWidth, txtPaperHeight};
    // The six lengths are collected before any is written, so a bad last box cannot leave the page
    // half changed.
    int twips[6] = {};
    for (size_t i = 0; i < std::size(caixas); ++i) {
        const std::optional<double> cm = numeroDaCaixa(caixas[i], caixas[i]->text(), leCentimetros, 0,
                                                       kCentimetrosMaximos, centimetros(0),
                                                       centimetros(kCentimetrosMaximos * kTwipsPorCm));
        if (!cm)
            return false;
        // Rounded to whole twips: 2.5 cm are 1417.5 and become 1418. The largest value, 100 cm, is
        // 56700.
        twips[i] = int(std::lround(*cm * kTwipsPorCm));
    }
    TextoEditor* t = controle();
    if (!t)
        return true;
    t->setMargemEsquerda(twips[0]);
    t->setMargemSuperior(twips[1]);
    t->setMargemDireita(twips[2]);
    t->setMargemInferior(twips[3]);
    t->setPaginaLargura(twips[4]);
    t->setPaginaAltura(twips[5]);
    t->Tag = ckFundo->isChecked() ? QStringLiteral("trans") : QString();
    return true;
}

// --- Paragraph ----------------------------------------------------------------------------

namespace {

// Seven significant digits tell neighbouring twips apart, since one twip is about 0.018 mm; 1440
// twips are shown as 25.4 in the system's format.
QString milimetros(int twips) { return escreveNumero(twips / kTwipsPorMm, 'g', 7); }

} // namespace

frmParag::frmParag(ContextoEditor& ctx, int tipo, QWidget* parent)
    : DialogoFormato(ctx, tipo, QStringLiteral("Parágrafo"), parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* espaco = new QGroupBox(QStringLiteral("Espaçamento entre linhas"), this);
    auto* le = new QGridLayout(espaco);
    optSim = new QRadioButton(QStringLiteral("Simples"), espaco);
    optUmm = new QRadioButton(QStringLiteral("Uma linha e meia"), espaco);
    optDupla = new QRadioButton(QStringLiteral("Dupla"), espaco);
    // The spacing options need a real group because limpaGrupo works through it. The alignment
    // options below are exclusive simply by sharing a parent.
    auto* grupoEspaco = new QButtonGroup(espaco);
    for (QRadioButton* o : {optSim, optUmm, optDupla})
        grupoEspaco->addButton(o);
    optSim->setChecked(true);
    le->addWidget(optSim, 0, 0);
    le->addWidget(optUmm, 1, 0);
    le->addWidget(optDupla, 2, 0);
    le->addWidget(new QLabel(QStringLiteral("Livre:"), espaco), 0, 1);
    txLin = caixa(QStringLiteral("1"), espaco);
    le->addWidget(txLin, 0, 2);
    lbnLin = new QLabel(QStringLiteral("linhas"), espaco);
    le->addWidget(lbnLin, 0, 3);
    ckMm = new QCheckBox(QStringLiteral("em mm"), espaco);
    le->addWidget(ckMm, 1, 1, 1, 2);
    layout->addWidget(espaco);

    auto* alinha = new QGroupBox(QStringLiteral("Alinhamento"), this);
    auto* la = new QHBoxLayout(alinha);
    optEsq = new QRadioButton(QStringLiteral("Esquerda"), alinha);
    optDir = new QRadioButton(QStringLiteral("Direita"), alinha);
    optCen = new QRadioButton(QStringLiteral("Centralizado"), alinha);
    optJus = new QRadioButton(QStringLiteral("Justificado"), alinha);
    for (QRadioButton* o : {optEsq, optDir, optCen, optJus})
        la->addWidget(o);
    optJus->setChecked(true);
    layout->addWidget(alinha);

    auto* recuo = new QGroupBox(QStringLiteral("Recuo"), this);
    auto* lr = new QFormLayout(recuo);
    txRecE = caixa(QStringLiteral("0"), recuo);
    txRecD = caixa(QStringLiteral("0"), recuo);
    txPriL = caixa(QStringLiteral("0"), recuo);
    lr->addRow(QStringLiteral("Esquerda:"), txRecE);
    lr->addRow(QStringLiteral("Direita:"), txRecD);
    lr->addRow(QStringLiteral("Primeira linha:"), txPriL);
    layout->addWidget(recuo);
    auto* dist = new QGroupBox(QStringLiteral("Distâncias"), this);
    auto* ld = new QFormLayout(dist);
    txDisT = caixa(QStringLiteral("0"), dist);
    txDisB = caixa(QStringLiteral("0"), dist);
    ld->addRow(QStringLiteral("Superior:"), txDisT);
    ld->addRow(QStringLiteral("Inferior:"), txDisB);
    layout->addWidget(dist);
    botoes(layout, QStringLiteral("OK"), QStringLiteral("Cancela"));

    // Only the captions change. The number in txLin is not converted, so "1" turns from one line
    // into 1 mm; ok() gives the options their values according to this box.
    connect(ckMm, &QCheckBox::toggled, this, [this](bool mm) {
        optSim->setText(mm ? QStringLiteral("6 mm") : QStringLiteral("Simples"));
        optUmm->setText(mm ? QStringLiteral("8 mm") : QStringLiteral("Uma linha e meia"));
        optDupla->setText(mm ? QStringLiteral("10 mm") : QStringLiteral("Dupla"));
        lbnLin->setText(mm ? QStringLiteral("mm") : QStringLiteral("linhas"));
    });
    txLin->installEventFilter(new FiltroTecla(this, [this](const QString& c) { txLin_KeyPress(c); }));
}

void frmParag::limpaEspacamento()
{
    limpaGrupo(optSim->group());
}

void frmParag::showEvent(QShowEvent* e)
{
    DialogoFormato::showEvent(e);
    // Read at each show, unlike the font dialog, so values typed before a hide are replaced by the
    // paragraph's.
    leParagrafo();
}

void frmParag::leParagrafo()
{
    TextoEditor* t = controle();
    if (!t)
        return;
    const int p = t->espacamento();
    if (p == 100)
        optSim->setChecked(true);
    else if (p == 150)
        optUmm->setChecked(true);
    else if (p == 200)
        optDupla->setChecked(true);
    else {
        // A spacing that is none of the three presets goes to the free box in lines, 125 per cent
        // as 1.25, and no option stays checked; that is how ok() recognises a free value.
        txLin->setText(escreveNumero(p / 100.0, 'g', 15));
        limpaEspacamento();
    }
    switch (t->alinhamento()) {
    case 0: optEsq->setChecked(true); break;
    case 1: optDir->setChecked(true); break;
    case 2: optCen->setChecked(true); break;
    case 3: optJus->setChecked(true); break;
    default: break;
    }
    txRecE->setText(milimetros(t->recuo(TextoEditor::recuoEsquerdo)));
    txRecD->setText(milimetros(t->recuo(TextoEditor::recuoDireito)));
    txPriL->setText(milimetros(t->recuo(TextoEditor::recuoPrimeira)));
    txDisT->setText(milimetros(t->recuo(TextoEditor::distanciaAcima)));
    txDisB->setText(milimetros(t->recuo(TextoEditor::distanciaAbaixo)));
}

void frmParag::txLin_KeyPress(const QString& caractere)
{
    // The free value takes over as soon as the text with the new key reads above zero: a first "0"
    // leaves the option checked, while "0,5" with a decimal comma clears it at the "5".
    if (leNumero(txLin->text() + caractere) > 0)
        limpaEspacamento();
}

bool frmParag::ok()
{
    // The free box counts, and is checked, only when no option is selected; otherwise its content
    // is ignored.
    const bool livre = !optSim->isChecked() && !optUmm->isChecked() && !optDupla->isChecked();
    double linha = 0;
    if (livre) {
        // The same box holds millimetres or lines, so its upper end follows ckMm: 577 or 100.
        const double maximo = ckMm->isChecked() ? kMilimetrosMaximos : kLinhasMaximas;
        const std::optional<double> v =
            numeroDaCaixa(txLin, txLin->text(), leNumero, 0, maximo, QStringLiteral("0"), escreveNumero(maximo, 'g', 6));
        if (!v)
            return false;
        linha = *v;
    }
    // Indents and distances, in millimetres: left, right, first line, above, below.
    QLineEdit* const caixas[] = {txRecE, txRecD, txPriL, txDisT, txDisB};
    // Negative values are allowed here, so a first line may start left of the rest of the
    // paragraph.
    double mm[5] = {};
    for (size_t i = 0; i < std::size(caixas); ++i) {
        const std::optional<double> v =
            numeroDaCaixa(caixas[i], caixas[i]->text(), leNumero, -kMilimetrosMaximos, kMilimetrosMaximos,
                          escreveNumero(-kMilimetrosMaximos, 'g', 6), escreveNumero(kMilimetrosMaximos, 'g', 6));
        if (!v)
            return false;
        mm[i] = *v;
    }
    TextoEditor* t = controle();
    if (!t)
        return true;
    // The block lives to the end of the function, so the spacing, alignment and indent changes
    // below undo together.
    const controls::BlocoEdicao bloco(t->document());
    if (ckMm->isChecked()) {
        // In millimetre mode the options stand for 6, 8 and 10 mm, as their captions say, and the
        // spacing is set as a distance: 10 mm are about 567 twips.
        const double distancia = optSim->isChecked() ? 6 : optUmm->isChecked() ? 8 : optDupla->isChecked() ? 10 : linha;
        t->setDistanciaLinhas(distancia * kTwipsPorMm);
    } else {
        // In line mode the spacing is a percentage: a free value of 1.25 lines gives 125.
        const double porcento = optSim->isChecked()    ? 100
                                : optUmm->isChecked()  ? 150
                                : optDupla->isChecked() ? 200
                                                        : linha * 100;
        t->setEspacamento(porcento);
    }
    if (optEsq->isChecked())
        t->setAlinhamento(0);
    else if (optDir->isChecked())
        t->setAlinhamento(1);
    else if (optCen->isChecked())
        t->setAlinhamento(2);
    else if (optJus->isChecked())
        t->setAlinhamento(3);
    // Must keep the order of `caixas` above, as both are matched by index through mm[].
    const TextoEditor::Recuo recuos[] = {TextoEditor::recuoEsquerdo, TextoEditor::recuoDireito, TextoEditor::recuoPrimeira,
                                         TextoEditor::distanciaAcima, TextoEditor::distanciaAbaixo};
    for (size_t i = 0; i < std::size(recuos); ++i)
        t->setRecuo(recuos[i], mm[i] * kTwipsPorMm);
    return true;
}

// --- Table --------------------------------------------------------------------------------

frmTableDlg::frmTableDlg(ContextoEditor& ctx, int tipo, QWidget* parent)
    : DialogoFormato(ctx, tipo, QStringLiteral("Tabela"), parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    cboRows = new QComboBox(this);
    cboColumns = new QComboBox(this);
    cboRows->setEditable(true);
    cboColumns->setEditable(true);
    for (int i = 1; i <= 12; ++i)
        cboColumns->addItem(QString::number(i));
    for (int i = 1; i <= 100; ++i)
        cboRows->addItem(QString::number(i));
    // Row 1 of both lists is the number 2, so the dialog proposes a 2 × 2 table.
    cboColumns->setCurrentIndex(1);
    cboRows->setCurrentIndex(1);
    f->addRow(QStringLiteral("Linhas:"), cboRows);
    f->addRow(QStringLiteral("Colunas:"), cboColumns);
    layout->addLayout(f);
    botoes(layout, QStringLiteral("Ok"), QStringLiteral("Cancela"));
}

bool frmTableDlg::ok()
{
    // Whole counts, halves to even, from 1 up; a table larger than a page of text would
    // hold the player for seconds and fill its memory.
    const auto conta = [this](QComboBox* caixa, int maximo) -> std::optional<int> {
        // The range is half a unit wider than the counts so that rounding decides, and the result
        // is tested again. 1.5 gives 2; 0.5 rounds to 0 and 63.5 columns to 64, both refused,
        // while 1200.5 rows round to 1200 and pass.
        const std::optional<double> v = numeroNaFaixa(leNumero, caixa->currentText(), 0.5, maximo + 0.5);
        const double n = v ? arredondaPar(*v) : 0;
        if (n < 1 || n > maximo) {
            avisa(kMsgForaDosLimites.arg(1).arg(maximo));
            caixa->setFocus();
            return std::nullopt;
        }
        return int(n);
    };
    // Rows alone may reach the whole cell limit, which allows a single column of 1200; the product
    // is tested further down.
    const std::optional<int> linhas = conta(cboRows, kCelulasMaximas);
    if (!linhas)
        return false;
    const std::optional<int> colunas = conta(cboColumns, kColunasMaximas);
    if (!colunas)
        return false;
    // 100 × 12 = 1200 cells pass and 101 × 12 = 1212 do not. With both counts already limited, the
    // product is at most 1200 × 63 = 75600 and cannot overflow.
    if (*linhas * *colunas > kCelulasMaximas) {
        avisa(kMsgTabelaGrande.arg(kCelulasMaximas).arg(kColunasMaximas));
        cboRows->setFocus();
        return false;
    }
    if (TextoEditor* t = controle())
        t->insereTabela(*linhas, *colunas);
    return true;
}

// --- Openings -----------------------------------------------------------------------------

namespace {

// D needs the constructor (ctx, kind, parent). A window that is not open gives a null parent, and
// the dialog is then shown without an owner.
template <class D>
void mostra(ContextoEditor& ctx, int nTipoTx)
{
    EditorRico* janela = ctx.editor(nTipoTx);
    D dialogo(ctx, nTipoTx, janela);
    // The dialog is a local object and dies when this function returns, so nothing may hold on to
    // it after showModal.
    ctx.dialogs.showModal(dialogo);
}

} // namespace

void mostraFrmFonte(ContextoEditor& ctx, int nTipoTx) { mostra<frmFonte>(ctx, nTipoTx); }
void mostraFrmPagina(ContextoEditor& ctx, int nTipoTx) { mostra<frmPagina>(ctx, nTipoTx); }
void mostraFrmParag(ContextoEditor& ctx, int nTipoTx) { mostra<frmParag>(ctx, nTipoTx); }
void mostraFrmTableDlg(ContextoEditor& ctx, int nTipoTx) { mostra<frmTableDlg>(ctx, nTipoTx); }

} // namespace editor
