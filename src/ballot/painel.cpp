/*
 * Collects text lines about a model's counters and paints them below a menu bar. Each activation
 * reads the model as it stands, appends a block of lines to the stored list and asks for a
 * repaint; paintEvent draws only from that list and never reads the model.
 */
#include "painel.h"

#include "accessories/rptObjeto.h"
#include "model/Animacoes.h"
#include "model/Modelo.h"

#include <QEvent>
#include <QFileDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>

// The model is held by reference and read again at each activation, so it must outlive the panel.
painel::painel(const EstadoModelo& modelo, QWidget* parent) : QDialog(parent), m_modelo(modelo)
{
    setWindowTitle(QStringLiteral("Painel"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setGeometry(1155 / 15, 1725 / 15, 7425 / 15, 3870 / 15);
    QFont fonte(QStringLiteral("MS Sans Serif"));
    fonte.setPointSizeF(8.25);
    fonte.setBold(true);
    setFont(fonte);
    menus = new QMenuBar(this);
    mnusair = menus->addAction(QStringLiteral("Sair"));
    mnuimprimir = menus->addAction(QStringLiteral("Imprimir"));
    connect(mnusair, &QAction::triggered, this, [this] { accept(); });
    escolheArquivoPdf = [this] {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Imprimir"), QString(), QStringLiteral("PDF (*.pdf)"));
    };
    avisaFalha = [this](const QString& texto) { QMessageBox::warning(this, windowTitle(), texto); };
    connect(mnuimprimir, &QAction::triggered, this, [this] {
        // Taken before a printer or file is chosen, so the print shows the window as it was at the
        // click.
        const QImage imagem = grab().toImage();
        imprimeNaImpressora(
            this, escolheArquivoPdf,
            [&](QPrinter& impressora) {
                return imprimePaginaRelatorio(impressora, windowTitle(), [&](QPainter& p) {
                    // Fifteen page units a pixel undo the division in the constructor: 495 by 258
                    // pixels become 7425 by 3870.
                    p.drawImage(QRectF(0, 0, imagem.width() * 15.0, imagem.height() * 15.0), imagem);
                });
            },
            avisaFalha);
    });
}

bool painel::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate) {
        m_linhas << QString() << QStringLiteral(" NOME TOTAL");
        const auto& col = m_modelo.atual.colAnimas;
        // The collection counts from 1; without one, only the blank line and the heading are
        // added.
        for (int32_t i = 1; col && i <= col->Count(); ++i) {
            const auto& a = col->Item(i);
            if (a->ativa_contador == 1)
                m_linhas << QStringLiteral(" ") + a->Nome_contador + QStringLiteral("=") + QString::number(a->Contador);
        }
        update();
    }
    return QDialog::event(event);
}

void painel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(Qt::black);
    const int altura = fontMetrics().height();
    int y = menus->height();
    for (const QString& linha : m_linhas) {
        // Advanced before drawing, because drawText takes the baseline of the line.
        y += altura;
        p.drawText(0, y, linha);
    }
}
