/*
 * Lets the user pick a colour from 48 fixed cells or mix one, and returns it as a number through
 * the shared colour holder. EscolheCor runs the exchange: it marks the holder as unchosen, shows
 * the dialog, then reads the holder. Inside the dialog two candidates live side by side, m_paleta
 * for the cells and the background of picCorP for the custom colour, and the tick of ckPerson
 * decides which one OK stores. Boxes feed the bars, and a bar change repaints picCorP; the picture
 * window is given picCorP directly.
 */
#include "editor/frmCorGer.h"

#include "editor/Amostra.h"
#include "editor/DialogosFormato.h"
#include "editor/frmArqC.h"
#include "platform/vb/Colors.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include <cmath>

namespace editor {

namespace {

// Red sits in the low byte and blue in the third, so rgb(255, 128, 64) gives 0x4080FF. Nothing is
// clamped: each part must already be 0 to 255.
constexpr int32_t rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }

// One pixel is 15 twips, and the integer division drops the remainder: 1390 twips become 92
// pixels.
int px(int twips) { return twips / 15; }

// The tops of the palette's six rows, in twips.
constexpr int kTopoLinha[] = {450, 780, 1125, 1455, 1800, 2130};

} // namespace

const std::array<int32_t, 48>& paletaCores()
{
    // The place in this list is the cell number, so reordering it moves colours on screen. Cells
    // 38 and 46 hold the same value, so a colour alone does not identify its cell.
    static const std::array<int32_t, 48> kPaleta = {
        rgb(255, 128, 128), rgb(255, 255, 128), rgb(128, 255, 128), rgb(0, 255, 128),
        rgb(128, 255, 255), rgb(0, 128, 255),   rgb(255, 128, 192), rgb(255, 128, 255),
        rgb(255, 0, 0),     rgb(255, 255, 0),   rgb(128, 255, 0),   rgb(0, 255, 64),
        rgb(0, 255, 255),   rgb(0, 128, 192),   rgb(128, 128, 192), rgb(255, 0, 255),
        rgb(128, 64, 64),   rgb(255, 128, 64),  rgb(0, 255, 0),     rgb(0, 128, 128),
        rgb(0, 64, 128),    rgb(128, 128, 255), rgb(128, 0, 64),    rgb(255, 0, 128),
        rgb(128, 0, 0),     rgb(255, 128, 0),   rgb(0, 128, 0),     rgb(0, 128, 64),
        rgb(0, 0, 255),     rgb(0, 0, 160),     rgb(128, 0, 128),   rgb(128, 0, 255),
        rgb(64, 0, 0),      rgb(128, 64, 0),    rgb(0, 64, 0),      rgb(0, 64, 64),
        rgb(0, 0, 128),     rgb(0, 0, 64),      rgb(64, 0, 64),     rgb(64, 0, 128),
        rgb(0, 0, 0),       rgb(128, 128, 0),   rgb(128, 128, 64),  rgb(128, 128, 128),
        rgb(64, 128, 128),  rgb(192, 192, 192), rgb(64, 0, 64),     rgb(255, 255, 255),
    };
    return kPaleta;
}

