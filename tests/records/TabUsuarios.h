#pragma once
// Tab pressed round a shown user window from its code box: the focus never enters the
// grid, and the grid keeps highlighting the learner the code box found.
#include "records/ListaUsuarios.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QList>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

inline QList<int> linhasDestacadas(const ListaUsuarios& l)
{
    QList<int> linhas;
    for (const QModelIndex& i : l.DataAlu->selectionModel()->selectedRows())
        linhas << i.row();
    return linhas;
}

inline void tabDaCaixaDeCodigo(QWidget& janela, ListaUsuarios& l, const QString& codigo, int linha)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    l.text2->setFocus();
    QTest::keyClicks(l.text2, codigo);
    ASSERT_EQ(linhasDestacadas(l), QList<int>{linha});
    // Round the window more than once: every control and every cell of the grid.
    const int voltas = 2 * (janela.findChildren<QWidget*>().size() + 2 * l.DataAlu->rowCount());
    for (int i = 0; i < voltas; ++i) {
        SCOPED_TRACE(i);
        QWidget* foco = QApplication::focusWidget();
        ASSERT_NE(foco, nullptr);
        QTest::keyClick(foco, Qt::Key_Tab);
        ASSERT_NE(QApplication::focusWidget(), l.DataAlu);
        ASSERT_EQ(linhasDestacadas(l), QList<int>{linha});
    }
    EXPECT_EQ(l.linhaAtual(), linha);
}