frmCorGer::frmCorGer(ServicosCor& servicos, QWidget* parent) : DialogoCancelaOk(parent), m_s(servicos)
{
    setObjectName(QStringLiteral("frmCorGer"));
    setWindowTitle(QStringLiteral("Definição de cor"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(px(3660), px(5070));
    // The design's small type (8 points of the original's font), so that the captions
    // fit the places of the design.
    QFont letra = font();
    letra.setPointSizeF(7.5);
    setFont(letra);

    auto* titulo = new QLabel(QStringLiteral("Cores básicas:"), this);
    titulo->move(px(255), px(120));
    Shape1 = new QWidget(this);
    Shape1->setStyleSheet(QStringLiteral("border: 1px dotted black;"));
    Shape1->setAttribute(Qt::WA_StyledBackground);
    Shape1->resize(px(390), px(345));
    // Eight cells to a row: i = 13 is column 5 of row 1, placed at x = (285 + 1950) / 15 = 149 and
    // y = 780 / 15 = 52.
    for (int i = 0; i < 48; ++i) {
        auto* cell = new Amostra(this, paletaCores()[size_t(i)]);
        cell->setGeometry(px(285 + 390 * (i % 8)), px(kTopoLinha[i / 8]), px(330), px(270));
        connect(cell, &forms::PictureBox::clicked, this, [this, i] { picCor_Click(i); });
        picCor[size_t(i)] = cell;
    }
    // The frame starts at pixel (17, 140), around cell 40, whose black equals the initial 0 of
    // m_paleta. Lowering it keeps it behind the cells, so it does not cover them or take their
    // clicks.
    Shape1->move(px(255), px(2100));
    Shape1->lower();

    ckPerson = new QCheckBox(QStringLiteral("Personalizado"), this);
    ckPerson->setGeometry(px(195), px(2715), px(1390), px(240));
    picCorP = new Amostra(this, 0);
    picCorP->setGeometry(px(1590), px(2685), px(360), px(360));
    btnArq = new QPushButton(QStringLiteral("do arquivo..."), this);
    btnArq->setGeometry(px(2070), px(2685), px(1365), px(285));
    btnArq->setAutoDefault(false);

    const char* nomes[] = {"Vermelho", "Verde", "Azul"};
    const int esquerdaBarra[] = {840, 825, 825};
    const int topoBarra[] = {3345, 3690, 4035};
    QScrollBar** barras[] = {&hR, &hG, &hB};
    QLineEdit** caixas[] = {&tR, &tG, &tB};
    for (int k = 0; k < 3; ++k) {
        auto* l = new QLabel(QString::fromUtf8(nomes[k]), this);
        l->move(px(120), px(topoBarra[k]) + 2);
        auto* barra = new QScrollBar(Qt::Horizontal, this);
        barra->setRange(0, 255);
        barra->setGeometry(px(esquerdaBarra[k]), px(topoBarra[k]), px(2145), px(285));
        // Without tracking, dragging reports a value only on release, so box and swatch change
        // once per drag.
        barra->setTracking(false);
        barra->setEnabled(false);
        *barras[k] = barra;
        auto* c = new QLineEdit(QStringLiteral("0"), this);
        c->setGeometry(px(3075), px(topoBarra[k]) - 1, px(390), px(285));
        c->setEnabled(false);
        c->installEventFilter(this);
        *caixas[k] = c;
        connect(barra, &QScrollBar::valueChanged, this, [this, barra] { barraMudou(barra); });
    }
    auto* zero = new QLabel(QStringLiteral("0"), this);
    zero->move(px(840), px(3090));
    auto* maximo = new QLabel(QStringLiteral("255"), this);
    maximo->move(px(2685), px(3090));

    btnCancela = new QPushButton(QStringLiteral("Cancela"), this);
    btnCancela->setGeometry(px(105), px(4530), px(1170), px(345));
    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setGeometry(px(2295), px(4515), px(1185), px(345));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
    // one of them.
    for (QPushButton* b : {btnCancela, btnOk})
        b->setAutoDefault(false);

    connect(ckPerson, &QCheckBox::clicked, this, &frmCorGer::ckPerson_Click);
    connect(btnArq, &QPushButton::clicked, this, &frmCorGer::btnArq_Click);
    connect(btnOk, &QPushButton::clicked, this, &frmCorGer::btnOk_Click);
    connect(btnCancela, &QPushButton::clicked, this, [this] { reject(); });
}

void frmCorGer::picCor_Click(int i)
{
    // setChecked does not emit clicked, the signal that ckPerson_Click is connected to, so the
    // handler is called by hand; without it the bars and boxes would stay enabled.
    if (ckPerson->isChecked()) {
        ckPerson->setChecked(false);
        ckPerson_Click();
    }
    const QRect celula = picCor[size_t(i)]->geometry();
    // The frame is 26 by 23 pixels and a cell 22 by 18, so an offset of 2 leaves a rim on every
    // side.
    Shape1->move(celula.left() - 2, celula.top() - 2);
    Shape1->setVisible(true);
    m_paleta = picCor[size_t(i)]->BackColor();
}

// Leaves m_paleta and the custom swatch as they are, so switching modes loses neither candidate.
void frmCorGer::ckPerson_Click()
{
    const bool ligado = ckPerson->isChecked();
    if (ligado)
        Shape1->setVisible(false);
    for (QWidget* w : std::initializer_list<QWidget*>{hR, hG, hB, tR, tG, tB})
        w->setEnabled(ligado);
}

// Whatever is neither red nor green counts as blue, here and in caixaDe, so pass only one of the
// three boxes or bars.
QScrollBar* frmCorGer::barraDe(QLineEdit* caixa) const { return caixa == tR ? hR : caixa == tG ? hG : hB; }
QLineEdit* frmCorGer::caixaDe(QScrollBar* barra) const { return barra == hR ? tR : barra == hG ? tG : tB; }

void frmCorGer::barraMudou(QScrollBar* barra)
{
    // The colour is rebuilt from all three bars, not just the one that moved, and replaces
    // whatever the swatch held before.
    picCorP->setBackColorVb(rgb(hR->value(), hG->value(), hB->value()));
    caixaDe(barra)->setText(QString::number(barra->value()));
}

void frmCorGer::caixa_Enter(QLineEdit* caixa)
{
    QScrollBar* barra = barraDe(caixa);
    // Beyond 0 to 255, also a number too large to be read, the box shows its bar again.
    const std::optional<double> v = numeroNaFaixa(leNumero, caixa->text(), 0, 255);
    if (!v) {
        caixa->setText(QString::number(barra->value()));
        return;
    }
    // Halves go to the even neighbour in the default rounding mode: 100.5 gives 100, 101.5 gives
    // 102. A changed value reaches barraMudou through valueChanged, which updates swatch and box.
    barra->setValue(int(std::nearbyint(*v)));
}

void frmCorGer::btnArq_Click()
{
    // The custom mode is turned on first because OK reads picCorP, the target of the picture
    // window, only while ckPerson is ticked.
    if (!ckPerson->isChecked()) {
        ckPerson->setChecked(true);
        ckPerson_Click();
    }
    frmArqC janela(m_s, this);
    janela.SetObjCor(picCorP);
    m_s.dialogs->showModal(janela);
}

void frmCorGer::btnOk_Click()
{
    // Reads the swatch rather than the bars, since a colour taken from a picture does not pass
    // through them. Storing comes before accept, so the holder is filled by the time the dialog
    // closes.
    GravaCorEscolhida(m_s.cor, vb::Value(ckPerson->isChecked() ? picCorP->BackColor() : m_paleta));
    accept();
}

forms::Question DialogoCancelaOk::question() const
{
    return forms::Question{windowTitle(), QString(), {QStringLiteral("Cancela"), QStringLiteral("OK")}};
}

void DialogoCancelaOk::press(int index)
{
    // The index follows the order of the labels in question(); any value other than 1 cancels.
    if (index == 1)
        btnOk_Click();
    else
        reject();
}

bool DialogoCancelaOk::eEnter(const QEvent* evento)
{
    if (evento->type() != QEvent::KeyPress)
        return false;
    const int tecla = static_cast<const QKeyEvent*>(evento)->key();
    return tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
}

bool frmCorGer::eventFilter(QObject* objeto, QEvent* evento)
{
    // Returning true consumes the key, so Enter applies the box and goes no further to the dialog.
    if (eEnter(evento) && (objeto == tR || objeto == tG || objeto == tB)) {
        caixa_Enter(static_cast<QLineEdit*>(objeto));
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

int32_t EscolheCor(ServicosCor& servicos, QWidget* amostra, QWidget* pai)
{
    // The holder outlives each dialog, so the previous choice must be wiped before showing this
    // one; otherwise Cancel would return the old colour.
    GravaCorEscolhida(servicos.cor, vb::Value(-1));
    frmCorGer dialogo(servicos, pai);
    dialogo.SelecionaObjPic(amostra);
    servicos.dialogs->showModal(dialogo);
    return LeCorEscolhida(servicos.cor).toLong();
}

} // namespace editor
